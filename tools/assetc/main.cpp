// assetc KIND SOURCE OUTPUT: turns a readable asset source into a C++ file of constant arrays.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "compilers.h"
#include "system/output_file.h"

namespace {

// Ties a command-line name to its compiler and to the header and namespace handed to CppWriter for
// the generated file.
struct Kind {
    std::string_view name;
    void (*compile)(const assetc::SourceFile&, assetc::CppWriter&);
    const char* header;
    const char* name_space;
};

// A new kind needs an entry here and its name in the usage text, which is written out by hand.
constexpr Kind kinds[] = {
    {"font", assetc::compile_font, "intro/assets/assets.h", "intro"},
    {"vga-font", assetc::compile_vga_font, "pc/vga_rom_font.h", "pc"},
    {"script", assetc::compile_script, "intro/assets/assets.h", "intro"},
    {"end-screen", assetc::compile_end_screen, "intro/assets/assets.h", "intro"},
    {"music", assetc::compile_music, "intro/assets/assets.h", "intro"},
};

int usage() {
    std::fputs(
        "usage: assetc KIND SOURCE OUTPUT\n  KIND: font, vga-font, script, end-screen, music\n",
        stderr);
    // Exit code 2 marks a wrong command line; 1 marks a failed read, compile or write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return usage();
    }
    const std::string_view kind_name = argv[1];
    for (const Kind& kind : kinds) {
        if (kind.name != kind_name) {
            continue;
        }
        try {
            const auto source = assetc::SourceFile::read(argv[2]);
            assetc::CppWriter out(kind.header, kind.name_space);
            kind.compile(source, out);
            // The text is complete before the output is written, so a SourceError raised while
            // reading or compiling never reaches write_file. It is kept in a local because the
            // write takes a view of its bytes.
            const std::string text = out.text();
            const sys::Status written = sys::write_file(
                argv[3], {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
            if (!written) {
                std::fprintf(stderr, "assetc: %s\n", written.reason().c_str());
                return 1;
            }
            return 0;
        } catch (const assetc::SourceError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    // A matching kind returns from inside the loop, so getting here means no name matched.
    std::fprintf(stderr, "assetc: unknown kind '%s'\n", argv[1]);
    return usage();
}
