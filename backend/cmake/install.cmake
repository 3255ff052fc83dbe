# What `make install` puts on the system: the program, its desktop entry and its
# icons in the hicolor theme under the application's identifier, so desktops and
# the installed-application scan find it by that name.
include(GNUInstallDirs)
set(TARNWELL_APP_ID com.orlenvaux.tarnwell)
set(TARNWELL_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(TARGETS tarnwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${TARNWELL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(icon IN ITEMS "32x32.png=32x32" "128x128.png=128x128" "128x128@2x.png=256x256")
  string(REPLACE "=" ";" icon "${icon}")
  list(GET icon 0 file)
  list(GET icon 1 size)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/${file} DESTINATION ${TARNWELL_HICOLOR}/${size}/apps
          RENAME ${TARNWELL_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/icon.svg DESTINATION ${TARNWELL_HICOLOR}/scalable/apps
        RENAME ${TARNWELL_APP_ID}.svg)
