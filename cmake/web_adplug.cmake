# AdPlug's HSC player and Nuked OPL3, with the part of libbinio they use, built for the browser
# from Debian's source packages (unpacked by scripts/web-setup.sh into the build tree): only the
# files the PC's player kit and FM chip need.
set(VARNSEL_ADPLUG_SOURCES "" CACHE PATH
    "Folder holding Debian's unpacked adplug-* and libbinio-* source packages")
file(GLOB adplug_dir LIST_DIRECTORIES true "${VARNSEL_ADPLUG_SOURCES}/adplug-*")
file(GLOB binio_dir LIST_DIRECTORIES true "${VARNSEL_ADPLUG_SOURCES}/libbinio-*")
if(NOT IS_DIRECTORY "${adplug_dir}/src" OR NOT IS_DIRECTORY "${binio_dir}/src")
  message(FATAL_ERROR "AdPlug's and libbinio's sources are not in '${VARNSEL_ADPLUG_SOURCES}' "
                      "(scripts/web-setup.sh unpacks them)")
endif()

# configure makes binio.h from its template; these are the answers it gives on Debian.
set(ENABLE_STRING 1)
set(ENABLE_IOSTREAM 1)
set(ISO_STDLIB 1)
set(WITH_MATH 1)
set(TYPE_INT "long long")
set(TYPE_FLOAT "long double")
set(adplug_include ${CMAKE_BINARY_DIR}/adplug-include)
configure_file(${binio_dir}/src/binio.h.in ${adplug_include}/binio.h @ONLY)
file(MAKE_DIRECTORY ${adplug_include})
file(CREATE_LINK ${adplug_dir}/src ${adplug_include}/adplug SYMBOLIC)

add_library(adplug_web STATIC
  ${adplug_dir}/src/fprovide.cpp
  ${adplug_dir}/src/hsc.cpp
  ${adplug_dir}/src/nemuopl.cpp
  ${adplug_dir}/src/nukedopl.c
  ${adplug_dir}/src/player.cpp
  ${binio_dir}/src/binfile.cpp
  ${binio_dir}/src/binio.cpp
  ${binio_dir}/src/binstr.cpp
  ${CMAKE_SOURCE_DIR}/src/host/web/adplug_stubs.cpp
)
target_include_directories(adplug_web SYSTEM PUBLIC ${adplug_include} ${binio_dir}/src
                           PRIVATE ${adplug_dir}/src)
# Old sources: `register` (gone in C++17), stricmp; they are not ours to warn about.
set_target_properties(adplug_web PROPERTIES CXX_STANDARD 14 C_STANDARD 99)
target_compile_definitions(adplug_web PRIVATE stricmp=strcasecmp)
# Nothing is thrown through the player or the chip: without exception tables they stay small.
target_compile_options(adplug_web PRIVATE -w -Wno-error -fno-exceptions)
