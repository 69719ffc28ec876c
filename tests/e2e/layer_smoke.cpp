// A window on the platform layer for the end-to-end run in real windows: it paints a text and a
// blue rectangle under a menu bar, writes "click X Y" lines for left clicks (client coordinates),
// "command N" lines for the menu commands, "box N" lines for the answer of the message box that
// command 302 shows, and the typed characters (Windows-1252 bytes) to the file named by its
// argument, and ends on Escape or when closed. Its class icon is the layer's application icon.
#include <cstdio>

#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"

namespace {

std::FILE* gLog = nullptr;

// Where the rectangle lies in the client area; the test looks for its blue on the screen.
constexpr RECT kBlueBox{40, 60, 140, 110};

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const char text[] = "Layer smoke";
  TextOut(dc, 10, 10, text, static_cast<int>(sizeof text - 1));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, blue);
  Rectangle(dc, kBlueBox.left, kBlueBox.top, kBlueBox.right, kBlueBox.bottom);
  SelectObject(dc, oldBrush);
  DeleteObject(blue);
  EndPaint(window, &ps);
}

constexpr UINT kCmMessageBox = 302;

// "&File" holds "&Open" (201) and "&Close" (202); "&Edit" holds "&Undo" (301) and "&Message..."
// (302).
HMENU MakeMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 201, "&Open");
  AppendMenu(file, MF_STRING, 202, "&Close");
  HMENU edit = CreatePopupMenu();
  AppendMenu(edit, MF_STRING, 301, "&Undo");
  AppendMenu(edit, MF_STRING, kCmMessageBox, "&Message...");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
  return bar;
}

LRESULT SmokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      std::fprintf(gLog, "click %d %d\n", static_cast<short>(LOWORD(lParam)),
                   static_cast<short>(HIWORD(lParam)));
      std::fflush(gLog);
      return 0;
    case WM_COMMAND:
      std::fprintf(gLog, "command %u\n", static_cast<unsigned>(LOWORD(wParam)));
      if (LOWORD(wParam) == kCmMessageBox) {
        std::fprintf(gLog, "box %d\n", MessageBox(window, "Hello", "Smoke box", MB_OKCANCEL));
      }
      std::fflush(gLog);
      return 0;
    case WM_CHAR:
      std::fputc(static_cast<int>(wParam & 0xFF), gLog);
      std::fflush(gLog);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LOG-FILE\n", argv[0]);
    return 2;
  }
  gLog = std::fopen(argv[1], "wb");
  if (gLog == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = SmokeProc;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "LayerSmoke";
  if (RegisterClass(&wc) == 0) {
    std::fprintf(stderr, "cannot register the window class\n");
    return 1;
  }
  // The title holds a Windows-1252 e-acute, which the host must show as UTF-8.
  HWND window = CreateWindow("LayerSmoke", "Layer smoke caf\xE9", WS_OVERLAPPEDWINDOW, 100, 80, 320,
                             240, nullptr, MakeMenu(), nullptr, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "cannot create the window\n");
    return 1;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  std::fclose(gLog);
  return static_cast<int>(msg.wParam);
}
