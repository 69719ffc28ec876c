/*
 * Chooses the default paper and turns driver settings into page sizes for the built-in drivers.
 * SystemPaper asks libpaper only when PAPERSIZE or a readable configuration file makes its answer
 * a real choice, then tries the LC_PAPER locale, then falls back to Letter. BaseSettings and
 * ExtDeviceModeOver accept only the paper codes listed in kPapers. PageOf turns a settings block
 * into pixels at kDotsPerInch, honouring explicit widths, lengths and landscape.
 */
#include "platform/print/paper.h"

#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/dos/host_library.h"

namespace print {

namespace {

struct Paper {
  short code;
  int width;  // tenths of a millimetre
  int length;
  // Up to three names for the paper, compared without regard to case; unused slots are null and
  // skipped.
  const char* names[3];
};

constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, 2159, 2794, {"letter", "na_letter_8.5x11in", nullptr}},
    {DMPAPER_LEGAL, 2159, 3556, {"legal", "na_legal_8.5x14in", nullptr}},
    {DMPAPER_A4, 2100, 2970, {"a4", "iso_a4_210x297mm", nullptr}},
};

const Paper* FindPaper(short code) {
  for (const Paper& paper : kPapers) {
    if (paper.code == code) {
      return &paper;
    }
  }
  return nullptr;
}

// Rounds to the nearest pixel, since 254 tenths of a millimetre make an inch: Letter's 2159 gives
// (647700 + 127) / 254 = 2550, and A4's 2100 gives 2480.
int Pixels(int tenthsOfMillimetre) {
  return (tenthsOfMillimetre * kDotsPerInch + 127) / 254;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Setting bit 0x20 folds ASCII capitals onto lower case, so "A4" matches "a4".
           return (x | 0x20) == (y | 0x20);
         });
}

struct PaperCalls {
  decltype(&::paperinit) paperinit;
  decltype(&::systempapername) systempapername;
  decltype(&::paperdone) paperdone;
};

// libpaper, opened when a printer first needs the system's paper; null when it cannot be.
const PaperCalls* PaperLibrary() {
  static PaperCalls calls;
  static const bool loaded =
      dos_host::LoadCalls("libpaper.so.1", &calls, [](PaperCalls* t, auto find) {
        find("paperinit", t->paperinit);
        find("systempapername", t->systempapername);
        find("paperdone", t->paperdone);
      });
  return loaded ? &calls : nullptr;
}

// The paper that libpaper's configuration names, or 0 when it names none or one not known.
short ConfiguredPaper() {
  // Without PAPERSIZE or a configuration file libpaper answers its own built-in default, which is
  // no choice of this system's; the locale's paper comes before that.
  const char* size = std::getenv("PAPERSIZE");
  const char* file = std::getenv("PAPERCONF");
  if ((size == nullptr || *size == '\0') &&
      access(file != nullptr && *file != '\0' ? file : "/etc/papersize", R_OK) != 0) {
    return 0;
  }
  const PaperCalls* paper = PaperLibrary();
  if (paper == nullptr) {
    return 0;
  }
  paper->paperinit();
  // The returned name is released with std::free after paperdone; a null name gives 0 through
  // PaperCode.
  const std::unique_ptr<char, decltype(&std::free)> name(paper->systempapername(), &std::free);
  paper->paperdone();
  return PaperCode(name.get());
}

// The paper of the LC_PAPER locale (as LC_ALL, LC_PAPER and LANG choose it), or 0.
short LocalePaper() {
  const char* name = nullptr;
  // The first of these that is set and non-empty decides, so LC_ALL overrides LC_PAPER, which
  // overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  const std::string_view c = name != nullptr ? std::string_view(name) : "C";
  if (c == "C" || c == "POSIX" || c.starts_with("C.")) {
    return 0;
  }
  // The empty name makes newlocale read LC_PAPER from the same environment variables.
  locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    return 0;
  }
  // glibc gives the paper's size in millimetres as a 32-bit number in the place of the text; the
  // rest of the pointer's bytes are whatever the locale's memory held.
  const auto width = static_cast<std::int32_t>(
      reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  const auto height = static_cast<std::int32_t>(
      reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
  freelocale(locale);
  for (const Paper& paper : kPapers) {
    // The table's sizes are rounded to whole millimetres: Letter gives 216 by 279, A4 gives 210 by
    // 297.
    if ((paper.width + 5) / 10 == width && (paper.length + 5) / 10 == height) {
      return paper.code;
    }
  }
  return 0;
}

}  // namespace

short SystemPaper() {
  if (short configured = ConfiguredPaper(); configured != 0) {
    return configured;
  }
  if (short local = LocalePaper(); local != 0) {
    return local;
  }
  return DMPAPER_LETTER;
}

DEVMODE BaseSettings(const char* device, short paperSize) {
  DEVMODE settings;
  if (device != nullptr) {
    std::strncpy(settings.dmDeviceName, device, CCHDEVICENAME - 1);
  }
  settings.dmSize = sizeof(DEVMODE);
  settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
  settings.dmOrientation = DMORIENT_PORTRAIT;
  // Codes missing from kPapers fall back to Letter.
  settings.dmPaperSize = FindPaper(paperSize) != nullptr ? paperSize : DMPAPER_LETTER;
  settings.dmCopies = 1;
  settings.dmPrintQuality = kDotsPerInch;
  return settings;
}

gdi::PageSetup PageOf(const DEVMODE& settings) {
  int width = 2159;
  int length = 2794;
  if (const Paper* paper = FindPaper(settings.dmPaperSize);
      paper != nullptr && (settings.dmFields & DM_PAPERSIZE) != 0) {
    width = paper->width;
    length = paper->length;
  }
  if ((settings.dmFields & DM_PAPERWIDTH) != 0 && settings.dmPaperWidth > 0) {
    width = settings.dmPaperWidth;
  }
  if ((settings.dmFields & DM_PAPERLENGTH) != 0 && settings.dmPaperLength > 0) {
    length = settings.dmPaperLength;
  }
  if ((settings.dmFields & DM_ORIENTATION) != 0 && settings.dmOrientation == DMORIENT_LANDSCAPE) {
    // Landscape swaps the sides: A4 becomes 2970 by 2100, that is 3508 by 2480 pixels.
    std::swap(width, length);
  }
  return gdi::PageSetup{Pixels(width), Pixels(length), kDotsPerInch};
}

short PaperCode(const char* name) {
  if (name == nullptr) {
    return 0;
  }
  for (const Paper& paper : kPapers) {
    for (const char* known : paper.names) {
      // Any of a paper's names matches, so "Letter" and "na_letter_8.5x11in" both give
      // DMPAPER_LETTER.
      if (known != nullptr && SameLetters(name, known)) {
        return paper.code;
      }
    }
  }
  return 0;
}

// `current` is taken by value, so DM_MODIFY changes reach the caller only through `out` under
// DM_COPY.
int ExtDeviceModeOver(DEVMODE current, DEVMODE* out, const DEVMODE* in, WORD mode) {
  if (mode == 0) {
    return sizeof(DEVMODE);
  }
  if ((mode & DM_MODIFY) != 0 && in != nullptr) {
    if ((in->dmFields & DM_ORIENTATION) != 0) {
      current.dmOrientation = in->dmOrientation;
    }
    // A paper code missing from kPapers is ignored and the current paper stays.
    if ((in->dmFields & DM_PAPERSIZE) != 0 && FindPaper(in->dmPaperSize) != nullptr) {
      current.dmPaperSize = in->dmPaperSize;
    }
    if ((in->dmFields & DM_COPIES) != 0 && in->dmCopies > 0) {
      current.dmCopies = in->dmCopies;
    }
  }
  if ((mode & DM_COPY) != 0) {
    if (out == nullptr) {
      // DM_COPY with no output block is the only case that returns -1.
      return -1;
    }
    *out = current;
  }
  return 1;
}

}  // namespace print
