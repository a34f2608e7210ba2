// The temporary files this process is writing, so that a stop request (an interrupting signal,
// the console's Ctrl+C or close) can remove them before the process ends. The list is the
// process's own: a signal handler can only reach it so.
#pragma once

namespace sys {

// Adds a temporary file; false when the list is full. `path` must stay valid until it is taken
// off again.
bool add_unfinished_file(const char* path);
void remove_unfinished_file(const char* path);
// Removes every file on the list and empties it: what a stop does before the process ends.
void remove_all_unfinished_files();

// From now on a stop request (SIGINT, SIGTERM, SIGHUP or SIGPIPE; on Windows the console's
// Ctrl+C, Ctrl+Break or close) removes every unfinished file, then ends the process as the
// request would have. A signal that the process was started with ignored stays ignored.
void remove_unfinished_files_on_stop();

// While one lives, no stop request is handled in this process: a temporary is made or undone
// and its listing follows, so the handler never finds a name listed that is not this program's
// file.
class UnfinishedFilesHeld {
  public:
    UnfinishedFilesHeld();
    ~UnfinishedFilesHeld();
    UnfinishedFilesHeld(const UnfinishedFilesHeld&) = delete;
    UnfinishedFilesHeld& operator=(const UnfinishedFilesHeld&) = delete;

  private:
    alignas(16) unsigned char saved_[128];  // the signal mask before, where the side keeps one
};

}  // namespace sys
