// The music player kit of the DOS program: the one entry point with the kit's function numbers
// over the kit's HSC player and the OPL2 driver at port 388h. Once started, it plays from its own
// handler on the timer tick and chains to nothing.
#include "door/hardware.h"
#include "dos/opl2.h"
#include "kit/hsc_player.h"
#include "kit/opl2_silence.h"

namespace {

namespace hw = intro::hw;

// The ports the kit searches when it is given port 0: the AdLib's own.
constexpr std::uint16_t usual_ports[] = {dos::adlib_port};

// What the kit keeps between its calls and its tick handler.
struct Kit {
    std::uint16_t port;
    bool playing;
    hw::InterruptHandler kept_vector;
    kit::HscPlayer player;
};
Kit state = {};

void write_chip(void*, std::uint8_t reg, std::uint8_t value) {
    dos::opl2_write(state.port, reg, value);
}

void tick_handler() {
    if (state.playing) {
        kit::hsc_step(state.player);
    }
}

std::uint16_t detect(std::uint16_t port) {
    if (port != 0) {
        state.port = dos::opl2_detect(port) ? port : 0;
        return state.port != 0 ? 1 : 0;
    }
    for (const std::uint16_t candidate : usual_ports) {
        if (dos::opl2_detect(candidate)) {
            state.port = candidate;
            return 1;
        }
    }
    return 0;
}

void start(const std::uint8_t* module) {
    if (state.port == 0 || state.playing || module == nullptr) {
        return;
    }
    dos::opl2_reset(state.port);
    const auto patterns = intro::hsc::patterns_in(intro::hsc::size_from_order_list(module));
    kit::hsc_start(state.player, module, patterns, write_chip, nullptr);
    state.kept_vector = hw::dos_get_vector(hw::vector_user_tick);
    state.playing = true;
    hw::dos_set_vector(hw::vector_user_tick, tick_handler);
}

void stop() {
    if (!state.playing) {
        return;
    }
    hw::dos_set_vector(hw::vector_user_tick, state.kept_vector);
    state.playing = false;
    kit::opl2::silence(write_chip, nullptr);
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
