/*
 * Starts, steps and stops a music module in answer to numbered calls. Starting hands the module to
 * the player and puts tick_handler on the timer vector; each tick delivered there plays one step,
 * and stopping puts the kept vector back and silences the chip.
 */
#include "pc/player_kit.h"

#include "door/hsc_format.h"
#include "kit/opl2_silence.h"
#include "pc/machine.h"

namespace pc {

PlayerKit::PlayerKit(Machine& machine, FmChip* chip) : machine_(machine), chip_(chip) {}

void PlayerKit::write_chip(void* kit, std::uint8_t reg, std::uint8_t value) {
    auto& self = *static_cast<PlayerKit*>(kit);
    // chip_ needs no check: begin() refuses to start without a chip, and step() and end() do
    // nothing unless it started.
    self.chip_->write(self.machine_.time(), reg, value);
}

std::uint16_t PlayerKit::call(std::uint8_t function, const std::uint8_t* module) {
    switch (function) {
        case detect:
            return chip_ != nullptr ? 1 : 0;
        case start:
            begin(module);
            return 0;
        case stop:
            end();
            return 0;
        default:
            return 0;
    }
}

void PlayerKit::begin(const std::uint8_t* module) {
    // Without the playing() test, a second start would keep tick_handler itself as the vector to
    // restore.
    if (chip_ == nullptr || module == nullptr || playing()) {
        return;
    }
    namespace hsc = intro::hsc;
    kit::hsc_start(player_, module, hsc::patterns_in(hsc::size_from_order_list(module)),
                   &PlayerKit::write_chip, this);
    playing_ = true;
    steps_ = 0;
    kept_vector_ = machine_.vector(intro::hw::vector_user_tick);
    machine_.set_vector(intro::hw::vector_user_tick, &PlayerKit::tick_handler);
}

void PlayerKit::end() {
    if (!playing()) {
        return;
    }
    machine_.set_vector(intro::hw::vector_user_tick, kept_vector_);
    playing_ = false;
    kit::opl2::silence(&PlayerKit::write_chip, this);
}

void PlayerKit::step() {
    if (playing_) {
        kit::hsc_step(
            player_);  // the song loops: after the last order entry it goes on at the first
        ++steps_;
    }
}

void PlayerKit::tick_handler() {
    Machine::current().player_kit().step();
}

}  // namespace pc
