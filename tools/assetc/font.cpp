// Placeholder until the real compiler lands: emits the right size, all zero.
#include "compilers.h"

namespace assetc {

void compile_font(const SourceFile&, CppWriter& out) {
    out.bytes("GlyphData", std::vector<std::uint8_t>(2, 0));
    out.pointers("SpanImage", "GlyphTable", "GlyphData", std::vector<std::size_t>(128, 0));
}

}  // namespace assetc
