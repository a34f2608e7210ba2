// The 8259 interrupt controller as the show uses it: the mask register at 21h, and the timer's
// request held while the processor cannot take it (one request, not two: a second is lost).
#pragma once

#include <cstdint>

namespace pc {

class InterruptController {
  public:
    explicit InterruptController(std::uint8_t mask) : mask_(mask) {}

    std::uint8_t mask() const { return mask_; }
    void set_mask(std::uint8_t mask) { mask_ = mask; }

    // The timer's request, raised while interrupts are off or a handler runs.
    void hold_request() {
        if (pending_) {
            ++lost_;
        } else {
            pending_ = true;
        }
    }
    bool pending() const { return pending_; }
    // The processor takes the request: it is no longer held.
    void acknowledge() { pending_ = false; }
    std::uint64_t lost() const { return lost_; }

  private:
    std::uint8_t mask_;
    bool pending_ = false;
    std::uint64_t lost_ = 0;
};

}  // namespace pc
