/*
 * Turns the window program's arguments into an IntroCommand, or into a failure that carries the
 * reason. A table pairs each option with a small handler that writes into the command and returns
 * false for a value it does not take; sys::read_command_line is given that table and the command
 * to fill. What a single handler cannot judge, two options that contradict each other, is checked
 * after the whole line has been read. The usage text is kept by hand beside the table.
 */
#include "host/sdl/intro_options.h"

#include "system/command_line.h"
#include "system/number_text.h"

namespace host {

namespace {

// The table's value texts and intro_usage() spell these limits out, so a change here has to be
// made there too.
constexpr int min_width = 320, min_height = 240;
constexpr int max_side = 16384;  // beyond what any display or window system takes
// At 16 times 320 x 240 the window is 5120 x 3840, still well under max_side.
constexpr int max_scale = 16;

}  // namespace

// Only a small x separates the numbers: "640x480" splits at index 3 into 640 and 480, while
// "640X480" gives nothing. Both limits are inclusive.
std::optional<WindowSize> parse_window_size(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = sys::parse_number<int>(text.substr(0, x));
    const auto height = sys::parse_number<int>(text.substr(x + 1));
    // The tests for a missing number come first, so the comparisons never read an empty optional.
    if (!width || !height || *width < min_width || *height < min_height || *width > max_side ||
        *height > max_side) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

// Zero is a valid volume, so callers must ask whether there is a value, not whether it is nonzero.
std::optional<int> parse_volume(std::string_view text) {
    const auto volume = sys::parse_number<int>(text);
    if (!volume || *volume < 0 || *volume > IntroOptions::max_volume) {
        return std::nullopt;
    }
    return volume;
}

namespace {

// Matches the whole word in small letters; with any other text options.scaling keeps what it had.
bool set_scaling(IntroOptions& options, std::string_view text) {
    if (text == "auto") {
        options.scaling = Scaling::automatic;
    } else if (text == "cpu") {
        options.scaling = Scaling::cpu;
    } else if (text == "gpu") {
        options.scaling = Scaling::gpu;
    } else {
        return false;
    }
    return true;
}

using Command = IntroCommand;
// Every option of the window program, in the usage's order.
const sys::Option<Command> options[] = {
    {"--fullscreen", "",
     [](Command& c, std::string_view) {
         c.options.fullscreen = true;
         return true;
     }},
    {"--window", "WIDTHxHEIGHT from 320x240 to 16384x16384",
     [](Command& c, std::string_view v) {
         c.options.window = parse_window_size(v);
         return c.options.window.has_value();
     }},
    {"--scale", "a whole number from 1 to 16",
     [](Command& c, std::string_view v) {
         // Stored before it is checked: 17 stays in the command though the handler returns false.
         // A failed read returns sys::Failure without the command, so such a value goes no
         // further.
         c.options.scale = sys::parse_number<int>(v);
         return c.options.scale && *c.options.scale >= 1 && *c.options.scale <= max_scale;
     }},
    {"--volume", "a whole number from 0 to 200",
     [](Command& c, std::string_view v) {
         c.options.volume_percent = parse_volume(v);
         return c.options.volume_percent.has_value();
     }},
    {"--mute", "",
     [](Command& c, std::string_view) {
         c.options.mute = true;
         return true;
     }},
    {"--loop", "",
     [](Command& c, std::string_view) {
         c.options.loop = true;
         return true;
     }},
    {"--no-config", "",
     [](Command& c, std::string_view) {
         c.options.remember = false;
         return true;
     }},
    {"--scaling", "auto, cpu or gpu",
     [](Command& c, std::string_view v) { return set_scaling(c.options, v); }},
    {"-h, --help", "",
     [](Command& c, std::string_view) {
         // Only notes what is asked for; an action other than run also skips the check of --window
         // against --scale.
         c.action = Command::Action::help;
         return true;
     },
     true},
    {"--version", "",
     [](Command& c, std::string_view) {
         c.action = Command::Action::version;
         return true;
     },
     true},
};

}  // namespace

// An option added to the table needs its line here as well, since nothing derives one from the
// other.
std::string intro_usage() {
    return "usage: varnsel-intro [OPTIONS]\n"
           "Plays the intro in a window with its sound. Esc (its release) ends the show; any key\n"
           "then ends the program.\n"
           "  --fullscreen           start in fullscreen\n"
           "  --window WIDTHxHEIGHT  the window's size (at least 320x240)\n"
           "  --scale N              the window as N times 320 x 240 (1 to 16)\n"
           "                         (default: the largest that fits the screen)\n"
           "  --volume PERCENT       the sound's volume, 0 to 200 (default 100)\n"
           "  --mute                 no sound; the audio device is left alone\n"
           "  --loop                 after the end screen, the show again from power-on,\n"
           "                         until the window is closed\n"
           "  --no-config            neither read nor write the remembered settings\n"
           "  --scaling auto|cpu|gpu where the picture is scaled: by the program, or by the\n"
           "                         GPU (default auto: the GPU where there is one)\n"
           "  -h, --help             this text\n"
           "  --version              the program's version\n"
           "Keys of the window, which the intro never sees: Alt+Enter or F11 fullscreen,\n"
           "Pause pause, F12 a screenshot (a PNG in the pictures folder), F8 mute and unmute,\n"
           "F9 and F10 the volume down and up by 10 (0 to 200, remembered), Ctrl+Q quit at once.\n"
           "The window's size and place, fullscreen and the volume are remembered in\n"
           "$XDG_CONFIG_HOME/varnsel/intro.conf (else ~/.config/varnsel/intro.conf); the\n"
           "options given win for the run and are not remembered.\n";
}

sys::Result<IntroCommand> parse_intro_command_line(std::span<const std::string_view> arguments) {
    IntroCommand command;
    if (const sys::Status read =
            sys::read_command_line<Command>("varnsel-intro", options, arguments, command);
        !read) {
        return sys::Failure{read.reason()};
    }
    // Checked here because the two may come in either order. Only a run needs a size, so a command
    // that asks for help passes even with both given.
    if (command.action == Command::Action::run && command.options.window && command.options.scale) {
        return sys::usage_failure("varnsel-intro",
                                  "--window and --scale both give the size: give one");
    }
    return command;
}

}  // namespace host
