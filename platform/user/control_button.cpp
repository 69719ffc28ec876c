// BUTTON: push buttons (the default one with a thicker frame), check boxes, radio buttons, their
// automatic kinds, three-state boxes and group boxes.
//
// | input                          | state                | result                              |
// |--------------------------------|----------------------|-------------------------------------|
// | button press                   | any but a group box  | focus, capture, shown pushed        |
// | mouse move while captured      | pressed              | pushed exactly while inside         |
// | button release while captured  | pressed              | released; clicked when inside       |
// | Space down                     | focused              | shown pushed                        |
// | Space up                       | pushed by Space      | released and clicked                |
// | focus lost                     | pushed by Space      | released, not clicked               |
//
// A click toggles an automatic check box, steps an automatic three-state box, checks an automatic
// radio button and unchecks the other radio buttons of its group, then sends BN_CLICKED. Disabled
// buttons get no input, so they are never clicked.
#include "platform/gdi/gdi.h"
#include "platform/user/control_base.h"
#include "platform/user/control_classes.h"
#include "platform/user/control_painter.h"
#include "platform/user/dialog.h"

namespace user::ctl {

namespace {

// The low four style bits hold the button kind (BS_PUSHBUTTON, BS_GROUPBOX and the others); the
// other bits, such as BS_LEFTTEXT, are flags.
constexpr DWORD kKindMask = 0x0F;

// Keeps the check state and the three pushed-related flags itself, and reads the kind from the
// window style each time, so a style change applies at once.
class ButtonControl : public Control {
 public:
  using Control::Control;

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_GETDLGCODE:
        return DialogCode();
      case WM_NCHITTEST:
        // A group box is transparent to hit testing, so clicks inside its frame reach the windows
        // beneath it instead of the box.
        return Kind() == BS_GROUPBOX ? HTTRANSPARENT : Control::Handle(message, wParam, lParam);
      case WM_SETTEXT: {
        // The text is stored by the default handling first; the repaint then shows the new label.
        LRESULT result = Control::Handle(message, wParam, lParam);
        Invalidate();
        return result;
      }
      case BM_GETCHECK:
        return check_;
      case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
      case BM_GETSTATE:
        // The check state sits in the low bits, with the pushed and focus flags added on top.
        return check_ | (pushed_ ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
      case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
      case BM_SETSTYLE:
        // Only the kind bits of wParam are used; the other style bits of the window are kept.
        SetKind(static_cast<DWORD>(wParam) & kKindMask, lParam != 0);
        return 0;
      case BM_CLICK:
        if (Enabled()) {
          Click();
        }
        return 0;
      case WM_SETFOCUS:
        Invalidate();
        return 0;
      case WM_KILLFOCUS:
        // Losing focus while Space holds the button down releases it without a click, so switching
        // focus never triggers the command.
        if (spaceDown_) {
          spaceDown_ = false;
          SetPushed(false);
        }
        Invalidate();
        return 0;
      case WM_LBUTTONDOWN:
      // A double click counts as a second press, so fast clicking gives one click per press.
      case WM_LBUTTONDBLCLK:
        MouseDown();
        return 0;
      case WM_MOUSEMOVE:
        if (tracking_) {
          SetPushed(Inside(lParam));
        }
        return 0;
      case WM_LBUTTONUP:
        MouseUp(lParam);
        return 0;
      case WM_KEYDOWN:
        // The spaceDown_ test ignores auto-repeated key-downs, so holding Space yields a single
        // click on release.
        if (wParam == VK_SPACE && Kind() != BS_GROUPBOX && !spaceDown_) {
          spaceDown_ = true;
          SetPushed(true);
        }
        return 0;
      case WM_KEYUP:
        if (wParam == VK_SPACE && spaceDown_) {
          spaceDown_ = false;
          SetPushed(false);
          // The button is drawn released before Click runs, since the click's notification may
          // destroy the window.
          Click();
        }
        return 0;
      default:
        return Control::Handle(message, wParam, lParam);
    }
  }

  // What a mouse click or Space does, for the dialog manager's mnemonics and arrows as well.
  void Click() {
    // Only the automatic kinds change their own state; plain check boxes, radio buttons and push
    // buttons only notify, leaving the state to the parent.
    switch (Kind()) {
      case BS_AUTOCHECKBOX:
        SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
      case BS_AUTO3STATE:
        // Steps through the three states in turn: 0, 1, 2 and back to 0.
        SetCheck((check_ + 1) % 3);
        break;
      case BS_AUTORADIOBUTTON:
        // Only group members that answer WM_GETDLGCODE with DLGC_RADIOBUTTON are unchecked; other
        // controls in the group are left alone.
        for (HWND other : ControlGroup(Hwnd())) {
          if (other != Hwnd() &&
              (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
          }
        }
        SetCheck(BST_CHECKED);
        break;
      default:
        break;
    }
    // The return value is not checked, because nothing runs after it that touches the window.
    Notify(BN_CLICKED);
  }

 protected:
  void Paint(HDC dc, const RECT& client) override {
    std::string text = WindowTextOf(Hwnd());
    DWORD kind = Kind();
    if (IsPush()) {
      painter::ButtonFace face{pushed_, kind == BS_DEFPUSHBUTTON, Focused(), Enabled()};
      painter::DrawPushButton(dc, client, text.c_str(), face);
      return;
    }
    if (kind == BS_GROUPBOX) {
      painter::DrawGroupFrame(dc, client, text.c_str(), Enabled());
      return;
    }
    painter::FillColor(dc, client, GetSysColor(COLOR_WINDOW));
    bool markRight = (Style() & BS_LEFTTEXT) != 0;
    // The mark is centred vertically in the client area, whatever its height.
    int top = (client.bottom - client.top - painter::kMarkSize) / 2;
    int left = markRight ? client.right - painter::kMarkSize : client.left;
    RECT square{left, top, left + painter::kMarkSize, top + painter::kMarkSize};
    if (IsRadio()) {
      painter::DrawRadioMark(dc, square, check_ == BST_CHECKED, pushed_);
    } else {
      painter::DrawCheckMark(dc, square, check_, pushed_);
    }
    RECT label = client;
    if (markRight) {
      // With BS_LEFTTEXT the mark sits at the right edge and the label fills the space to its
      // left, kMarkGap away from it.
      label.right = square.left - painter::kMarkGap;
    } else {
      label.left = square.right + painter::kMarkGap;
    }
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    painter::DrawLabel(dc, label, text.c_str(), format, Enabled());
    if (Focused()) {
      // The focus frame surrounds the measured text, grown by one pixel on each side, not the
      // whole label rectangle.
      RECT focus = painter::MeasureLabel(dc, label, text.c_str(), format);
      InflateRect(&focus, 1, 1);
      painter::DrawFocus(dc, focus);
    }
  }

 private:
  DWORD Kind() const { return Style() & kKindMask; }
  bool IsPush() const { return Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON; }
  bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
  bool IsThreeState() const { return Kind() == BS_3STATE || Kind() == BS_AUTO3STATE; }

  LRESULT DialogCode() const {
    if (IsPush()) {
      return DLGC_BUTTON | (Kind() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    if (Kind() == BS_GROUPBOX) {
      return DLGC_STATIC;
    }
    return IsRadio() ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
  }

  bool Inside(LPARAM lParam) const {
    RECT client;
    GetClientRect(Hwnd(), &client);
    return PtInRect(&client, POINT{MouseX(lParam), MouseY(lParam)}) != FALSE;
  }

  void SetPushed(bool pushed) {
    if (pushed != pushed_) {
      pushed_ = pushed;
      Invalidate();
    }
  }

  void SetCheck(UINT check) {
    // Push buttons and group boxes ignore check changes, so BM_GETCHECK keeps returning their
    // initial unchecked state.
    if (IsPush() || Kind() == BS_GROUPBOX) {
      return;
    }
    UINT most = IsThreeState() ? BST_INDETERMINATE : BST_CHECKED;
    // Values above the highest state are clamped: BST_INDETERMINATE sent to a two-state box
    // becomes BST_CHECKED.
    check = check > most ? most : check;
    if (check != check_) {
      check_ = check;
      Invalidate();
    }
  }

  void SetKind(DWORD kind, bool redraw) {
    DWORD style = Style();
    if ((style & kKindMask) == kind) {
      return;
    }
    // Only the kind bits are replaced; painting, hit testing and the dialog code all read the new
    // kind from the style.
    SetWindowLong(Hwnd(), GWL_STYLE, static_cast<LONG_PTR>((style & ~kKindMask) | kind));
    if (redraw) {
      Invalidate();
    }
  }

  void MouseDown() {
    if (Kind() == BS_GROUPBOX) {
      return;
    }
    SetFocus(Hwnd());
    // Capture sends the release to the button even when the mouse leaves it; tracking_ tells
    // MouseUp that this button started the press.
    SetCapture(Hwnd());
    tracking_ = true;
    SetPushed(true);
  }

  void MouseUp(LPARAM lParam) {
    if (!tracking_) {
      return;
    }
    tracking_ = false;
    ReleaseCapture();
    // Inside is tested before releasing, and only a release inside the client area counts as a
    // click.
    bool inside = Inside(lParam);
    SetPushed(false);
    if (inside) {
      Click();
    }
  }

  UINT check_ = BST_UNCHECKED;
  bool pushed_ = false;
  bool tracking_ = false;
  bool spaceDown_ = false;
};

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ButtonControl>(window, message, wParam, lParam);
}

void ClickButton(HWND button) {
  // ControlOf is null for windows that are not buttons; disabled buttons are not clicked, just as
  // they get no input.
  if (auto* control = ControlOf<ButtonControl>(button);
      control != nullptr && IsWindowEnabled(button)) {
    control->Click();
  }
}

}  // namespace user::ctl
