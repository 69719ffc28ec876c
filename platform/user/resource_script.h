// The resource script: a subset of the platform's resource-script language, read as
// Windows-1252 bytes.
//
//   #define NAME value          a name for a number; usable wherever a number is
//   #include "ids.h"            the #define lines of a C++ header (and of the quoted headers it
//                               includes); the rest of the header is C++ and ignored
//   // comment, /* comment */
//   NAME MENU { POPUP "&Files" { MENUITEM "&Load", 102  MENUITEM SEPARATOR  POPUP "x" {...} } }
//       item options GRAYED CHECKED INACTIVE MENUBREAK MENUBARBREAK, with or without commas
//   NAME ACCELERATORS { VK_F1, 151, VIRTKEY  "^C", 200  "a", 201, ASCII, ALT }
//       options VIRTKEY ASCII SHIFT CONTROL ALT NOINVERT; SHIFT and CONTROL need VIRTKEY
//   NAME DIALOG x, y, cx, cy  STYLE s  CAPTION "t"  FONT 8, "Helv"  CLASS "c"  MENU m
//       { CONTROL "text", id, "class" or BUTTON/EDIT/..., style, x, y, cx, cy
//         LTEXT RTEXT CTEXT PUSHBUTTON DEFPUSHBUTTON CHECKBOX RADIOBUTTON GROUPBOX
//             "text", id, x, y, cx, cy [, style]
//         EDITTEXT LISTBOX COMBOBOX id, x, y, cx, cy [, style]
//         ICON icon-name, id, x, y [, cx, cy [, style]] }
//   STRINGTABLE { 32513, "text"  32514 "text" }
//   LANGUAGE LANG_GERMAN, SUBLANG_NEUTRAL    the resources that follow are in that language
//   NAME ICON { pixels }   NAME BITMAP { pixels }
//
// Blocks are written with { } or BEGIN END. NAME is an identifier (a #defined one stands for its
// number) or a number. Optional memory flags after the type (PRELOAD, MOVEABLE, DISCARDABLE, ...)
// are accepted and ignored. A control's style adds to the statement's default style and NOT
// removes bits from it; a dialog without STYLE is WS_POPUP | WS_BORDER | WS_SYSMENU, and CAPTION
// adds WS_CAPTION. Strings take "" for a quote and the escapes \t \n \r \a \\ \" \xhh.
//
// Pixels of an ICON or BITMAP are a palette followed by rows. A palette entry maps a character to
// a colour, `'k' = RGB(0, 0, 0)`, or, in an icon only, to the background, `'.' = NONE`. Each row is
// a string with one palette character per pixel, top row first; all rows have the same length:
//
//   BITMAP_1 BITMAP
//   BEGIN
//     'g' = RGB(192, 192, 192)
//     "gggg"
//     "gggg"
//   END
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/user/resource_types.h"

struct ResourceScriptError {
  int line = 0;
  std::string message;
  std::string file;  // the header the error is in; empty for the script itself
};

// Reads the header that `#include "name"` names in the file `from` ("" for the script): its path,
// as messages and the cycle check name it, and its text. False when there is no such header.
using ResourceHeaderReader = std::function<bool(const std::string& name, const std::string& from,
                                                std::string* path, std::string* text)>;

// What one #include line of the script stood for: the names it defined, in order, with values.
struct ResourceIncludeExpansion {
  int line = 0;
  std::vector<std::pair<std::string, std::int64_t>> defines;
};

// A text of the script that a translation replaces: where its string token stands in the script
// (quotes included), the resource it belongs to ("MENU_1 MENU", "STRINGTABLE") and the text.
struct ResourceText {
  int line = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string context;
  std::string text;
};

// Adds the script's resources to `out`; a resource whose kind, name and language `out` already
// holds is an error. On failure returns false with the first error; `out` may then hold part of
// the script. Without `headers` an #include is an error: the program's copy of a script has none
// left. `texts`, when given, receives the script's translatable texts in order.
bool ParseResourceScript(std::string_view text, ResourceSet& out, ResourceScriptError* error,
                         const ResourceHeaderReader& headers = {},
                         std::vector<ResourceIncludeExpansion>* expansions = nullptr,
                         std::vector<ResourceText>* texts = nullptr);

// The script with each #include line replaced by the #define lines it stood for and a "#line" that
// keeps the script's own numbering: a text that parses the same without its headers.
std::string InlineResourceIncludes(std::string_view text,
                                   const std::vector<ResourceIncludeExpansion>& expansions);

// "ryda.rc:12: expected ',' ..." — the form compilers use, so editors can jump to the line. An
// error in a header names the header.
std::string FormatResourceScriptError(std::string_view fileName, const ResourceScriptError& error);
