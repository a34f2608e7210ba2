/*
 * Keeps the unfinished names in eight lock-free slots, where null means free, so a signal handler
 * can empty them without a lock or an allocation.
 */
#include "system/unfinished_files.h"

#include <array>
#include <atomic>

#include "system/file_calls.h"

namespace sys {

namespace {

// A few at once: a capture writes one picture and one sound file at a time.
constexpr std::size_t capacity = 8;
std::array<std::atomic<const char*>, capacity> unfinished{};

static_assert(std::atomic<const char*>::is_always_lock_free, "read from a signal handler");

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

// Matches the pointer, not the text: pass the one that was added. An unlisted pointer changes
// nothing.
void remove_unfinished_file(const char* path) {
    for (auto& slot : unfinished) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr)) {
            return;
        }
    }
}

void remove_all_unfinished_files() {
    for (auto& slot : unfinished) {
        // The exchange takes the name out first, so no slot's name is handled twice.
        if (const char* path = slot.exchange(nullptr)) {
            file_calls::remove_listed(path);
        }
    }
}

}  // namespace sys
