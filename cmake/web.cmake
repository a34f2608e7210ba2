# The build for the web page with emscripten: the same intro and PC, AdPlug compiled from
# Debian's sources, and no desktop libraries.
enable_language(C)
# The PC ends a run by exceptions (the process exit, a host's stop).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include(${CMAKE_CURRENT_LIST_DIR}/web_adplug.cmake)
add_library(adplug ALIAS adplug_web)
