// The FM chip's cost for a second of sound in the window program's pieces (about 4.7 ms each),
// back to back and paced as in real time: the paced figure is what the window program pays,
// since a core that sleeps between pieces runs them slower than one kept busy. And its emulator
// over the show's own music, whose idle and sounding operators come as the programs meet them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>

#include "pc/fm_chip.h"
#include "pc/fm_emulator.h"
#include "pc/timing.h"
#include "tools/show_fm_stream.h"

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

// A whole pass of the show's writes, each landing where the machine wrote it and the samples
// made up to it in pieces of at most a wait's worth, as the chip makes them.
void fm_emulator_show_pass(benchmark::State& state) {
    static const testing_support::FmStream show = testing_support::show_fm_stream(270);
    const auto emulator = std::make_unique<FmEmulator>();
    std::array<std::int16_t, samples_per_piece> piece{};
    std::int64_t heard = 0;
    for (auto _ : state) {
        fm_emulator_reset(emulator.get());
        std::uint32_t made = 0;
        const auto make_until = [&](std::uint32_t sample) {
            while (made < sample) {
                const std::uint32_t count = std::min<std::uint32_t>(sample - made, piece.size());
                fm_emulator_generate(emulator.get(), piece.data(), count);
                heard += piece[0];
                made += count;
            }
        };
        for (const testing_support::FmWrite& w : show.writes) {
            make_until(w.sample);
            fm_emulator_write(emulator.get(), w.reg, w.value);
        }
        make_until(show.samples);
    }
    benchmark::DoNotOptimize(heard);
    state.counters["core%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * show.samples / pc::fm_sample_rate / 100,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(fm_emulator_show_pass)->Unit(benchmark::kMillisecond);

}  // namespace
