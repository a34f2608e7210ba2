// Placeholder until the real compiler lands: emits the right size, all zero.
#include "compilers.h"

namespace assetc {

void compile_music(const SourceFile&, CppWriter& out) {
    out.bytes("MusicModule", std::vector<std::uint8_t>(21171, 0));
}

}  // namespace assetc
