// What a printout gives the printer services: a title and its pages, drawn whole one at a time.
#pragma once

#include <string>

#include "platform/types.h"

class PrintableDocument {
 public:
  explicit PrintableDocument(const char* title) : title_(title != nullptr ? title : "") {}
  virtual ~PrintableDocument() = default;
  PrintableDocument(const PrintableDocument&) = delete;
  PrintableDocument& operator=(const PrintableDocument&) = delete;

  // Null when the title is empty.
  const char* Title() const { return title_.empty() ? nullptr : title_.c_str(); }

  // Draws the whole page `page` (from 1) on a page of `size` device pixels.
  virtual void DrawPage(HDC dc, int page, POINT size) = 0;
  // Asked after each page, from the document's own state; one page unless a printout says more.
  virtual bool HasMorePages() { return false; }

 private:
  std::string title_;
};
