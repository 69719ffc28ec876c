// Icons, the arrow cursor and bitmaps from the program's resources, and the layer's own
// application icon.
#include <deque>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/user/resource_registry.h"
#include "platform/user/window_internal.h"

namespace user {

namespace {

// Handles are small numbers from here on, one per icon loaded.
constexpr std::uintptr_t kFirstIconHandle = 0x7000;
constexpr int kApplicationIconId = 32512;
constexpr std::uintptr_t kArrowCursorHandle = 0x7F00;
constexpr std::uintptr_t kWaitCursorHandle = 0x7F02;

// A window in 32 x 32 pixels: a black frame, a navy caption and a white client area with a grey
// line of text, on a transparent background.
IconResource MakeApplicationIcon() {
  constexpr int kSize = 32;
  IconResource icon;
  icon.name = ResourceName::Number(kApplicationIconId);
  icon.width = kSize;
  icon.height = kSize;
  // All 1024 pixels start black and transparent; only pixels inside the frame become opaque.
  icon.pixels.assign(kSize * kSize, RGB(0, 0, 0));
  icon.transparent.assign(kSize * kSize, true);
  // The frame covers x 2 to 29 and y 4 to 27, so the window is 28 by 24 pixels.
  const RECT frame{2, 4, 30, 28};
  for (int y = frame.top; y < frame.bottom; ++y) {
    for (int x = frame.left; x < frame.right; ++x) {
      const auto i = static_cast<std::size_t>(y * kSize + x);
      const bool border =
          x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1;
      COLORREF colour = RGB(255, 255, 255);
      if (border) {
        colour = RGB(0, 0, 0);
      } else if (y < frame.top + 6) {
        colour = RGB(0, 0, 128);
      } else if (y == frame.top + 10 && x >= frame.left + 4 && x < frame.right - 8) {
        colour = RGB(128, 128, 128);
      }
      icon.pixels[i] = colour;
      icon.transparent[i] = false;
    }
  }
  return icon;
}

const IconResource& ApplicationIcon() {
  // Built once, on first use, and kept for the life of the program.
  static const IconResource icon = MakeApplicationIcon();
  return icon;
}

// Every icon handed out, by handle.
std::deque<const IconResource*>& LoadedIcons() {
  // A deque keeps earlier entries in place as icons are added. Each entry's index is its handle's
  // offset.
  static std::deque<const IconResource*> icons;
  return icons;
}

HICON HandleOf(const IconResource* icon) {
  auto& icons = LoadedIcons();
  std::size_t index = 0;
  // The linear search makes loading the same icon again return the same handle. The first icon
  // gets kFirstIconHandle and the third gets kFirstIconHandle + 2.
  while (index < icons.size() && icons[index] != icon) {
    ++index;
  }
  if (index == icons.size()) {
    icons.push_back(icon);
  }
  return reinterpret_cast<HICON>(kFirstIconHandle + index);
}

const IconResource* IconOf(HICON handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  const auto& icons = LoadedIcons();
  // Values below the first handle or past the last loaded icon give null. The first test keeps the
  // unsigned subtraction from wrapping.
  if (value < kFirstIconHandle || value - kFirstIconHandle >= icons.size()) {
    return nullptr;
  }
  return icons[value - kFirstIconHandle];
}

}  // namespace

void ShowClassIcon(const Window& topLevel) {
  // Only a class icon handed out by LoadIcon is found. Any other handle, or a window without a
  // surface, shows nothing.
  const IconResource* icon = IconOf(topLevel.cls->icon);
  if (icon == nullptr || topLevel.surface == nullptr) {
    return;
  }
  backend::HostIcon hostIcon{icon->width, icon->height, {}};
  hostIcon.pixels.reserve(icon->pixels.size());
  for (std::size_t i = 0; i < icon->pixels.size(); ++i) {
    const COLORREF c = icon->pixels[i];
    const std::uint32_t alpha = icon->transparent[i] ? 0u : 0xFFu;
    // Pixels are packed as alpha, red, green and blue from the top byte down. For example, opaque
    // navy RGB(0, 0, 128) becomes 0xFF000080, while a transparent pixel has alpha 0.
    hostIcon.pixels.push_back(alpha << 24 | std::uint32_t{GetRValue(c)} << 16 |
                              std::uint32_t{GetGValue(c)} << 8 | GetBValue(c));
  }
  Host().SetHostIcon(topLevel.handle, hostIcon);
}

}  // namespace user

HICON LoadIcon(HINSTANCE, const char* name) {
  // The name is compared as a pointer, so IDI_APPLICATION gets the built-in icon rather than a
  // resource lookup.
  if (name == IDI_APPLICATION) {
    return user::HandleOf(&user::ApplicationIcon());
  }
  const IconResource* icon = name != nullptr ? FindIconResource(name) : nullptr;
  return icon != nullptr ? user::HandleOf(icon) : nullptr;
}

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  // Only the arrow and wait cursors exist; any other name gives null.
  if (name == IDC_ARROW || name == IDC_WAIT) {
    return reinterpret_cast<HCURSOR>(name == IDC_ARROW ? user::kArrowCursorHandle
                                                       : user::kWaitCursorHandle);
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Remembers the cursor last set, starting with the arrow.
  static HCURSOR shown = reinterpret_cast<HCURSOR>(user::kArrowCursorHandle);
  const auto wait = reinterpret_cast<HCURSOR>(user::kWaitCursorHandle);
  const HCURSOR previous = shown;
  // Any handle other than the wait cursor, null included, counts as the arrow.
  shown = cursor == wait ? wait : reinterpret_cast<HCURSOR>(user::kArrowCursorHandle);
  // The host hears only of a change, so repeated calls with the same cursor cost nothing.
  if (shown != previous) {
    backend::ActiveBackend().SetHostCursor(shown == wait ? backend::HostCursor::Wait
                                                         : backend::HostCursor::Arrow);
  }
  return previous;
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
  const BitmapResource* bitmap = name != nullptr ? FindBitmapResource(name) : nullptr;
  if (bitmap == nullptr) {
    return nullptr;
  }
  return CreateBitmapFromPixels(bitmap->width, bitmap->height, bitmap->pixels.data());
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
  const IconResource* icon = user::IconOf(handle);
  if (icon == nullptr) {
    return FALSE;
  }
  HBITMAP bitmap = CreateBitmapFromPixels(icon->width, icon->height, icon->pixels.data());
  HDC memory = CreateCompatibleDC(dc);
  // Either failure frees whatever was made and draws nothing.
  if (bitmap == nullptr || memory == nullptr) {
    DeleteDC(memory);
    DeleteObject(bitmap);
    return FALSE;
  }
  // The bitmap stays selected only while drawing. The old object goes back in before the DC and
  // bitmap are deleted.
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // Each run of opaque pixels in a row is copied on its own, so the transparent ones are never
  // touched.
  for (int row = 0; row < icon->height; ++row) {
    int column = 0;
    while (column < icon->width) {
      // For a row transparent at columns 0 and 1 and opaque from 2 to 31, the scan skips to 2. It
      // then copies one 30-pixel run to x + 2.
      while (column < icon->width && icon->IsTransparent(column, row)) {
        ++column;
      }
      const int start = column;
      while (column < icon->width && !icon->IsTransparent(column, row)) {
        ++column;
      }
      if (column > start) {
        BitBlt(dc, x + start, y + row, column - start, 1, memory, start, row, SRCCOPY);
      }
    }
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return TRUE;
}
