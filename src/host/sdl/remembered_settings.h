// The settings file as a run uses it: read at start (a broken or unreadable one is named in one
// line and ignored, and then left as it is), and written at exit with the window as it ends.
#pragma once

#include <filesystem>
#include <optional>

#include "host/sdl/intro_options.h"
#include "host/sdl/settings_file.h"
#include "host/sdl/volume_level.h"
#include "host/sdl/window.h"

namespace host {

class RememberedSettings {
  public:
    // With --no-config, or without a home folder, nothing is read or written.
    RememberedSettings(const IntroOptions& command_line, const UserFolders& folders);

    // The command line's options, and the file's where it says nothing.
    const IntroOptions& options() const { return options_; }
    // Says in one line when the file cannot be written.
    void write(const Window& window, const VolumeLevel& volume) const;

  private:
    IntroOptions command_line_;
    IntroOptions options_;
    Settings remembered_;
    std::optional<std::filesystem::path> path_;  // empty: the file is not to be touched
};

// Writes the settings when it goes, so every way out of the run (the end, a closed window, a
// signal) writes them; made after the window and so gone before it.
class SettingsAtExit {
  public:
    SettingsAtExit(const RememberedSettings& settings, const Window& window,
                   const VolumeLevel& volume)
        : settings_(settings), window_(window), volume_(volume) {}
    ~SettingsAtExit() { settings_.write(window_, volume_); }
    SettingsAtExit(const SettingsAtExit&) = delete;
    SettingsAtExit& operator=(const SettingsAtExit&) = delete;

  private:
    const RememberedSettings& settings_;
    const Window& window_;
    const VolumeLevel& volume_;
};

}  // namespace host
