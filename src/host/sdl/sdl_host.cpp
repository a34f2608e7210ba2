#include "host/sdl/sdl_host.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "host/sdl/scancodes.h"
#include "host/sdl/screenshot.h"
#include "host/sdl/window_keys.h"
#include "pc/keyboard.h"

namespace host {

SdlLibrary::SdlLibrary() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
}

SdlLibrary::~SdlLibrary() {
    SDL_Quit();
}

SdlHost::SdlHost(const IntroOptions& options)
    : window_(options),
      audio_(options.volume(), options.mute),
      volume_(options.volume()),
      no_sound_(options.mute ? "sound off by --mute" : "no sound device") {}

void SdlHost::power_on() {
    clock_.restart();
    keys_.power_on();
    window_.power_on();
}

std::optional<pc::PitTime> SdlHost::wait_until(pc::PitTime from, pc::PitTime deadline,
                                               pc::Keyboard& keyboard) {
    clock_.keep_up_with(deadline);
    SDL_Event event;
    for (;;) {
        const long milliseconds = clock_.milliseconds_until(deadline);
        const bool behind = milliseconds < 0;
        if (!behind && milliseconds < 2) {
            // A short wait (the retrace itself, the stretch from its end to the next display
            // period) is not slept: the machine runs on to it at once, and the next long wait,
            // at most a refresh away, ends by the real time and takes the input. One wake-up a
            // refresh instead of three.
            return std::nullopt;
        }
        // Behind the real time the machine does not sleep, but it still takes what has come: a
        // machine too slow to catch up must still hear its keys and the quit. The wait returns
        // at once for events already queued, so a busy show never starves the input either.
        const bool got = behind ? SDL_PollEvent(&event) != 0
                                : events_.next(event, static_cast<int>(milliseconds - 1));
        if (!got) {
            if (behind) {
                return std::nullopt;
            }
            continue;
        }
        const pc::PitTime arrived = clock_.arrival_time(from, deadline);
        const std::vector<std::uint8_t> typed = handle(event, keyboard);
        if (paused_) {
            wait_while_paused(keyboard);
        }
        if (!typed.empty()) {
            trace_.keys(arrived, typed);
            return arrived;
        }
    }
}

void SdlHost::present(const pc::Picture& picture) {
    trace_.picture(picture);
    window_.show(picture);
    window_.end_notice_if_due();
}

void SdlHost::play(std::span<const std::int16_t> samples) {
    trace_.sound(samples);
    audio_.play(samples);
}

void SdlHost::wait_while_paused(pc::Keyboard& keyboard) {
    SDL_Event event;
    while (paused_) {
        // No picture comes while paused to end a notice in the title: the wait does.
        const auto notice = window_.notice_left();
        const bool got = notice
                             ? SDL_WaitEventTimeout(&event, static_cast<int>(notice->count()) + 1)
                             : SDL_WaitEvent(&event);
        if (got) {
            handle(event, keyboard);
        }
        window_.end_notice_if_due();
    }
}

std::vector<std::uint8_t> SdlHost::handle(const SDL_Event& event, pc::Keyboard& keyboard) {
    switch (event.type) {
        case SDL_QUIT:
            throw pc::HostStop{};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                window_.redraw();
            }
            return {};
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode key = event.key.keysym.scancode;
            const RoutedKey routed = keys_.route({.make = set1_make_code(key),
                                                  .host = window_host_key(event.key.keysym),
                                                  .pressed = event.type == SDL_KEYDOWN,
                                                  .repeat = event.key.repeat != 0,
                                                  .alt = (event.key.keysym.mod & KMOD_ALT) != 0});
            act(routed.host);
            if (paused_) {
                return {};  // the machine stands still: its keys are let go
            }
            for (const std::uint8_t scancode : routed.scancodes) {
                keyboard.receive(scancode);
            }
            return routed.scancodes;
        }
        default:
            return {};
    }
}

void SdlHost::act(HostKey key) {
    switch (key) {
        case HostKey::none:
            return;
        case HostKey::toggle_fullscreen:
            window_.toggle_fullscreen();
            return;
        case HostKey::toggle_pause:
            set_paused(!paused_);
            return;
        case HostKey::screenshot:
            take_screenshot();
            return;
        case HostKey::toggle_mute:
            change_volume(&VolumeLevel::toggle_mute);
            return;
        case HostKey::volume_down:
            change_volume(&VolumeLevel::lower);
            return;
        case HostKey::volume_up:
            change_volume(&VolumeLevel::raise);
            return;
        case HostKey::quit:
            throw pc::HostStop{};  // at once, from any state, as closing the window does
    }
}

void SdlHost::change_volume(void (VolumeLevel::*change)()) {
    (volume_.*change)();
    audio_.set_volume(volume_.heard());
    const std::string level =
        volume_.muted() ? "muted" : "volume " + std::to_string(volume_.percent()) + "%";
    window_.show_notice(audio_.open() ? level : level + ", " + no_sound_);
}

void SdlHost::set_paused(bool paused) {
    paused_ = paused;
    if (paused) {
        clock_.pause();
    } else {
        clock_.resume();
    }
    audio_.set_paused(paused);
    window_.show_paused(paused);
}

void SdlHost::take_screenshot() {
    const pc::Picture* picture = window_.shown();
    if (picture == nullptr) {
        return;
    }
    const auto written = write_screenshot(*picture, window_.picture_size());
    if (written) {
        std::fprintf(stderr, "varnsel-intro: screenshot: %s\n", written.value().c_str());
    } else {
        std::fprintf(stderr, "varnsel-intro: no screenshot: %s\n", written.reason().c_str());
    }
}

}  // namespace host
