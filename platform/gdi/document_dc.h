// Device contexts over printed documents (PDF or PostScript pages). They draw exactly as screen
// DCs do, in device pixels of the page's resolution, and report themselves as raster printers.
#pragma once

#include <functional>

#include "platform/types.h"

namespace gdi {

enum class DocumentFormat { Pdf, PostScript };

struct PageSetup {
  int widthPixels = 0;
  int heightPixels = 0;
  int dpi = 300;
};

// Receives the document bytes as they are produced; returning false marks the document failed.
using DocumentWriter = std::function<bool(const unsigned char* data, unsigned int length)>;

// Null when the page setup is unusable.
HDC CreateDocumentDC(DocumentFormat format, const PageSetup& page, DocumentWriter writer);
// Ends the page drawn so far; drawing after it goes to a new page.
bool EndDocumentPage(HDC dc);
// Writes out the rest of the document and deletes the DC; false when any write failed.
bool FinishDocument(HDC dc);

}  // namespace gdi
