/*
 * Removes the unfinished files when a stop signal arrives, then lets the signal end the process.
 * UnfinishedFilesHeld delays that by blocking signals.
 */
#include <pthread.h>
#include <signal.h>

#include <cstring>

#include "system/unfinished_files.h"

namespace sys {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void remove_and_end(int signal_number) {
    remove_all_unfinished_files();
    // The default action ends the process with the signal's own status once this returns.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

}  // namespace

void remove_unfinished_files_on_stop() {
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    // Each stop signal is blocked while the handler runs for another, so two clean-ups do not
    // interleave.
    for (const int signal_number : stop_signals) {
        sigaddset(&action.sa_mask, signal_number);
    }
    for (const int signal_number : stop_signals) {
        struct sigaction before {};
        sigaction(signal_number, &action, &before);
        // The old action is known only after the new one is set, so an ignored signal is put back.
        if (before.sa_handler == SIG_IGN) {
            sigaction(signal_number, &before, nullptr);  // ignored on purpose, as under nohup
        }
    }
}

static_assert(sizeof(sigset_t) <= 128);

// The earlier mask is saved and restored, so an inner hold leaves an outer one in force; signals
// blocked meanwhile stay pending.
UnfinishedFilesHeld::UnfinishedFilesHeld() {
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::memcpy(saved_, &before, sizeof before);
}

UnfinishedFilesHeld::~UnfinishedFilesHeld() {
    sigset_t before;
    std::memcpy(&before, saved_, sizeof before);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace sys
