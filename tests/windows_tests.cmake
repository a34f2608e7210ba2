# The test program cross-built for Windows, run under Wine in one process (a Wine start costs
# more than most tests). The tests that cannot apply to Windows stay out, each for its reason.
find_package(GTest REQUIRED CONFIG)
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
set(posix_only_tests
  # They start programs with fork and exec and read their wait status.
  assetc/assetc_rejects_test.cpp
  intro/control/start_up_test.cpp
  host/virtual/long_capture_memory_test.cpp
  # POSIX's permission bits, links (a Windows user may not make them), pipes and devices.
  system/output_file_permissions_test.cpp
  host/sdl/settings_file_posix_test.cpp
  # A named pipe and /dev/full stand in the trace's way.
  host/realtime/run_trace_test.cpp
  # It reads the process's memory from /proc.
  host/virtual/show_loop_test.cpp
  # SDL's disk audio driver set through setenv, with POSIX pipes between the threads' ends.
  host/sdl/audio_stall_test.cpp
  # AdPlug's library (its HSC player, the kit's reference, and its chip, the emulator's) is in
  # the native build alone.
  kit/hsc_player_test.cpp
  pc/fm_emulator_test.cpp
  tools/memory_file_provider_test.cpp
)
foreach(source IN LISTS posix_only_tests)
  list(REMOVE_ITEM test_sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
endforeach()
add_executable(varnsel_tests ${test_sources})
target_include_directories(varnsel_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools
                                                 ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(varnsel_tests PRIVATE intro pc host_virtual host_sdl host_web assetc_lib
                                            fm_emulator GTest::gtest_main)
# The sources as Wine sees this machine's files: its drive Z: is the root.
target_compile_definitions(varnsel_tests PRIVATE VARNSEL_SOURCE_DIR="Z:${CMAKE_SOURCE_DIR}")
set_target_properties(varnsel_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
# The DLLs beside it, as beside the programs.
copy_windows_dlls(varnsel_tests ${CMAKE_BINARY_DIR}/tests)

# Every run in a Wine prefix of the build's own, made once before the first.
set(wine_environment WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all)
add_test(NAME windows_wine_prefix COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/wine_prefix.sh)
set_tests_properties(windows_wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 120
                     ENVIRONMENT "${wine_environment}")

# The test program, under Wine (the cross build's emulator), without a sound device.
add_test(NAME windows_test_program COMMAND varnsel_tests)
set_tests_properties(windows_test_program PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300
                     ENVIRONMENT "${wine_environment};SDL_AUDIODRIVER=dummy")

# The programs' folder as a package takes it.
add_test(NAME windows_programs_carry_what_they_need
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/programs/windows_programs_test.sh ${VARNSEL_WINDOWS_PROGRAMS}
          ${CMAKE_OBJDUMP})

# The programs against the native build's: the capture byte for byte, the window's sound.
set(VARNSEL_NATIVE_BUILD "" CACHE PATH "The native build the Windows programs are held against")
if(NOT VARNSEL_NATIVE_BUILD)
  return()
endif()
add_test(NAME windows_capture_writes_the_native_bytes
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/programs/windows_capture_test.sh
          $<TARGET_FILE:varnsel-capture> ${VARNSEL_NATIVE_BUILD}/apps/varnsel-capture)
set_tests_properties(windows_capture_writes_the_native_bytes PROPERTIES FIXTURES_REQUIRED wine
                     TIMEOUT 120 ENVIRONMENT "${wine_environment}")
add_test(NAME windows_window_program_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/programs/windows_window_test.sh
          $<TARGET_FILE:varnsel-intro> ${VARNSEL_NATIVE_BUILD}/apps/varnsel-capture
          ${VARNSEL_NATIVE_BUILD}/tests/sound_match)
set_tests_properties(windows_window_program_under_xvfb PROPERTIES FIXTURES_REQUIRED wine
                     TIMEOUT 300 RUN_SERIAL TRUE SKIP_RETURN_CODE 77
                     ENVIRONMENT "${wine_environment}")
