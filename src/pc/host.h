// What the PC needs from the program that hosts it: a way to wait, a place to show the picture,
// a taker of the sound. The window program, the web page and the capture program are its hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pc/picture.h"
#include "pc/timing.h"

namespace pc {

class Keyboard;

class Host {
  public:
    virtual ~Host() = default;

    // The machine stands at `from` and waits for its next event at `deadline`: the host decides
    // how long that takes in real time (none at all on a virtual clock). Input that arrives is
    // handed to the keyboard and ends the wait early: the result is then the machine time at
    // which it came, in [from, deadline]. Empty when the deadline was reached.
    virtual std::optional<PitTime> wait_until(PitTime from, PitTime deadline,
                                              Keyboard& keyboard) = 0;
    // Hands the keyboard any input that has arrived by now without waiting.
    virtual void pump_input(Keyboard& keyboard) { (void)keyboard; }
    // The picture of one refresh, as its display period begins.
    virtual void present(const Picture& picture) = 0;
    // Sound from the FM chip: mono samples at the chip's rate, in time order, none dropped.
    virtual void play(std::span<const std::int16_t> samples) { (void)samples; }
    // Asked once, when the machine is made: false spares the FM chip its synthesis.
    virtual bool takes_sound() const { return true; }
};

// Thrown by a host to end the run at once (the window was closed, the capture has what it
// needs). It unwinds through the program to the host's main.
struct HostStop {};

}  // namespace pc
