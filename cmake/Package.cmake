# CPack: a Debian package of everything the install rules lay out, under /usr (the DEB
# generator's default prefix).
# `cpack --config <build>/CPackConfig.cmake` (or the `package` target) writes the .deb
# into the build directory.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "IR2153 developers")
set(CPACK_PACKAGE_CONTACT ${IR2153_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${IR2153_SITE_ADDRESS})
# A Debian binary package has no licence field: the licence is in
# usr/share/doc/ir2153/copyright. Generators that show a licence take this file.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IR2153_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${IR2153_PACKAGE_REVISION})
# The debug information goes into a second package, ir2153-dbgsym, under
# /usr/lib/debug/.build-id/ as Debian's own -dbgsym packages have it: a debugger and
# debuginfod find it by the build id of the shipped program, and only who needs it
# installs it. CPack splits it off the unstripped installed programs and strips them.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebugPackage.cmake)
# dpkg-shlibdeps reads the programs' shared libraries and writes Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, out of dpkg-shlibdeps' sight; the xcb and
# offscreen ones are in libqt6gui6, which dpkg-shlibdeps finds. Without xdg-utils a click
# on the link opens nothing, and the layout is drawn for the Arial-metric Liberation fonts
# (it stays readable with DejaVu alone).
if(TARGET ir2153)
  # Qt's own texts (context menus, standard buttons) in the user's language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation2, qt6-translations-l10n")
endif()
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop engineering calculator for switched-mode power supplies built on
a ferrite E-core transformer and the IR2153 self-oscillating half-bridge
driver. One window with three pages (Czech texts): the approximate maximum
power of an E-core transformer, the flux and inductance of a core, and an
unregulated IR2153 converter (duty cycle, turns ratio, no-load voltages,
timing resistor).
.
ir2153-calc runs the same calculations on the command line.")

# `package_source`: the sources without build trees or version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build/" "/[.]cache/")

include(CPack)
