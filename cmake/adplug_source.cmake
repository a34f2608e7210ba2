# Where every build (native, the web page, a cross build) finds the FM chip's emulator: Nuked
# OPL3 as Debian's source package of AdPlug carries it, unpacked by scripts/adplug-source.sh.
# src/pc/fm_emulator.c compiles it; no other part of AdPlug goes into a program, since the kit
# plays the music itself.
set(VARNSEL_ADPLUG_SOURCES "${CMAKE_SOURCE_DIR}/build-sources" CACHE PATH
    "Folder holding Debian's unpacked adplug-* source package")
file(GLOB adplug_dirs LIST_DIRECTORIES true "${VARNSEL_ADPLUG_SOURCES}/adplug-*/src")
set(adplug_src "${VARNSEL_ADPLUG_SOURCES}/adplug-*/src")
if(adplug_dirs)
  list(GET adplug_dirs 0 adplug_src)
endif()
if(NOT EXISTS "${adplug_src}/nukedopl.c")
  message(FATAL_ERROR "AdPlug's sources are not in '${VARNSEL_ADPLUG_SOURCES}' "
                      "(scripts/adplug-source.sh FOLDER unpacks them)")
endif()

# Nuked's two files alone, as <nuked/nukedopl.h> and <nuked/nukedopl.c>: AdPlug's other headers
# stay out of sight. They are reached as system files, so that their warnings, not ours to mend,
# stay out of the build.
set(nuked_include ${CMAKE_BINARY_DIR}/nuked-include)
file(MAKE_DIRECTORY ${nuked_include}/nuked)
foreach(file nukedopl.h nukedopl.c)
  file(CREATE_LINK ${adplug_src}/${file} ${nuked_include}/nuked/${file} SYMBOLIC COPY_ON_ERROR)
endforeach()
add_library(nuked_source INTERFACE)
target_include_directories(nuked_source SYSTEM INTERFACE ${nuked_include})
