// The trigonometric tables: every entry from its rule, and the entries where cutting toward
// zero instead of rounding shows.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "intro/assets/trig_tables.h"

namespace {

using intro::CosTable;
using intro::SinTable;

// The cast cuts toward zero, so adding 0.5 rounds positive values to nearest but leaves many
// negative ones a step too high: -256 + 0.5 = -255.5 becomes -255.
int by_rule(double value) {
    return static_cast<int>(256.0 * value + 0.5);
}

TEST(TrigTables, EveryEntryFollowsItsRule) {
    for (int i = 0; i < 256; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 256.0;
        EXPECT_EQ(CosTable[i], by_rule(std::cos(angle))) << "cos step " << i;
        EXPECT_EQ(SinTable[i], by_rule(std::sin(angle))) << "sin step " << i;
        // A sine is the cosine a quarter turn earlier, and 192 steps on is the same as 64 back
        // without a negative index.
        EXPECT_EQ(SinTable[i], CosTable[(i + 192) % 256]) << "step " << i;
    }
}

struct Entry {
    const intro::TrigTable& table;
    int index;
    int value;
};

TEST(TrigTables, TellingEntries) {
    // At cosine step 126, -255.69 + 0.5 = -255.19 is cut to -255, where rounding to nearest would
    // give -256.
    const Entry entries[] = {
        {CosTable, 0, 256},    {CosTable, 3, 255},  {CosTable, 63, 6},     {CosTable, 64, 0},
        {CosTable, 65, -5},    {CosTable, 66, -12}, {CosTable, 126, -255}, {CosTable, 128, -255},
        {CosTable, 130, -255}, {CosTable, 192, 0},  {CosTable, 255, 256},  {SinTable, 0, 0},
        {SinTable, 1, 6},      {SinTable, 64, 256}, {SinTable, 129, -5},   {SinTable, 192, -255},
    };
    for (const Entry& entry : entries) {
        // Entry holds a reference, so comparing addresses tells which table failed.
        EXPECT_EQ(entry.table[entry.index], entry.value)
            << (&entry.table == &CosTable ? "cos" : "sin") << " step " << entry.index;
    }
}

}  // namespace
