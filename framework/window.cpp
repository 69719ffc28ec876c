/*
 * Binds Window objects to windows of the window service. Create sets the static binding_, and
 * StandardProc attaches that object to the first unknown window it sees by storing the pointer in
 * GWL_USERDATA. FromHandle recognizes framework windows by their window procedure. Every message
 * runs through Dispatch, which looks up the command and message maps from the object's class
 * towards its bases. At WM_NCDESTROY, WindowGone detaches the object, posts the quit for the main
 * window and marks a parented object for deletion once the outermost dispatch for it returns.
 */
#include "framework/window.h"

#include <algorithm>
#include <cstdint>

#include "framework/application.h"
#include "framework/scroller.h"
#include "platform/user/menu.h"

// Joining the parent's children_ is what lets the parent's destructor delete this object.
Window::Window(Window* parent, const char* title) : parent_(parent) {
  attr_.title = title != nullptr ? title : "";
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  }
}

Window::~Window() {
  if (hwnd_ != nullptr) {
    // Unbound first, so that the messages of the destruction reach no half-destroyed object.
    HWND hwnd = hwnd_;
    Detach();
    ::DestroyWindow(hwnd);
  }
  // Each child's destructor removes itself from children_, so the list shrinks until the loop
  // ends.
  while (!children_.empty()) {
    delete children_.back();
  }
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

Application* Window::GetApplication() const {
  for (const Window* w = this; w != nullptr; w = w->parent_) {
    if (w->app_ != nullptr) {
      return w->app_;
    }
  }
  return nullptr;
}

void Window::SetScroller(std::unique_ptr<Scroller> scroller) {
  scroller_ = std::move(scroller);
  if (scroller_ != nullptr && hwnd_ != nullptr) {
    scroller_->WindowCreated();
  }
}

bool Window::Create() {
  // A window that already exists counts as success and is not made again.
  if (hwnd_ != nullptr) {
    return true;
  }
  if (!RegisterWindowClass()) {
    return false;
  }
  HMENU menu = nullptr;
  if (!attr_.menuName.empty()) {
    menu = LoadMenu(nullptr, attr_.menuName.c_str());
    if (menu == nullptr) {
      return false;
    }
  }
  // A child window passes its id where a top-level window passes its menu.
  HMENU menuOrId = (attr_.style & WS_CHILD) != 0
                       ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(attr_.id))
                       : menu;
  HWND parentHwnd = parent_ != nullptr ? parent_->hwnd_ : nullptr;

  // The outer binding_ is kept and restored, so a window made while another is being created binds
  // to the right object.
  Window* outer = binding_;
  binding_ = this;
  inCreate_ = true;
  HWND hwnd = CreateWindow(ClassName(), attr_.title.c_str(), attr_.style, attr_.x, attr_.y, attr_.w,
                           attr_.h, parentHwnd, menuOrId, nullptr, this);
  inCreate_ = false;
  binding_ = outer;

  if (hwnd == nullptr) {
    // A window that failed after taking the menu has destroyed it with itself.
    if (menu != nullptr && IsMenu(menu)) {
      DestroyMenu(menu);
    }
    return false;
  }
  // When a message arrived during CreateWindow, StandardProc has already attached the window.
  if (hwnd_ == nullptr) {
    Attach(hwnd);  // the window sent no message while it was made
  }
  if (scroller_ != nullptr) {
    scroller_->WindowCreated();
  }
  SetupWindow();
  return true;
}

void Window::CloseWindow() {
  if (CanClose()) {
    Destroy();
  }
}

void Window::Destroy() {
  if (hwnd_ != nullptr) {
    ::DestroyWindow(hwnd_);
  }
}

LRESULT Window::Dispatch(Message& message) {
  if (message.message == WM_COMMAND) {
    UINT id = LOWORD(static_cast<DWORD>(message.wParam));
    // A handler that returns false lets the search go on into the base class maps, then into the
    // message maps, and finally to DefaultProcessing.
    for (const MessageMap* map = &GetMessageMap(); map != nullptr; map = map->Base()) {
      const MessageMap::Handler* handler = map->FindCommand(id);
      if (handler != nullptr && (*handler)(*this, message)) {
        return message.result;
      }
    }
  }
  for (const MessageMap* map = &GetMessageMap(); map != nullptr; map = map->Base()) {
    const MessageMap::Handler* handler = map->FindMessage(message.message);
    if (handler != nullptr && (*handler)(*this, message)) {
      return message.result;
    }
  }
  return DefaultProcessing(message);
}

const MessageMap& Window::ClassMap() {
  static const MessageMap map = MessageMapOf<Window>()
                                    .On(WM_PAINT, &Window::WmPaint)
                                    .On(WM_SIZE, &Window::WmSize)
                                    .On(WM_HSCROLL, &Window::WmHScroll)
                                    .On(WM_VSCROLL, &Window::WmVScroll)
                                    .On(WM_CLOSE, &Window::WmClose)
                                    .OnCommand(CM_EXIT, &Window::CmExit);
  return map;
}

Window* Window::FromHandle(HWND hwnd) {
  if (hwnd == nullptr ||
      GetWindowLong(hwnd, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(&Window::StandardProc)) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLong(hwnd, GWL_USERDATA));
}

void Window::GetWindowClass(WNDCLASS& wc) const {
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour index plus one stands for that colour's brush in a window class.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
}

void Window::Paint(HDC, bool, PAINTSTRUCT&) {}

LRESULT Window::DefaultProcessing(Message& message) {
  return DefWindowProc(message.hwnd, message.message, message.wParam, message.lParam);
}

void Window::WmPaint(Message&) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (scroller_ != nullptr) {
    scroller_->BeginView(dc);
  }
  Paint(dc, ps.fErase != FALSE, ps);
  EndPaint(hwnd_, &ps);
}

void Window::WmSize(Message& message) {
  // A minimized window keeps its page, so the view is the same when it is restored.
  if (scroller_ != nullptr && message.wParam != SIZE_MINIMIZED) {
    scroller_->UpdatePage();
  }
}

bool Window::WmHScroll(Message& message) {
  // Without a scroller the message goes on to the base maps or to DefaultProcessing.
  if (scroller_ == nullptr) {
    return false;
  }
  scroller_->HScroll(ScrollMessageCode(message.wParam),
                     ScrollMessagePosition(message.wParam, message.lParam));
  return true;
}

bool Window::WmVScroll(Message& message) {
  if (scroller_ == nullptr) {
    return false;
  }
  scroller_->VScroll(ScrollMessageCode(message.wParam),
                     ScrollMessagePosition(message.wParam, message.lParam));
  return true;
}

void Window::WmClose(Message&) {
  CloseWindow();
}

bool Window::CmExit(Message&) {
  Application* app = GetApplication();
  Window* main = app != nullptr ? app->MainWindow() : nullptr;
  if (main == nullptr) {
    return false;
  }
  main->CloseWindow();
  return true;
}

LRESULT Window::StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = FromHandle(hwnd);
  // binding_ is used only once: the first message of a new window attaches the pending object and
  // clears binding_.
  if (self == nullptr && binding_ != nullptr) {
    self = binding_;
    binding_ = nullptr;
    self->Attach(hwnd);
  }
  if (self == nullptr) {
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  Message msg{hwnd, message, wParam, lParam, 0};
  ++self->dispatchDepth_;
  LRESULT result = self->Dispatch(msg);
  --self->dispatchDepth_;
  // WM_NCDESTROY is the last message the window receives, so the binding ends here.
  if (message == WM_NCDESTROY) {
    self->WindowGone();
  }
  // An object whose window went while one of its handlers still ran is deleted once the
  // outermost of them has returned.
  if (self->deletePending_ && self->dispatchDepth_ == 0) {
    // The object is gone after this line; the result was saved before the delete.
    delete self;
  }
  return result;
}

bool Window::RegisterWindowClass() {
  WNDCLASS existing;
  // Each class name is registered once, and the application hears only of the registrations made
  // here.
  if (GetClassInfo(nullptr, ClassName(), &existing)) {
    return true;
  }
  WNDCLASS wc;
  GetWindowClass(wc);
  wc.lpfnWndProc = &Window::StandardProc;
  wc.lpszClassName = ClassName();
  if (RegisterClass(&wc) == 0) {
    return false;
  }
  if (Application* app = GetApplication()) {
    app->ClassRegistered(ClassName());
  }
  return true;
}

void Window::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Window::Detach() {
  // With GWL_USERDATA cleared, FromHandle no longer finds this object for any later message.
  SetWindowLong(hwnd_, GWL_USERDATA, 0);
  hwnd_ = nullptr;
}

void Window::WindowGone() {
  bool wasMain = IsMainWindow();
  Detach();
  if (inCreate_) {
    return;  // Create reports the failure; the object stays with whoever made it
  }
  if (wasMain) {
    PostQuitMessage(0);
  }
  // Only objects with a parent are deleted here; an object without a parent stays with whoever
  // made it.
  if (parent_ != nullptr) {
    deletePending_ = true;
  }
}

bool Window::IsMainWindow() const {
  Application* app = GetApplication();
  return app != nullptr && app->MainWindow() == this;
}
