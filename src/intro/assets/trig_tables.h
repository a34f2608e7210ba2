// Cosine and sine of the 256 angle steps of a turn, scaled by 256.
#pragma once

#include <cstdint>

namespace intro {

inline constexpr int angle_steps = 256;

struct TrigTable {
    std::int16_t entries[angle_steps];
    constexpr std::int16_t operator[](int angle) const { return entries[angle]; }
};

namespace trig_detail {

// Taylor series about 0; |x| <= pi here, where 40 terms are far more precise than the tables
// need (the closest entry lies 0.0007 from a cut).
consteval double cosine(double x) {
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 40; ++n) {
        term *= -x * x / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// Entry i holds the cosine of step i - shift.
consteval TrigTable make_table(int shift) {
    const double pi = 3.14159265358979323846;
    TrigTable table{};
    for (int i = 0; i < angle_steps; ++i) {
        // The step brought into -128..127 keeps the series' argument within a half turn.
        const int step =
            (i - shift + angle_steps + angle_steps / 2) % angle_steps - angle_steps / 2;
        const double value = 256.0 * cosine(2.0 * pi * step / angle_steps) + 0.5;
        table.entries[i] = static_cast<std::int16_t>(value);  // truncates toward zero
    }
    return table;
}

}  // namespace trig_detail

// Each entry is 256 x cos + 0.5 cut toward zero, not rounded, so every negative entry lies one
// above the nearest integer (-5 at step 65, -255 at step 128); the ball count and the spiral's
// shapes follow these exact values.
inline constexpr TrigTable CosTable = trig_detail::make_table(0);
// sin(x) = cos(x - a quarter turn).
inline constexpr TrigTable SinTable = trig_detail::make_table(angle_steps / 4);

}  // namespace intro
