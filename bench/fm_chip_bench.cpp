// The FM chip's cost for a second of sound in the window program's pieces (about 4.7 ms each),
// back to back and paced as in real time: the paced figure is what the window program pays,
// since a core that sleeps between pieces runs them slower than one kept busy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <thread>

#include "pc/fm_chip.h"
#include "pc/timing.h"

namespace {

constexpr int samples_per_piece = 232;  // a wait's worth, about 4.7 ms

void fm_chip_second_of_sound(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    std::int64_t heard = 0;  // a listener, without which the chip would synthesise nothing
    pc::FmChip chip([&heard](std::span<const std::int16_t> samples) { heard += samples[0]; });
    pc::PitTime time = 0;
    // Nine channels sounding, as the music mostly has them.
    for (int channel = 0; channel < 9; ++channel) {
        chip.write(time, 0x20 + channel, 0x01);
        chip.write(time, 0x40 + channel, 0x10);
        chip.write(time, 0x60 + channel, 0xF0);
        chip.write(time, 0x80 + channel, 0x77);
        chip.write(time, 0xA0 + channel, 0x98);
        chip.write(time, 0xB0 + channel, 0x31);
    }
    for (auto _ : state) {
        time += samples_per_piece * pc::counts_per_fm_sample;
        chip.run_to(time);
        if (paced) {
            std::this_thread::sleep_for(std::chrono::microseconds(4'700));
        }
    }
    benchmark::DoNotOptimize(heard);
    // Per second of sound, as a share of one core.
    state.counters["core%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * samples_per_piece / pc::fm_sample_rate / 100,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(fm_chip_second_of_sound)->ArgName("paced")->Arg(0)->Arg(1);

}  // namespace
