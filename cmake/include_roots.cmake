# Each layer compiles against an include root of its own that holds only what it may see: links
# under the build tree to the parts of src/ it is allowed to include, spelled as from src/
# ("intro/...", "pc/..."). An include that crosses a layer the wrong way then fails to compile.

set(VARNSEL_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
# The project's src/, wherever the including project stands (assetc alone has a project of its own).
get_filename_component(VARNSEL_SRC ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

# add_include_root(NAME PATH...): ${VARNSEL_INCLUDE_ROOTS}/NAME with a link to each src/PATH.
function(add_include_root name)
  set(root ${VARNSEL_INCLUDE_ROOTS}/${name})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${VARNSEL_SRC}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
endfunction()

# Each root is a list of whole folders. The door (door/) is what the intro and every machine
# behind it share; the music kit (kit/) is played by both machines.
add_include_root(intro intro door)
add_include_root(kit kit door)
add_include_root(pc pc door kit)
add_include_root(dos dos door kit)
# The plain file utilities that every program and the asset tool use, which see no host.
add_include_root(system system)
# Each host its own folder; what it may use beside it comes with the targets it links.
foreach(host realtime files virtual sdl web video)
  add_include_root(host_${host} host/${host})
endforeach()
