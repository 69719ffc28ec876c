// The build's side of translations: the template of a script's texts for translators, a compiled
// catalog (msgfmt's .mo file) read back, and the translated copy of a script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/user/resource_script.h"

// A catalog's translations keyed by context, '\4' and English text, all in Windows-1252.
using Translations = std::map<std::string, std::string>;

// The template entries (".pot" form, UTF-8) for the texts of one script; `reference` is the
// script's path as translators see it.
std::string TemplateOfTexts(const std::vector<ResourceText>& texts, const std::string& reference);

// Reads a .mo file that msgfmt wrote from a UTF-8 catalog. False with a message when it cannot be
// read or a translation has a character Windows-1252 lacks.
bool ReadCatalog(const std::string& path, Translations* out, std::string* message);

// `script` with each text that `translations` holds replaced by its translation; the others stay
// English.
std::string TranslateScript(const std::string& script, const std::vector<ResourceText>& texts,
                            const Translations& translations);
