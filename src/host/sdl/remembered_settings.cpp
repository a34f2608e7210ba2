/*
 * Merges the settings file into the command line's options at start and writes the state back at
 * exit. The bare command line and the file's contents are kept beside the merged options, because
 * write() hands both to settings_to_write. path_ stays set only after a successful read, and
 * write() does nothing without it.
 */
#include "host/sdl/remembered_settings.h"

#include <cstdio>

namespace host {

RememberedSettings::RememberedSettings(const IntroOptions& command_line, const UserFolders& folders)
    : command_line_(command_line), options_(command_line) {
    if (!command_line.remember) {
        return;
    }
    path_ = settings_path(folders);
    if (!path_) {
        return;
    }
    const auto read = read_settings(*path_);
    if (!read) {
        std::fprintf(stderr, "varnsel-intro: settings ignored and left as they are: %s\n",
                     read.reason().c_str());
        // Without a path write() returns at once, so the file that failed to read is not
        // overwritten at exit.
        path_.reset();
        return;
    }
    remembered_ = read.value();
    options_ = with_settings(command_line, remembered_);
}

void RememberedSettings::write(const Window& window, const VolumeLevel& volume) const {
    if (!path_) {
        return;
    }
    const Area area = window.windowed_area();
    const Settings at_exit{.window = WindowSize{area.width, area.height},
                           .place = WindowPlace{area.x, area.y},
                           .fullscreen = window.fullscreen(),
                           .volume = volume.percent()};
    // A level the keys set is the latest word on it, even over --volume.
    IntroOptions given = command_line_;
    if (volume.changed()) {
        given.volume_percent.reset();
    }
    const sys::Status written =
        write_settings(*path_, settings_to_write(remembered_, given, at_exit));
    if (!written) {
        std::fprintf(stderr, "varnsel-intro: settings not kept: %s\n", written.reason().c_str());
    }
}

}  // namespace host
