# Where `cmake --install` puts the two programs, their man pages, the desktop entry and the
# icons. The icon sizes are the ones data/make-icons.sh renders; 48x48 is the one every desktop
# looks for first.
include(GNUInstallDirs)

install(TARGETS varnsel-intro varnsel-capture RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/man/varnsel-intro.6 ${CMAKE_SOURCE_DIR}/data/man/varnsel-capture.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/varnsel-intro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(VARNSEL_ICON_SIZES 48 128 256)
foreach(size IN LISTS VARNSEL_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/varnsel-intro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME varnsel-intro.png)
endforeach()
