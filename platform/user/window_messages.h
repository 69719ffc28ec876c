// The window messages with the numbers the Windows 3.x platform gives them, the values their
// parameters and answers carry, and the options of PeekMessage.
#pragma once

#include "platform/types.h"

// The window messages and their numbers, in one list that also gives the message trace its
// names.
#define RYDA_WINDOW_MESSAGES(X)   \
  X(WM_NULL, 0x0000)              \
  X(WM_CREATE, 0x0001)            \
  X(WM_DESTROY, 0x0002)           \
  X(WM_MOVE, 0x0003)              \
  X(WM_SIZE, 0x0005)              \
  X(WM_ACTIVATE, 0x0006)          \
  X(WM_SETFOCUS, 0x0007)          \
  X(WM_KILLFOCUS, 0x0008)         \
  X(WM_ENABLE, 0x000A)            \
  X(WM_SETREDRAW, 0x000B)         \
  X(WM_SETTEXT, 0x000C)           \
  X(WM_GETTEXT, 0x000D)           \
  X(WM_GETTEXTLENGTH, 0x000E)     \
  X(WM_PAINT, 0x000F)             \
  X(WM_CLOSE, 0x0010)             \
  X(WM_QUERYENDSESSION, 0x0011)   \
  X(WM_QUIT, 0x0012)              \
  X(WM_QUERYOPEN, 0x0013)         \
  X(WM_ERASEBKGND, 0x0014)        \
  X(WM_SYSCOLORCHANGE, 0x0015)    \
  X(WM_ENDSESSION, 0x0016)        \
  X(WM_SHOWWINDOW, 0x0018)        \
  X(WM_CTLCOLOR, 0x0019)          \
  X(WM_ACTIVATEAPP, 0x001C)       \
  X(WM_CANCELMODE, 0x001F)        \
  X(WM_SETCURSOR, 0x0020)         \
  X(WM_MOUSEACTIVATE, 0x0021)     \
  X(WM_GETMINMAXINFO, 0x0024)     \
  X(WM_NEXTDLGCTL, 0x0028)        \
  X(WM_DRAWITEM, 0x002B)          \
  X(WM_MEASUREITEM, 0x002C)       \
  X(WM_DELETEITEM, 0x002D)        \
  X(WM_VKEYTOITEM, 0x002E)        \
  X(WM_CHARTOITEM, 0x002F)        \
  X(WM_SETFONT, 0x0030)           \
  X(WM_GETFONT, 0x0031)           \
  X(WM_QUERYDRAGICON, 0x0037)     \
  X(WM_COMPAREITEM, 0x0039)       \
  X(WM_WINDOWPOSCHANGING, 0x0046) \
  X(WM_WINDOWPOSCHANGED, 0x0047)  \
  X(WM_NCCREATE, 0x0081)          \
  X(WM_NCDESTROY, 0x0082)         \
  X(WM_NCCALCSIZE, 0x0083)        \
  X(WM_NCHITTEST, 0x0084)         \
  X(WM_NCPAINT, 0x0085)           \
  X(WM_NCACTIVATE, 0x0086)        \
  X(WM_GETDLGCODE, 0x0087)        \
  X(WM_NCMOUSEMOVE, 0x00A0)       \
  X(WM_NCLBUTTONDOWN, 0x00A1)     \
  X(WM_NCLBUTTONUP, 0x00A2)       \
  X(WM_NCLBUTTONDBLCLK, 0x00A3)   \
  X(WM_NCRBUTTONDOWN, 0x00A4)     \
  X(WM_NCRBUTTONUP, 0x00A5)       \
  X(WM_NCRBUTTONDBLCLK, 0x00A6)   \
  X(WM_KEYDOWN, 0x0100)           \
  X(WM_KEYUP, 0x0101)             \
  X(WM_CHAR, 0x0102)              \
  X(WM_DEADCHAR, 0x0103)          \
  X(WM_SYSKEYDOWN, 0x0104)        \
  X(WM_SYSKEYUP, 0x0105)          \
  X(WM_SYSCHAR, 0x0106)           \
  X(WM_SYSDEADCHAR, 0x0107)       \
  X(WM_INITDIALOG, 0x0110)        \
  X(WM_COMMAND, 0x0111)           \
  X(WM_SYSCOMMAND, 0x0112)        \
  X(WM_TIMER, 0x0113)             \
  X(WM_HSCROLL, 0x0114)           \
  X(WM_VSCROLL, 0x0115)           \
  X(WM_INITMENU, 0x0116)          \
  X(WM_INITMENUPOPUP, 0x0117)     \
  X(WM_MENUSELECT, 0x011F)        \
  X(WM_MENUCHAR, 0x0120)          \
  X(WM_ENTERIDLE, 0x0121)         \
  X(WM_MOUSEMOVE, 0x0200)         \
  X(WM_LBUTTONDOWN, 0x0201)       \
  X(WM_LBUTTONUP, 0x0202)         \
  X(WM_LBUTTONDBLCLK, 0x0203)     \
  X(WM_RBUTTONDOWN, 0x0204)       \
  X(WM_RBUTTONUP, 0x0205)         \
  X(WM_RBUTTONDBLCLK, 0x0206)     \
  X(WM_MBUTTONDOWN, 0x0207)       \
  X(WM_MBUTTONUP, 0x0208)         \
  X(WM_MBUTTONDBLCLK, 0x0209)     \
  X(WM_PARENTNOTIFY, 0x0210)      \
  X(WM_ENTERMENULOOP, 0x0211)     \
  X(WM_EXITMENULOOP, 0x0212)      \
  X(WM_DROPFILES, 0x0233)         \
  X(WM_CUT, 0x0300)               \
  X(WM_COPY, 0x0301)              \
  X(WM_PASTE, 0x0302)             \
  X(WM_CLEAR, 0x0303)             \
  X(WM_UNDO, 0x0304)              \
  X(WM_DDE_INITIATE, 0x03E0)      \
  X(WM_DDE_TERMINATE, 0x03E1)     \
  X(WM_DDE_ACK, 0x03E4)           \
  X(WM_DDE_EXECUTE, 0x03E8)

// Each X(name, value) entry becomes a constexpr UINT. The same list can be expanded with another X
// to build the trace's names, so a message added once gets both its number and its name. The
// helper is undefined right after, so the name stays free for later expansions.
#define RYDA_DEFINE_MESSAGE(name, value) constexpr UINT name = value;
RYDA_WINDOW_MESSAGES(RYDA_DEFINE_MESSAGE)
#undef RYDA_DEFINE_MESSAGE

constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
// Written as a number rather than a list entry. The key range from WM_KEYDOWN therefore ends one
// past WM_SYSDEADCHAR, at a value the list leaves unnamed.
constexpr UINT WM_KEYLAST = 0x0108;
// A range test with these bounds covers the ten client-area mouse messages, 0x0200 to 0x0209. The
// non-client mouse messages at 0x00A0 and up fall outside it.
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr UINT WM_MOUSELAST = WM_MBUTTONDBLCLK;
// Numbers from here up are left to a program's own messages; the highest listed message,
// WM_DDE_EXECUTE, is below it.
constexpr UINT WM_USER = 0x0400;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
// SizeKind in window_pos.cpp picks these from WS_MINIMIZE first, then WS_MAXIMIZE, for the wParam
// of WM_SIZE.
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
// The wParam of WM_ACTIVATE; WA_CLICKACTIVE marks an activation that came from a mouse click, as
// opposed to WA_ACTIVE.
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_SIZE = 0xF000;
// The commands step by 0x10 from SC_SIZE, so each differs from the next only above the low four
// bits.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
// Hit-test answers below zero are HTERROR and HTTRANSPARENT. NonClientHitTest returns one of these
// values for a screen point.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTBORDER = 18;

// Mouse message key state (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
// Each flag is its own bit, ORed together in a mouse message's wParam, so test them with & rather
// than ==.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero and can't be tested with &; leaving the message queued means PM_REMOVE is
// absent. PM_NOYIELD is ORed in separately.
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;
