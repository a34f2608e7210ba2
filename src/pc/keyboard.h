// The keyboard controller as the program sees it with the keyboard interrupt masked: the data
// port holds the last scancode received (set 1: make code, make code + 80h on release).
#pragma once

#include <cstdint>

namespace pc {

class Keyboard {
  public:
    explicit Keyboard(std::uint8_t initial_data) : data_(initial_data) {}

    void receive(std::uint8_t scancode) {
        data_ = scancode;
        ++received_;
    }
    std::uint8_t data() const { return data_; }
    std::uint64_t received() const { return received_; }

  private:
    std::uint8_t data_;
    std::uint64_t received_ = 0;
};

}  // namespace pc
