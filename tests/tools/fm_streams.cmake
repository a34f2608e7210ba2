# fm_streams_digest, in the native build and the web page's: the emulator's register streams
# through both of its paths, for the page's tests to compare the WebAssembly chip with native.
add_executable(fm_streams_digest ${CMAKE_SOURCE_DIR}/tests/tools/fm_streams_digest.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/tools/fm_streams.cpp)
target_include_directories(fm_streams_digest PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(fm_streams_digest PRIVATE pc fm_emulator)
set_target_properties(fm_streams_digest PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(EMSCRIPTEN)
  set_target_properties(fm_streams_digest PROPERTIES SUFFIX .js)
  target_link_options(fm_streams_digest PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME
                      -sALLOW_MEMORY_GROWTH)
endif()
