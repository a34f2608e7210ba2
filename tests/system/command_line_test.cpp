// The shared reading of a command line against a table of options: what the programs' own
// tables do not reach (a name the column is too narrow for, names that are only like one).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "system/command_line.h"

namespace {

struct Seen {
    std::vector<std::string> words;
};

const host::Option<Seen> table[] = {
    {"-q, --quiet", "", "say less", "",
     [](Seen& s, std::string_view) {
         s.words.emplace_back("quiet");
         return true;
     }},
    {"--a-name-wider-than-the-column", "VALUE", "first line\nsecond line", "anything",
     [](Seen& s, std::string_view v) {
         s.words.emplace_back(v);
         return true;
     }},
    {"--stop", "", "read no further", "", [](Seen&, std::string_view) { return true; }, true},
};

TEST(CommandLine, TheUsageListsEachOptionInTwoColumns) {
    EXPECT_EQ(host::options_usage<Seen>(table),
              "  -q, --quiet            say less\n"
              "  --a-name-wider-than-the-column VALUE first line\n"
              "                         second line\n"
              "  --stop                 read no further\n");
}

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
        {{"--stop", "--bogus"}, {}, nullptr},
        {{"word"}, {}, "p: unexpected argument 'word'\n(try --help)"},
    };
    for (const Case& c : cases) {
        Seen seen;
        const host::Status read = host::read_command_line<Seen>("p", table, c.arguments, seen);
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
