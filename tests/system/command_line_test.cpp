// The shared reading of a command line against a table of options: what the programs' own
// tables do not reach (an option of two names, words that are only like a name).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "system/command_line.h"

namespace {

struct Seen {
    std::vector<std::string> words;
};

const sys::Option<Seen> table[] = {
    {"-q, --quiet", "",
     [](Seen& s, std::string_view) {
         s.words.emplace_back("quiet");
         return true;
     }},
    {"--value", "anything",
     [](Seen& s, std::string_view v) {
         s.words.emplace_back(v);
         return true;
     }},
    {"--stop", "", [](Seen&, std::string_view) { return true; }, true},
};

TEST(CommandLine, AnOptionIsKnownByEachOfItsNamesAndByNothingElse) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::vector<std::string> seen;  // empty with `refused`
        const char* refused;            // the message, or null
    };
    const Case cases[] = {
        {{"-q", "--quiet"}, {"quiet", "quiet"}, nullptr},
        {{"-q, --quiet"}, {}, "p: unknown option '-q, --quiet'\n(try --help)"},
        {{"--quie"}, {}, "p: unknown option '--quie'\n(try --help)"},
        {{"--value", "-q", "--stop", "--bogus"}, {"-q"}, nullptr},
        {{"--value"}, {}, "p: --value needs a value\n(try --help)"},
        {{"word"}, {}, "p: unexpected argument 'word'\n(try --help)"},
    };
    for (const Case& c : cases) {
        Seen seen;
        const sys::Status read = sys::read_command_line<Seen>("p", table, c.arguments, seen);
        const std::string words = testing::PrintToString(c.arguments);
        EXPECT_EQ(read.ok(), c.refused == nullptr) << words;
        if (read.ok()) {
            EXPECT_EQ(seen.words, c.seen) << words;
        } else if (c.refused != nullptr) {
            EXPECT_EQ(read.reason(), c.refused) << words;
        }
    }
}

}  // namespace
