// The drawing service as programs call it: device contexts, pens, brushes, fonts, bitmaps, text,
// lines and rectangles, spelled as the Windows 3.x graphics interface spells them.
//
// Coordinates are plain int (no 16-bit limit). Handles of every kind live in a table, so a stale
// or foreign handle is refused instead of being dereferenced.
#pragma once

#include "platform/types.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// Brush styles (as recorded) and hatch styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_HATCHED = 2;
constexpr int BS_PATTERN = 3;

constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Font parameters.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// GetDeviceCaps indexes and values.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// Raster operations understood by BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 0;
  int tmDigitizedAspectY = 0;
};

struct BITMAP {
  int bmType = 0;
  int bmWidth = 0;
  int bmHeight = 0;
  int bmWidthBytes = 0;
  BYTE bmPlanes = 0;
  BYTE bmBitsPixel = 0;
};

// Objects.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatchStyle, COLORREF color);
// The brush keeps its own copy of the bitmap, which may be deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// Pixels are given row by row from the top; the bitmap copies them.
HBITMAP CreateBitmapFromPixels(int width, int height, const COLORREF* pixels);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// height: cell height in pixels (> 0), character height (< 0) or the default (0); width: the
// average character width in pixels, 0 for the face's own. Text is always horizontal, so
// escapement and orientation are ignored, as are the precision and quality hints.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HGDIOBJ GetStockObject(int index);
// Returns the object of the same kind that was selected before, or null on failure (a bitmap
// selected into a DC that is not a memory DC, or one already selected elsewhere).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails for an invalid handle and for an object that is selected into a DC or held by a saved DC
// state; stock objects are never freed.
BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP for a bitmap handle; returns the bytes written, 0 for other kinds.
int GetObject(HGDIOBJ object, int size, void* out);

// Live objects made by the program (stock objects are not counted).
struct GdiObjectCounts {
  int pens = 0;
  int brushes = 0;
  int fonts = 0;
  int bitmaps = 0;
  int dcs = 0;
};
GdiObjectCounts GdiLiveObjects();

// Device contexts.
HDC CreateCompatibleDC(HDC dc);  // a memory DC; dc may be null
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);                 // returns the saved state's number, 0 on failure
BOOL RestoreDC(HDC dc, int saved);  // saved < 0 counts back from the latest state

// State.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
// The packed forms return x in the low word and y in the high word; the Ex forms keep full ints.
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetViewportOrg(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD GetWindowOrg(HDC dc);
// Narrows drawing to the rectangle (logical coordinates) until the state is restored.
BOOL IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// Drawing.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
DWORD MoveTo(HDC dc, int x, int y);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// The dotted focus frame; drawing it twice restores what was there.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Returns the height of the text drawn (or measured with DT_CALCRECT). A length of -1 means the
// text is zero-terminated; '&' marks the next character as a mnemonic unless DT_NOPREFIX.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format);
DWORD GetTextExtent(HDC dc, const char* text, int length);  // cx | cy << 16
BOOL GetTextExtentPoint(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
int GetDeviceCaps(HDC dc, int index);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
