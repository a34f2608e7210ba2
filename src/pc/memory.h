// The PC's memory: one real-mode address space, and the DOS memory that the program may take.
#pragma once

#include <cstdint>
#include <vector>

#include "door/hardware.h"

namespace pc {

// 1 MiB and the 64 KiB above it that segment:offset can reach, so every far pointer the program
// forms lies inside. All of it reads as zero until written.
class Memory {
  public:
    static constexpr std::uint32_t size = 0x10'0000 + 0x1'0000;

    Memory() : bytes_(size, 0) {}
    std::uint8_t* base() { return bytes_.data(); }
    std::uint8_t* at(std::uint16_t segment, std::uint16_t offset) {
        return base() + (static_cast<std::uint32_t>(segment) << 4) + offset;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

// The C library's allocator over DOS memory: blocks taken one after another from the free
// conventional memory, each behind a small header, so a block starts 4 bytes into a paragraph
// as the program's large-model heap gives them. Blocks are never given back.
class DosMemory {
  public:
    static constexpr std::uint16_t first_free_segment = 0x1A00;

    explicit DosMemory(std::uint32_t free_bytes);
    intro::hw::FarPointer allocate(std::uint32_t bytes);

  private:
    std::uint16_t next_segment_ = first_free_segment;
    std::uint32_t free_paragraphs_;
};

}  // namespace pc
