# What every program of the project needs of the system, whatever it drives: files written
# whole or not at all, and standard descriptors that are open. The asset tool uses it too, also
# when it is built alone for a cross build.
add_include_root(host_files host/result.h host/files host/standard_descriptors.h)
add_library(host_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/files/output_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/unfinished_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_descriptors.cpp
)
target_include_directories(host_files PUBLIC ${VARNSEL_INCLUDE_ROOTS}/host_files)
