// Placeholder until the real compiler lands: emits the right size, all zero.
#include "compilers.h"

namespace assetc {

void compile_vga_font(const SourceFile&, CppWriter& out) {
    out.bytes("VgaRomFont", std::vector<std::uint8_t>(256 * 16, 0));
}

}  // namespace assetc
