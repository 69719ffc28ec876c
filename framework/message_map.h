// Per-class tables from window messages and command ids to the member functions that handle them.
#pragma once

#include <functional>
#include <map>
#include <type_traits>

#include "platform/types.h"

class Window;

// One message as a handler sees it. A handler that answers with a value sets `result`.
struct Message {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
};

// The handlers one window class adds to those of its base class. Window::Dispatch searches the
// map of the object's class first and then the maps of its base classes, through Base().
class MessageMap {
 public:
  // Returns whether the handler used the message; one that did not passes it on to the base
  // classes' handlers and finally to the default processing.
  using Handler = std::function<bool(Window&, Message&)>;

  explicit MessageMap(const MessageMap* base) : base_(base) {}

  const MessageMap* Base() const { return base_; }
  // Null when this class has no handler of its own for it.
  const Handler* FindMessage(UINT message) const;
  const Handler* FindCommand(UINT id) const;

 protected:
  std::map<UINT, Handler> messages_;
  std::map<UINT, Handler> commands_;

 private:
  const MessageMap* base_;
};

// Builds the map of window class T whose base class is BaseWindow (void for the root class):
//
//   const MessageMap& MyWindow::ClassMap() {
//     static const MessageMap map = MessageMapOf<MyWindow, Window>()
//                                       .On(WM_LBUTTONDOWN, &MyWindow::WmLButtonDown)
//                                       .OnCommand(102, &MyWindow::CmLoad);
//     return map;
//   }
//
// together with `const MessageMap& GetMessageMap() const override { return ClassMap(); }`.
// A handler returning void uses every message it gets.
template <class T, class BaseWindow = void>
class MessageMapOf : public MessageMap {
 public:
  MessageMapOf() : MessageMap(BaseMap()) {}

  MessageMapOf& On(UINT message, void (T::*handler)(Message&)) {
    messages_.insert_or_assign(message, Wrap(handler));
    return *this;
  }
  MessageMapOf& On(UINT message, bool (T::*handler)(Message&)) {
    messages_.insert_or_assign(message, Wrap(handler));
    return *this;
  }
  MessageMapOf& OnCommand(UINT id, void (T::*handler)(Message&)) {
    commands_.insert_or_assign(id, Wrap(handler));
    return *this;
  }
  MessageMapOf& OnCommand(UINT id, bool (T::*handler)(Message&)) {
    commands_.insert_or_assign(id, Wrap(handler));
    return *this;
  }

 private:
  static const MessageMap* BaseMap() {
    if constexpr (std::is_void_v<BaseWindow>) {
      return nullptr;
    } else {
      static_assert(std::is_base_of_v<BaseWindow, T>, "BaseWindow must be a base class of T");
      return &BaseWindow::ClassMap();
    }
  }

  static Handler Wrap(void (T::*handler)(Message&)) {
    return [handler](Window& window, Message& message) {
      (static_cast<T&>(window).*handler)(message);
      return true;
    };
  }
  static Handler Wrap(bool (T::*handler)(Message&)) {
    return [handler](Window& window, Message& message) {
      return (static_cast<T&>(window).*handler)(message);
    };
  }
};
