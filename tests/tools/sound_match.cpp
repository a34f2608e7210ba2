// sound_match REFERENCE.wav RECORDING.raw: finds where half-second pieces of the reference
// (from 2, 3, 4 and 5 s) lie in a raw 16-bit mono recording at the same rate, and prints how
// well their loudness contours match (correlation of the 20 ms RMS every 5 ms: the FM
// oscillators' phases differ with the exact sample a note starts on, the music does not; and a
// live device's clock may run a little off the machine's, which the pieces tolerate). Exits 0
// when every piece matches at 0.85 or more, each about a second after the one before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::size_t hop = 249;     // about 5 ms at 49,716 Hz
constexpr std::size_t window = 994;  // about 20 ms
constexpr std::size_t per_second = 49716 / hop;

std::vector<double> loudness(const char* path, std::size_t skip_bytes) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<double> samples;
    for (std::size_t i = skip_bytes; i + 2 <= bytes.size(); i += 2) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
        samples.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    std::vector<double> contour;
    for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
        double sum = 0;
        for (std::size_t k = 0; k < window; ++k) {
            sum += samples[start + k] * samples[start + k];
        }
        contour.push_back(std::sqrt(sum / window));
    }
    return contour;
}

double correlation(const double* a, const double* b, std::size_t n) {
    double mean_a = 0, mean_b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mean_a += a[i];
        mean_b += b[i];
    }
    mean_a /= static_cast<double>(n);
    mean_b /= static_cast<double>(n);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - mean_a) * (b[i] - mean_b);
        aa += (a[i] - mean_a) * (a[i] - mean_a);
        bb += (b[i] - mean_b) * (b[i] - mean_b);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sound_match REFERENCE.wav RECORDING.raw\n", stderr);
        return 2;
    }
    const auto reference = loudness(argv[1], 44);
    const auto recording = loudness(argv[2], 0);
    const std::size_t length = per_second / 2;
    bool all_match = true;
    std::size_t previous_offset = 0;
    for (std::size_t second = 2; second <= 5; ++second) {
        const std::size_t start = second * per_second;
        if (reference.size() < start + length || recording.size() < length) {
            std::fputs("sound_match: too little sound to compare\n", stderr);
            return 1;
        }
        double best = -1;
        std::size_t best_offset = 0;
        // The first piece is looked for anywhere; each later one a second after the one
        // before, give or take a fifth of a second (the music repeats itself, and a live
        // device's clock runs a little off).
        const std::size_t from = second == 2 ? 0 : previous_offset + per_second * 4 / 5;
        const std::size_t to =
            second == 2 ? recording.size() : previous_offset + per_second * 6 / 5;
        for (std::size_t offset = from; offset + length <= std::min(to + length, recording.size());
             ++offset) {
            const double match = correlation(&reference[start], &recording[offset], length);
            if (match > best) {
                best = match;
                best_offset = offset;
            }
        }
        std::printf("reference at %zu s: best match %.3f with the recording at %.3f s\n", second,
                    best, static_cast<double>(best_offset) / per_second);
        all_match = all_match && best >= 0.85;
        previous_offset = best_offset;
    }
    return all_match ? 0 : 1;
}
