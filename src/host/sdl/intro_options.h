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

struct IntroOptions {
    bool fullscreen = false;
    std::optional<WindowSize> window;  // empty: chosen from the screen (or from scale)
    std::optional<int> scale;          // the window as this many times 320 x 240
    bool mute = false;
    int volume_percent = 100;
    Scaling scaling = Scaling::automatic;  // automatic: the GPU where there is one

    bool operator==(const IntroOptions&) const = default;
};

struct IntroCommand {
    enum class Action { run, help, version };
    Action action = Action::run;
    IntroOptions options;
};

// Fails with what is wrong, for standard error.
Result<IntroCommand> parse_intro_command_line(std::span<const std::string_view> arguments);
std::string intro_usage();

}  // namespace host
