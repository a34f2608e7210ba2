// One compiler per kind of asset source. Each reads its source and adds the arrays that the
// program links to the writer; a malformed source ends in SourceError with file, line and reason.
#pragma once

#include "cpp_writer.h"
#include "source_file.h"

namespace assetc {

void compile_font(const SourceFile& source, CppWriter& out);        // GlyphTable
void compile_vga_font(const SourceFile& source, CppWriter& out);    // the VGA ROM font
void compile_script(const SourceFile& source, CppWriter& out);      // TextScript
void compile_end_screen(const SourceFile& source, CppWriter& out);  // EndScreen
void compile_music(const SourceFile& source, CppWriter& out);       // MusicModule

}  // namespace assetc
