/*
 * Compiles a score into the bytes of a module in one pass from top to bottom. blocks groups the
 * lines into a header and its indented body, and ScoreReader hands each block to the method for
 * its keyword. Instruments and patterns are written straight into the module, while voices and
 * phrases are kept in maps for the patterns to use. Names must therefore be defined above the line
 * that uses them. finish checks that the song is complete and adds the order list.
 */
#include "music_score.h"

#include <algorithm>
#include <map>
#include <string>

#include "door/hsc_format.h"
#include "music_instrument.h"
#include "music_pattern.h"
#include "music_syntax.h"

namespace assetc::music {

using namespace intro::hsc;

namespace {

// Holds line numbers, not text, so that errors can name the line in the source.
struct Block {
    int header = 0;
    std::vector<int> body;
};

std::vector<Block> blocks(const SourceFile& source) {
    std::vector<Block> result;
    for (int line = 1; line <= source.line_count(); ++line) {
        // Lines without words are dropped, so the first word of any header or body line can be
        // read without a check.
        if (words(source.line(line)).empty()) {
            continue;
        }
        if (!is_indented(source.line(line))) {
            result.push_back({line, {}});
        } else if (result.empty()) {
            source.fail(line, "indented line outside a block");
        } else {
            result.back().body.push_back(line);
        }
    }
    return result;
}

// Collects the state of one score. Names, slots and channels stay taken once used, so a reader
// serves for a single call of read.
class ScoreReader {
  public:
    explicit ScoreReader(const SourceFile& source)
        : source_(source), module_(module_size, 0), defined_(module_pattern_count, false) {
        // "rest" exists from the start: one row with a lone empty part, which fits a voice of any
        // width. "rest*64" leaves a voice silent for a pattern, and a score cannot define the name
        // again.
        phrases_["rest"] = Phrase{PhraseRow{{part_empty}, -1, 0}};
    }

    std::vector<std::uint8_t> read() {
        for (const Block& block : blocks(source_)) {
            const auto head = words(source_.line(block.header));
            const std::string& keyword = head[0];
            if (keyword == "instrument") {
                instrument(block, head);
            } else if (keyword == "phrase") {
                phrase(block, head);
            } else if (keyword == "pattern") {
                pattern(block, head);
            } else if (keyword == "voice") {
                single_line(block, keyword);
                voice(block.header, head);
            } else if (keyword == "order") {
                single_line(block, keyword);
                order(block.header, head);
            } else {
                source_.fail(block.header, "unknown keyword '" + keyword + "'");
            }
        }
        // Must follow the last block, since patterns and orders may appear anywhere in the score.
        finish();
        return module_;
    }

  private:
    void single_line(const Block& block, const std::string& keyword) const {
        if (!block.body.empty()) {
            source_.fail(block.body[0], "'" + keyword + "' takes no indented lines");
        }
    }

    // `taken` is worked out by the caller, which checks the size of head first because the name
    // may be absent; that case is reported here before `taken` matters.
    std::string new_name(int line, const std::vector<std::string>& head, bool taken) const {
        if (head.size() < 2 || !is_name(head[1])) {
            source_.fail(line, "'" + head[0] + "' needs a name");
        }
        if (taken) {
            source_.fail(line, "'" + head[1] + "' defined twice");
        }
        return head[1];
    }

    void instrument(const Block& block, const std::vector<std::string>& head) {
        const int line = block.header;
        const auto name = new_name(line, head, head.size() > 1 && instruments_.contains(head[1]));
        if (head.size() < 3) {
            source_.fail(line, "instrument '" + name + "' needs a slot number");
        }
        // Parsed once, then copied to each slot listed on the header line.
        const InstrumentBytes bytes = parse_instrument(source_, line, block.body);
        for (std::size_t i = 2; i < head.size(); ++i) {
            const int slot = parse_number(source_, line, head[i], "instrument slot", 0,
                                          static_cast<int>(instrument_count) - 1);
            if (slots_used_[slot]) {
                source_.fail(line, "instrument slot " + head[i] + " used twice");
            }
            slots_used_[slot] = true;
            // Slots lie one after another from the start of the module, so slot 3 starts at 3 *
            // instrument_size.
            std::copy(bytes.begin(), bytes.end(), module_.begin() + slot * instrument_size);
            // emplace does not replace an existing entry: "instrument bass 3 7" fills both slots,
            // and "@bass" selects 3.
            instruments_.emplace(name, slot);  // the first slot is the one "@name" selects
        }
    }

    void voice(int line, const std::vector<std::string>& head) {
        Voice voice{new_name(line, head, head.size() > 1 && voices_.contains(head[1])), {}};
        if (head.size() < 3) {
            source_.fail(line, "voice '" + voice.name + "' needs channels");
        }
        for (std::size_t i = 2; i < head.size(); ++i) {
            const int channel =
                parse_number(source_, line, head[i], "channel", 0, channel_count - 1);
            // Also catches a channel listed twice within the same voice.
            if (channels_used_[channel]) {
                source_.fail(line, "channel " + head[i] + " belongs to two voices");
            }
            channels_used_[channel] = true;
            // The order written is kept, and decides which note of a chord goes to which channel.
            voice.channels.push_back(channel);
        }
        voices_.emplace(voice.name, voice);
    }

    void phrase(const Block& block, const std::vector<std::string>& head) {
        const auto name =
            new_name(block.header, head, head.size() > 1 && phrases_.contains(head[1]));
        if (head.size() > 2) {
            source_.fail(block.header, "phrase rows go on the indented lines below");
        }
        Phrase rows;
        for (const int line : block.body) {
            for (const auto& token : words(source_.line(line))) {
                // Looks up "@name" among the instruments read so far, so an instrument has to
                // stand above the phrase.
                rows.push_back(parse_row(source_, line, token, instruments_));
            }
        }
        // A longer phrase could never fit in a pattern, so it is refused at its definition and not
        // at its use.
        if (rows.empty() || rows.size() > rows_per_pattern) {
            source_.fail(block.header, "phrase '" + name + "' needs 1..64 rows");
        }
        phrases_.emplace(name, std::move(rows));
    }

    void pattern(const Block& block, const std::vector<std::string>& head) {
        if (head.size() != 2) {
            source_.fail(block.header, "'pattern' needs one number");
        }
        const int number =
            parse_number(source_, block.header, head[1], "pattern", 0, module_pattern_count - 1);
        if (defined_[number]) {
            source_.fail(block.header, "pattern " + head[1] + " defined twice");
        }
        defined_[number] = true;
        // Patterns are stored by number, whatever their order in the score. Channels whose voice
        // is not mentioned keep the zero bytes of the new module, which are empty cells.
        std::uint8_t* cells = module_.data() + pattern_offset + number * pattern_size;
        std::vector<std::string> placed;
        for (const int line : block.body) {
            auto items = words(source_.line(line));
            const std::string label = items[0];
            // Drops the last character, which the check below requires to be a colon: "lead:"
            // names the voice "lead".
            const std::string name = label.substr(0, label.size() - 1);
            if (label.back() != ':' || !voices_.contains(name)) {
                source_.fail(line, "expected 'VOICE:', found unknown voice '" + label + "'");
            }
            // A second line for the same voice would overwrite the cells of the first.
            if (std::find(placed.begin(), placed.end(), name) != placed.end()) {
                source_.fail(line, "voice '" + name + "' given twice in this pattern");
            }
            placed.push_back(name);
            // Removes the label so that only phrase uses are left for place_phrases.
            items.erase(items.begin());
            place_phrases(source_, line, voices_.at(name), items, phrases_, cells);
        }
    }

    void order(int line, const std::vector<std::string>& head) {
        for (std::size_t i = 1; i < head.size(); ++i) {
            // One place is kept for the end marker that finish adds. Several "order" lines
            // continue the same list, so the limit applies to their total.
            if (order_.size() == order_list_size - 1) {
                source_.fail(line, "the order list holds at most 50 entries");
            }
            order_.push_back(static_cast<std::uint8_t>(
                parse_number(source_, line, head[i], "order entry", 0, module_pattern_count - 1)));
        }
    }

    void finish() {
        for (int number = 0; number < module_pattern_count; ++number) {
            if (!defined_[number]) {
                source_.fail(0, "pattern " + std::to_string(number) + " is missing");
            }
        }
        if (order_.empty()) {
            source_.fail(0, "no order list");
        }
        order_.push_back(order_end);  // the rest of the list stays zero and is never read
        std::copy(order_.begin(), order_.end(), module_.begin() + order_list_offset);
    }

    const SourceFile& source_;
    // The module under construction, at full size and zeroed from the start, so parts can be
    // written in any order.
    std::vector<std::uint8_t> module_;
    std::vector<bool> defined_;
    // Name to the first slot given for it.
    std::map<std::string, int> instruments_;
    std::map<std::string, Voice> voices_;
    std::map<std::string, Phrase> phrases_;
    std::vector<std::uint8_t> order_;
    // Keeps two instruments from sharing a slot, where the later one would replace the earlier.
    bool slots_used_[instrument_count] = {};
    // Shared by all voices, so two voices placed in the same pattern cannot write to the same
    // cells.
    bool channels_used_[channel_count] = {};
};

}  // namespace

std::vector<std::uint8_t> read_score(const SourceFile& source) {
    return ScoreReader(source).read();
}

}  // namespace assetc::music
