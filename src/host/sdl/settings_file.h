// The window program's remembered settings: the window's size and place, fullscreen and the
// volume, in a plain `key = value` file that a person can edit. Read at start, written at exit;
// what the command line gives wins for its run and is not written back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/sdl/intro_options.h"
#include "host/sdl/pictures_folder.h"
#include "system/result.h"

namespace host {

struct Settings {
    std::optional<WindowSize> window;
    std::optional<WindowPlace> place;
    std::optional<bool> fullscreen;
    std::optional<int> volume;
    bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/varnsel/intro.conf where that is an absolute path, else
// ~/.config/varnsel/intro.conf; empty without a home folder either.
std::optional<std::filesystem::path> settings_path(const UserFolders& folders);

// '#' starts a comment wherever it stands, and blank lines are skipped; any other line must be
// one of the keys with a value it can have, or the whole text is refused with the line's number
// and what is wrong with it.
sys::Result<Settings> parse_settings(std::string_view text);
// A new file's text: a comment that says what it is, then the settings.
std::string settings_text(const Settings& settings);
// `text` (a file's, as parse_settings takes it) with the settings in it: each key's line takes
// its new value where it stands, a key it lacked is added at the end, and every other line (a
// person's comments, blank lines) stays as it was.
std::string updated_settings_text(std::string_view text, const Settings& settings);

// A missing file is empty; one that is not a regular file (a pipe, a device, a folder), cannot
// be read or is too large to be settings fails with the reason, at once.
sys::Result<std::string> read_settings_text(const std::filesystem::path& path);
// A missing file holds no settings; one that cannot be read or is broken fails with the reason.
sys::Result<Settings> read_settings(const std::filesystem::path& path);
// Into the file as it is now (updated_settings_text), whole or not at all, its folder made; a
// file that cannot be read or is broken by now fails and stays as it was.
sys::Status write_settings(const std::filesystem::path& path, const Settings& settings);

// The run's options: the command line's, and the file's where the command line says nothing.
IntroOptions with_settings(IntroOptions command_line, const Settings& remembered);
// What to write at exit: the run's state at its end, but the file's own value of everything that
// the command line gave.
Settings settings_to_write(const Settings& remembered, const IntroOptions& command_line,
                           const Settings& at_exit);

}  // namespace host
