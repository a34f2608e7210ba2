// The buffer primitives of the hardware door with 32-bit string instructions: the compiler
// addresses its own block moves with SI and DI, which reach only the data segment.
#include "door/hardware.h"

namespace intro::hw {

void copy_from_program(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* source,
                       std::uint16_t count) {
    std::uint32_t count32 = count;
    const std::uint8_t* from = source;
    std::uint8_t* to = linear(segment, offset);
    __asm__ volatile("addr32 rep movsb" : "+S"(from), "+D"(to), "+c"(count32) : : "memory");
}

void fill_bytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t value,
                std::uint16_t count) {
    std::uint32_t count32 = count;
    std::uint8_t* to = linear(segment, offset);
    __asm__ volatile("addr32 rep stosb" : "+D"(to), "+c"(count32) : "a"(value) : "memory");
}

void copy_64000(std::uint16_t from_segment, std::uint16_t to_segment) {
    std::uint32_t double_words = 64000 / 4;
    const std::uint8_t* from = linear(from_segment, 0);
    std::uint8_t* to = linear(to_segment, 0);
    __asm__ volatile("addr32 rep movsl" : "+S"(from), "+D"(to), "+c"(double_words) : : "memory");
}

}  // namespace intro::hw
