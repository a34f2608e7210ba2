#include "kit/opl2_silence.h"

namespace kit::opl2 {

void silence(Write write, void* context) {
    for (int c = 0; c < channel_count; ++c) {
        write(context, static_cast<std::uint8_t>(key_block_frequency + c), 0);
    }
    // The whole group, the four numbers between its operators too: an emulator that spaces out
    // its writes then plays the stop as it always has.
    for (int slot = 0; slot <= last_slot; ++slot) {
        write(context, static_cast<std::uint8_t>(level + slot), silent_level);
    }
    write(context, rhythm, 0);
}

}  // namespace kit::opl2
