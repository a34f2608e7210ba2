/*
 * Turns the settings into text and back, and settles whether the command line or the file wins at
 * start and at exit. Reading goes from the file's bytes, taken up to a size limit, to a parser
 * that stops at the first bad line. Writing reads and parses the file afresh, merges the new
 * values into its text and hands the result on to be written. An empty optional stands for a
 * setting that nobody gave, all the way through. Failures are returned with their reason as text.
 */
#include "host/sdl/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <system_error>

#include "system/file_calls.h"
#include "system/number_text.h"
#include "system/output_file.h"
#include "system/utf8_path.h"

namespace host {

namespace {

// The reader has room for one byte more than this, so a file of exactly 65536 bytes passes and one
// of 65537 is refused.
constexpr std::size_t largest_file = 64 * 1024;  // far beyond what the keys take
constexpr std::string_view header =
    "# varnsel-intro's settings, written when it ends; see man varnsel-intro.\n"
    "# Options on its command line win for their run and are not written here.\n";

// The result is a view into the caller's text and must not outlive it. Taking '\r' as a blank lets
// lines that end in "\r\n" parse like the others.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A line up to its comment, which '#' starts wherever it stands.
std::string_view without_comment(std::string_view line) {
    // Without a '#', find gives npos and substr then keeps the whole line.
    return line.substr(0, line.find('#'));
}

// Splits at the first comma and trims both sides: "40 , -20" gives x 40 and y -20. Negative
// numbers are allowed because a display to the left of the first one, or above it, has them.
std::optional<WindowPlace> parse_place(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    constexpr int far = 1 << 20;  // beyond any screen, inside any sum with a size
    const auto x = sys::parse_number<int>(trimmed(text.substr(0, comma)));
    const auto y = sys::parse_number<int>(trimmed(text.substr(comma + 1)));
    if (!x || !y || *x < -far || *x > far || *y < -far || *y > far) {
        return std::nullopt;
    }
    return WindowPlace{*x, *y};
}

std::optional<bool> parse_yes_no(std::string_view text) {
    if (text == "yes") {
        return true;
    }
    if (text == "no") {
        return false;
    }
    return std::nullopt;
}

// Empty when the line is good; else what is wrong with it.
std::optional<std::string> take_line(std::string_view line, Settings& settings) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "not 'key = value'";
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    const auto bad = [&](const char* expected) {
        return std::string(key) + ": '" + std::string(value) + "' is not " + expected;
    };
    if (key == "window") {
        // The field is set before it is tested, so a bad value empties it even if an earlier line
        // had filled it; the failure returned makes parse_settings drop the whole Settings. When a
        // key is repeated with good values, the last one counts.
        settings.window = parse_window_size(value);
        return settings.window ? std::nullopt
                               : std::optional(bad("WIDTHxHEIGHT from 320x240 to 16384x16384"));
    }
    if (key == "place") {
        settings.place = parse_place(value);
        return settings.place ? std::nullopt : std::optional(bad("X,Y"));
    }
    if (key == "fullscreen") {
        settings.fullscreen = parse_yes_no(value);
        return settings.fullscreen ? std::nullopt : std::optional(bad("yes or no"));
    }
    if (key == "volume") {
        settings.volume = parse_volume(value);
        return settings.volume ? std::nullopt : std::optional(bad("a whole number from 0 to 200"));
    }
    return "unknown key '" + std::string(key) + "'";
}

}  // namespace

// The first folder that will do wins. An empty config_home is not absolute either, so one test
// passes over both an unset and a relative folder.
std::optional<std::filesystem::path> settings_path(const UserFolders& folders) {
    if (!folders.known.settings.empty()) {
        return folders.known.settings / "Varnsel" / "intro.conf";  // %APPDATA% on Windows
    }
    const std::filesystem::path file = std::filesystem::path("varnsel") / "intro.conf";
    if (folders.config_home.is_absolute()) {
        return folders.config_home / file;
    }
    if (folders.home.empty()) {
        return std::nullopt;
    }
    return folders.home / ".config" / file;
}

sys::Result<Settings> parse_settings(std::string_view text) {
    Settings settings;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = trimmed(without_comment(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        if (const auto wrong = take_line(line, settings)) {
            return sys::Failure{"line " + std::to_string(number) + ": " + *wrong};
        }
    }
    return settings;
}

std::string settings_text(const Settings& settings) {
    return updated_settings_text("", settings);
}

std::string updated_settings_text(std::string_view text, const Settings& settings) {
    // In the same order as the keys below, because one index serves both arrays; a new key needs
    // its entry at the same position in each.
    const std::optional<std::string> lines[] = {
        settings.window ? std::optional("window = " + std::to_string(settings.window->width) + "x" +
                                        std::to_string(settings.window->height))
                        : std::nullopt,
        settings.place ? std::optional("place = " + std::to_string(settings.place->x) + "," +
                                       std::to_string(settings.place->y))
                       : std::nullopt,
        settings.fullscreen
            ? std::optional(std::string("fullscreen = ") + (*settings.fullscreen ? "yes" : "no"))
            : std::nullopt,
        settings.volume ? std::optional("volume = " + std::to_string(*settings.volume))
                        : std::nullopt,
    };
    static constexpr std::string_view keys[] = {"window", "place", "fullscreen", "volume"};
    bool written[std::size(keys)] = {};
    std::string updated = text.empty() ? std::string(header) : std::string();
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view content = without_comment(line);
        const auto equals = content.find('=');
        const auto* key =
            equals == std::string_view::npos
                ? std::end(keys)
                : std::find(std::begin(keys), std::end(keys), trimmed(content.substr(0, equals)));
        if (key == std::end(keys)) {
            updated.append(line).append("\n");  // a person's own line, as it was
            continue;
        }
        // A key's first line takes its new value in its place, its comment kept; a repeat goes.
        const auto index = static_cast<std::size_t>(key - std::begin(keys));
        // With 50 to write, "volume = 80  # loud" becomes "volume = 50  # loud": the new text,
        // then the two blanks that ended the content, then the comment. A key whose setting is
        // empty loses its line, comment included.
        if (!written[index] && lines[index]) {
            updated += *lines[index];
            if (content.size() < line.size()) {  // its comment, with the space before it
                updated.append(content.substr(content.find_last_not_of(" \t") + 1))
                    .append(line.substr(content.size()));
            }
            updated += "\n";
        }
        written[index] = true;
    }
    // Keys that had no line follow in the order of the array. Each line above was ended with a
    // newline, even a last one that lacked it, so these start on lines of their own.
    for (std::size_t index = 0; index < std::size(keys); ++index) {
        if (!written[index] && lines[index]) {
            updated += *lines[index] + "\n";
        }
    }
    return updated;
}

sys::Result<std::string> read_settings_text(const std::filesystem::path& path) {
    const std::string name = sys::path_text(path);
    // A pipe in the file's place is refused below rather than waited on.
    const int descriptor = sys::file_calls::open_for_reading(name);
    if (descriptor < 0) {
        if (errno == ENOENT) {
            // A missing file reads like an empty one, which is what makes updated_settings_text
            // start with the header.
            return std::string();
        }
        return sys::Failure{name + ": " + std::strerror(errno)};
    }
    if (const auto kind = sys::file_calls::kind_of(descriptor);
        kind != sys::file_calls::Kind::regular) {
        // Kept before close, which may set errno itself.
        const int error = errno;
        sys::file_calls::close(descriptor);
        return sys::Failure{name + ": " +
                            (kind == sys::file_calls::Kind::unknown  ? std::strerror(error)
                             : kind == sys::file_calls::Kind::folder ? std::strerror(EISDIR)
                                                                     : "not a regular file")};
    }
    std::string text(largest_file + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const long count =
            sys::file_calls::read_some(descriptor, text.data() + got, text.size() - got);
        // A signal broke in before anything was read; the same read is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            sys::file_calls::close(descriptor);
            return sys::Failure{name + ": " + std::strerror(error)};
        }
        if (count == 0) {
            break;
        }
        got += static_cast<std::size_t>(count);
    }
    sys::file_calls::close(descriptor);
    if (got > largest_file) {
        return sys::Failure{name + ": larger than a settings file can be"};
    }
    // Cuts off the zeros that the buffer was filled with beyond the bytes read.
    text.resize(got);
    return text;
}

sys::Result<Settings> read_settings(const std::filesystem::path& path) {
    const auto text = read_settings_text(path);
    if (!text) {
        return sys::Failure{text.reason()};
    }
    auto parsed = parse_settings(text.value());
    if (!parsed) {
        // The parser knows only the line, so the path is put in front here; read_settings_text has
        // already named the file in its own reasons.
        return sys::Failure{sys::path_text(path) + ": " + parsed.reason()};
    }
    return parsed;
}

sys::Status write_settings(const std::filesystem::path& path, const Settings& settings) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return sys::Failure{sys::path_text(path.parent_path()) + ": " + error.message()};
    }
    // The file as it is now, so that what a person wrote into it meanwhile stays too; one that
    // became broken meanwhile is left as it is.
    const auto before = read_settings_text(path);
    if (!before) {
        return sys::Failure{before.reason()};
    }
    // Only the verdict is used, not the values. The merge copies lines it does not know as they
    // stand, so without this test a broken file would be written back still broken.
    if (const auto parsed = parse_settings(before.value()); !parsed) {
        return sys::Failure{sys::path_text(path) + ": " + parsed.reason()};
    }
    const std::string text = updated_settings_text(before.value(), settings);
    return sys::write_file(
        sys::path_text(path),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IntroOptions with_settings(IntroOptions command_line, const Settings& remembered) {
    IntroOptions options = std::move(command_line);
    // Size and place go as a pair: a size or scale from the command line also keeps out the
    // remembered place, which belonged to another size.
    if (!options.window && !options.scale) {
        options.window = remembered.window;
        options.place = remembered.place;
    }
    // A plain bool cannot tell "no" from "not given", so a remembered yes applies whenever the
    // command line did not ask for fullscreen.
    options.fullscreen = options.fullscreen || remembered.fullscreen.value_or(false);
    // Tests whether a volume was given, not its value, so a given 0 stays 0.
    if (!options.volume_percent) {
        options.volume_percent = remembered.volume;
    }
    return options;
}

// The tests match those of with_settings, so a value that held for one run does not reach the
// file. With 80 in the file and 150 on the command line, 80 is kept, even if the level was changed
// during the run. If the file had no volume, the field is empty and no line is written.
Settings settings_to_write(const Settings& remembered, const IntroOptions& command_line,
                           const Settings& at_exit) {
    Settings kept = at_exit;
    if (command_line.window || command_line.scale) {
        kept.window = remembered.window;
        kept.place = remembered.place;
    }
    if (command_line.fullscreen) {
        kept.fullscreen = remembered.fullscreen;
    }
    if (command_line.volume_percent) {
        kept.volume = remembered.volume;
    }
    return kept;
}

}  // namespace host
