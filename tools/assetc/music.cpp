// MusicModule: the intro's music, an HSC-Tracker module compiled from a readable score.
#include "compilers.h"
#include "music_score.h"

namespace assetc {

void compile_music(const SourceFile& source, CppWriter& out) {
    out.bytes("MusicModule", music::read_score(source));
}

}  // namespace assetc
