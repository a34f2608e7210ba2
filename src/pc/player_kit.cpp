#include "pc/player_kit.h"

#include "intro/music/hsc_format.h"
#include "pc/machine.h"
#include "pc/memory_file_provider.h"

namespace pc {

PlayerKit::PlayerKit(Machine& machine, FmChip* chip) : machine_(machine), chip_(chip) {}

PlayerKit::~PlayerKit() = default;

void PlayerKit::ChipPort::write(int reg, int value) {
    if (kit_.chip_ != nullptr) {
        kit_.chip_->write(kit_.machine_.time(), reg, value);
    }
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
    if (chip_ == nullptr || module == nullptr || playing()) {
        return;
    }
    const MemoryFileProvider file(module, intro::hsc::size_from_order_list(module));
    auto player = std::make_unique<ChscPlayer>(&port_);
    if (!player->load("music.hsc", file)) {
        return;
    }
    player_ = std::move(player);
    steps_ = 0;
    kept_vector_ = machine_.vector(intro::hw::vector_user_tick);
    machine_.set_vector(intro::hw::vector_user_tick, &PlayerKit::tick_handler);
}

void PlayerKit::end() {
    if (!playing()) {
        return;
    }
    machine_.set_vector(intro::hw::vector_user_tick, kept_vector_);
    player_.reset();
    chip_->silence(machine_.time());
}

void PlayerKit::step() {
    if (player_ != nullptr) {
        player_->update();  // the song loops: after the last order entry it goes on at the first
        ++steps_;
    }
}

void PlayerKit::tick_handler() {
    Machine::current().player_kit().step();
}

}  // namespace pc
