// Placeholder until the real compiler lands: emits the right size, all zero.
#include "compilers.h"

namespace assetc {

void compile_end_screen(const SourceFile&, CppWriter& out) {
    out.bytes("EndScreen", std::vector<std::uint8_t>(4000, 0));
}

}  // namespace assetc
