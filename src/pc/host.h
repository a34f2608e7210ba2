// What the PC needs from the program that hosts it: a clock, a way to wait, a place to show the
// picture. The window program and the headless capture program are the two hosts.
#pragma once

#include <cstdint>
#include <span>

#include "pc/picture.h"
#include "pc/timing.h"

namespace pc {

class Keyboard;

class Host {
  public:
    virtual ~Host() = default;

    // The machine time now, in PIT counts. Never goes backwards.
    virtual PitTime now() = 0;
    // Waits until `deadline` or until input arrives, whichever is first; input that arrives is
    // handed to the keyboard. Returns true when it returned early for input.
    virtual bool wait_until(PitTime deadline, Keyboard& keyboard) = 0;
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
