/*
 * Turns the lines of one instrument block into register bytes. parse_instrument picks the parser
 * by the first word of each line; operator lines go through parse_operator, the channel line is
 * handled in place. Both read their values through a Settings object, which removes each setting
 * as it is read, so that expect_no_more can reject what is left. The finished bytes are then
 * placed at the positions named in the module format.
 */
#include "music_instrument.h"

#include <map>
#include <optional>
#include <string>

#include "music_syntax.h"

namespace assetc::music {

namespace {

// One operator's registers 20h, 40h, 60h, 80h and E0h.
struct Operator {
    // Four flags in bits 7..4, the multiplier field in bits 3..0.
    std::uint8_t character = 0;
    // Key scaling in bits 7..6, in the stored order, and the level in bits 5..0.
    std::uint8_t level = 0;
    // Attack in the high four bits, decay in the low four.
    std::uint8_t attack_decay = 0;
    // Sustain in the high four bits, release in the low four.
    std::uint8_t sustain_release = 0;
    std::uint8_t wave = 0;
};

// The chip's multiplier field: ratios 1/2, 1..10, 12 and 15 are all it can do.
int multiplier_field(const SourceFile& source, int line, const std::string& text) {
    // The position is the field value: "12" gives 12, but "15" gives 14. The comparison is on
    // text, so "1.0" or "01" matches nothing.
    static constexpr std::array<const char*, 16> ratios = {
        "0.5", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "12", "", "15", ""};
    for (std::size_t field = 0; field < ratios.size(); ++field) {
        if (*ratios[field] != '\0' && text == ratios[field]) {
            return static_cast<int>(field);
        }
    }
    source.fail(line, "multiplier '" + text + "' out of range: 0.5, 1..10, 12 or 15");
}

// Splits "key=value" words and bare flags (no value at all); a key may appear once.
std::map<std::string, std::optional<std::string>> settings(const SourceFile& source, int line,
                                                           const std::vector<std::string>& items) {
    std::map<std::string, std::optional<std::string>> result;
    // Item 0 is the keyword of the line, such as "carrier", and no setting.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const auto equals = items[i].find('=');
        // Without an '=' the position is npos and substr takes the whole word as the key. Only the
        // first '=' splits, so "a=b=c" has the value "b=c".
        const std::string key = items[i].substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = items[i].substr(equals + 1);
        }
        // emplace leaves an existing key alone and reports false, which is how a repeated setting
        // is noticed.
        if (!result.emplace(key, value).second) {
            source.fail(line, "'" + key + "' given twice");
        }
    }
    return result;
}

// The settings of one line, used up as they are read. Call expect_no_more after the last read; any
// earlier it would reject settings still waiting to be taken.
class Settings {
  public:
    Settings(const SourceFile& source, int line, const std::vector<std::string>& items)
        : source_(source), line_(line), values_(settings(source, line, items)) {}

    int number(const std::string& key, int min, int max) {
        return parse_number(source_, line_, value_of(key), key, min, max);
    }
    // The fallback covers only an absent key: "wave" without a value, or out of range, still fails
    // in number.
    int number_or(const std::string& key, int min, int max, int fallback) {
        return values_.contains(key) ? number(key, min, max) : fallback;
    }
    int multiplier() { return multiplier_field(source_, line_, value_of("mult")); }
    bool flag(const std::string& key) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            return false;
        }
        // A value, even an empty one as in "hold=", is refused here, so a flag is on only when
        // written bare.
        if (found->second) {
            source_.fail(line_, "'" + key + "' takes no value");
        }
        values_.erase(found);
        return true;
    }
    // Whatever was not taken is a misspelling or a setting of another line.
    void expect_no_more() const {
        if (!values_.empty()) {
            source_.fail(line_, "unknown setting '" + values_.begin()->first + "'");
        }
    }

  private:
    // The setting's value, taken: it must be there, as key=value with something after the '='.
    std::string value_of(const std::string& key) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            source_.fail(line_, "'" + key + "' missing");
        }
        if (!found->second || found->second->empty()) {
            source_.fail(line_, "'" + key + "' needs a value, as in " + key + "=1");
        }
        // Copied before the erase, which destroys the stored string.
        std::string value = *found->second;
        values_.erase(found);
        return value;
    }

    const SourceFile& source_;
    int line_;
    // Settings not yet taken; nullopt marks a bare word, as opposed to "key=" with an empty value.
    std::map<std::string, std::optional<std::string>> values_;
};

Operator parse_operator(const SourceFile& source, int line, const std::vector<std::string>& items) {
    Settings values(source, line, items);
    Operator op;
    const int multiplier = values.multiplier();
    // Each call takes a different key, so the order in which the operands are evaluated does not
    // change the byte.
    op.character = static_cast<std::uint8_t>(
        (values.flag("tremolo") ? 0x80 : 0) | (values.flag("vibrato") ? 0x40 : 0) |
        (values.flag("hold") ? 0x20 : 0) | (values.flag("ksr") ? 0x10 : 0) | multiplier);
    // The player swaps the two scaling bits on loading (bit 6 set flips bit 7), so they are
    // stored pre-swapped to reach the chip as written.
    const int scaling = values.number_or("ksl", 0, 3, 0) << 6;
    // ksl=1 is 40h and is stored as C0h, ksl=3 is C0h and is stored as 40h; 0 and 2 have bit 6
    // clear and stay as they are.
    const int stored_scaling = scaling ^ ((scaling & 0x40) << 1);
    op.level = static_cast<std::uint8_t>((stored_scaling & 0xC0) | values.number("level", 0, 63));
    // attack=15 and decay=2 give F2h.
    op.attack_decay = static_cast<std::uint8_t>(values.number("attack", 0, 15) << 4 |
                                                values.number("decay", 0, 15));
    op.sustain_release = static_cast<std::uint8_t>(values.number("sustain", 0, 15) << 4 |
                                                   values.number("release", 0, 15));
    op.wave = static_cast<std::uint8_t>(values.number_or("wave", 0, 3, 0));
    values.expect_no_more();
    return op;
}

}  // namespace

InstrumentBytes parse_instrument(const SourceFile& source, int header,
                                 const std::vector<int>& body) {
    std::optional<Operator> modulator;
    std::optional<Operator> carrier;
    std::optional<std::uint8_t> connection;
    int fine = 0;
    // The keyword conditions also require that the line was not seen before, so a second "carrier"
    // falls through to the error. items[0] needs a word on the line, so the body must not contain
    // empty lines.
    for (const int line : body) {
        const auto items = words(source.line(line));
        if (items[0] == "modulator" && !modulator) {
            modulator = parse_operator(source, line, items);
        } else if (items[0] == "carrier" && !carrier) {
            carrier = parse_operator(source, line, items);
        } else if (items[0] == "channel" && !connection) {
            Settings values(source, line, items);
            const bool fm = values.flag("fm");
            const bool additive = values.flag("additive");
            // Equal means both or neither was given; exactly one has to be there.
            if (fm == additive) {
                source.fail(line, "give either 'fm' or 'additive'");
            }
            // feedback=5 with additive gives 5 * 2 + 1 = 0Bh.
            connection = static_cast<std::uint8_t>(values.number("feedback", 0, 7) << 1 |
                                                   (additive ? 1 : 0));
            fine = values.number_or("fine", 0, 15, 0);
            values.expect_no_more();
        } else {
            source.fail(line, "expected one 'modulator', 'carrier' and 'channel' line each");
        }
    }
    // All three must be present before they are dereferenced below.
    if (!modulator || !carrier || !connection) {
        source.fail(header, "instrument needs a 'modulator', a 'carrier' and a 'channel' line");
    }
    namespace hsc = intro::hsc;
    InstrumentBytes bytes{};
    bytes[hsc::carrier_character] = carrier->character;
    bytes[hsc::modulator_character] = modulator->character;
    bytes[hsc::carrier_level] = carrier->level;
    bytes[hsc::modulator_level] = modulator->level;
    bytes[hsc::carrier_attack_decay] = carrier->attack_decay;
    bytes[hsc::modulator_attack_decay] = modulator->attack_decay;
    bytes[hsc::carrier_sustain_release] = carrier->sustain_release;
    bytes[hsc::modulator_sustain_release] = modulator->sustain_release;
    bytes[hsc::feedback_and_connection] = *connection;
    bytes[hsc::carrier_waveform] = carrier->wave;
    bytes[hsc::modulator_waveform] = modulator->wave;
    // The value sits in the high four bits: fine=3 is stored as 30h.
    bytes[hsc::fine_tune] = static_cast<std::uint8_t>(fine << 4);
    return bytes;
}

}  // namespace assetc::music
