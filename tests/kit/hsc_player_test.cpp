// The kit's HSC player against AdPlug's, its reference: the same OPL2 register writes, tick for
// tick, for a whole pass of the built-in module and for one small module per effect and command
// of the format.
#include <adplug/hsc.h>
#include <adplug/opl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "door/hsc_format.h"
#include "intro/assets/assets.h"
#include "kit/hsc_player.h"
#include "tools/memory_file_provider.h"

namespace {

namespace hsc = intro::hsc;

// The defaulted comparison needs register and value both equal; through it whole ticks compare as
// vectors, so order and repeated writes count too.
struct Write {
    int reg;
    int value;
    bool operator==(const Write&) const = default;
};
using Tick = std::vector<Write>;

// Writes the tick as hex pairs such as " B0=31", in the order they were made, for the failure
// message.
std::string describe(const Tick& tick) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    for (const Write& w : tick) {
        out << ' ' << w.reg << '=' << w.value;
    }
    return out.str();
}

// Stands in for the chip behind AdPlug's player and keeps each write in the newest tick. The list
// begins with one empty tick, so that back() is valid before the first step.
class AdPlugRecorder : public Copl {
  public:
    void write(int reg, int value) override { ticks.back().push_back({reg, value}); }
    void init() override {}
    std::vector<Tick> ticks{1};
};

// Tick 0 holds the writes of the start; tick n those of the n-th step.
std::vector<Tick> adplug_writes(const std::vector<std::uint8_t>& module, int steps) {
    // The recorder is declared before the player, which holds a pointer to it, and so outlives it.
    AdPlugRecorder recorder;
    ChscPlayer player(&recorder);
    const testing_support::MemoryFileProvider file(module.data(), module.size());
    EXPECT_TRUE(player.load("module.hsc", file));
    for (int i = 0; i < steps; ++i) {
        // The new tick is opened before update(), so that the writes of this step land in it and
        // not in the one before.
        recorder.ticks.emplace_back();
        player.update();
    }
    return recorder.ticks;
}

// The kit's counterpart of adplug_writes, with the same numbering of ticks: one for the start and
// one per step, so both lists have steps + 1 entries.
std::vector<Tick> kit_writes(const std::vector<std::uint8_t>& module, int steps) {
    std::vector<Tick> ticks(1);
    // The lambda captures nothing and finds the tick list through its context argument. It asks
    // for back() on each write, so the list may grow and move its elements between steps.
    const auto record = [](void* context, std::uint8_t reg, std::uint8_t value) {
        static_cast<std::vector<Tick>*>(context)->back().push_back({reg, value});
    };
    kit::HscPlayer player;
    // The player is given a bare pointer, so the number of patterns has to be worked out from the
    // module's size and passed along. The module must stay alive while the player steps through
    // it.
    kit::hsc_start(player, module.data(), hsc::patterns_in(module.size()), record, &ticks);
    for (int i = 0; i < steps; ++i) {
        ticks.emplace_back();
        kit::hsc_step(player);
    }
    return ticks;
}

void expect_same_writes(const std::vector<std::uint8_t>& module, int steps) {
    const std::vector<Tick> expected = adplug_writes(module, steps);
    const std::vector<Tick> actual = kit_writes(module, steps);
    // An assertion that returns at once, because the loop below indexes both lists by the same t.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        // Stops at the first tick that differs: one wrong write can shift everything after it, and
        // the first difference is the one that points at the cause.
        ASSERT_EQ(actual[t], expected[t]) << "tick " << t << "\n  AdPlug:" << describe(expected[t])
                                          << "\n  kit:   " << describe(actual[t]);
    }
}

TEST(KitHscPlayer, WritesWhatAdPlugWritesForAWholePassOfTheBuiltInModule) {
    const std::vector<std::uint8_t> module(intro::MusicModule,
                                           intro::MusicModule + intro::music_module_size);
    // 38 order entries of 64 rows at two ticks a row, and on into the second pass.
    expect_same_writes(module, 38 * 64 * 2 + 300);
}

// A small module: instruments (all others a plain one), an order list and patterns given as
// the cells that are not empty.
struct Cell {
    int row;
    int channel;
    std::uint8_t note;
    std::uint8_t effect;
};
using Pattern = std::vector<Cell>;
using InstrumentBytes = std::vector<std::uint8_t>;

// Builds the module in the layout that both players read: instruments, then the order list, then
// the patterns. Rows and channels are not checked, so the cells given must lie within a pattern.
std::vector<std::uint8_t> make_module(const std::vector<std::uint8_t>& orders,
                                      const std::vector<Pattern>& patterns,
                                      const std::map<int, InstrumentBytes>& instruments) {
    const InstrumentBytes plain = {0x21, 0x31, 0x10, 0x20, 0xF4, 0xF3,
                                   0x45, 0x56, 0x06, 0x01, 0x02, 0x00};
    // The vector starts zero-filled, so a cell that no pattern lists has note 0 and effect 0.
    std::vector<std::uint8_t> module(hsc::pattern_offset + patterns.size() * hsc::pattern_size);
    for (std::size_t i = 0; i < hsc::instrument_count; ++i) {
        const auto found = instruments.find(static_cast<int>(i));
        // An instrument from the map replaces the plain one whole. It should hold instrument_size
        // bytes: a shorter one leaves zeros at its end, and a longer one runs into what follows.
        const InstrumentBytes& bytes = found != instruments.end() ? found->second : plain;
        std::copy(bytes.begin(), bytes.end(), module.begin() + i * hsc::instrument_size);
    }
    for (std::size_t i = 0; i < hsc::order_list_size; ++i) {
        // Unused entries all become the end mark, so the orders {0, 1} are followed by order_end
        // up to the end of the list.
        module[hsc::order_list_offset + i] = i < orders.size() ? orders[i] : hsc::order_end;
    }
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (const Cell& cell : patterns[p]) {
            // A cell is two bytes, note then effect, so channel 3 begins 6 bytes into its row.
            const std::size_t at = hsc::row_offset(static_cast<int>(p), cell.row) +
                                   static_cast<std::size_t>(cell.channel) * 2;
            module[at] = cell.note;
            module[at + 1] = cell.effect;
        }
    }
    return module;
}

// One module in parts, as make_module takes them, and the number of steps to compare. The name
// also becomes the name of the test.
struct ModuleCase {
    const char* name;
    std::vector<std::uint8_t> orders;
    std::vector<Pattern> patterns;
    std::map<int, InstrumentBytes> instruments;
    int steps;
};

// Instruments that show where each byte goes: key scale levels with bit 6 set and clear, an
// additive one, a fine tune.
const InstrumentBytes numbered = {1, 2, 0x43, 0x84, 5, 6, 7, 8, 9, 10, 11, 0x30};
// Its third and fourth bytes have bit 6 set (0x50) and clear (0xA0). The ninth, 0x0B, has bit 0
// set, where the plain instrument's 0x06 has it clear.
const InstrumentBytes additive = {0x21, 0x31, 0x50, 0xA0, 0xF4, 0xF3, 0x45, 0x56, 0x0B, 1, 2, 0x50};
// Here bit 6 is set in both level bytes, 0xC0 and 0x7F, and the last byte has the largest high
// nibble, F.
const InstrumentBytes levels = {0x21, 0x31, 0xC0, 0x7F, 0xF4, 0xF3, 0x45, 0x56, 0xFF, 1, 2, 0xF0};

// Notes are 01h..60h: above that AdPlug's player writes from state it never set.
const ModuleCase module_cases[] = {
    {"notes_fine_tune_and_key_off",
     {0},
     {{{0, 0, 0x25, 0}, {1, 0, 0x26, 0}, {2, 0, 0x7F, 0}, {3, 0, 0x60, 0}, {4, 1, 0x01, 0}}},
     {{0, numbered}, {1, levels}},
     16},
    {"instrument_change",
     {0},
     {{{0, 0, 0x25, 0}, {1, 0, 0x80, 5}, {2, 0, 0x30, 0}, {3, 1, 0xFF, 0x01}, {4, 1, 0x30, 0x13}}},
     {{5, additive}, {1, numbered}},
     12},
    {"speed",
     {0},
     {{{0, 0, 0x25, 0xF0},
       {1, 0, 0x26, 0},
       {2, 0, 0x27, 0xF3},
       {3, 0, 0x28, 0},
       {4, 0, 0x29, 0xFF},
       {5, 0, 0x2A, 0}}},
     {},
     50},
    {"slides",
     {0},
     {{{0, 0, 0x25, 0xF0},
       {1, 0, 0, 0x13},
       {2, 0, 0, 0x25},
       {3, 0, 0x25, 0x12},
       {4, 0, 0, 0x10},
       {5, 0, 0x7F, 0x13},
       {6, 0, 0, 0x13},
       {7, 1, 0x26, 0},
       {8, 1, 0, 0x12},
       {9, 1, 0, 0x2F},
       {10, 0, 0x01, 0x2F},
       {11, 0, 0, 0x2F},
       {12, 0, 0, 0x20}}},
     {},
     14},
    // A slide on a channel that has never played starts from a frequency that AdPlug leaves
    // unset, so every channel here plays a note first.
    {"slide_below_zero",
     {0},
     [] {
         // Starts from the lowest note, 0x01, so that the slides down have the least way to go to
         // zero.
         Pattern p = {{0, 0, 0x01, 0xF0}};
         // Rows 1 to 27 each slide by F, the largest step one effect can hold: 27 * 15 = 405 in
         // all.
         for (int r = 1; r < 28; ++r) {
             p.push_back({r, 0, 0, 0x2F});
         }
         return std::vector<Pattern>{p};
     }(),
     {},
     30},
    {"slide_past_ten_bits",
     {0},
     [] {
         // The opposite of the case above: a note, then 29 slides up of 15 each, 435 in all, to
         // carry the frequency past 1023, the most that ten bits hold.
         Pattern p = {{0, 0, 0x30, 0xF0}};
         for (int r = 1; r < 30; ++r) {
             p.push_back({r, 0, 0, 0x1F});
         }
         return std::vector<Pattern>{p};
     }(),
     {},
     32},
    {"feedback",
     {0},
     {{{0, 0, 0x25, 0xF0}, {1, 0, 0, 0x65}, {2, 1, 0, 0x62}, {3, 2, 0x25, 0x63}}},
     {{1, levels}, {2, additive}},
     5},
    {"volumes",
     {0},
     {{{0, 0, 0x25, 0xF0},
       {1, 0, 0, 0xA5},
       {2, 0, 0, 0xB7},
       {3, 0, 0, 0xC9},
       {4, 1, 0, 0xC3},
       {5, 1, 0, 0xA0},
       {6, 1, 0, 0xBF},
       {7, 2, 0x25, 0xCF},
       {8, 2, 0, 0xC0}}},
     {{1, additive}, {2, levels}},
     10},
    {"fade_in",
     {0},
     {{{0, 0, 0x25, 0x03},
       {1, 1, 0x25, 0x12},
       {2, 0, 0, 0x13},
       {3, 1, 0x26, 0x03},
       {50, 2, 0x27, 0x03},
       {51, 2, 0x7F, 0x03}}},
     {{1, additive}, {2, levels}},
     120},
    {"rhythm_mode_on_and_off",
     {0},
     {{{0, 0, 0x25, 0xF0},
       {1, 0, 0, 0x05},
       {2, 7, 0x25, 0},
       {3, 6, 0x25, 0x13},
       {4, 8, 0x30, 0},
       {5, 7, 0x7F, 0},
       {6, 0, 0, 0x06},
       {7, 7, 0x25, 0},
       {8, 0, 0, 0x05},
       {9, 6, 0x26, 0}}},
     {},
     11},
    {"pattern_break_and_position_jump",
     {0, 1, 2, 3},
     {{{0, 0, 0x25, 0xF0}, {1, 0, 0x26, 0x01}, {1, 1, 0x27, 0}},
      {{0, 0, 0x28, 0}, {1, 0, 0, 0xD2}, {1, 2, 0x29, 0}, {2, 0, 0x2A, 0}},
      {{0, 0, 0x2B, 0}},
      {{0, 0, 0x2C, 0}, {1, 0, 0, 0x01}}},
     {},
     12},
    {"order_jump_and_end_of_list",
     {1, 0x82, 0, 2, 0xFF},
     {{{0, 0, 0x25, 0x01}}, {{0, 0, 0x28, 0xF0}, {1, 0, 0, 0x01}}, {{0, 0, 0x2B, 0x01}}},
     {},
     20},
    {"order_jumps_beyond_the_pattern_count",
     {1, 0x83, 0, 2, 0xFF},
     {{{0, 0, 0x25, 0x01}}, {{0, 0, 0x28, 0xF0}, {1, 0, 0, 0x01}}, {{0, 0, 0x2B, 0x01}}},
     {},
     20},
    {"order_names_a_pattern_beyond_the_module",
     {0, 1, 7, 1},
     {{{0, 0, 0x25, 0xF0}, {1, 0, 0, 0x01}}, {{0, 0, 0x28, 0x01}}},
     {},
     8},
    {"rows_run_out_into_the_next_order",
     {0, 1},
     {{{0, 0, 0x25, 0xF0}, {63, 0, 0x26, 0}}, {{0, 0, 0x27, 0}, {63, 1, 0x28, 0}}},
     {},
     140},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModuleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModuleCase& c, std::ostream* out) {
    *out << c.name;
}

class KitHscPlayerModules : public testing::TestWithParam<ModuleCase> {};

TEST_P(KitHscPlayerModules, WritesWhatAdPlugWrites) {
    const ModuleCase& c = GetParam();
    // The module is a temporary that lives until the call returns, which covers both players'
    // runs.
    expect_same_writes(make_module(c.orders, c.patterns, c.instruments), c.steps);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(OneEffectEach, KitHscPlayerModules, testing::ValuesIn(module_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
