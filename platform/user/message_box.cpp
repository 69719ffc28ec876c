#include <algorithm>
#include <cstdio>

#include "platform/user/end_session.h"
#include "platform/user/message_box_buttons.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window_internal.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  backend::MessageBoxRequest request;
  request.owner = owner;
  request.text = text != nullptr ? text : "";
  // The platform's caption when the program gives none.
  request.caption = caption != nullptr ? caption : "Error";
  request.style = style;
  if (user::SessionEnding()) {
    // Nobody is there to answer: the box is not shown and its default button answers.
    std::vector<int> buttons = MessageBoxButtonIds(style);
    std::size_t chosen = (style & MB_DEFBUTTON3) != 0 ? 2 : (style & MB_DEFBUTTON2) != 0 ? 1 : 0;
    int answer = buttons[std::min(chosen, buttons.size() - 1)];
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return answer;
  }
  if (std::optional<int> answer = user::Host().AnswerMessageBox(request)) {
    return *answer;
  }
  return user::RunMessageBoxWindow(request);
}
