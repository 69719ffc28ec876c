#include "platform/user/message_box_window.h"
#include "platform/user/window_internal.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  backend::MessageBoxRequest request;
  request.owner = owner;
  request.text = text != nullptr ? text : "";
  // The platform's caption when the program gives none.
  request.caption = caption != nullptr ? caption : "Error";
  request.style = style;
  if (std::optional<int> answer = user::Host().AnswerMessageBox(request)) {
    return *answer;
  }
  return user::RunMessageBoxWindow(request);
}
