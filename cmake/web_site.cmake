# Writes the folder to publish: the two pages with the machine's script and code, the icons, the
# manifest and the service worker, whose cache is named after the release's VERSION and a hash
# of everything else here, so that each build has its own. Nothing else is left in the folder.
# cmake -DBUILD_DIR=... -DPAGE_DIR=... -DICON_DIR=... -DVERSION=... -DOUTPUT=... -P
if(NOT VERSION)
  message(FATAL_ERROR "web_site.cmake: the release's VERSION is not given")
endif()
set(pages index.html index.js index.wasm varnsel.html)
set(icons varnsel-intro-48.png varnsel-intro-128.png varnsel-intro-256.png)
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
foreach(name ${pages})
  file(COPY ${BUILD_DIR}/${name} DESTINATION ${OUTPUT})
endforeach()
foreach(name ${icons})
  file(COPY ${ICON_DIR}/${name} DESTINATION ${OUTPUT})
endforeach()
file(COPY ${PAGE_DIR}/manifest.webmanifest DESTINATION ${OUTPUT})

set(hashes "")
foreach(name ${pages} ${icons} manifest.webmanifest)
  file(SHA256 ${OUTPUT}/${name} hash)
  string(APPEND hashes "${hash} ${name}\n")
endforeach()
string(SHA256 BUILD "${hashes}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
# What a visit needs to play again offline (the page as './', which also stands for index.html),
# each with its SHA-256, so that the worker keeps only this build's own bytes; the single file is
# for the disk, the larger icons for an install, which fetches them itself.
set(FILES "")
foreach(name index.html index.js index.wasm manifest.webmanifest varnsel-intro-48.png)
  file(SHA256 ${OUTPUT}/${name} hash)
  if(name STREQUAL "index.html")
    set(name "./")
  endif()
  string(APPEND FILES "\n  '${name}': '${hash}',")
endforeach()
string(APPEND FILES "\n")
configure_file(${PAGE_DIR}/service_worker.js ${OUTPUT}/service-worker.js @ONLY)
