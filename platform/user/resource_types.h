// The resources a program carries: menus, accelerator tables, dialog templates, strings, icons and
// bitmaps, as the resource script describes them. Texts are Windows-1252 bytes, unchanged.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

// A resource is named either by a number (1..65535) or by a text compared without letter case.
struct ResourceName {
  bool isNumber = false;
  int number = 0;
  std::string text;

  static ResourceName Number(int n) { return {true, n, {}}; }
  static ResourceName Text(std::string s) { return {false, 0, std::move(s)}; }
  // "#32512" for a number, the text as written otherwise.
  std::string ToString() const;
  bool operator==(const ResourceName& other) const;
};

// MENUITEM SEPARATOR has no text and id 0; a popup has items and no id.
struct MenuItemResource {
  std::string text;
  int id = 0;
  bool separator = false;
  bool popup = false;
  bool grayed = false;
  bool checked = false;
  bool inactive = false;
  bool menuBreak = false;
  bool menuBarBreak = false;
  std::vector<MenuItemResource> items;
};

struct MenuResource {
  ResourceName name;
  std::vector<MenuItemResource> items;
  WORD language = 0;  // the primary language of its LANGUAGE block, 0 for neutral
};

// `key` is a virtual-key code when `virtKey` is set, otherwise a character code ("^C" gives 3).
struct AcceleratorEntry {
  int key = 0;
  int id = 0;
  bool virtKey = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool noInvert = false;
};

struct AcceleratorTable {
  ResourceName name;
  std::vector<AcceleratorEntry> entries;
  WORD language = 0;  // the primary language of its LANGUAGE block, 0 for neutral
};

// Positions and sizes are dialog units. `className` is one of the predefined classes in upper case
// ("BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR") or the text a CONTROL gave.
// For an ICON control `text` names the icon resource ("#n" for a number).
struct DialogControl {
  std::string text;
  int id = 0;
  std::string className;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct DialogTemplate {
  ResourceName name;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  std::string caption;
  bool hasFont = false;
  int fontPointSize = 0;
  std::string fontFace;
  std::string className;  // empty: the platform's dialog class
  bool hasMenu = false;
  ResourceName menu;
  std::vector<DialogControl> controls;
  WORD language = 0;

  const DialogControl* FindControl(int id) const;
};

// Pixels row by row from the top left, as COLORREF. An icon's `transparent` has one entry per
// pixel (true where the background shows through); a bitmap has no transparent pixels.
struct IconResource {
  ResourceName name;
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  std::vector<bool> transparent;
  WORD language = 0;

  COLORREF Pixel(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  bool IsTransparent(int x, int y) const { return transparent[static_cast<size_t>(y * width + x)]; }
};

struct BitmapResource {
  ResourceName name;
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  WORD language = 0;

  COLORREF Pixel(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Deques and a map, so that a resource found once stays where it is while more are added.
struct ResourceSet {
  std::deque<MenuResource> menus;
  std::deque<AcceleratorTable> accelerators;
  std::deque<DialogTemplate> dialogs;
  std::deque<IconResource> icons;
  std::deque<BitmapResource> bitmaps;
  std::map<unsigned, std::string> strings;  // the neutral (English) string table
  // The string tables of LANGUAGE blocks, by primary language.
  std::map<WORD, std::map<unsigned, std::string>> languageStrings;
};
