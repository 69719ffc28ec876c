// Print Topic: the topic shown, word-wrapped to the page by the layout the pane uses, printed on
// the default printer that win.ini names. The layer cannot reach the printing code of a program,
// so the viewer goes to the printer services itself: the "device" entry, CreateDC of its driver and
// the STARTDOC, NEWFRAME and ENDDOC escapes, one NEWFRAME per page.
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/help/help_viewer_internal.h"
#include "platform/kernel/profile.h"
#include "platform/user/user.h"

namespace help {

namespace {

constexpr const char* kCaption = "Print Topic";

struct Printer {
  std::string device;
  std::string driver;
  std::string port;
};

// "device,driver,port" from [windows] device=. An item ends at a comma; blanks after the comma
// are skipped, so "PDF Printer, PDF, C:\OUT.PDF" reads the same as without them.
Printer DefaultPrinter() {
  char entry[128] = {};
  GetProfileString("windows", "device", "", entry, sizeof entry);
  std::string items[3];
  const char* p = entry;
  for (std::string& item : items) {
    while (*p != '\0' && *p != ',') {
      item += *p++;
    }
    if (*p == ',') {
      ++p;
    }
    while (*p == ' ' || *p == '\t') {
      ++p;
    }
  }
  return Printer{items[0], items[1], items[2]};
}

const char* SpoolerFailure(int result) {
  switch (result) {
    case SP_APPABORT:
      return "printing was cancelled";
    case SP_USERABORT:
      return "the job was cancelled in the print queue";
    case SP_OUTOFDISK:
      return "there is not enough disk space";
    case SP_OUTOFMEMORY:
      return "there is not enough memory";
    default:
      return "the printer reported an error";
  }
}

void Report(HWND owner, const std::string& text) {
  MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The layout's text is cut into pages at line boundaries: a page holds the lines from its top (a
// line's y in the layout) to the next page's top. The first page keeps the layout's own top
// margin; later pages get the same margin above their first line.
struct Page {
  int top = 0;
  int shift = 0;  // added to a line's y on the page
};

std::vector<Page> Paginate(const Layout& layout, int pageHeight, int margin) {
  std::vector<Page> pages{Page{0, 0}};
  for (const LayoutRun& run : layout.runs) {
    const Page& page = pages.back();
    if (run.y > page.top && run.y + run.height - page.top + page.shift > pageHeight - margin) {
      pages.push_back(Page{run.y, margin});
    }
  }
  return pages;
}

// Draws the runs from `page`'s top to `end`, the next page's top.
void DrawPage(HDC dc, const Layout& layout, const HFONT (&fonts)[4], const Page& page, int end) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, fonts[0]);
  for (const LayoutRun& run : layout.runs) {
    if (run.y >= page.top && run.y < end) {
      SelectObject(dc, fonts[static_cast<int>(run.style)]);
      TextOut(dc, run.x, run.y - page.top + page.shift, run.text.c_str(),
              static_cast<int>(run.text.size()));
    }
  }
  SelectObject(dc, old);
}

// Runs the job on a device context; returns the last escape's result (> 0 when all went well).
int PrintLayout(HDC dc, const std::string& title, const Layout& layout, const HFONT (&fonts)[4],
                int margin) {
  int result = Escape(dc, STARTDOC, static_cast<int>(title.size()), title.c_str(), nullptr);
  if (result <= 0) {
    return result;
  }
  const std::vector<Page> pages = Paginate(layout, GetDeviceCaps(dc, VERTRES), margin);
  for (std::size_t i = 0; i < pages.size() && result > 0; ++i) {
    const int end = i + 1 < pages.size() ? pages[i + 1].top : layout.height;
    DrawPage(dc, layout, fonts, pages[i], end);
    result = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
  }
  // Ending the document is where the output is committed, and it can fail too.
  return result > 0 ? Escape(dc, ENDDOC, 0, nullptr, nullptr) : result;
}

}  // namespace

void PrintTopic(HWND owner) {
  Viewer& v = TheViewer();
  if (v.topic < 0) {
    return;
  }
  const Topic& topic = v.file.topics[static_cast<std::size_t>(v.topic)];
  const Printer printer = DefaultPrinter();
  if (printer.driver.empty()) {
    Report(owner,
           "There is no default printer. Name one in the [windows] section of WIN.INI as "
           "device=name,driver,port.");
    return;
  }
  HDC dc = CreateDC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), nullptr);
  if (dc == nullptr) {
    Report(owner, "The printer " + printer.device + " on " + printer.port +
                      " cannot be used: its driver " + printer.driver +
                      " did not load or refused it.");
    return;
  }
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  HFONT fonts[4];
  for (int i = 0; i < 4; ++i) {
    fonts[i] = CreateTextFont(static_cast<TextStyle>(i), dpi);
  }
  LayoutMetrics metrics;
  metrics.measure = [dc, &fonts](TextStyle style, std::string_view text) {
    SelectObject(dc, fonts[static_cast<int>(style)]);
    SIZE size{};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  metrics.lineHeight = [dpi](TextStyle style) { return LineHeightOf(style, dpi); };
  // Half an inch of paper all round; the gap between blocks as on the screen.
  metrics.margin = dpi / 2;
  metrics.blockGap = metrics.blockGap * dpi / kScreenDpi;
  const Layout layout =
      LayoutBlocks(topic.title, topic.blocks, GetDeviceCaps(dc, HORZRES), metrics);
  const std::string title = v.file.title.empty() ? topic.title : v.file.title + " - " + topic.title;
  const int result = PrintLayout(dc, title, layout, fonts, metrics.margin);
  DeleteDC(dc);
  for (HFONT font : fonts) {
    DeleteObject(font);
  }
  // A result without SP_NOTREPORTED is one the driver has told the user about already.
  if (result <= 0 && (result == 0 || (result & SP_NOTREPORTED) != 0)) {
    Report(owner, "\"" + topic.title + "\" was not printed: " + SpoolerFailure(result) + ".");
  }
}

}  // namespace help
