// The music player kit: detects the FM chip, plays an HSC-Tracker module from its own handler
// on the timer tick with the kit's HSC player, writing the chip at the machine's time, and stops.
#pragma once

#include <cstdint>

#include "door/hardware.h"
#include "kit/hsc_player.h"
#include "pc/fm_chip.h"

namespace pc {

class Machine;

class PlayerKit {
  public:
    enum Function : std::uint8_t { start = 0, stop = 2, detect = 4 };

    PlayerKit(Machine& machine, FmChip* chip);

    // The kit's one entry point. Detect gives 1 when a chip answers; the others give 0.
    std::uint16_t call(std::uint8_t function, const std::uint8_t* module);
    bool playing() const { return playing_; }
    std::uint64_t steps() const { return steps_; }
    // The entry of the module's order list being played.
    std::uint8_t order() const { return player_.order; }

    // The kit's handler on vector 1Ch: one step of the music, nothing chained.
    static void tick_handler();

  private:
    static void write_chip(void* kit, std::uint8_t reg, std::uint8_t value);

    void begin(const std::uint8_t* module);
    void end();
    void step();

    Machine& machine_;
    FmChip* chip_;
    kit::HscPlayer player_ = {};
    bool playing_ = false;
    intro::hw::InterruptHandler kept_vector_ = nullptr;
    std::uint64_t steps_ = 0;
};

}  // namespace pc
