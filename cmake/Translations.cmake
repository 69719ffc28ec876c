# The template of every text translators translate, po/ryda.pot: the texts of each resource script
# the programs embed, rydatool's messages (marked Tr("...") in its sources) and the desktop
# entries' Name, GenericName and Comment. The build writes it
# to po/ryda.pot in the build directory; `update-po` (po/update.sh) puts it into the source tree
# and brings each po/LL.po in step with msgmerge.

function(ryda_translation_targets)
  get_property(templates GLOBAL PROPERTY RYDA_TEMPLATES)
  get_property(generated GLOBAL PROPERTY RYDA_TEMPLATE_SOURCES)
  file(GLOB tool_sources CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/tools/rydatool/*.cpp")
  file(GLOB desktop_entries CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/packaging/*.desktop")
  set(dir "${CMAKE_BINARY_DIR}/po")
  set(pot "${dir}/ryda.pot")
  add_custom_command(
    OUTPUT "${pot}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${RYDA_XGETTEXT} --from-code=UTF-8 --language=C++ --keyword=Tr --no-wrap
      --omit-header --force-po -D "${PROJECT_SOURCE_DIR}" -o "${dir}/rydatool.pot" ${tool_sources}
    COMMAND ${RYDA_XGETTEXT} --language=Desktop --keyword= --keyword=Name --keyword=GenericName
      --keyword=Comment --no-wrap --omit-header --force-po -D "${PROJECT_SOURCE_DIR}"
      -o "${dir}/desktop.pot" ${desktop_entries}
    COMMAND ${RYDA_MSGCAT} --use-first --no-wrap -o "${pot}" ${templates} "${dir}/rydatool.pot"
      "${dir}/desktop.pot"
    DEPENDS ${generated} ${tool_sources} ${desktop_entries}
    COMMENT "Gathering the texts to translate into po/ryda.pot"
    VERBATIM)
  add_custom_target(ryda_pot ALL DEPENDS "${pot}")
  add_custom_target(update-po
    COMMAND "${PROJECT_SOURCE_DIR}/po/update.sh" "${pot}"
    DEPENDS "${pot}"
    COMMENT "Updating po/ryda.pot and the catalogs"
    VERBATIM)
endfunction()
