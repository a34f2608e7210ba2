# The web page, in two forms from the same program: index.html with its code and data beside it
# (index.js, index.wasm), what a static web server sends, the smallest; and varnsel.html with
# them inlined, a single file that works straight from the disk, where a page cannot fetch its
# neighbours. Opened from the disk, index.html goes on to varnsel.html.
set(page_dir ${CMAKE_SOURCE_DIR}/src/host/web/page)
file(READ ${page_dir}/sound_worklet.js SOUND_WORKLET)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_dir}/sound_worklet.js)

# Asyncify lets the machine's waits yield to the browser. Only the functions that can be on the
# stack in a wait are instrumented (the intro, the machine, the runs and the hosts' waits): the
# rest, the FM chip above all, stays as small and fast as without it.
set(asyncify_only "varnsel_run_*" "intro::*" "pc::Machine::*" "host::run_virtual*"
                  "host::*::wait_until*")
list(JOIN asyncify_only "," asyncify_only)

# add_page(TARGET NAME SINGLE_FILE): NAME.html, self-contained when SINGLE_FILE is on.
function(add_page target name single_file)
  if(single_file)
    set(DISK_REDIRECT "")
  else()
    set(DISK_REDIRECT "<script>if (location.protocol === 'file:') location.replace('varnsel.html' + location.search);</script>")
  endif()
  configure_file(${page_dir}/shell.html ${CMAKE_CURRENT_BINARY_DIR}/${name}-shell.html @ONLY)
  add_executable(${target} web_main.cpp)
  target_link_libraries(${target} PRIVATE intro pc host_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .html
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # emmalloc: the page allocates a few buffers at start, and the small allocator keeps it small.
  target_link_options(${target} PRIVATE
    -sASYNCIFY "SHELL:-s ASYNCIFY_ONLY=[${asyncify_only}]" -sMALLOC=emmalloc
    $<$<BOOL:${single_file}>:-sSINGLE_FILE> -sMINIFY_HTML=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
    --shell-file ${CMAKE_CURRENT_BINARY_DIR}/${name}-shell.html --pre-js ${page_dir}/page.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${page_dir}/page.js ${CMAKE_CURRENT_BINARY_DIR}/${name}-shell.html)
endfunction()

add_page(varnsel-page index OFF)
add_page(varnsel-page-file varnsel ON)

# The same run's fingerprint as the native varnsel-digest, under node.
add_executable(varnsel-digest digest_main.cpp)
target_link_libraries(varnsel-digest PRIVATE intro pc host_virtual)
set_target_properties(varnsel-digest PROPERTIES SUFFIX .js)
target_link_options(varnsel-digest PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME)
