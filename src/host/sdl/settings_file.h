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

// Blank lines and lines from '#' are skipped; any other line must be one of the keys with a value
// it can have, or the whole text is refused with the line's number and what is wrong with it.
sys::Result<Settings> parse_settings(std::string_view text);
std::string settings_text(const Settings& settings);

// A missing file holds no settings; one that cannot be read or is broken fails with the reason.
sys::Result<Settings> read_settings(const std::filesystem::path& path);
// Whole or not at all (a file that was there stays as it was when this fails), its folder made.
sys::Status write_settings(const std::filesystem::path& path, const Settings& settings);

// The run's options: the command line's, and the file's where the command line says nothing.
IntroOptions with_settings(IntroOptions command_line, const Settings& remembered);
// What to write at exit: the run's state at its end, but the file's own value of everything that
// the command line gave.
Settings settings_to_write(const Settings& remembered, const IntroOptions& command_line,
                           const Settings& at_exit);

}  // namespace host
