// The music player kit of the DOS program: the one entry point with the kit's function numbers
// over the HSC player and the OPL2 driver. Once started, it plays from its own handler on the
// timer tick and chains to nothing.
#include "dos/player/hsc_player.h"
#include "dos/player/opl2.h"
#include "intro/screen/hardware.h"

namespace {

namespace hw = intro::hw;

// The ports the kit searches when it is given port 0: the AdLib's own.
constexpr std::uint16_t usual_ports[] = {dos::adlib_port};

// What the kit keeps between its calls and its tick handler.
struct Kit {
    std::uint16_t port;
    bool playing;
    hw::InterruptHandler kept_vector;
    dos::HscPlayer player;
};
Kit kit = {};

void write_chip(void*, std::uint8_t reg, std::uint8_t value) {
    dos::opl2_write(kit.port, reg, value);
}

void tick_handler() {
    if (kit.playing) {
        dos::hsc_step(kit.player);
    }
}

std::uint16_t detect(std::uint16_t port) {
    if (port != 0) {
        kit.port = dos::opl2_detect(port) ? port : 0;
        return kit.port != 0 ? 1 : 0;
    }
    for (const std::uint16_t candidate : usual_ports) {
        if (dos::opl2_detect(candidate)) {
            kit.port = candidate;
            return 1;
        }
    }
    return 0;
}

void start(const std::uint8_t* module) {
    if (kit.port == 0 || kit.playing || module == nullptr) {
        return;
    }
    dos::opl2_reset(kit.port);
    namespace hsc = intro::hsc;
    const auto patterns = static_cast<std::uint8_t>(
        (hsc::size_from_order_list(module) - hsc::pattern_offset) / hsc::pattern_size);
    dos::hsc_start(kit.player, module, patterns, write_chip, nullptr);
    kit.kept_vector = hw::dos_get_vector(hw::vector_user_tick);
    kit.playing = true;
    hw::dos_set_vector(hw::vector_user_tick, tick_handler);
}

void stop() {
    if (!kit.playing) {
        return;
    }
    hw::dos_set_vector(hw::vector_user_tick, kit.kept_vector);
    kit.playing = false;
    dos::opl2_silence(kit.port);
}

}  // namespace

namespace intro::hw {

std::uint16_t call_player_kit(std::uint8_t function, std::uint16_t port, const std::uint8_t* module,
                              std::uint8_t poll_flag, std::uint8_t chain_flag) {
    // The program only ever asks the kit to play from its own handler and chain to nothing.
    (void)poll_flag;
    (void)chain_flag;
    switch (function) {
        case kit_detect:
            return detect(port);
        case kit_start:
            start(module);
            return 0;
        case kit_stop:
            stop();
            return 0;
        default:
            return 0;
    }
}

}  // namespace intro::hw
