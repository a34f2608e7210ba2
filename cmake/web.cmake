# The build for the web page with emscripten: the same intro and PC, and no desktop libraries.
# The PC ends a run by exceptions (the process exit, a host's stop).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
