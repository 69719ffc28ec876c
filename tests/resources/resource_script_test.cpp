/*
 * Runs ParseResourceScript on scripts given as text, with no header reader, and checks what each
 * statement becomes in the ResourceSet: menu trees, accelerator tables, dialog headers and
 * controls with their derived styles, string tables, icons and bitmaps. Parse is the shared helper
 * for scripts expected to succeed. The error test parses each failing script directly and compares
 * the reported line and message. The table-driven tests wrap one statement at a time in a fixed
 * script, so each row's numbers line up with the parser's fields.
 */
#include "platform/user/resource_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parse failure is only recorded as a failed expectation with the formatted error. The set,
// possibly partial, is still returned, so the callers' ASSERTs on sizes are what stop a test.
ResourceSet Parse(std::string_view text) {
  ResourceSet set;
  ResourceScriptError error;
  EXPECT_TRUE(ParseResourceScript(text, set, &error))
      << FormatResourceScriptError("test.rc", error);
  return set;
}

// Blocks open and close with { } or with BEGIN and END, even mixed in one block: "&More" opens
// with BEGIN and ends with '}'. Options follow with or without commas, as in "0x20 GRAYED,
// CHECKED".
TEST(ResourceScriptMenu, BuildsTheItemTreeWithOptionsInBothBlockForms) {
  ResourceSet set = Parse(R"(
M MENU
BEGIN
  POPUP "&File"
  {
    MENUITEM "&Open\tCtrl+O", 10, CHECKED
    MENUITEM SEPARATOR
    POPUP "&More", GRAYED
    BEGIN
      MENUITEM "Deep", 0x20 GRAYED, CHECKED
    }
    MENUITEM "Break", 11, MENUBARBREAK INACTIVE
  END
  MENUITEM "&Help", 12, MENUBREAK
})");
  ASSERT_EQ(set.menus.size(), 1u);
  const MenuResource& menu = set.menus[0];
  EXPECT_EQ(menu.name.text, "M");
  ASSERT_EQ(menu.items.size(), 2u);
  const MenuItemResource& file = menu.items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, "&File");
  // Open, the separator, the More popup and Break.
  ASSERT_EQ(file.items.size(), 4u);
  EXPECT_EQ(file.items[0].text, "&Open\tCtrl+O");
  EXPECT_EQ(file.items[0].id, 10);
  EXPECT_TRUE(file.items[0].checked);
  EXPECT_FALSE(file.items[0].grayed);
  EXPECT_TRUE(file.items[1].separator);
  EXPECT_TRUE(file.items[2].popup && file.items[2].grayed);
  ASSERT_EQ(file.items[2].items.size(), 1u);
  const MenuItemResource& deep = file.items[2].items[0];
  EXPECT_EQ(deep.id, 0x20);
  EXPECT_TRUE(deep.grayed && deep.checked && !deep.inactive);
  EXPECT_TRUE(file.items[3].menuBarBreak && file.items[3].inactive && !file.items[3].menuBreak);
  EXPECT_EQ(menu.items[1].id, 12);
  EXPECT_TRUE(menu.items[1].menuBreak && !menu.items[1].popup);
}

// "^C" is Control-C, 3, the letter's place in the alphabet. "b" with VIRTKEY becomes the
// upper-case key 'B'. 65 without VIRTKEY stays a plain character code.
TEST(ResourceScriptAccelerators, ReadsKeysAndOptions) {
  ResourceSet set = Parse(R"(A ACCELERATORS {
  VK_F1, 151, VIRTKEY
  "^C", 200
  "a", 201, ASCII, ALT
  "b", 202, VIRTKEY, SHIFT, CONTROL
  VK_RETURN, 203, VIRTKEY, NOINVERT
  65, 204
})");
  struct Expected {
    int key, id;
    bool virtKey, shift, control, alt, noInvert;
  };
  const Expected expected[] = {
      {0x70, 151, true, false, false, false, false}, {3, 200, false, false, false, false, false},
      {'a', 201, false, false, false, true, false},  {'B', 202, true, true, true, false, false},
      {0x0D, 203, true, false, false, false, true},  {65, 204, false, false, false, false, false},
  };
  ASSERT_EQ(set.accelerators.size(), 1u);
  const auto& entries = set.accelerators[0].entries;
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].id, expected[i].id);
    EXPECT_EQ(entries[i].virtKey, expected[i].virtKey);
    EXPECT_EQ(entries[i].shift, expected[i].shift);
    EXPECT_EQ(entries[i].control, expected[i].control);
    EXPECT_EQ(entries[i].alt, expected[i].alt);
    EXPECT_EQ(entries[i].noInvert, expected[i].noInvert);
  }
}

TEST(ResourceScriptAccelerators, KnowsTheVirtualKeyCodes) {
  // F1 through F12 run from 0x70 to 0x7B.
  const std::pair<const char*, int> keys[] = {
      {"VK_F1", 0x70},     {"VK_F2", 0x71},     {"VK_F12", 0x7B},    {"VK_RETURN", 0x0D},
      {"VK_ESCAPE", 0x1B}, {"VK_DELETE", 0x2E}, {"VK_INSERT", 0x2D}, {"VK_TAB", 0x09},
      {"VK_BACK", 0x08},   {"VK_HOME", 0x24},   {"VK_END", 0x23},    {"VK_PRIOR", 0x21},
      {"VK_NEXT", 0x22},   {"VK_LEFT", 0x25},   {"VK_UP", 0x26},     {"VK_RIGHT", 0x27},
      {"VK_DOWN", 0x28},
  };
  for (const auto& [name, code] : keys) {
    SCOPED_TRACE(name);
    // Each name goes into a one-entry table.
    ResourceSet set = Parse(std::string("A ACCELERATORS { ") + name + ", 1, VIRTKEY }");
    ASSERT_EQ(set.accelerators.size(), 1u);
    EXPECT_EQ(set.accelerators[0].entries.at(0).key, code);
  }
}

// D gives every header option; PLAIN gives none and a negative x; MASKED puts STYLE on the header
// line and clears a bit with NOT.
TEST(ResourceScriptDialog, ReadsHeaderOptionsAndStyleExpressions) {
  ResourceSet set = Parse(R"(
D DIALOG 10, 20, 200, 100
STYLE WS_POPUP | WS_SYSMENU | DS_MODALFRAME
CAPTION "Say ""hi"""
FONT 8, "Helv"
CLASS "MyDialog"
MENU M
BEGIN
END
PLAIN DIALOG -5, 0, 1, 2 { }
MASKED DIALOG 0, 0, 1, 1 STYLE WS_POPUPWINDOW | NOT WS_BORDER | 0x4 { })");
  ASSERT_EQ(set.dialogs.size(), 3u);
  const DialogTemplate& d = set.dialogs[0];
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.y, 20);
  EXPECT_EQ(d.cx, 200);
  EXPECT_EQ(d.cy, 100);
  // WS_POPUP | WS_SYSMENU | DS_MODALFRAME, and WS_CAPTION for the caption.
  EXPECT_EQ(d.style, 0x80C80080u);
  // A doubled quote inside a string is one quote.
  EXPECT_EQ(d.caption, "Say \"hi\"");
  EXPECT_TRUE(d.hasFont);
  EXPECT_EQ(d.fontPointSize, 8);
  EXPECT_EQ(d.fontFace, "Helv");
  EXPECT_EQ(d.className, "MyDialog");
  EXPECT_TRUE(d.hasMenu);
  EXPECT_EQ(d.menu.text, "M");
  EXPECT_TRUE(d.controls.empty());

  const DialogTemplate& plain = set.dialogs[1];
  EXPECT_EQ(plain.x, -5);
  EXPECT_EQ(plain.style, 0x80880000u);  // WS_POPUP | WS_BORDER | WS_SYSMENU
  EXPECT_FALSE(plain.hasFont);
  EXPECT_FALSE(plain.hasMenu);
  // Applied left to right: WS_POPUPWINDOW is 0x80880000, NOT WS_BORDER takes out 0x00800000 giving
  // 0x80080000, and | 0x4 gives 0x80080004.
  EXPECT_EQ(set.dialogs[2].style, 0x80080004u);  // the border taken out, bit 4 added
}

TEST(ResourceScriptDialog, ControlStatementsGiveTheirClassAndDefaultStyle) {
  struct Case {
    const char* statement;
    const char* className;
    DWORD style;
    const char* text;
    int id, x, y, cx, cy;
  };
  // Every control is a visible child (0x50000000).
  const Case cases[] = {
      {R"(LTEXT "&Name:", -1, 1, 2, 3, 4)", "STATIC", 0x50020000, "&Name:", -1, 1, 2, 3, 4},
      {R"(RTEXT "r", 5, 1, 2, 3, 4)", "STATIC", 0x50020002, "r", 5, 1, 2, 3, 4},
      {R"(CTEXT "c", 5, 1, 2, 3, 4, SS_NOPREFIX)", "STATIC", 0x50020081, "c", 5, 1, 2, 3, 4},
      {R"(PUSHBUTTON "P", 1, 1, 2, 3, 4)", "BUTTON", 0x50010000, "P", 1, 1, 2, 3, 4},
      {R"(DEFPUSHBUTTON "D", 1, 1, 2, 3, 4)", "BUTTON", 0x50010001, "D", 1, 1, 2, 3, 4},
      {R"(CHECKBOX "C", 7, 1, 2, 3, 4)", "BUTTON", 0x50010002, "C", 7, 1, 2, 3, 4},
      {R"(RADIOBUTTON "R", 7, 1, 2, 3, 4, WS_GROUP)", "BUTTON", 0x50030004, "R", 7, 1, 2, 3, 4},
      {R"(GROUPBOX "G", -1, 1, 2, 3, 4)", "BUTTON", 0x50000007, "G", -1, 1, 2, 3, 4},
      {"EDITTEXT 100, 1, 2, 3, 4", "EDIT", 0x50810000, "", 100, 1, 2, 3, 4},
      {"EDITTEXT 100, 1, 2, 3, 4, ES_MULTILINE | NOT WS_BORDER", "EDIT", 0x50010004, "", 100, 1, 2,
       3, 4},
      {"LISTBOX 102, 1, 2, 3, 4, LBS_SORT | WS_VSCROLL", "LISTBOX", 0x50A00003, "", 102, 1, 2, 3,
       4},
      {"LISTBOX 102, 1, 2, 3, 4, LBS_STANDARD", "LISTBOX", 0x50A00003, "", 102, 1, 2, 3, 4},
      {"COMBOBOX 101, 1, 2, 3, 4, CBS_DROPDOWNLIST | CBS_SORT", "COMBOBOX", 0x50010103, "", 101, 1,
       2, 3, 4},
      {R"(CONTROL "x", 9, "MyClass", 0x1234, 1, 2, 3, 4)", "MyClass", 0x50001234, "x", 9, 1, 2, 3,
       4},
      {R"(CONTROL "b", 9, BUTTON, BS_AUTOCHECKBOX | NOT WS_VISIBLE, 1, 2, 3, 4)", "BUTTON",
       0x40000003, "b", 9, 1, 2, 3, 4},
      {"ICON ICON_1, -1, 1, 2", "STATIC", 0x50000003, "ICON_1", -1, 1, 2, 0, 0},
      {R"(ICON "pic", 3, 1, 2, 3, 4, WS_BORDER)", "STATIC", 0x50800003, "pic", 3, 1, 2, 3, 4},
      {"ICON 7, 3, 1, 2", "STATIC", 0x50000003, "#7", 3, 1, 2, 0, 0},
  };
  // Each style is 0x50000000 plus the statement's own bits. Static text adds WS_GROUP 0x00020000
  // and its alignment. Buttons add WS_TABSTOP 0x00010000 with their BS_ value, except GROUPBOX.
  // EDITTEXT adds 0x00810000. LISTBOX brings 0x00800001 of its own, so LBS_SORT | WS_VSCROLL and
  // LBS_STANDARD both give 0x50A00003. NOT WS_VISIBLE clears 0x10000000, leaving 0x40000003.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    // Each statement gets a one-control dialog around it, on its own line.
    ResourceSet set = Parse(std::string("D DIALOG 0, 0, 10, 10 {\n") + c.statement + "\n}");
    ASSERT_EQ(set.dialogs.size(), 1u);
    ASSERT_EQ(set.dialogs[0].controls.size(), 1u);
    const DialogControl& control = set.dialogs[0].controls[0];
    EXPECT_EQ(control.className, c.className);
    EXPECT_EQ(control.style, c.style) << std::hex << control.style;
    // ICON takes a name as its text, and a number as "#" and its digits: 7 gives "#7". A missing
    // width and height read as 0.
    EXPECT_EQ(control.text, c.text);
    EXPECT_EQ(control.id, c.id);
    EXPECT_EQ(control.x, c.x);
    EXPECT_EQ(control.y, c.y);
    EXPECT_EQ(control.cx, c.cx);
    EXPECT_EQ(control.cy, c.cy);
  }
}

// The quoted string shows the escapes: \t is a tab, a doubled quote is one quote, \x41 is 'A', and
// a backslash before R stays as it is. A string id may be an expression, the comma after it may be
// left out, and DISCARDABLE, PRELOAD and MOVEABLE are accepted.
TEST(ResourceScript, DefinesNamesStringsAndComments) {
  ResourceSet set = Parse(
      "// comment\n"
      "#define IDS_BASE 32512\n"
      "#define ID_OK (IDS_BASE + 1) /* block\n"
      "   comment */\n"
      "#define MENU_NUMBERED 7\n"
      "STRINGTABLE DISCARDABLE\n"
      "BEGIN\n"
      "  ID_OK, \"tab\\there \"\"q\"\" C:\\RYDA \\x41\"\n"
      "  IDS_BASE + 2 \"caf\xE9\"\n"
      "END\n"
      "STRINGTABLE { 0x10, \"\" }\n"
      "MENU_NUMBERED MENU PRELOAD MOVEABLE { MENUITEM \"x\", ID_OK }\n"
      "1000 MENU { }\n"
      "named_menu MENU { }\n");
  ASSERT_EQ(set.strings.size(), 3u);
  EXPECT_EQ(set.strings.at(32513), "tab\there \"q\" C:\\RYDA A");
  EXPECT_EQ(set.strings.at(32514), "caf\xE9");  // Windows-1252 bytes pass unchanged
  EXPECT_EQ(set.strings.at(16), "");
  ASSERT_EQ(set.menus.size(), 3u);
  EXPECT_TRUE(set.menus[0].name.isNumber);
  EXPECT_EQ(set.menus[0].name.number, 7);
  // ID_OK is (32512 + 1) = 32513.
  EXPECT_EQ(set.menus[0].items.at(0).id, 32513);
  EXPECT_TRUE(set.menus[1].name == ResourceName::Number(1000));
  // A name made of letters is kept in upper case, which is why menu_1 and MENU_1 collide in the
  // error test. A defined name counts as its number.
  EXPECT_TRUE(set.menus[2].name == ResourceName::Text("NAMED_MENU"));
  EXPECT_FALSE(set.menus[2].name == ResourceName::Number(1000));
}

TEST(ResourceScript, IconAndBitmapPixels) {
  ResourceSet set = Parse(R"(
I ICON
BEGIN
  '.' = NONE
  'r' = RGB(255, 0, 0)
  'b' = RGB(0, 0, 0x80)
  ".r."
  "bbr"
END
B BITMAP { 'g' = RGB(192, 192, 192) "gg" "gg" "gg" })");
  ASSERT_EQ(set.icons.size(), 1u);
  const IconResource& icon = set.icons[0];
  EXPECT_EQ(icon.width, 3);
  EXPECT_EQ(icon.height, 2);
  EXPECT_TRUE(icon.IsTransparent(0, 0));
  EXPECT_FALSE(icon.IsTransparent(1, 0));
  EXPECT_EQ(icon.Pixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(icon.Pixel(0, 1), RGB(0, 0, 128));
  // Pixel (2, 1) is 'r', RGB(255, 0, 0); as a COLORREF, red is the low byte, 0x0000FF.
  EXPECT_EQ(icon.Pixel(2, 1), 0x0000FFu);
  EXPECT_FALSE(icon.IsTransparent(2, 1));
  // Width comes from the row length and height from the number of rows, so three rows of "gg" give
  // 2 by 3.
  ASSERT_EQ(set.bitmaps.size(), 1u);
  EXPECT_EQ(set.bitmaps[0].width, 2);
  EXPECT_EQ(set.bitmaps[0].height, 3);
  EXPECT_EQ(set.bitmaps[0].pixels, std::vector<COLORREF>(6, RGB(192, 192, 192)));
}

TEST(ResourceScript, ErrorsNameTheLineAndTheFault) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  // A fault is placed on the line where its token sits: a duplicate on the second one's line, the
  // out-of-range component on the line of RGB. Line counting continues through block comments.
  const Case cases[] = {
      {"M MENU {\n POPUP \"a\" {\n  MENUITEM \"x\" 5\n } }", 3,
       "expected ',' after the item's text, found '5'"},
      {"D DIALOG 0,0,1,1\n{\n EDITTEXT 1, 0, 0, 1, 1, WS_NOSUCH\n}", 3, "unknown name 'WS_NOSUCH'"},
      {"// x\nM MENUE { }", 2, "unknown resource type 'MENUE'"},
      {"STRINGTABLE {\n 1, \"open\n}", 2, "unterminated string"},
      {"menu_1 MENU { }\n\nMENU_1 MENU { }", 3, "duplicate MENU resource MENU_1"},
      {"STRINGTABLE { 1 \"a\" }\nSTRINGTABLE {\n 1 \"b\" }", 3, "duplicate string id 1"},
      {"A ACCELERATORS {\n \"a\", 1, SHIFT }", 2, "SHIFT and CONTROL need a VIRTKEY accelerator"},
      {"A ACCELERATORS {\n \"^C\", 1, VIRTKEY }", 2, "one character, or ^ and a letter"},
      {"A ACCELERATORS {\n VK_F1, 1, VIRTKEY, FAST }", 2, "unknown accelerator option 'FAST'"},
      {"B BITMAP {\n 'a' = RGB(1,2,3)\n \"aaaa\"\n \"aaa\" }", 4,
       "this row has 3 pixels, the first has 4"},
      {"I ICON { '.' = NONE\n \".x\" }", 2, "pixel 'x' is not in the palette"},
      {"B BITMAP {\n '.' = NONE \"..\" }", 2, "NONE (the background) is only for icons"},
      {"B BITMAP { 'a' =\n RGB(1, 256, 3) \"a\" }", 2, "a colour component must be 0..255"},
      {"B BITMAP { 'a' = RGB(1, 2, 3) }", 1, "the bitmap has no rows of pixels"},
      {"// x\n#pragma once\n", 2, "unsupported directive '#pragma'"},
      {"#define A 1\n#define A 2\n", 2, "A is already defined differently"},
      {"M MENU {\n MENUITEM \"x\", 1\n", 3,
       "expected MENUITEM, POPUP or the end of the menu, found end of file"},
      {"D DIALOG 0, 0, 1, 1\n{\n BUTTON \"x\", 1, 0, 0, 1, 1\n}", 3,
       "expected a control statement or the end of the dialog, found 'BUTTON'"},
      {"D DIALOG 0, 0, 1, 1\nSTYLE 0\nSTYLE 1 { }", 3, "STYLE is given twice"},
      {"0 MENU { }", 1, "resource number 0 is not within 1..65535"},
      {"/* a\n b */ M MENU { @ }", 2, "unexpected character '@'"},
      {"M MENU { }\n/* open", 2, "unterminated comment"},
      {"D DIALOG 0, 0, 1 { }", 1, "expected ',' after the dialog's width, found '{'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ResourceSet set;
    ResourceScriptError error;
    EXPECT_FALSE(ParseResourceScript(c.script, set, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
  // With no file in the error, the given script name is used.
  EXPECT_EQ(FormatResourceScriptError("ryda.rc", ResourceScriptError{12, "bad", {}}),
            "ryda.rc:12: bad");
}

}  // namespace
