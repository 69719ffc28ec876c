// Build tool: checks a resource script and turns it into a C++ source that registers the script's
// text with the layer. Usage:
//   ryda_rc SCRIPT OUTPUT.cpp [SOURCE_ROOT] [--pot FILE.pot] [--catalog LANG_X=FILE.mo]...
// --pot writes the template of the script's texts for translators; each --catalog adds a copy of
// the script in a LANGUAGE block with the texts that catalog translates. A script that does not
// parse prints "file:line: message" and fails the build. A header named by #include is looked for
// beside the file that includes it, then under SOURCE_ROOT; the program gets the script with the
// headers' #define lines in place of its #include lines, and OUTPUT.cpp.d lists the headers read
// for the build's dependencies.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cmake/message_catalog.h"
#include "platform/user/resource_script.h"

namespace {

namespace fs = std::filesystem;

bool ReadFile(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

// A path in a depfile: spaces and '#' are escaped with a backslash, '$' doubled.
std::string DepfilePath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == ' ' || c == '#') {
      escaped += '\\';
    }
    if (c == '$') {
      escaped += '$';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string potPath;
  std::vector<std::pair<std::string, std::string>> catalogs;  // language name, .mo path
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pot" && i + 1 < argc) {
      potPath = argv[++i];
    } else if (arg == "--catalog" && i + 1 < argc && std::strchr(argv[i + 1], '=') != nullptr) {
      const std::string value = argv[++i];
      catalogs.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2 && positional.size() != 3) {
    std::cerr << "usage: ryda_rc SCRIPT OUTPUT.cpp [SOURCE_ROOT] [--pot FILE.pot] "
                 "[--catalog LANG_X=FILE.mo]...\n";
    return 2;
  }
  const std::string scriptPath = positional[0];
  const std::string outputPath = positional[1];
  const fs::path sourceRoot = positional.size() == 3 ? fs::path(positional[2]) : fs::path();
  std::string text;
  if (!ReadFile(scriptPath, &text)) {
    std::cerr << scriptPath << ": cannot be read\n";
    return 1;
  }

  std::vector<std::string> headersRead;
  ResourceHeaderReader headers = [&](const std::string& name, const std::string& from,
                                     std::string* path, std::string* headerText) {
    const fs::path includer = from.empty() ? fs::path(scriptPath) : fs::path(from);
    std::vector<fs::path> places{includer.parent_path() / name};
    if (!sourceRoot.empty()) {
      places.push_back(sourceRoot / name);
    }
    for (const fs::path& place : places) {
      if (fs::is_regular_file(place) && ReadFile(place, headerText)) {
        *path = place.lexically_normal().string();
        headersRead.push_back(*path);
        return true;
      }
    }
    return false;
  };
  ResourceSet resources;
  ResourceScriptError error;
  std::vector<ResourceIncludeExpansion> expansions;
  if (!ParseResourceScript(text, resources, &error, headers, &expansions)) {
    std::cerr << FormatResourceScriptError(scriptPath, error) << "\n";
    return 1;
  }
  std::string embedded = InlineResourceIncludes(text, expansions);
  ResourceSet again;
  std::vector<ResourceText> texts;
  if (!ParseResourceScript(embedded, again, &error, {}, nullptr, &texts)) {
    std::cerr << FormatResourceScriptError(scriptPath, error)
              << " (in the script with its headers put in; move what follows the #include to a "
                 "line of its own)\n";
    return 1;
  }
  if (!potPath.empty()) {
    const std::string reference =
        sourceRoot.empty() ? scriptPath
                           : fs::path(scriptPath).lexically_relative(sourceRoot).generic_string();
    std::ofstream pot(potPath, std::ios::binary | std::ios::trunc);
    pot << "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: ryda\\n\"\n\"MIME-Version: 1.0\\n\"\n"
        << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        << "\"Content-Transfer-Encoding: 8bit\\n\"\n"
        << TemplateOfTexts(texts, reference);
    pot.close();
    if (!pot) {
      std::cerr << potPath << ": cannot be written\n";
      return 1;
    }
  }
  const std::string english = embedded;
  for (const auto& [language, catalogPath] : catalogs) {
    Translations translations;
    std::string message;
    if (!ReadCatalog(catalogPath, &translations, &message)) {
      std::cerr << message << "\n";
      return 1;
    }
    embedded += "\nLANGUAGE " + language + ", SUBLANG_NEUTRAL\n" +
                TranslateScript(english, texts, translations);
  }
  ResourceSet all;
  if (!ParseResourceScript(embedded, all, &error)) {
    std::cerr << FormatResourceScriptError(scriptPath, error) << " (in a translated copy)\n";
    return 1;
  }

  std::string fileName;
  for (char c : scriptPath.substr(scriptPath.find_last_of("/\\") + 1)) {
    if (c == '"' || c == '\\') {
      fileName += '\\';
    }
    fileName += c;
  }
  std::ostringstream out;
  out << "// Generated by ryda_rc from " << fileName << ".\n"
      << "#include \"platform/user/resource_registry.h\"\n\n"
      << "namespace {\n\n"
      << "// In a section of its own, so that the shell finds the program's icons in the file.\n"
      << "[[gnu::section(\"ryda_rc\"), gnu::used]] const unsigned char kScript[] = {";
  for (size_t i = 0; i < embedded.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << " "
        << static_cast<int>(static_cast<unsigned char>(embedded[i])) << ",";
  }
  out << "\n    0};\n\n"
      << "struct Registration {\n"
      << "  Registration() {\n"
      << "    RegisterResourceScript(reinterpret_cast<const char*>(kScript), sizeof kScript - 1,\n"
      << "                           \"" << fileName << "\");\n"
      << "  }\n"
      << "} registration;\n\n"
      << "}  // namespace\n";

  std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << outputPath << ": cannot be written\n";
    return 1;
  }
  std::ofstream depfile(outputPath + ".d", std::ios::binary | std::ios::trunc);
  depfile << DepfilePath(outputPath) << ":";
  for (const std::string& header : headersRead) {
    depfile << " " << DepfilePath(header);
  }
  depfile << "\n";
  depfile.close();
  if (!depfile) {
    std::cerr << outputPath << ".d: cannot be written\n";
    return 1;
  }
  return 0;
}
