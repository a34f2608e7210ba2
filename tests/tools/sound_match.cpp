// sound_match REFERENCE.wav RECORDING.raw: finds the reference's half-second pieces from 2..5 s in
// a raw 16-bit mono recording by spectrogram (FM phases differ with a note's starting sample),
// each at 0.85 or more a second apart; with --live, the recording may run up to 3% off the
// reference's rate (a live device's clock, which the rate matcher follows); with --exact, the
// recording must be the reference itself.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t frame_size = 2048;  // about 41 ms at 49,716 Hz
constexpr std::size_t hop = 497;          // about 10 ms
constexpr std::size_t bins = 512;         // up to about 6 kHz, where the music lives
constexpr std::size_t per_second = 49716 / hop;

using Spectrum = std::vector<double>;

std::vector<double> read_samples(const char* path, std::size_t skip_bytes) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<double> samples;
    for (std::size_t i = skip_bytes; i + 2 <= bytes.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
        samples.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    return samples;
}

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1);
            for (std::size_t j = 0; j < length / 2; ++j) {
                const auto u = a[i + j];
                const auto v = a[i + j + length / 2] * w;
                a[i + j] = u + v;
                a[i + j + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

std::vector<Spectrum> spectrogram(const std::vector<double>& samples) {
    std::vector<Spectrum> frames;
    std::vector<std::complex<double>> buffer(frame_size);
    for (std::size_t start = 0; start + frame_size <= samples.size(); start += hop) {
        for (std::size_t k = 0; k < frame_size; ++k) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / frame_size);
            buffer[k] = samples[start + k] * hann;
        }
        fft(buffer);
        Spectrum magnitudes(bins);
        for (std::size_t k = 0; k < bins; ++k) {
            magnitudes[k] = std::log1p(std::abs(buffer[k]) / 1000);
        }
        frames.push_back(std::move(magnitudes));
    }
    return frames;
}

// Pearson correlation of two runs of `length` frames, all bins together.
double correlation(const std::vector<Spectrum>& a, std::size_t from_a,
                   const std::vector<Spectrum>& b, std::size_t from_b, std::size_t length) {
    double mean_a = 0, mean_b = 0;
    for (std::size_t f = 0; f < length; ++f) {
        for (std::size_t k = 0; k < bins; ++k) {
            mean_a += a[from_a + f][k];
            mean_b += b[from_b + f][k];
        }
    }
    mean_a /= static_cast<double>(length * bins);
    mean_b /= static_cast<double>(length * bins);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t f = 0; f < length; ++f) {
        for (std::size_t k = 0; k < bins; ++k) {
            const double x = a[from_a + f][k] - mean_a;
            const double y = b[from_b + f][k] - mean_b;
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Where the recording lacks a run of the reference, the first `window` samples after it (or
// all that are left) match again; the shortest such run is taken.
constexpr std::size_t window = 256;
constexpr std::size_t longest_gap = 49716;  // a second

std::optional<std::size_t> gap_at(const std::vector<double>& reference, std::size_t r,
                                  const std::vector<double>& recording, std::size_t i) {
    const std::size_t length = std::min(window, recording.size() - i);
    for (std::size_t gap = 1; gap <= longest_gap && r + gap + length <= reference.size(); ++gap) {
        if (std::equal(recording.begin() + static_cast<std::ptrdiff_t>(i),
                       recording.begin() + static_cast<std::ptrdiff_t>(i + length),
                       reference.begin() + static_cast<std::ptrdiff_t>(r + gap))) {
            return gap;
        }
    }
    return std::nullopt;
}

// The recording is the reference sample for sample from its start, but for runs of the reference
// that it lacks: what a live sound device played on its own while the machine was held up, and
// the machine then skipped.
int exact_match(const char* reference_path, const char* recording_path) {
    const auto reference = read_samples(reference_path, 44);
    const auto recording = read_samples(recording_path, 0);
    std::size_t r = 0, gaps = 0, lacked = 0;
    for (std::size_t i = 0; i < recording.size(); ++i, ++r) {
        if (r >= reference.size()) {
            std::printf("the recording runs on past the reference's %zu samples\n", r);
            return 1;
        }
        if (recording[i] == reference[r]) {
            continue;
        }
        const auto gap = gap_at(reference, r, recording, i);
        if (!gap) {
            std::printf("the recording's sample %zu is not the reference's %zu, nor found after\n",
                        i, r);
            return 1;
        }
        std::printf("the recording lacks the reference's samples %zu to %zu\n", r, r + *gap - 1);
        r += *gap;
        ++gaps;
        lacked += *gap;
    }
    std::printf("%zu samples equal, %zu lacked in %zu gaps\n", recording.size(), lacked, gaps);
    return 0;
}

// The recording read back `ratio` times as fast, as a spectrogram.
struct Reading {
    double ratio;
    std::vector<Spectrum> frames;
};

// The recording read `ratio` times as fast: sample n is the recording's at n x ratio.
std::vector<double> at_rate(const std::vector<double>& samples, double ratio) {
    std::vector<double> out;
    for (double at = 0; at + 1 < static_cast<double>(samples.size()); at += ratio) {
        const auto index = static_cast<std::size_t>(at);
        const double fraction = at - static_cast<double>(index);
        out.push_back(samples[index] + (samples[index + 1] - samples[index]) * fraction);
    }
    return out;
}

struct Piece {
    double match;
    double at;     // in frames of the recording as it is
    double ratio;  // of the reading it was found in
};

// The four pieces, the first looked for between frames `from` and `to` of the recording, each
// later one a second after the one before, give or take a fifth of a second (the music repeats
// itself, and a live device's clock runs a little off); each in the reading that matches best.
std::optional<std::vector<Piece>> find_pieces(const std::vector<Spectrum>& reference,
                                              std::span<const Reading> readings, double from,
                                              double to) {
    const std::size_t length = per_second / 2;
    std::vector<Piece> pieces;
    for (std::size_t second = 2; second <= 5; ++second) {
        const std::size_t start = second * per_second;
        if (reference.size() < start + length) {
            return std::nullopt;
        }
        if (!pieces.empty()) {
            from = pieces.back().at + per_second * 4.0 / 5;
            to = pieces.back().at + per_second * 6.0 / 5;
        }
        Piece best{-1, 0, 1};
        for (const Reading& reading : readings) {
            const std::size_t frames = reading.frames.size();
            const auto last =
                std::min(static_cast<std::size_t>(to / reading.ratio) + length, frames);
            for (auto offset = static_cast<std::size_t>(std::max(from, 0.0) / reading.ratio);
                 offset + length <= last; ++offset) {
                const double match = correlation(reference, start, reading.frames, offset, length);
                if (match > best.match) {
                    best = {match, static_cast<double>(offset) * reading.ratio, reading.ratio};
                }
            }
        }
        if (best.match < -0.5) {
            return std::nullopt;  // the recording is shorter than a piece
        }
        pieces.push_back(best);
    }
    return pieces;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--exact") {
        return exact_match(argv[2], argv[3]);
    }
    const bool live = argc == 4 && std::string_view(argv[1]) == "--live";
    if (argc != 3 && !live) {
        std::fputs("usage: sound_match [--exact | --live] REFERENCE.wav RECORDING.raw\n", stderr);
        return 2;
    }
    const auto reference = spectrogram(read_samples(argv[argc - 2], 44));
    const auto samples = read_samples(argv[argc - 1], 0);
    std::vector<Reading> readings{{1, spectrogram(samples)}};
    auto pieces = find_pieces(reference, std::span(readings).first(1), 0,
                              static_cast<double>(readings.front().frames.size()));
    if (!pieces) {
        std::fputs("sound_match: too little sound to compare\n", stderr);
        return 1;
    }
    // A device whose clock runs slow or fast gets the music resampled to keep its queue level,
    // which moves every note's pitch too, by a ratio that wanders: each piece is looked for
    // again near where it was found, in the recording read back at rates up to 3% off.
    if (live) {
        for (int step = -12; step <= 12; ++step) {
            if (step != 0) {
                const double ratio = 1 + step * 0.0025;
                readings.push_back({ratio, spectrogram(at_rate(samples, ratio))});
            }
        }
        const double found = pieces->front().at;
        if (auto again = find_pieces(reference, readings, found - per_second / 5.0,
                                     found + per_second / 5.0)) {
            pieces = std::move(again);
        }
    }
    bool all_match = true;
    for (std::size_t second = 2; const Piece& piece : *pieces) {
        std::printf("reference at %zu s: best match %.3f with the recording at %.3f s\n", second++,
                    piece.match, piece.at / per_second);
        if (live) {
            std::printf("  (the recording read back at %.4f of its rate)\n", piece.ratio);
        }
        all_match = all_match && piece.match >= 0.85;
    }
    return all_match ? 0 : 1;
}
