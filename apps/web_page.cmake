# The web page from one program in two forms: index.html with index.js and index.wasm beside it,
# for a web server; varnsel.html with them inlined, a single file that opens from the disk.
# Both go into site/ with the icons, the manifest and the service worker.

# Opened from the disk, index.html goes on to varnsel.html (a page from the disk cannot fetch its
# neighbours). The machine runs in a worker (src/host/web/page/machine.js); the page's own scripts
# are inline.
set(page_dir ${CMAKE_SOURCE_DIR}/src/host/web/page)
set(page_icon ${CMAKE_SOURCE_DIR}/data/icons/varnsel-intro-48.png)
set(page_parts ${page_dir}/shell.html ${page_dir}/page.js ${page_dir}/painter.js
               ${page_dir}/sound_queue.js ${page_dir}/sound_worklet.js ${page_icon}
               ${CMAKE_SOURCE_DIR}/cmake/web_page_html.cmake
               ${CMAKE_SOURCE_DIR}/CMakeLists.txt)  # the version's home

# Asyncify lets the machine's waits yield to the browser. Only the functions that can be on the
# stack in a wait are instrumented (the intro, the machine, the runs and the hosts' waits): the
# rest, the FM chip above all, stays as small and fast as without it.
set(asyncify_only "varnsel_run_*" "intro::*" "pc::Machine::*" "host::run_virtual*"
                  "host::*::wait_until*")
list(JOIN asyncify_only "," asyncify_only)

find_program(node node REQUIRED)

# add_page(TARGET NAME SINGLE_FILE): NAME.html, self-contained when SINGLE_FILE is on.
function(add_page target name single_file)
  set(machine ${target}-machine)
  add_executable(${machine} web_main.cpp)
  target_link_libraries(${machine} PRIVATE intro pc host_web)
  set_target_properties(${machine} PROPERTIES OUTPUT_NAME ${name} SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # emmalloc: the page allocates a few buffers, and the small allocator keeps it small. The
  # memory grows with the picture scaled to the display (a 4K screen's takes 25 MB).
  target_link_options(${machine} PRIVATE
    -sASYNCIFY "SHELL:-s ASYNCIFY_ONLY=[${asyncify_only}]" -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH
    -sEXPORTED_FUNCTIONS=_malloc,_free
    $<$<BOOL:${single_file}>:-sSINGLE_FILE> -sENVIRONMENT=worker
    "-sEXPORTED_RUNTIME_METHODS=ccall,stackSave,stackAlloc,stackRestore,stringToUTF8,lengthBytesUTF8"
    "SHELL:--pre-js ${page_dir}/painter.js" "SHELL:--pre-js ${page_dir}/machine.js")
  set_property(TARGET ${machine} APPEND PROPERTY LINK_DEPENDS
               ${page_dir}/painter.js ${page_dir}/machine.js)

  if(single_file)
    set(inline -DMACHINE_SCRIPT=${CMAKE_BINARY_DIR}/${name}.js)
    set(redirect "")
    set(manifest "")
  else()
    set(inline "")
    set(redirect "<script>if (location.protocol === 'file:') location.replace('varnsel.html' + location.search);</script>")
    set(manifest "<link rel=\"manifest\" href=\"manifest.webmanifest\">")
  endif()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${name}.html
    COMMAND ${CMAKE_COMMAND} -DSHELL=${page_dir}/shell.html -DPAGE_DIR=${page_dir}
            -DICON=${page_icon} -DVERSION=${PROJECT_VERSION} ${inline}
            "-DDISK_REDIRECT=${redirect}" "-DMANIFEST_LINK=${manifest}" -DNODE=${node}
            -DMINIFIER=${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js
            -DOUTPUT=${CMAKE_BINARY_DIR}/${name}.html
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page_html.cmake
    DEPENDS ${machine} ${page_parts}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${CMAKE_BINARY_DIR}/${name}.html)
endfunction()

add_page(varnsel-page index OFF)
add_page(varnsel-page-file varnsel ON)

# The folder to publish, the two pages' files alone (cmake/web_site.cmake).
set(site_dir ${CMAKE_BINARY_DIR}/site)
add_custom_command(
  OUTPUT ${site_dir}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPAGE_DIR=${page_dir}
          -DICON_DIR=${CMAKE_SOURCE_DIR}/data/icons -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${site_dir}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS varnsel-page varnsel-page-file ${CMAKE_BINARY_DIR}/index.html
          ${CMAKE_BINARY_DIR}/varnsel.html ${page_dir}/service_worker.js
          ${page_dir}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
          ${CMAKE_SOURCE_DIR}/CMakeLists.txt
  VERBATIM)
add_custom_target(varnsel-site ALL DEPENDS ${site_dir}/service-worker.js)

# The same run's fingerprint as the native varnsel-digest, under node.
add_executable(varnsel-digest digest_main.cpp)
target_link_libraries(varnsel-digest PRIVATE intro pc host_virtual host_realtime)
set_target_properties(varnsel-digest PROPERTIES SUFFIX .js)
target_link_options(varnsel-digest PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME)
