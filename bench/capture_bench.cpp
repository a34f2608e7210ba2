// The capture program's work over a whole pass, no frames written, in times real time: with the
// sound (`varnsel-capture --until 270 --wav FILE`) and without (`varnsel-capture --until 270`).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "host/virtual/capture.h"
#include "intro/control/program.h"
#include "pc/timing.h"

namespace {

// Sets both the stop time and the speed figure, so the two cannot drift apart.
constexpr int pass_seconds = 270;

// Leaving the WAV path empty is what makes the silent variant; the options are otherwise the same.
void capture_whole_pass(benchmark::State& state, bool with_sound) {
    const auto wav = std::filesystem::temp_directory_path() / "varnsel-bench-pass.wav";
    host::CaptureOptions options;
    options.stop_time = pass_seconds * pc::pit_hz;
    if (with_sound) {
        options.wav_path = wav.string();
    }
    for (auto _ : state) {
        const auto result = host::run_capture(options, intro::program_main);
        // A run that ended early did less than 270 seconds' work and would make the speed look too
        // high, so it counts as an error.
        if (!result || !result->reached_stop_time) {
            state.SkipWithError("the capture did not reach the end of the pass");
        }
    }
    // Without sound there is normally no such file, and remove then just returns false.
    std::filesystem::remove(wav);
    // The rate divides the seconds captured by the time taken: 5 passes in 27 s give 5 * 270 / 27
    // = 50 times real time. UseRealTime below makes that wall-clock time.
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * pass_seconds, benchmark::Counter::kIsRate);
}

void capture_whole_pass_with_sound(benchmark::State& state) {
    capture_whole_pass(state, true);
}
BENCHMARK(capture_whole_pass_with_sound)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void capture_whole_pass_silent(benchmark::State& state) {
    capture_whole_pass(state, false);
}
BENCHMARK(capture_whole_pass_silent)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
