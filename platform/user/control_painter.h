// How the controls look, in one place: push buttons (the layer's 3-D button face from look.h with
// the text, pressed in by one pixel, and the focus frame), check boxes with a cross, round radio
// buttons, group frames, the drop-down button of a combo box, text cells and the caret. Every
// function leaves the DC's state as it found it; text is drawn in the font selected in the DC.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace user::painter {

// The side of the square of a check box or radio button.
constexpr int kMarkSize = 12;
// The gap between that square and the button's text.
constexpr int kMarkGap = 4;

struct ButtonFace {
  bool pushed = false;
  bool isDefault = false;
  bool focused = false;
  bool enabled = true;
};

void FillColor(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel outline just inside rect.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);
void DrawFocus(HDC dc, const RECT& rect);

// text: '&' underlines the next character.
void DrawPushButton(HDC dc, const RECT& rect, const char* text, const ButtonFace& face);
// check: 0 empty, 1 crossed, 2 grey (indeterminate).
void DrawCheckMark(HDC dc, const RECT& square, unsigned check, bool pushed);
void DrawRadioMark(HDC dc, const RECT& square, bool checked, bool pushed);
// The frame runs through the middle of the text's line; the text interrupts it near the left.
void DrawGroupFrame(HDC dc, const RECT& rect, const char* text, bool enabled);
// Text laid out by DrawText with format (DT_ flags) on the background as it is.
void DrawLabel(HDC dc, const RECT& rect, const char* text, UINT format, bool enabled);
// Returns the rectangle DrawText would use for the text in rect with format, for focus frames.
RECT MeasureLabel(HDC dc, const RECT& rect, const char* text, UINT format);
// The arrow button at the right of a drop-down list.
void DrawDropButton(HDC dc, const RECT& rect, bool pushed);
// A cell of list or edit text: the background (highlighted when selected) and the text from textX
// at the cell's top.
void DrawTextCell(HDC dc, const RECT& cell, int textX, std::string_view text, bool selected,
                  bool enabled);
// The edit caret: a one-pixel column inverted.
void DrawCaret(HDC dc, int x, int top, int height);

}  // namespace user::painter
