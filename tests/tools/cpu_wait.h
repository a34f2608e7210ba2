// For a check that holds only where this test got a CPU whenever it was ready to run: how long
// its threads waited for one, and whether that was too long (tests/tools/cpu_wait.sh).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class CpuSpan {
  public:
    CpuSpan() : waited_before_(waited_so_far()), since_(std::chrono::steady_clock::now()) {}

    // Empty where this span had the CPU it needed (or the kernel does not say); else the reason
    // a real-time check in it cannot hold, for GTEST_SKIP.
    std::optional<std::string> starved() const {
        const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - since_)
                              .count();
        const std::optional<long> after = waited_so_far();
        if (!waited_before_ || !after) {
            return std::nullopt;
        }
        const long waited = *after - *waited_before_;
        const std::string command =
            tool() + " --starved " + std::to_string(waited) + " " + std::to_string(span);
        if (std::system(command.c_str()) != 0) {
            return std::nullopt;
        }
        return "needs a CPU whenever it is ready to run; it waited " + std::to_string(waited) +
               " ms for one in " + std::to_string(span) + " ms";
    }

  private:
    static std::string tool() { return VARNSEL_SOURCE_DIR "/tests/tools/cpu_wait.sh"; }

    static std::optional<long> waited_so_far() {
        const std::string command = tool() + " " + std::to_string(getpid());
        FILE* const out = popen(command.c_str(), "r");
        if (out == nullptr) {
            return std::nullopt;
        }
        long waited = 0;
        const bool read = std::fscanf(out, "%ld", &waited) == 1;
        return pclose(out) == 0 && read ? std::optional<long>(waited) : std::nullopt;
    }

    std::optional<long> waited_before_;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace test_support
