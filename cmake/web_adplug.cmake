# AdPlug's emulator of the FM chip (Nuked OPL3 behind its Copl face), built for the browser from
# Debian's source package (unpacked by scripts/web-setup.sh into the build tree): the only part
# of AdPlug the PC needs, since the kit plays the music itself.
set(VARNSEL_ADPLUG_SOURCES "" CACHE PATH "Folder holding Debian's unpacked adplug-* source package")
file(GLOB adplug_dir LIST_DIRECTORIES true "${VARNSEL_ADPLUG_SOURCES}/adplug-*")
if(NOT IS_DIRECTORY "${adplug_dir}/src")
  message(FATAL_ERROR "AdPlug's sources are not in '${VARNSEL_ADPLUG_SOURCES}' "
                      "(scripts/web-setup.sh unpacks them)")
endif()

set(adplug_include ${CMAKE_BINARY_DIR}/adplug-include)
file(MAKE_DIRECTORY ${adplug_include})
file(CREATE_LINK ${adplug_dir}/src ${adplug_include}/adplug SYMBOLIC)

add_library(adplug_web STATIC
  ${adplug_dir}/src/nemuopl.cpp
  ${adplug_dir}/src/nukedopl.c
)
target_include_directories(adplug_web SYSTEM PUBLIC ${adplug_include} PRIVATE ${adplug_dir}/src)
set_target_properties(adplug_web PROPERTIES CXX_STANDARD 14 C_STANDARD 99)
# Not our sources to warn about. Nothing is thrown through the chip: without exception tables it
# stays small.
target_compile_options(adplug_web PRIVATE -w -Wno-error -fno-exceptions)
