// Window objects: a C++ object bound to one window of the window service, with creation
// attributes, a window class of its own, and the message and command maps of its class.
//
// Ownership: a window object made with a parent belongs to that parent and must be made with new.
// It is deleted when its window is destroyed (closing a window ends its object at once) or, if it
// is still alive then, when the parent object is deleted. A window object without a parent belongs
// to whoever made it (the application keeps its main window); its window can go before it does.
// Deleting an object whose window still exists destroys the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/command_ids.h"
#include "framework/message_map.h"
#include "platform/types.h"
#include "platform/user/user.h"

class Application;
class Scroller;

struct WindowAttributes {
  std::string title;
  DWORD style = WS_OVERLAPPEDWINDOW;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int w = CW_USEDEFAULT;  // outer size
  int h = CW_USEDEFAULT;
  std::string menuName;  // the menu resource of a top-level window; empty for none
  int id = 0;            // the id of a child window
};

class Window {
 public:
  Window(Window* parent, const char* title);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }
  Window* Parent() const { return parent_; }
  // The application that made this window or one of its ancestors; null outside an application.
  Application* GetApplication() const;
  WindowAttributes& Attributes() { return attr_; }
  const WindowAttributes& Attributes() const { return attr_; }
  void AssignMenu(const char* menuName) { attr_.menuName = menuName; }
  // The keyboard works among the window's controls as in a dialog (Tab, Enter, Escape,
  // mnemonics): the application's loop passes the window's messages through IsDialogMessage.
  void EnableKBHandler() { kbHandler_ = true; }
  bool HasKBHandler() const { return kbHandler_; }

  // The scroller takes over WM_HSCROLL and WM_VSCROLL and shifts the origin before Paint.
  void SetScroller(std::unique_ptr<Scroller> scroller);
  Scroller* GetScroller() const { return scroller_.get(); }

  // Registers the window class when needed, creates the window from the attributes and calls
  // SetupWindow. False when the window could not be made; the object then has no window.
  virtual bool Create();
  // Destroys the window if CanClose agrees.
  void CloseWindow();
  // Destroys the window without asking.
  void Destroy();
  virtual bool CanClose() { return true; }

  // The one place where messages become handler calls: the command map for WM_COMMAND (by the
  // command id in the low word of wParam), then the message map, each from this object's class
  // towards its base classes, and DefaultProcessing when no handler used the message.
  LRESULT Dispatch(Message& message);

  static const MessageMap& ClassMap();
  virtual const MessageMap& GetMessageMap() const { return ClassMap(); }

  // The object bound to a window made by this framework, or null.
  static Window* FromHandle(HWND hwnd);

 protected:
  // The window class: a name per distinct class, and its contents, used when it is registered.
  virtual const char* ClassName() const { return "FrameworkWindow"; }
  virtual void GetWindowClass(WNDCLASS& wc) const;
  // Called once the window exists, before it is shown.
  virtual void SetupWindow() {}
  // Called for WM_PAINT between BeginPaint and EndPaint, with the scroller's origin shift applied;
  // ps.rcPaint stays in client coordinates.
  virtual void Paint(HDC dc, bool erase, PAINTSTRUCT& ps);
  // What happens to messages that no handler used.
  virtual LRESULT DefaultProcessing(Message& message);

  void WmPaint(Message& message);
  void WmSize(Message& message);
  bool WmHScroll(Message& message);
  bool WmVScroll(Message& message);
  void WmClose(Message& message);
  bool CmExit(Message& message);

 private:
  friend class Application;
  friend class Dialog;  // binds dialog windows, whose procedure is the dialog manager's

  static LRESULT StandardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool RegisterWindowClass();
  void Attach(HWND hwnd);
  void Detach();
  void WindowGone();
  bool IsMainWindow() const;

  // The object that the next new window binds to, while Create is waiting for CreateWindow.
  static inline Window* binding_ = nullptr;

  HWND hwnd_ = nullptr;
  Window* parent_ = nullptr;
  Application* app_ = nullptr;
  std::vector<Window*> children_;
  WindowAttributes attr_;
  std::unique_ptr<Scroller> scroller_;
  bool inCreate_ = false;
  int dispatchDepth_ = 0;  // messages of this object being handled now, nested
  bool deletePending_ = false;
  bool kbHandler_ = false;
};
