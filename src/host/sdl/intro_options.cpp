#include "host/sdl/intro_options.h"

#include "host/number_text.h"

namespace host {

namespace {

constexpr int min_width = 320, min_height = 240;
constexpr int max_side = 16384;  // beyond what any display or window system takes
constexpr int max_scale = 16;
constexpr int max_volume = 200;

}  // namespace

std::optional<WindowSize> parse_window_size(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = parse_number<int>(text.substr(0, x));
    const auto height = parse_number<int>(text.substr(x + 1));
    if (!width || !height || *width < min_width || *height < min_height || *width > max_side ||
        *height > max_side) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

std::optional<int> parse_volume(std::string_view text) {
    const auto volume = parse_number<int>(text);
    if (!volume || *volume < 0 || *volume > max_volume) {
        return std::nullopt;
    }
    return volume;
}

namespace {

ParsedIntroCommandLine usage_error(std::string message) {
    return {ParsedIntroCommandLine::Action::usage_error,
            {},
            "varnsel-intro: " + std::move(message) + "\n(try --help)"};
}

}  // namespace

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
           "Pause pause, F12 a screenshot (a PNG in the pictures folder).\n"
           "The window's size and place, fullscreen and the volume are remembered in\n"
           "$XDG_CONFIG_HOME/varnsel/intro.conf (else ~/.config/varnsel/intro.conf); the\n"
           "options given win for the run and are not remembered.\n";
}

ParsedIntroCommandLine parse_intro_command_line(std::span<const std::string_view> arguments) {
    IntroOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {ParsedIntroCommandLine::Action::help, {}, {}};
        }
        if (argument == "--version") {
            return {ParsedIntroCommandLine::Action::version, {}, {}};
        }
        if (argument == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (argument == "--mute") {
            options.mute = true;
            continue;
        }
        if (argument == "--loop") {
            options.loop = true;
            continue;
        }
        if (argument == "--no-config") {
            options.remember = false;
            continue;
        }
        if (argument != "--window" && argument != "--scale" && argument != "--volume" &&
            argument != "--scaling") {
            return usage_error(argument.starts_with("-")
                                   ? "unknown option '" + std::string(argument) + "'"
                                   : "unexpected argument '" + std::string(argument) + "'");
        }
        if (i + 1 >= arguments.size()) {
            return usage_error(std::string(argument) + " needs a value");
        }
        const std::string_view text = arguments[++i];
        const auto bad = [&](const char* expected) {
            return usage_error(std::string(argument) + ": '" + std::string(text) + "' is not " +
                               expected);
        };
        if (argument == "--window") {
            options.window = parse_window_size(text);
            if (!options.window) {
                return bad("WIDTHxHEIGHT from 320x240 to 16384x16384");
            }
        } else if (argument == "--scale") {
            options.scale = parse_number<int>(text);
            if (!options.scale || *options.scale < 1 || *options.scale > max_scale) {
                return bad("a whole number from 1 to 16");
            }
        } else if (argument == "--scaling") {
            if (text == "auto") {
                options.scaling = Scaling::automatic;
            } else if (text == "cpu") {
                options.scaling = Scaling::cpu;
            } else if (text == "gpu") {
                options.scaling = Scaling::gpu;
            } else {
                return bad("auto, cpu or gpu");
            }
        } else {
            options.volume_percent = parse_volume(text);
            if (!options.volume_percent) {
                return bad("a whole number from 0 to 200");
            }
        }
    }
    if (options.window && options.scale) {
        return usage_error("--window and --scale both give the size: give one");
    }
    return {ParsedIntroCommandLine::Action::run, options, {}};
}

}  // namespace host
