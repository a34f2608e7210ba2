# The build for Windows, cross-built with MinGW-w64 (cmake/mingw-w64.cmake): SDL2 and libpng
# from the prefix that scripts/windows.sh builds from Debian's sources, and no FFmpeg.
# zlib linked in whole (Debian's libz-mingw-w64-dev), as libpng is: no zlib1.dll to carry.
find_library(VARNSEL_STATIC_ZLIB NAMES libz.a REQUIRED)
set(ZLIB_LIBRARY_RELEASE ${VARNSEL_STATIC_ZLIB} CACHE FILEPATH "zlib, linked in whole" FORCE)
find_package(PNG REQUIRED)
# Windows 7's calls and later; UTF-8 to wide text at every call that takes a path.
# localtime_r and the other thread-safe POSIX calls that MinGW-w64 offers.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE
                        _POSIX_THREAD_SAFE_FUNCTIONS)
# SDL2 through its CMake package: its pkg-config file would turn every program that links it
# into a GUI program with SDL's own main(). The window program's main() is its own.
find_package(SDL2 REQUIRED CONFIG)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
