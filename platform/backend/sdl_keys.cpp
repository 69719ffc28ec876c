/*
 * Turns an SDL key into the window service's virtual key. It tries, in order, the letters and
 * digits that SDL's keycodes give by layout, a table of fixed keys, the keypad table that depends
 * on Num Lock, and finally the key's physical position. Left and right Shift, Control and Alt
 * share one virtual key, as do both Enter keys. Modifier state becomes the service's three
 * modifier bits.
 */
#include "platform/backend/sdl_keys.h"

#include "platform/backend/backend.h"
#include "platform/user/virtual_keys.h"

namespace backend {

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int vk;
};

constexpr KeyPair kFixedKeys[] = {
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},
    {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},
    {SDLK_F8, VK_F8},
    {SDLK_F9, VK_F9},
    {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},
    {SDLK_F12, VK_F12},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
};

// The keypad keys that Num Lock switches: the key with Num Lock on, and with it off.
struct KeypadKey {
  SDL_Keycode sdl;
  int numLockOn;
  int numLockOff;
};

constexpr KeypadKey kKeypadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT},      {SDLK_KP_1, VK_NUMPAD1, VK_END},
    {SDLK_KP_2, VK_NUMPAD2, VK_DOWN},        {SDLK_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD4, VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD6, VK_RIGHT},       {SDLK_KP_7, VK_NUMPAD7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD8, VK_UP},          {SDLK_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// The digit row gives digits on every layout, shifted or not (on AZERTY its keys type
// punctuation); letters go by position only on layouts whose letters are not Latin.
int ByPosition(const SDL_Keysym& key) {
  SDL_Scancode scancode = key.scancode;
  // SDL_SCANCODE_1 through _9 are consecutive and _0 comes after them, so 0 needs its own case.
  // The scancode three past _1 gives '4'.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + (scancode - SDL_SCANCODE_1);
  }
  if (scancode == SDL_SCANCODE_0) {
    return '0';
  }
  // A sym below 0x80 is an ASCII character, and keys with no character carry SDLK_SCANCODE_MASK.
  // So a sym of 0x80 or more without that mask is a non-ASCII character, and only then do letter
  // keys go by position.
  bool nonLatinSymbol = key.sym >= 0x80 && (key.sym & SDLK_SCANCODE_MASK) == 0;
  if (nonLatinSymbol && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + (scancode - SDL_SCANCODE_A);
  }
  return 0;
}

}  // namespace

int VirtualKeyFromSdl(const SDL_Keysym& key) {
  SDL_Keycode code = key.sym;
  // A character's keycode is its lowercase character code, so SDLK_q maps to the virtual key 'Q'.
  // A Latin letter therefore follows the layout and never reaches ByPosition.
  if (code >= SDLK_a && code <= SDLK_z) {
    return 'A' + (code - SDLK_a);
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return '0' + (code - SDLK_0);
  }
  for (const KeyPair& pair : kFixedKeys) {
    if (pair.sdl == code) {
      return pair.vk;
    }
  }
  for (const KeypadKey& pad : kKeypadKeys) {
    if (pad.sdl == code) {
      // KMOD_NUM is the Num Lock state at the time of the event. Keypad 8 gives VK_NUMPAD8 with it
      // on and VK_UP with it off.
      return (key.mod & KMOD_NUM) != 0 ? pad.numLockOn : pad.numLockOff;
    }
  }
  // Anything unmatched falls through to the key's position, which returns 0 when that gives
  // nothing either.
  return ByPosition(key);
}

unsigned ModifiersFromSdl(Uint16 modState) {
  unsigned mods = 0;
  if (modState & KMOD_SHIFT) {
    mods |= kModShift;
  }
  if (modState & KMOD_CTRL) {
    mods |= kModControl;
  }
  if (modState & KMOD_ALT) {
    mods |= kModAlt;
  }
  return mods;
}

}  // namespace backend
