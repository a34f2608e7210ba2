// A capture with sound takes the same memory whether it runs for seconds or minutes: the WAV is
// written as the run goes. Measured on the capture program itself, by its peak resident size.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// The peak resident size in KiB of one capture with its sound thrown away, or -1.
long peak_kib_of_capture(const char* until) {
    const pid_t child = fork();
    if (child == 0) {
        execl(VARNSEL_CAPTURE, VARNSEL_CAPTURE, "--until", until, "--wav", "/dev/null",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

TEST(LongCapture, MemoryStaysFlatWithSound) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's own bookkeeping grows with the run";
#endif
    const long short_run = peak_kib_of_capture("20");
    const long long_run = peak_kib_of_capture("150");
    ASSERT_GT(short_run, 0);
    ASSERT_GT(long_run, 0);
    // Two more minutes of sound are 12 MiB; held in memory they would show many times over this.
    EXPECT_LT(long_run - short_run, 2048) << short_run << " KiB, then " << long_run << " KiB";
}

}  // namespace
