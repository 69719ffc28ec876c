#include "platform/dos/messages.h"

#include <libintl.h>
#include <locale.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char kDomain[] = "ryda";

}  // namespace

void DosOpenMessageCatalog() {
  // Messages only: numbers and dates the programs read and write keep the C locale's forms.
  setlocale(LC_MESSAGES, "");
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return;
  }
  const std::string catalogs = (program.parent_path().parent_path() / "share" / "locale").string();
  bindtextdomain(kDomain, catalogs.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Tr(const char* english) {
  return dgettext(kDomain, english);
}
