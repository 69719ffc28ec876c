# Compiling resource scripts into programs.
#
#   ryda_embed_resources(<target> <script.rc>)
#
# checks the script with the ryda_rc tool at build time (a script that does not parse fails the
# build with "script.rc:line: message"; headers it includes are found beside it or under the source
# root, and a change to one of them compiles the script again) and adds to <target> a generated source that holds the
# script's text as a byte array and registers it with the layer before main runs. Use it on an
# executable or an OBJECT library, whose objects are always linked; in a static library nothing
# would refer to the generated object and the linker would drop it.

get_filename_component(_ryda_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT TARGET ryda_rc)
  add_executable(ryda_rc
    ${CMAKE_CURRENT_LIST_DIR}/resource_compiler.cpp
    ${_ryda_root}/platform/user/resource_lexer.cpp
    ${_ryda_root}/platform/user/resource_dialog.cpp
    ${_ryda_root}/platform/user/resource_pixels.cpp
    ${_ryda_root}/platform/user/resource_script.cpp
    ${_ryda_root}/platform/user/resource_symbols.cpp
    ${_ryda_root}/platform/user/resource_types.cpp)
  target_include_directories(ryda_rc PRIVATE ${_ryda_root})
endif()

function(ryda_embed_resources target script)
  get_filename_component(script "${script}" ABSOLUTE)
  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  get_filename_component(stem "${script}" NAME_WE)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND ryda_rc "${script}" "${generated}" "${root}"
    DEPENDS "${script}" ryda_rc
    DEPFILE "${generated}.d"
    COMMENT "Checking and embedding resource script ${stem}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
endfunction()
