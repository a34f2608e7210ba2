// The asset tool as the build runs it: a source with one fault, made from the real asset by a
// single edit, is rejected with status 1, "file:line: reason" on standard error, and no output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct BadSource {
    const char* name;
    const char* kind;
    const char* asset;   // the real source under assets/ that is edited
    const char* marker;  // the first line that starts with this places the edit
    int edit_offset;     // the line edited, counted from the marker's
    const char* from;    // replaced by `to` on that line; a null `to` deletes the line
    const char* to;
    int error_offset;  // the line the tool must name, counted from the marker's
    const char* reason;
};

const BadSource bad_sources[] = {
    {"GlyphRowTooWide", "font", "font.txt", "glyph 41", 1, "........", ".........", 1,
     "row is 9 pixels wide, needs 8"},
    {"GlyphRowMissing", "font", "font.txt", "glyph 41", 12, "", nullptr, 0,
     "glyph 41h has 11 rows, needs 12"},
    {"UnknownEscape", "script", "script.txt", "|looking for some", 0, "\\b", "\\q", 0,
     "unknown escape, only \\b and \\\\ are known"},
    {"ScriptLineTooLong", "script", "script.txt", "|Hi! This is", 0, "done by|",
     "done by Varnsel today|", 0, "page 1: line longer than 38 columns"},
    {"AttributeOutsideTheSix", "end-screen", "end_screen.txt", "[attributes]", 1, "|W", "|x", 1,
     "attribute letter 'x' in column 0 is not one of m g d M W P"},
    {"NoteNameUnknown", "music", "music.txt", "phrase chordsAmFCG", 1, "A3+", "H3+", 1,
     "bad note 'H3'"},
    {"NoteOctaveTooHigh", "music", "music.txt", "phrase chordsAmFCG", 1, "+E4", "+E9", 1,
     "bad note 'E9'"},
    {"MultiplierWithoutValue", "music", "music.txt", "instrument bass", 1, "mult=1", "mult=", 1,
     "'mult' needs a value, as in mult=1"},
    {"BareMultiplier", "music", "music.txt", "instrument bass", 1, "mult=1", "mult", 1,
     "'mult' needs a value, as in mult=1"},
    {"FlagWithAnEmptyValue", "music", "music.txt", "instrument bass", 2, "hold", "hold=", 2,
     "'hold' takes no value"},
};

void PrintTo(const BadSource& bad, std::ostream* out) {
    *out << bad.name;
}

std::vector<std::string> read_lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source with the one edit, and the 1-based line the error must name.
std::optional<int> write_bad_source(const BadSource& bad, const std::filesystem::path& path) {
    auto lines = read_lines(std::filesystem::path(VARNSEL_SOURCE_DIR) / "assets" / bad.asset);
    std::size_t marker = 0;
    while (marker < lines.size() && !lines[marker].starts_with(bad.marker)) {
        ++marker;
    }
    const std::size_t edited = marker + static_cast<std::size_t>(bad.edit_offset);
    if (edited >= lines.size() || lines[edited].find(bad.from) == std::string::npos) {
        return std::nullopt;
    }
    if (bad.to == nullptr) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(edited));
    } else {
        std::string& line = lines[edited];
        line.replace(line.find(bad.from), std::string(bad.from).size(), bad.to);
    }
    std::ofstream out(path);
    for (const auto& line : lines) {
        out << line << '\n';
    }
    return static_cast<int>(marker) + 1 + bad.error_offset;
}

class AssetcRejects : public testing::TestWithParam<BadSource> {};

TEST_P(AssetcRejects, WithFileLineAndReason) {
    const BadSource& bad = GetParam();
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("assetc-" + std::string(bad.name));
    std::filesystem::create_directories(dir);
    const auto source = dir / bad.asset;
    const auto output = dir / "out.cpp";
    const auto errors = dir / "errors.txt";
    std::filesystem::remove(output);
    const auto line = write_bad_source(bad, source);
    ASSERT_TRUE(line) << "the edit no longer fits assets/" << bad.asset;

    const std::string command = std::string(VARNSEL_ASSETC) + " " + bad.kind + " " +
                                source.string() + " " + output.string() + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_all(errors),
              source.string() + ":" + std::to_string(*line) + ": " + bad.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(output));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BadSources, AssetcRejects, testing::ValuesIn(bad_sources),
                         [](const testing::TestParamInfo<BadSource>& case_info) {
                             return std::string(case_info.param.name);
                         });

}  // namespace
