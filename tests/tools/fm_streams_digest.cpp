// The fingerprint of every register stream of fm_streams.h through the emulator's OPL2 path and
// through the whole chip, one line each: built natively and as WebAssembly, so that the page's
// tests compare the two builds' chips (and each line's two paths).
#include <cinttypes>
#include <cstdio>
#include <span>

#include "pc/digest.h"
#include "tools/fm_streams.h"

namespace {

std::uint64_t digest(std::span<const std::int16_t> samples) {
    pc::Digest d;
    d.add(samples);
    return d.value();
}

}  // namespace

int main() {
    for (const testing_support::FmStream& stream : testing_support::fm_streams()) {
        std::printf("%016" PRIx64 " %016" PRIx64 " %.*s\n",
                    digest(testing_support::play_fm_stream(stream, false)),
                    digest(testing_support::play_fm_stream(stream, true)),
                    static_cast<int>(stream.name.size()), stream.name.data());
    }
    return 0;
}
