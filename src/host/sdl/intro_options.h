// The window program's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "system/result.h"

namespace host {

struct WindowSize {
    int width, height;
    bool operator==(const WindowSize&) const = default;
};

// Where the picture is scaled to the window: by SDL's renderer on a GPU, or by the program.
enum class Scaling { automatic, cpu, gpu };

struct WindowPlace {
    int x, y;
    bool operator==(const WindowPlace&) const = default;
};

struct IntroOptions {
    static constexpr int default_volume = 100;
    static constexpr int max_volume = 200;

    bool fullscreen = false;
    std::optional<WindowSize> window;  // empty: chosen from the screen (or from scale)
    std::optional<int> scale;          // the window as this many times 320 x 240
    std::optional<WindowPlace> place;  // the window's top left; only ever remembered
    bool mute = false;
    std::optional<int> volume_percent;     // empty: default_volume
    Scaling scaling = Scaling::automatic;  // automatic: the GPU where there is one
    bool loop = false;                     // the show again from power-on after the end screen
    bool remember = true;                  // the settings file is read at start, written at exit

    int volume() const { return volume_percent.value_or(default_volume); }

    bool operator==(const IntroOptions&) const = default;
};

struct IntroCommand {
    enum class Action { run, help, version };
    Action action = Action::run;
    IntroOptions options;
};

// Fails with what is wrong, for standard error.
sys::Result<IntroCommand> parse_intro_command_line(std::span<const std::string_view> arguments);
std::string intro_usage();
// WIDTHxHEIGHT within the sizes a window may have; empty when it is not that.
std::optional<WindowSize> parse_window_size(std::string_view text);
// A volume in percent, 0 to 200; empty when it is not that.
std::optional<int> parse_volume(std::string_view text);

}  // namespace host
