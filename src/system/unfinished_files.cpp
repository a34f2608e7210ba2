#include "system/unfinished_files.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace sys {

namespace {

// A few at once: a capture writes one picture and one sound file at a time.
constexpr std::size_t capacity = 8;
std::array<std::atomic<const char*>, capacity> unfinished{};

static_assert(std::atomic<const char*>::is_always_lock_free, "read from a signal handler");

extern "C" void remove_and_end(int signal_number) {
    for (auto& slot : unfinished) {
        if (const char* path = slot.exchange(nullptr)) {
            unlink(path);
        }
    }
    // The default action ends the process with the signal's own status once this returns.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

}  // namespace

bool add_unfinished_file(const char* path) {
    for (auto& slot : unfinished) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path)) {
            return true;
        }
    }
    return false;
}

void remove_unfinished_file(const char* path) {
    for (auto& slot : unfinished) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr)) {
            return;
        }
    }
}

void remove_unfinished_files_on(std::initializer_list<int> signals) {
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : signals) {
        sigaddset(&action.sa_mask, signal_number);
    }
    for (const int signal_number : signals) {
        struct sigaction before {};
        sigaction(signal_number, &action, &before);
        if (before.sa_handler == SIG_IGN) {
            sigaction(signal_number, &before, nullptr);  // ignored on purpose, as under nohup
        }
    }
}

}  // namespace sys
