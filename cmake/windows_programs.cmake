# The Windows programs: each with the icon and a version resource; the window program a GUI
# program (no console window opens for it). Both go into programs/ with every DLL they need,
# the folder that scripts/windows.sh --build names and a package takes whole.
set(VARNSEL_WINDOWS_PROGRAMS ${CMAKE_BINARY_DIR}/programs)
string(REPLACE "." "," version_commas "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")

# add_windows_resource(TARGET DESCRIPTION)
function(add_windows_resource target description)
  set(RC_NAME ${target})
  set(RC_DESCRIPTION "${description}")
  set(RC_ICON ${CMAKE_SOURCE_DIR}/data/icons/varnsel-intro.ico)
  set(RC_VERSION_COMMAS ${version_commas})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows_program.rc.in
                 ${CMAKE_BINARY_DIR}/generated/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARNSEL_WINDOWS_PROGRAMS})
endfunction()

add_windows_resource(varnsel-intro "Varnsel, the intro in a window")
add_windows_resource(varnsel-capture "Varnsel, the intro captured as pictures and sound")
target_link_options(varnsel-intro PRIVATE -mwindows)

# The DLLs beside them: SDL2's from the prefix, and the compiler's C++ and thread runtimes.
set(windows_dlls ${VARNSEL_WINDOWS_PREFIX}/bin/SDL2.dll)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's ${runtime} is not to be found ('${found}')")
  endif()
  list(APPEND windows_dlls ${found})
endforeach()
set(VARNSEL_WINDOWS_DLLS ${windows_dlls} CACHE INTERNAL "")
# copy_windows_dlls(TARGET FOLDER): the DLLs beside TARGET's program, without their debugging
# information (which makes the C++ runtime 20 MB larger).
function(copy_windows_dlls target folder)
  set(copies)
  foreach(dll IN LISTS VARNSEL_WINDOWS_DLLS)
    get_filename_component(name ${dll} NAME)
    list(APPEND copies ${folder}/${name})
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VARNSEL_WINDOWS_DLLS} ${folder}
    COMMAND ${CMAKE_STRIP} --strip-debug ${copies}
    VERBATIM)
endfunction()
add_custom_target(windows-programs ALL DEPENDS varnsel-intro varnsel-capture)
copy_windows_dlls(windows-programs ${VARNSEL_WINDOWS_PROGRAMS})
