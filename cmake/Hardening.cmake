# The hardening a Debian package build applies (dpkg-buildflags with hardening=+all), for
# every target of the project. The optimisation level and -g come from the build type: the
# release and package presets use RelWithDebInfo, which is dpkg's "-g -O2".
option(IR2153_HARDENED "Compile and link with the distribution's hardening flags" OFF)

if(IR2153_HARDENED)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "IR2153_HARDENED expects GCC, not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # A position-independent executable, asked for explicitly rather than left to the
  # compiler's default.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  # None of these changes a floating-point result: -ffp-contract=off stays in
  # ir2153_target_defaults and nothing here allows value-changing optimisations.
  add_compile_options(
    -fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security
    # Paths in the debug information and assertion texts do not name the build machine.
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    # No "GCC: (Debian ...)" note in .comment, which a Debian strip would remove.
    -fno-ident)
  # Fortified C library calls need the optimiser; a Debug build would only warn.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
