# Compiling resource scripts into programs, with their translations.
#
#   ryda_embed_resources(<target> <script.rc> [CATALOGS <po-dir>])
#
# checks the script with the ryda_rc tool at build time (a script that does not parse fails the
# build with "script.rc:line: message"; headers it includes are found beside it or under the source
# root, and a change to one of them compiles the script again) and adds to <target> a generated source that holds the
# script's text as a byte array and registers it with the layer before main runs. Use it on an
# executable or an OBJECT library, whose objects are always linked; in a static library nothing
# would refer to the generated object and the linker would drop it.
#
# Each LL.po of <po-dir> (po/ of the source root unless CATALOGS names another) that exists is
# compiled by `msgfmt --check` (a broken format place fails the build) and merged into a copy of
# the script's texts in a LANGUAGE block; a text it lacks stays English. The script's texts go to
# po/<stem>.pot in the build directory, which the ryda_pot target gathers into po/ryda.pot.

get_filename_component(_ryda_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
find_program(RYDA_MSGFMT msgfmt REQUIRED)
find_program(RYDA_MSGCAT msgcat REQUIRED)
find_program(RYDA_MSGMERGE msgmerge REQUIRED)
find_program(RYDA_XGETTEXT xgettext REQUIRED)

# The translated languages: the catalog's name and the language its resources are tagged with.
set(RYDA_LANGUAGES de fr es nl)
set(RYDA_LANGUAGE_de LANG_GERMAN)
set(RYDA_LANGUAGE_fr LANG_FRENCH)
set(RYDA_LANGUAGE_es LANG_SPANISH)
set(RYDA_LANGUAGE_nl LANG_DUTCH)

if(NOT TARGET ryda_rc)
  add_executable(ryda_rc
    ${CMAKE_CURRENT_LIST_DIR}/resource_compiler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_catalog.cpp
    ${_ryda_root}/platform/user/resource_lexer.cpp
    ${_ryda_root}/platform/user/resource_dialog.cpp
    ${_ryda_root}/platform/user/resource_pixels.cpp
    ${_ryda_root}/platform/user/resource_script.cpp
    ${_ryda_root}/platform/user/resource_symbols.cpp
    ${_ryda_root}/platform/user/resource_types.cpp)
  target_include_directories(ryda_rc PRIVATE ${_ryda_root})
endif()

# Compiles the catalogs of po_dir that exist into binary_dir; out_var gets "LANG_X=file.mo" for
# each, as ryda_rc takes them, and files_var the .mo files. A catalog added later is seen by the
# next build.
function(ryda_compile_catalogs out_var files_var po_dir binary_dir)
  file(GLOB present CONFIGURE_DEPENDS "${po_dir}/*.po")
  set(pairs)
  set(files)
  foreach(ll IN LISTS RYDA_LANGUAGES)
    if("${po_dir}/${ll}.po" IN_LIST present)
      set(mo "${binary_dir}/${ll}.mo")
      add_custom_command(
        OUTPUT "${mo}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${binary_dir}"
        COMMAND ${RYDA_MSGFMT} --check -o "${mo}" "${po_dir}/${ll}.po"
        DEPENDS "${po_dir}/${ll}.po"
        COMMENT "Compiling the ${ll} catalog"
        VERBATIM)
      list(APPEND pairs --catalog "${RYDA_LANGUAGE_${ll}}=${mo}")
      list(APPEND files "${mo}")
    endif()
  endforeach()
  set(${out_var} ${pairs} PARENT_SCOPE)
  set(${files_var} ${files} PARENT_SCOPE)
endfunction()

function(ryda_embed_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "CATALOGS" "")
  get_filename_component(script "${script}" ABSOLUTE)
  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  get_filename_component(stem "${script}" NAME_WE)
  set(po_dir "${root}/po")
  if(arg_CATALOGS)
    set(po_dir "${arg_CATALOGS}")
  endif()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp")
  set(pot "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}.pot")
  ryda_compile_catalogs(catalogs catalog_files "${po_dir}"
    "${CMAKE_CURRENT_BINARY_DIR}/${target}_catalogs")
  add_custom_command(
    OUTPUT "${generated}"
    BYPRODUCTS "${pot}"
    COMMAND ryda_rc "${script}" "${generated}" "${root}" --pot "${pot}" ${catalogs}
    DEPENDS "${script}" ryda_rc ${catalog_files}
    DEPFILE "${generated}.d"
    COMMENT "Checking and embedding resource script ${stem}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
  if(NOT arg_CATALOGS)
    set_property(GLOBAL APPEND PROPERTY RYDA_TEMPLATES "${pot}")
    set_property(GLOBAL APPEND PROPERTY RYDA_TEMPLATE_SOURCES "${generated}")
  endif()
endfunction()
