// The window program's command line: what each word gives, and the words it refuses.
#include "host/sdl/intro_options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Action = host::IntroCommand::Action;

// Runs tables of command lines through host::parse_intro_command_line. One table holds lines it
// accepts, each with the action and options expected; the other holds lines it refuses, each with
// the start of the message. Expected options come from with(), which lets a captureless lambda
// change a default IntroOptions, so a case names just the fields that differ from a run without
// arguments.
host::IntroOptions with(void (*change)(host::IntroOptions&)) {
    host::IntroOptions options;
    change(options);
    return options;
}

TEST(IntroCommandLine, ReadsEachOption) {
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        // Compared for Action::run alone; the help and version cases leave it at the defaults.
        host::IntroOptions options;
    };
    // Help ends the matter: '-h --bogus' gives help, although --bogus alone is refused. A repeated
    // option takes its last value, so '--scaling cpu --scaling auto' comes out as the defaults.
    const Case cases[] = {
        {{}, Action::run, {}},
        {{"--help"}, Action::help, {}},
        {{"-h", "--bogus"}, Action::help, {}},
        {{"--version"}, Action::version, {}},
        {{"--fullscreen"}, Action::run, with([](auto& o) { o.fullscreen = true; })},
        {{"--mute"}, Action::run, with([](auto& o) { o.mute = true; })},
        {{"--loop"}, Action::run, with([](auto& o) { o.loop = true; })},
        {{"--no-config"}, Action::run, with([](auto& o) { o.remember = false; })},
        {{"--window", "1280x960"}, Action::run, with([](auto& o) {
             o.window = host::WindowSize{1280, 960};
         })},
        {{"--window", "320x240"}, Action::run, with([](auto& o) {
             // The smallest width taken: 319x240 is among the refusals.
             o.window = host::WindowSize{320, 240};
         })},
        {{"--scale", "2"}, Action::run, with([](auto& o) { o.scale = 2; })},
        {{"--volume", "0"}, Action::run, with([](auto& o) { o.volume_percent = 0; })},
        {{"--scaling", "gpu"}, Action::run, with([](auto& o) { o.scaling = host::Scaling::gpu; })},
        {{"--scaling", "cpu", "--scaling", "auto"}, Action::run, with([](auto&) {})},
        {{"--volume", "200", "--fullscreen"}, Action::run, with([](auto& o) {
             // The top of the range is included; 201 is refused.
             o.volume_percent = 200;
             o.fullscreen = true;
         })},
    };
    for (const Case& c : cases) {
        const auto parsed = host::parse_intro_command_line(c.arguments);
        const std::string words = testing::PrintToString(c.arguments);
        // ASSERT, not EXPECT: without a value there is nothing for parsed-> to read below, so a
        // failure ends the whole table here.
        ASSERT_TRUE(parsed) << words << ": " << parsed.reason();
        EXPECT_EQ(parsed->action, c.action) << words;
        if (c.action == Action::run) {
            EXPECT_EQ(parsed->options, c.options) << words;
        }
    }
}

TEST(IntroCommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view said;  // the start of the message
    };
    // Values just outside a range stand beside malformed ones: scale 0 and 17, volume -1 and 201.
    // 99999999999 is more than 32 bits hold and has to be refused, not wrapped into a usable size.
    // In the last row the pair is at fault, as '--scale 2' is accepted by itself.
    const Case cases[] = {
        {{"--bogus"}, "varnsel-intro: unknown option '--bogus'"},
        {{"out/"}, "varnsel-intro: unexpected argument 'out/'"},
        {{"--window"}, "varnsel-intro: --window needs a value"},
        {{"--window", "1280"}, "varnsel-intro: --window: '1280' is not"},
        {{"--window", "1280x"}, "varnsel-intro: --window: '1280x' is not"},
        {{"--window", "319x240"}, "varnsel-intro: --window: '319x240' is not"},
        {{"--window", "640x-480"}, "varnsel-intro: --window: '640x-480' is not"},
        {{"--window", "99999999999x480"}, "varnsel-intro: --window: '99999999999x480' is not"},
        {{"--scale", "0"}, "varnsel-intro: --scale: '0' is not"},
        {{"--scale", "17"}, "varnsel-intro: --scale: '17' is not"},
        {{"--scale", "2.5"}, "varnsel-intro: --scale: '2.5' is not"},
        {{"--volume", "201"}, "varnsel-intro: --volume: '201' is not"},
        {{"--volume", "-1"}, "varnsel-intro: --volume: '-1' is not"},
        {{"--volume", ""}, "varnsel-intro: --volume: '' is not"},
        {{"--scaling", "GPU"}, "varnsel-intro: --scaling: 'GPU' is not auto, cpu or gpu"},
        {{"--scale", "2", "--window", "640x480"}, "varnsel-intro: --window and --scale"},
    };
    for (const Case& c : cases) {
        const auto parsed = host::parse_intro_command_line(c.arguments);
        const std::string words = testing::PrintToString(c.arguments);
        ASSERT_FALSE(parsed) << words;
        // A prefix is enough, so the wording after it can change without touching the table.
        EXPECT_TRUE(parsed.reason().starts_with(c.said)) << words << ": " << parsed.reason();
        EXPECT_TRUE(parsed.reason().ends_with("\n(try --help)"))
            << words << ": " << parsed.reason();
    }
}

}  // namespace
