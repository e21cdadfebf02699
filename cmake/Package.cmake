# CPack: a Debian package of everything the install rules lay out, under /usr (the DEB
# generator's default prefix).
# `cpack --config <build>/CPackConfig.cmake` (or the `package` target) writes the .deb
# into the build directory.
set(IR2153_PACKAGE_CONTACT "IR2153 developers <dev@ir2153.example.org>" CACHE STRING
    "Maintainer of the package (name <address>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "IR2153 developers")
set(CPACK_PACKAGE_CONTACT ${IR2153_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${IR2153_HOMEPAGE})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IR2153_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# dpkg-shlibdeps reads the programs' shared libraries and writes Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, out of dpkg-shlibdeps' sight; libqt6gui6 only
# recommends them, and the window cannot open without the xcb one.
if(TARGET ir2153)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # Qt's own texts (context menus, standard buttons) in the user's language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop engineering calculator for switched-mode power supplies built on a
ferrite E-core transformer and the IR2153 self-oscillating half-bridge driver.
One window with three pages (Czech texts): the approximate maximum power of an
E-core transformer, the flux and inductance of a core, and an unregulated IR2153
converter (duty cycle, turns ratio, no-load voltages, timing resistor).
.
ir2153-calc runs the same calculations on the command line.")

# `package_source`: the sources without build trees or version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/\\.cache/")

include(CPack)
