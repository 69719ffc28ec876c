// EDIT: single-line and multi-line text fields.
//
// Typing replaces the selection. What the user may enter is bounded by the limit (EM_LIMITTEXT)
// and by the box: a single-line edit without ES_AUTOHSCROLL takes only text that fits its width,
// a multi-line edit without ES_AUTOVSCROLL or WS_VSCROLL only the lines that fit its height. What
// does not fit is refused with a beep and EN_MAXTEXT. ES_AUTOHSCROLL scrolls sideways to keep the
// caret in view; a multi-line edit without it wraps between words.
//
// Keys: arrows, Home and End (with Control: the whole text) move the caret and with Shift extend
// the selection; Up, Down, Page Up and Page Down move by lines in a multi-line edit (in a
// single-line edit Up and Down act as Left and Right). Backspace and Delete remove the selection
// or one character; Control+X, Control+C, Control+V and Shift+Delete, Control+Insert,
// Shift+Insert cut, copy and paste through the host's clipboard (line breaks are LF there).
// Enter and Tab type a line break and a tab in a multi-line edit. The mouse places the caret and
// selects by dragging, with Shift extending. Text the user selects, by mouse or with Shift and a
// key, becomes the host's primary selection; the middle button pastes the primary selection
// where it is pressed.
//
// EN_CHANGE follows every change of the text by the user and by WM_SETTEXT, EM_REPLACESEL,
// WM_CUT, WM_PASTE and WM_CLEAR; moving the caret, EM_SETSEL and EM_LIMITTEXT send nothing.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/access_query.h"
#include "platform/user/control_base.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_edit_layout.h"
#include "platform/user/control_edit_text.h"
#include "platform/user/control_painter.h"
#include "platform/user/dialog.h"
#include "platform/user/window_internal.h"

namespace user::ctl {

namespace {

// Blank pixels between the box's sides and the text.
constexpr int kMargin = 2;
// Blank pixels above the first line of a multi-line edit.
constexpr int kTopMargin = 1;

bool KeyDown(int key) {
  return GetKeyState(key) < 0;
}

// "\r\n" and lone "\r" become "\n", as the host's clipboard keeps text.
std::string ToHostLines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

class EditControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        text_.SetText(cs->lpszName != nullptr ? cs->lpszName : "");
        scrollBar_ = (cs->style & WS_VSCROLL) != 0;
        FontChanged();
        return 0;
      }
      case WM_SIZE:
        Relayout();
        return 0;
      case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
      case WM_SETTEXT:
        text_.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        xOffset_ = 0;
        topLine_ = 0;
        modified_ = false;
        Changed(true, false);
        return TRUE;
      case WM_GETTEXT:
        return CopyTextOut(text_.Text(), wParam, lParam);
      case WM_GETTEXTLENGTH:
        return text_.Length();
      case WM_SETFOCUS:
        Invalidate();
        Notify(EN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        StopTracking();
        Invalidate();
        Notify(EN_KILLFOCUS);
        return 0;
      case WM_KEYDOWN:
        KeyPressed(static_cast<int>(wParam));
        return 0;
      case WM_CHAR:
        CharTyped(static_cast<unsigned char>(wParam));
        return 0;
      case WM_LBUTTONDOWN:
        MouseDown(wParam, lParam);
        return 0;
      case WM_MOUSEMOVE:
        if (tracking_) {
          text_.MoveCaret(PositionAt(lParam), true);
          Moved();
        }
        return 0;
      case WM_LBUTTONUP:
        StopTracking();
        OfferSelection();
        return 0;
      case WM_MBUTTONDOWN:
        PasteAtPointer(lParam);
        return 0;
      case WM_VSCROLL:
        Scrolled(ScrollMessageCode(wParam), ScrollMessagePosition(wParam, lParam));
        return 0;
      case WM_CUT:
        Cut(false);
        return 0;
      case WM_COPY:
        Copy();
        return 0;
      case WM_PASTE:
        Paste(false);
        return 0;
      case WM_CLEAR:
        Delete(false);
        return 0;
      default:
        return EditMessage(message, wParam, lParam);
    }
  }

 protected:
  void FontChanged() override {
    metrics_ = MeasureFont(Font());
    Relayout();
  }

  void Paint(HDC dc, const RECT& client) override {
    painter::FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    RECT area = TextArea();
    IntersectClipRect(dc, area.left, 0, area.right, client.bottom);
    bool showSelection = Focused() || (Style() & ES_NOHIDESEL);
    int selStart = showSelection ? text_.SelectionStart() : 0;
    int selEnd = showSelection ? text_.SelectionEnd() : 0;
    const std::string& text = text_.Text();
    int last = std::min(static_cast<int>(lines_.size()), topLine_ + VisibleLines() + 1);
    for (int i = topLine_; i < last; ++i) {
      const EditLine& line = lines_[static_cast<size_t>(i)];
      int y = area.top + (i - topLine_) * metrics_.height;
      int bounds[4] = {line.start, std::clamp(selStart, line.start, line.end),
                       std::clamp(selEnd, line.start, line.end), line.end};
      int x = area.left - xOffset_;
      for (int part = 0; part < 3; ++part) {
        std::string_view piece(text.data() + bounds[part],
                               static_cast<size_t>(bounds[part + 1] - bounds[part]));
        int width = metrics_.Width(piece);
        if (!piece.empty()) {
          RECT cell{x, y, x + width, y + metrics_.height};
          painter::DrawTextCell(dc, cell, x, piece, part == 1, Enabled());
        }
        x += width;
      }
    }
    int caretLine = EditLineOf(lines_, text_.Caret());
    if (Focused() && caretLine >= topLine_ && caretLine < topLine_ + VisibleLines()) {
      painter::DrawCaret(dc, area.left - xOffset_ + XOf(text_.Caret()),
                         area.top + (caretLine - topLine_) * metrics_.height, metrics_.height);
    }
  }

 private:
  bool MultiLine() const { return (Style() & ES_MULTILINE) != 0; }

  LRESULT DialogCode(const MSG* msg) const {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!MultiLine()) {
      return code;
    }
    code |= DLGC_WANTALLKEYS;
    // Escape, and Enter without ES_WANTRETURN, stay the dialog's.
    if (msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_ESCAPE || (msg->wParam == VK_RETURN && !(Style() & ES_WANTRETURN)))) {
      code &= ~DLGC_WANTALLKEYS;
    }
    return code;
  }

  LRESULT EditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case EM_GETSEL:
        return MAKELPARAM(static_cast<WORD>(text_.SelectionStart()),
                          static_cast<WORD>(text_.SelectionEnd()));
      case EM_SETSEL: {
        WORD start = LOWORD(static_cast<DWORD>(lParam));
        WORD end = HIWORD(static_cast<DWORD>(lParam));
        int caret = end == 0xFFFF ? text_.Length() : end;
        text_.Select(start == 0xFFFF ? caret : start, caret);
        Moved();
        return 0;
      }
      case EM_GETMODIFY:
        return modified_ ? TRUE : FALSE;
      case EM_SETMODIFY:
        modified_ = wParam != 0;
        return 0;
      case EM_GETLINECOUNT:
        return static_cast<LRESULT>(lines_.size());
      case EM_LINEINDEX: {
        int line = static_cast<int>(wParam) < 0 ? EditLineOf(lines_, text_.Caret())
                                                : static_cast<int>(wParam);
        return line < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(line)].start
                                                      : -1;
      }
      case EM_LINELENGTH: {
        const EditLine& line = lines_[static_cast<size_t>(LineOfArgument(wParam))];
        return line.end - line.start;
      }
      case EM_LINEFROMCHAR:
        return LineOfArgument(wParam);
      case EM_GETFIRSTVISIBLELINE:
        return MultiLine() ? topLine_
                           : EditPositionAtX(text_.Text(), lines_.front(), metrics_, xOffset_);
      case EM_REPLACESEL:
        Insert(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", false);
        return 0;
      case EM_LIMITTEXT:
        text_.SetLimit(static_cast<int>(wParam));
        return 0;
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

  // A character position given to a line message: -1 stands for the caret.
  int LineOfArgument(WPARAM wParam) const {
    int position = static_cast<int>(wParam);
    return EditLineOf(lines_, position < 0 ? text_.Caret() : position);
  }

  RECT TextArea() const {
    RECT client;
    GetClientRect(Hwnd(), &client);
    int top = MultiLine() ? kTopMargin : std::max(0, (client.bottom - metrics_.height) / 2);
    return RECT{kMargin, top, std::max(kMargin, client.right - kMargin), client.bottom};
  }

  int VisibleLines() const {
    RECT area = TextArea();
    return MultiLine() && metrics_.height > 0
               ? std::max(1, (area.bottom - area.top) / metrics_.height)
               : 1;
  }

  int WrapWidth() const {
    RECT area = TextArea();
    return MultiLine() && !(Style() & ES_AUTOHSCROLL) ? std::max(1, area.right - area.left) : 0;
  }

  int XOf(int position) const {
    const EditLine& line = lines_[static_cast<size_t>(EditLineOf(lines_, position))];
    return metrics_.Width(
        std::string_view(text_.Text())
            .substr(static_cast<size_t>(line.start), static_cast<size_t>(position - line.start)));
  }

  // Whether the text as laid out now fits the box where the style does not let it scroll.
  bool FitsBox() const {
    RECT area = TextArea();
    if (!MultiLine()) {
      return (Style() & ES_AUTOHSCROLL) || metrics_.Width(text_.Text()) <= area.right - area.left;
    }
    return (Style() & ES_AUTOVSCROLL) || scrollBar_ ||
           static_cast<int>(lines_.size()) <= VisibleLines();
  }

  void Relayout() {
    if (inLayout_) {
      return;
    }
    inLayout_ = true;
    lines_ = LayOutEditLines(text_.Text(), metrics_, WrapWidth(), MultiLine());
    ScrollToCaret();
    inLayout_ = false;
  }

  void ScrollToCaret() {
    RECT area = TextArea();
    int width = area.right - area.left;
    if (MultiLine()) {
      int line = EditLineOf(lines_, text_.Caret());
      int visible = VisibleLines();
      if (line < topLine_) {
        topLine_ = line;
      } else if (line >= topLine_ + visible) {
        topLine_ = line - visible + 1;
      }
      topLine_ = std::clamp(topLine_, 0, std::max(0, static_cast<int>(lines_.size()) - visible));
      UpdateScrollBar();
    }
    if (WrapWidth() > 0) {
      xOffset_ = 0;
      return;
    }
    int x = XOf(text_.Caret());
    if (x < xOffset_) {
      xOffset_ = std::max(0, x - width / 3);
    } else if (x > xOffset_ + width - 1) {
      xOffset_ = x - width * 2 / 3;
    }
  }

  void UpdateScrollBar() {
    if (!scrollBar_) {
      return;
    }
    int top = std::max(0, static_cast<int>(lines_.size()) - VisibleLines());
    SetScrollRange(Hwnd(), SB_VERT, 0, top, TRUE);
    SetScrollPos(Hwnd(), SB_VERT, topLine_, TRUE);
  }

  void Scrolled(UINT code, int position) {
    const int page = VisibleLines();
    const int lines = static_cast<int>(lines_.size());
    std::optional<int> target = ScrollTarget(code, position, topLine_, page, lines);
    if (!target) {
      return;
    }
    const int top = std::clamp(*target, 0, std::max(0, lines - page));
    if (top != topLine_) {
      topLine_ = top;
      SetScrollPos(Hwnd(), SB_VERT, topLine_, TRUE);
      Invalidate();
    }
  }

  // After the caret or selection moved without a change of the text.
  void Moved() {
    ScrollToCaret();
    Invalidate();
  }

  // After the text changed (or a change was refused): lays it out, shows it and notifies.
  void Changed(bool changed, bool overflow) {
    Relayout();
    Invalidate();
    if (overflow && !Notify(EN_MAXTEXT)) {
      return;
    }
    if (changed) {
      NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Hwnd(), 0);
      Notify(EN_CHANGE);
    }
  }

  // Replaces the selection with text, as far as the limit and the box let it in.
  void Insert(std::string_view text, bool byUser) {
    EditText before = text_;
    bool complete = text_.Replace(text);
    lines_ = LayOutEditLines(text_.Text(), metrics_, WrapWidth(), MultiLine());
    if (!FitsBox()) {
      text_ = before;
      lines_ = LayOutEditLines(text_.Text(), metrics_, WrapWidth(), MultiLine());
      complete = false;
    }
    bool changed = text_.Text() != before.Text();
    if (!complete && byUser) {
      MessageBeep(0);
    }
    if (changed && byUser) {
      modified_ = true;
    }
    Changed(changed, !complete);
  }

  enum class Without { Nothing, CharBefore, CharAfter };

  // Removes the selection; without one, what `without` says.
  void Delete(bool byUser, Without without = Without::Nothing) {
    if (!text_.HasSelection()) {
      if (without == Without::CharBefore) {
        text_.Select(text_.Previous(text_.Caret()), text_.Caret());
      } else if (without == Without::CharAfter) {
        text_.Select(text_.Caret(), text_.Next(text_.Caret()));
      }
    }
    if (!text_.HasSelection()) {
      return;
    }
    text_.Replace("");
    if (byUser) {
      modified_ = true;
    }
    Changed(true, false);
  }

  void Copy() {
    if (text_.HasSelection()) {
      Host().SetClipboardText(HostTextFromAnsi(ToHostLines(text_.SelectedText())));
    }
  }

  void Cut(bool byUser) {
    Copy();
    Delete(byUser);
  }

  void Paste(bool byUser) { PasteText(Host().ClipboardText(), byUser); }

  // The selection the user made is the host's primary selection, for other programs to paste.
  void OfferSelection() {
    if (text_.HasSelection()) {
      Host().SetPrimarySelectionText(HostTextFromAnsi(ToHostLines(text_.SelectedText())));
    }
  }

  void PasteAtPointer(LPARAM lParam) {
    if (!Focused()) {
      SetFocus(Hwnd());
    }
    text_.MoveCaret(PositionAt(lParam), false);
    PasteText(Host().PrimarySelectionText(), true);
  }

  void PasteText(const std::string& hostText, bool byUser) {
    int refused = 0;
    std::string text = ToHostLines(AnsiFromHostText(hostText, &refused));
    if (!MultiLine()) {
      text = text.substr(0, text.find('\n'));
    } else {
      std::string lines;
      for (char c : text) {
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
      }
      text = lines;
    }
    Insert(text, byUser);
  }

  void KeyPressed(int key) {
    bool shift = KeyDown(VK_SHIFT);
    bool control = KeyDown(VK_CONTROL);
    if (!MultiLine() && (key == VK_UP || key == VK_DOWN)) {
      key = key == VK_UP ? VK_LEFT : VK_RIGHT;
    }
    int caret = text_.Caret();
    const EditLine& line = lines_[static_cast<size_t>(EditLineOf(lines_, caret))];
    switch (key) {
      case VK_LEFT:
        MoveTo(text_.HasSelection() && !shift ? text_.SelectionStart() : text_.Previous(caret),
               shift);
        return;
      case VK_RIGHT:
        MoveTo(text_.HasSelection() && !shift ? text_.SelectionEnd() : text_.Next(caret), shift);
        return;
      case VK_HOME:
        MoveTo(control ? 0 : line.start, shift);
        return;
      case VK_END:
        MoveTo(control ? text_.Length() : line.end, shift);
        return;
      case VK_UP:
      case VK_DOWN:
        MoveLines(key == VK_UP ? -1 : 1, shift);
        return;
      case VK_PRIOR:
      case VK_NEXT:
        MoveLines(key == VK_PRIOR ? -VisibleLines() : VisibleLines(), shift);
        return;
      case VK_DELETE:
        if (shift) {
          Cut(true);
        } else {
          Delete(true, Without::CharAfter);
        }
        return;
      case VK_INSERT:
        if (control) {
          Copy();
        } else if (shift) {
          Paste(true);
        }
        return;
      default:
        return;
    }
  }

  void CharTyped(unsigned char c) {
    constexpr unsigned char kControlC = 0x03;
    constexpr unsigned char kControlV = 0x16;
    constexpr unsigned char kControlX = 0x18;
    switch (c) {
      case '\b':
        Delete(true, Without::CharBefore);
        return;
      case kControlC:
        Copy();
        return;
      case kControlV:
        Paste(true);
        return;
      case kControlX:
        Cut(true);
        return;
      case '\r':
        if (MultiLine()) {
          Insert("\r\n", true);
        }
        return;
      case '\t':
        if (MultiLine()) {
          Insert("\t", true);
        }
        return;
      default:
        if (c >= 0x20 && c != 0x7F) {
          char typed = static_cast<char>(c);
          Insert(std::string_view(&typed, 1), true);
        }
        return;
    }
  }

  void MoveTo(int position, bool extend) {
    text_.MoveCaret(position, extend);
    Moved();
    if (extend) {
      OfferSelection();
    }
  }

  void MoveLines(int count, bool extend) {
    int x = XOf(text_.Caret());
    int line = std::clamp(EditLineOf(lines_, text_.Caret()) + count, 0,
                          static_cast<int>(lines_.size()) - 1);
    MoveTo(EditPositionAtX(text_.Text(), lines_[static_cast<size_t>(line)], metrics_, x), extend);
  }

  int PositionAt(LPARAM lParam) const {
    RECT area = TextArea();
    int y = MouseY(lParam) - area.top;
    int row = metrics_.height > 0 && y >= 0 ? y / metrics_.height : -1;
    int line = MultiLine() ? topLine_ + row : 0;
    line = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
    return EditPositionAtX(text_.Text(), lines_[static_cast<size_t>(line)], metrics_,
                           MouseX(lParam) - area.left + xOffset_);
  }

  void MouseDown(WPARAM keys, LPARAM lParam) {
    if (!Focused()) {
      SetFocus(Hwnd());
    }
    text_.MoveCaret(PositionAt(lParam), (keys & MK_SHIFT) != 0);
    SetCapture(Hwnd());
    tracking_ = true;
    Moved();
  }

  void StopTracking() {
    if (tracking_) {
      tracking_ = false;
      if (GetCapture() == Hwnd()) {
        ReleaseCapture();
      }
    }
  }

  EditText text_;
  FontMetrics metrics_;
  std::vector<EditLine> lines_{EditLine{}};
  int xOffset_ = 0;  // pixels of the line hidden at the left
  int topLine_ = 0;  // the first line shown
  bool modified_ = false;
  bool tracking_ = false;
  bool inLayout_ = false;
  // Created with WS_VSCROLL: the layer hides the bar (and clears the style) while all lines fit.
  bool scrollBar_ = false;
};

}  // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<EditControl>(window, message, wParam, lParam);
}

}  // namespace user::ctl
