#include <windows.h>

#include <mutex>

#include "system/unfinished_files.h"

namespace sys {

namespace {

// Windows handles a console's Ctrl+C on a thread of its own: the list is held by a lock.
std::mutex& list_lock() {
    static std::mutex lock;
    return lock;
}

BOOL WINAPI remove_and_end(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: {
            const std::lock_guard held(list_lock());
            remove_all_unfinished_files();
            // The status a console program ended by Ctrl+C has.
            ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
        }
        default:
            return FALSE;
    }
}

}  // namespace

void remove_unfinished_files_on_stop() {
    SetConsoleCtrlHandler(remove_and_end, TRUE);
}

UnfinishedFilesHeld::UnfinishedFilesHeld() : saved_{} {
    list_lock().lock();
}

UnfinishedFilesHeld::~UnfinishedFilesHeld() {
    list_lock().unlock();
}

}  // namespace sys
