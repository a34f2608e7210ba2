# The test program cross-built for Windows, run under Wine in one process (a Wine start costs
# more than most tests). The tests that cannot apply to Windows stay out, each for its reason.
find_package(GTest REQUIRED CONFIG)
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
set(posix_only_tests
  # They start programs with fork and exec and read their wait status.
  assetc/assetc_rejects_test.cpp
  intro/control/start_up_test.cpp
  host/virtual/long_capture_memory_test.cpp
  # It reads the process's memory from /proc.
  host/virtual/show_loop_test.cpp
  # SDL's disk audio driver set through setenv, with POSIX pipes between the threads' ends.
  host/sdl/audio_stall_test.cpp
  # AdPlug's own HSC player, the kit's reference, is in the native build alone.
  kit/hsc_player_test.cpp
  tools/memory_file_provider_test.cpp
)
foreach(source IN LISTS posix_only_tests)
  list(REMOVE_ITEM test_sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
endforeach()
add_executable(varnsel_tests ${test_sources})
target_include_directories(varnsel_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools
                                                 ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(varnsel_tests PRIVATE intro pc host_virtual host_sdl host_web assetc_lib
                                            GTest::gtest_main)
# The sources as Wine sees this machine's files: its drive Z: is the root.
target_compile_definitions(varnsel_tests PRIVATE VARNSEL_SOURCE_DIR="Z:${CMAKE_SOURCE_DIR}")
set_target_properties(varnsel_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
