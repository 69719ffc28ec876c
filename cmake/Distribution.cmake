# The distribution directory, the installer's "disk" (build/dist), and the Debian package that
# carries it.
#
#   cmake --build build --target dist     the distribution (also part of every full build)
#   cd build && cpack -G DEB              the package: /usr/share/ryda holds the distribution,
#                                         a "Ryda Installation" desktop entry starts its installer

set(RYDA_DIST_DIR "${CMAKE_BINARY_DIR}/dist")

# The ride log's manual, as the program finds it beside itself.
set(RYDA_HELP_FILE "${PROJECT_SOURCE_DIR}/help/ryda.hlp")

add_executable(program_icon ${PROJECT_SOURCE_DIR}/tools/program_icon.cpp)
target_link_libraries(program_icon PRIVATE platform_shell)

set(dist_files
  ${RYDA_DIST_DIR}/ryda.exe ${RYDA_DIST_DIR}/ryda.hlp ${RYDA_DIST_DIR}/sample.ryd
  ${RYDA_DIST_DIR}/rdparams.db ${RYDA_DIST_DIR}/install.exe)
set(icon_file ${CMAKE_BINARY_DIR}/ryda-icon.png)
add_custom_command(
  OUTPUT ${dist_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RYDA_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:ryda> ${RYDA_DIST_DIR}/ryda.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:install_program> ${RYDA_DIST_DIR}/install.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${RYDA_HELP_FILE} ${RYDA_DIST_DIR}/ryda.hlp
  COMMAND make_sample ${RYDA_DIST_DIR} "C:\\RYDA\\SAMPLE.RYD"
  DEPENDS ryda install_program make_sample ${RYDA_HELP_FILE}
  COMMENT "Writing the distribution into ${RYDA_DIST_DIR}"
  VERBATIM)
add_custom_command(
  OUTPUT ${icon_file}
  COMMAND program_icon $<TARGET_FILE:ryda> ${icon_file}
  DEPENDS ryda program_icon
  VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_files} ${icon_file})

# The package installs what the dist target wrote; `cpack` runs after a build.
install(DIRECTORY ${RYDA_DIST_DIR}/ DESTINATION share/ryda USE_SOURCE_PERMISSIONS)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ryda-installation.desktop DESTINATION share/applications)
install(FILES ${icon_file} DESTINATION share/icons/hicolor/32x32/apps RENAME ryda.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ryda)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_CONTACT "Ryda maintainers <ryda@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personal cycling log with its installer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The dependencies are the Debian libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
