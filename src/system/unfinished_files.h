// The temporary files this process is writing, so that an interrupting signal can remove them
// before the process ends. The list is the process's own: a signal handler can only reach it so.
#pragma once

#include <initializer_list>

namespace sys {

// Adds a temporary file; false when the list is full. `path` must stay valid until it is taken
// off again.
bool add_unfinished_file(const char* path);
void remove_unfinished_file(const char* path);

// From now on these signals remove every unfinished file, then end the process as the signal
// would have. A signal that the process was started with ignored stays ignored.
void remove_unfinished_files_on(std::initializer_list<int> signals);

}  // namespace sys
