# The distribution directory, the installer's "disk" (build/dist), and the Debian package.
#
#   cmake --build build --target dist     the distribution and the package's tree (both are part
#                                         of every full build)
#   cd build && cpack -G DEB              the package: the programs under /usr/lib/ryda, ryda and
#                                         rydatool on the PATH, the manual and the distribution
#                                         under /usr/share/ryda, man pages, desktop entries, icons

set(RYDA_DIST_DIR "${CMAKE_BINARY_DIR}/dist")
set(RYDA_PACKAGE_STAGE "${CMAKE_BINARY_DIR}/package-stage")

# The ride log's manual, as the program finds it beside itself.
set(RYDA_HELP_FILE "${PROJECT_SOURCE_DIR}/help/ryda.hlp")

# The icon theme's icons, drawn at each size from the bicycle's shapes.
add_library(bicycle_icon STATIC ${PROJECT_SOURCE_DIR}/tools/icon/bicycle_icon.cpp)
target_link_libraries(bicycle_icon PUBLIC PkgConfig::CAIRO)
add_executable(program_icon ${PROJECT_SOURCE_DIR}/tools/program_icon.cpp)
target_link_libraries(program_icon PRIVATE bicycle_icon)

# The translated manuals keep their language folders, where the installer looks for them.
set(dist_manuals)
set(dist_manual_sources)
set(dist_manual_copies)
foreach(manual ${RYDA_TRANSLATED_MANUALS})
  get_filename_component(language ${manual} DIRECTORY)
  list(APPEND dist_manuals ${RYDA_DIST_DIR}/${manual})
  list(APPEND dist_manual_sources ${PROJECT_SOURCE_DIR}/help/${manual})
  list(APPEND dist_manual_copies
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RYDA_DIST_DIR}/${language}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/help/${manual} ${RYDA_DIST_DIR}/${manual})
endforeach()

set(dist_files
  ${RYDA_DIST_DIR}/ryda.exe ${RYDA_DIST_DIR}/ryda.hlp ${RYDA_DIST_DIR}/sample.ryd
  ${RYDA_DIST_DIR}/rdparams.db ${RYDA_DIST_DIR}/install.exe ${dist_manuals})
add_custom_command(
  OUTPUT ${dist_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RYDA_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:ryda> ${RYDA_DIST_DIR}/ryda.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:install_program> ${RYDA_DIST_DIR}/install.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${RYDA_HELP_FILE} ${RYDA_DIST_DIR}/ryda.hlp
  ${dist_manual_copies}
  COMMAND make_sample ${RYDA_DIST_DIR} "C:\\RYDA\\SAMPLE.RYD"
  DEPENDS ryda install_program make_sample ${RYDA_HELP_FILE} ${dist_manual_sources}
  COMMENT "Writing the distribution into ${RYDA_DIST_DIR}"
  VERBATIM)

file(GLOB packaging_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/*)
set(stage_stamp ${CMAKE_BINARY_DIR}/package-stage.stamp)
add_custom_command(
  OUTPUT ${stage_stamp}
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/stage.sh ${RYDA_PACKAGE_STAGE} ${PROJECT_SOURCE_DIR}
          ${RYDA_DIST_DIR} $<TARGET_FILE:ryda> $<TARGET_FILE:install_program>
          $<TARGET_FILE:rydatool> $<TARGET_FILE:program_icon> ${CMAKE_STRIP} ${PROJECT_VERSION}
  COMMAND ${CMAKE_COMMAND} -E touch ${stage_stamp}
  DEPENDS ${dist_files} ryda install_program rydatool program_icon ${packaging_sources}
  COMMENT "Laying out the package's tree in ${RYDA_PACKAGE_STAGE}"
  VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_files} ${stage_stamp})

# The package installs the tree the dist target laid out; `cpack` runs after a build.
install(DIRECTORY ${RYDA_PACKAGE_STAGE}/ DESTINATION . USE_SOURCE_PERMISSIONS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ryda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ryda maintainers <maintainers@users.noreply.c-seed-b697b05a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal cycling log with statistics, graphs and a printout")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ryda keeps a log of bicycle rides: the date, the bicycle (one of three the
rider names), the distance, the riding time, a note on the route and the
average speed. The rides are listed in a table sorted six ways and filtered
by bicycle, with lows, highs, averages and totals, daily, weekly, monthly and
speed graphs, and a printout.

The ride log runs in windows of the Windows 3.x look on a platform layer of
its own. Each user's rides live in a directory of their own, made at the
first start with sample rides. rydatool moves rides between a ride file and
CSV, JSON, GPX, TCX and FIT files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the Debian libraries the programs link, as dpkg-shlibdeps finds them, and
# those the layer opens at their first use, which it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
pkg_check_modules(PACKAGE_ICU REQUIRED icu-uc)
string(REGEX MATCH "^[0-9]+" icu_major "${PACKAGE_ICU_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, libpaper1, libicu${icu_major}")
include(CPack)
