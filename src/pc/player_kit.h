// The music player kit: detects the FM chip, plays an HSC-Tracker module from its own handler
// on the timer tick, and stops. Behind it is AdPlug's HSC player.
#pragma once

#include <adplug/hsc.h>
#include <adplug/opl.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "intro/screen/hardware.h"
#include "pc/fm_chip.h"

namespace pc {

class Machine;

class PlayerKit {
  public:
    enum Function : std::uint8_t { start = 0, stop = 2, detect = 4 };

    PlayerKit(Machine& machine, FmChip* chip);
    ~PlayerKit();

    // The kit's one entry point. Detect gives 1 when a chip answers; the others give 0.
    std::uint16_t call(std::uint8_t function, const std::uint8_t* module);
    bool playing() const { return player_ != nullptr; }
    std::uint64_t steps() const { return steps_; }

    // The kit's handler on vector 1Ch: one step of the music, nothing chained.
    static void tick_handler();

  private:
    // Register writes of the player go to the chip at the machine's time.
    class ChipPort : public Copl {
      public:
        explicit ChipPort(PlayerKit& kit) : kit_(kit) {}
        void write(int reg, int value) override;
        void init() override {}

      private:
        PlayerKit& kit_;
    };

    void begin(const std::uint8_t* module);
    void end();
    void step();

    Machine& machine_;
    FmChip* chip_;
    ChipPort port_{*this};
    std::unique_ptr<ChscPlayer> player_;
    intro::hw::InterruptHandler kept_vector_ = nullptr;
    std::uint64_t steps_ = 0;
};

}  // namespace pc
