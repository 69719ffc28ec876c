// The Windows 3.1 VGA metrics and default colours.
#include "platform/dos/trace.h"
#include "platform/user/window_internal.h"

// Only the screen sizes come from the host; the rest are fixed. SM_CYFULLSCREEN is the screen
// height less one caption, 480 giving 460. An unknown index is traced and answered with 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return user::Host().ScreenSize().cx;
    case SM_CYSCREEN:
      return user::Host().ScreenSize().cy;
    case SM_CYFULLSCREEN:
      return user::Host().ScreenSize().cy - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
    // The double-click rectangle shares the frame width of 4.
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
      return 100;
    case SM_CYMIN:
      return 28;
    default:
      TraceFixme("GetSystemMetrics", "metric %d is not implemented, 0 returned", index);
      return 0;
  }
}

// Fixed colours; an unknown index is traced and answered with black. COLOR_WINDOW's white is the
// background of the message box class.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_BTNFACE:
      return RGB(192, 192, 192);
    case COLOR_BACKGROUND:
      return RGB(0, 128, 128);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
      return RGB(0, 0, 128);
    case COLOR_INACTIVECAPTION:
    case COLOR_MENU:
    case COLOR_WINDOW:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
      return RGB(192, 192, 192);
    case COLOR_APPWORKSPACE:
      return RGB(255, 255, 232);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    case COLOR_WINDOWFRAME:
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
      return RGB(0, 0, 0);
    default:
      TraceFixme("GetSysColor", "colour %d is not implemented, black returned", index);
      return RGB(0, 0, 0);
  }
}
