# Install rules for a Linux desktop: the programs, the desktop entry, the icon, the AppStream
# metadata and the man pages, under the standard directories of GNUInstallDirs. The desktop
# entry, the icon and the metadata share one reverse-domain id. On Windows the programs go
# with what they load instead, and CPack makes an installer and a zip (InstallWindows.cmake,
# PackageWindows.cmake).
set(IR2153_APP_ID "org.example.ir2153")

set(ir2153_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(ir2153_generated ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS ir2153-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/InstallWindows.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/PackageWindows.cmake)
  return()
endif()

# Man pages carry the version; gzipped the way Debian ships them when gzip is at hand.
find_program(IR2153_GZIP gzip)
set(ir2153_man_pages ir2153-calc)
if(TARGET ir2153)
  list(APPEND ir2153_man_pages ir2153)
endif()
set(ir2153_man_files)
foreach(page IN LISTS ir2153_man_pages)
  configure_file(${ir2153_packaging}/${page}.1.in ${ir2153_generated}/${page}.1 @ONLY)
  if(IR2153_GZIP)
    add_custom_command(
      OUTPUT ${ir2153_generated}/${page}.1.gz
      COMMAND ${IR2153_GZIP} -9 -n -c ${ir2153_generated}/${page}.1 > ${ir2153_generated}/${page}.1.gz
      DEPENDS ${ir2153_generated}/${page}.1
      COMMENT "Compressing the man page ${page}.1")
    list(APPEND ir2153_man_files ${ir2153_generated}/${page}.1.gz)
  else()
    list(APPEND ir2153_man_files ${ir2153_generated}/${page}.1)
  endif()
endforeach()
add_custom_target(ir2153_man_pages ALL DEPENDS ${ir2153_man_files})
install(FILES ${ir2153_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The window program's own install rule is beside its target; here go the files that make
# it a desktop application.
if(TARGET ir2153)
  install(FILES ${ir2153_packaging}/${IR2153_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/assets/ir2153-icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${IR2153_APP_ID}.svg)
  # Beside it the PNG sizes, each rendered for its size, which desktops take before scaling.
  foreach(size 16 32 48 64 128 256)
    install(FILES ${IR2153_ICON_PNG_DIR}/ir2153-icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${IR2153_APP_ID}.png)
  endforeach()
  configure_file(${ir2153_packaging}/${IR2153_APP_ID}.metainfo.xml.in
                 ${ir2153_generated}/${IR2153_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${ir2153_generated}/${IR2153_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
