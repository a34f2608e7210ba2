// Placeholder until the real compiler lands: emits the right size, all zero.
#include "compilers.h"

namespace assetc {

void compile_script(const SourceFile&, CppWriter& out) {
    out.bytes("TextScript", std::vector<std::uint8_t>(1504, 0));
}

}  // namespace assetc
