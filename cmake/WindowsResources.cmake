# Windows resources of a program: the application manifest packaging/windows/<manifest>,
# version information from project() and, when the build makes one (IR2153_ICON_ICO with
# the target ir2153_icons), the icon as the program's file icon.
function(ir2153_windows_resources target manifest description)
  set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(generated ${PROJECT_BINARY_DIR}/packaging/windows/${target})
  set(IR2153_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  configure_file(${windows_dir}/${manifest} ${generated}/${manifest} @ONLY)

  set(IR2153_RC_TARGET ${target})
  set(IR2153_RC_FILE_NAME ${target}.exe)
  set(IR2153_RC_DESCRIPTION "${description}")
  set(IR2153_RC_MANIFEST ${generated}/${manifest})
  set(IR2153_RC_ICON_LINE "")
  if(DEFINED IR2153_ICON_ICO)
    set(IR2153_RC_ICON_LINE "1 ICON \"${IR2153_ICON_ICO}\"")
  endif()
  configure_file(${windows_dir}/resources.rc.in ${generated}/resources.rc @ONLY)

  target_sources(${target} PRIVATE ${generated}/resources.rc)
  set_property(SOURCE ${generated}/resources.rc APPEND PROPERTY OBJECT_DEPENDS
               ${generated}/${manifest})
  if(DEFINED IR2153_ICON_ICO)
    set_property(SOURCE ${generated}/resources.rc APPEND PROPERTY OBJECT_DEPENDS
                 ${IR2153_ICON_ICO})
    if(TARGET ir2153_icons)
      add_dependencies(${target} ir2153_icons)
    endif()
  endif()
endfunction()
