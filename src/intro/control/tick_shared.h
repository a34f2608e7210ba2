// What the main flow shares with the tick can change at any of its instructions when the tick
// is a real interrupt. This fence, which costs no code, makes the compiler finish the main
// flow's writes before it and read shared values afresh after it.
#pragma once

namespace intro {

inline void sync_with_tick() {
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
}

}  // namespace intro
