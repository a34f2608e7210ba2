// The words of the program's command line as UTF-8, the first (the program's name) left out.
// Windows hands main() its words in the local code page; its wide command line is read instead.
#pragma once

#include <string>
#include <vector>

namespace sys {

std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace sys
