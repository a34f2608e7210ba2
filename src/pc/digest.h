// A short fingerprint of a run: 64-bit FNV-1a over the colours of every refresh and over the
// samples, so that two builds of the show (native and WebAssembly) can be compared refresh for
// refresh without storing pictures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/picture.h"
#include "pc/scanout.h"

namespace pc {

class Digest {
  public:
    template <typename Value>
    void add(std::span<const Value> values) {
        const auto bytes = std::as_bytes(values);
        for (const std::byte b : bytes) {
            hash_ = (hash_ ^ static_cast<std::uint8_t>(b)) * prime;
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    static constexpr std::uint64_t prime = 0x100000001B3;
    std::uint64_t hash_ = 0xCBF29CE484222325;
};

// A refresh's fingerprint: its colours as the scan-out renders them. `pixels` is scratch room.
inline std::uint64_t picture_digest(const Picture& picture, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(picture_width(picture)) * picture_height(picture));
    render_xrgb(picture, pixels);
    Digest digest;
    digest.add(std::span<const std::uint32_t>(pixels));
    return digest.value();
}

}  // namespace pc
