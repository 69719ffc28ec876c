/*
 * Checks drawing on a test surface. A pattern brush is tiled from the client origin, and BitBlt
 * copies out of a memory DC and within one surface. Document DCs record each page and send the
 * document, as PDF or PostScript, through a write callback. After FinishDocument the DC no longer
 * answers GetDeviceCaps, and a callback that returns false makes FinishDocument fail.
 */
#include <string>
#include <vector>

#include "platform/gdi/document_dc.h"
#include "tests/platform/gdi/surface_fixture.h"

namespace {

using BitmapsTest = SurfaceTest;

TEST_F(BitmapsTest, PatternBrushRepeatsItsBitmapFromTheClientOrigin) {
  const COLORREF checker[4] = {kRed, kBlue, kBlue, kRed};
  HBITMAP bitmap = CreateBitmapFromPixels(2, 2, checker);
  HBRUSH brush = CreatePatternBrush(bitmap);
  ASSERT_TRUE(DeleteObject(bitmap));  // the brush keeps its own copy
  SetViewportOrg(dc_, 3, 0);          // scrolling does not move the pattern
  // With the viewport at 3, logical x from -3 to 7 lands on device pixels 0 to 9. The pattern is
  // aligned to device pixel 0, so the row-major cells {red, blue, blue, red} make pixel (x, y) red
  // when x+y is even.
  RECT r{-3, 0, 7, 4};
  FillRect(dc_, &r, brush);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(Pixel(x, y), (x + y) % 2 == 0 ? kRed : kBlue) << x << "," << y;
    }
  }
  // The rectangle's right edge, logical 7 and device 10, is exclusive and stays unfilled.
  EXPECT_EQ(Pixel(10, 0), kWhite);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(BitmapsTest, BitBltCopiesPixelsOutOfAMemoryDC) {
  const COLORREF pixels[6] = {kRed, kBlue, kGrey, kBlack, kRed, kBlue};
  HBITMAP bitmap = CreateBitmapFromPixels(3, 2, pixels);
  HDC memory = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_EQ(GetPixel(memory, 2, 0), kGrey);
  // x = 3 is past the 3-pixel width, so GetPixel returns CLR_INVALID.
  EXPECT_EQ(GetPixel(memory, 3, 0), CLR_INVALID);
  SetPixel(memory, 0, 0, kBlack);

  // The 2x2 block copied is (0,0) black after SetPixel, (1,0) blue, (0,1) black and (1,1) red,
  // taken from the row-major pixels.
  ASSERT_TRUE(BitBlt(dc_, 5, 5, 2, 2, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(Pixel(5, 5), kBlack);
  EXPECT_EQ(Pixel(6, 5), kBlue);
  EXPECT_EQ(Pixel(5, 6), kBlack);
  EXPECT_EQ(Pixel(6, 6), kRed);
  EXPECT_EQ(Pixel(7, 5), kWhite);
  EXPECT_EQ(Pixel(5, 7), kWhite);
  EXPECT_EQ(GetPixel(dc_, 6, 6), kRed);

  // A copy within one surface reads the source before it writes.
  ASSERT_TRUE(BitBlt(dc_, 6, 5, 2, 2, dc_, 5, 5, SRCCOPY));
  // The copy of columns 5..6 onto 6..7 overlaps. Reading first gives (7,5) the old blue of (6,5),
  // where copying pixel by pixel from the left would give black twice.
  EXPECT_EQ(Pixel(6, 5), kBlack);
  EXPECT_EQ(Pixel(7, 5), kBlue);
  // BitBlt returns false for this raster operation.
  EXPECT_FALSE(BitBlt(dc_, 0, 0, 1, 1, memory, 0, 0, 0x00EE0086));

  BITMAP info;
  ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// "/Type /Page" also begins "/Type /Pages", so a match whose 12 characters spell the pages tree is
// not counted.
std::size_t CountPages(const std::string& pdf) {
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    pages += pdf.compare(at, 12, "/Type /Pages") != 0;
  }
  return pages;
}

TEST(DocumentDC, PagesAreDrawnLikeTheScreenAndWrittenOut) {
  std::string pdf;
  const gdi::PageSetup page{2550, 3300, 300};
  HDC dc = gdi::CreateDocumentDC(gdi::DocumentFormat::Pdf, page,
                                 [&pdf](const unsigned char* data, unsigned int length) {
                                   pdf.append(reinterpret_cast<const char*>(data), length);
                                   return true;
                                 });
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  // HORZSIZE is in millimetres: 2550 / 300 is 8.5 inches, or 215.9 mm, truncated to 215.
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 215);
  for (int p = 1; p <= 2; ++p) {
    HFONT font = CreateFont(3300 / 30, 0, 0, 0, 700, 0, 0, 0, 0, 6, 0, 0, 2, "arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_CENTER);
    TextOut(dc, 1275, 66, "Ride List", 9);
    MoveTo(dc, 155, 395);
    LineTo(dc, 2325, 395);
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_TRUE(gdi::EndDocumentPage(dc));
  }
  EXPECT_EQ(gdi::RecordedCalls(dc).size(), 4u);
  EXPECT_TRUE(gdi::FinishDocument(dc));
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
  EXPECT_EQ(CountPages(pdf), 2u);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);  // the DC is gone
}

TEST(DocumentDC, AFailedWriteFailsTheDocument) {
  int writes = 0;
  HDC dc = gdi::CreateDocumentDC(gdi::DocumentFormat::PostScript, gdi::PageSetup{600, 800, 100},
                                 [&writes](const unsigned char*, unsigned int) {
                                   ++writes;
                                   return false;
                                 });
  ASSERT_NE(dc, nullptr);
  TextOut(dc, 10, 10, "x", 1);
  gdi::EndDocumentPage(dc);
  EXPECT_FALSE(gdi::FinishDocument(dc));
  // writes above 0 shows that the callback was reached before the failure was reported.
  EXPECT_GT(writes, 0);
  // A page width of 0 makes CreateDocumentDC return null.
  EXPECT_EQ(gdi::CreateDocumentDC(gdi::DocumentFormat::Pdf, gdi::PageSetup{0, 800, 100},
                                  [](const unsigned char*, unsigned int) { return true; }),
            nullptr);
}

}  // namespace
