/*
 * Tests the two SDL keyboard helpers. VirtualKeyFromSdl turns an SDL key symbol, scancode and
 * modifiers into a Windows virtual key, or 0 when the key has none. ModifiersFromSdl reduces SDL's
 * modifier mask to the backend's Shift, Control and Alt bits. Each case is built into a zeroed
 * SDL_Keysym and checked on its own, with its description shown on failure.
 */
#include "platform/backend/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/user/virtual_keys.h"

namespace {

// what is the message shown on failure. vk is the expected virtual key, with 0 meaning none.
struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  int vk;
};

SDL_Keysym Keysym(const KeyCase& c) {
  SDL_Keysym key{};
  key.sym = c.sym;
  key.scancode = c.scancode;
  key.mod = c.mod;
  return key;
}

TEST(SdlKeys, MapsKeysToVirtualKeys) {
  // The cases show the rules. Letters follow the keycode, so y on the Z place gives 'Y'. A keycode
  // outside ASCII on a letter place falls back to that place. Digit-row keys give their digit
  // whatever they type. An ASCII non-letter such as ';' on a letter place gives 0. The keypad
  // follows Num Lock: 7 is VK_NUMPAD7 with it and VK_HOME without.
  const KeyCase cases[] = {
      {"letter, lower-case symbol", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 'A'},
      {"letter with shift", SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, 'Z'},
      {"letter follows the layout, not the place (QWERTZ)", SDLK_y, SDL_SCANCODE_Z, KMOD_NONE, 'Y'},
      {"digit", SDLK_0, SDL_SCANCODE_0, KMOD_NONE, '0'},
      {"digit with shift typing '!'", SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT, '1'},
      {"AZERTY digit row typing 'é'", 0xE9, SDL_SCANCODE_2, KMOD_NONE, '2'},
      {"AZERTY digit row typing '&'", '&', SDL_SCANCODE_1, KMOD_NONE, '1'},
      {"Cyrillic letter by place", 0x0444, SDL_SCANCODE_A, KMOD_NONE, 'A'},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, VK_F1},
      {"F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_NONE, VK_F2},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, VK_F12},
      {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, VK_PRIOR},
      {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, VK_NEXT},
      {"home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, VK_HOME},
      {"end", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, VK_END},
      {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, VK_LEFT},
      {"up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, VK_UP},
      {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, VK_RIGHT},
      {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, VK_DOWN},
      {"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, VK_INSERT},
      {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, VK_DELETE},
      {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, VK_BACK},
      {"tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, VK_TAB},
      {"return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, VK_RETURN},
      {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, VK_RETURN},
      {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, VK_ESCAPE},
      {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, VK_SPACE},
      {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT},
      {"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, VK_SHIFT},
      {"left control", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, VK_CONTROL},
      {"right control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, VK_CONTROL},
      {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, VK_MENU},
      {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT, VK_MENU},
      {"keypad 7 with Num Lock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD7},
      {"keypad 7 without Num Lock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, VK_HOME},
      {"keypad 3 without Num Lock", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, VK_NEXT},
      {"keypad point with Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
      {"keypad point without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE,
       VK_DELETE},
      {"punctuation has no key of its own", SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_NONE, 0},
      {"Latin letter outside ASCII (German a-umlaut)", 0xE4, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 0},
      {"AZERTY ';' on a letter's place is no letter", ';', SDL_SCANCODE_M, KMOD_NONE, 0},
      {"a key without a code", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0},
  };
  // Every case is checked even after a failure, and the description names the one that broke.
  for (const KeyCase& c : cases) {
    EXPECT_EQ(backend::VirtualKeyFromSdl(Keysym(c)), c.vk) << c.what;
  }
}

TEST(SdlKeys, MapsModifierState) {
  // Left and right variants of a key collapse into one bit, and Num Lock and Caps Lock add
  // nothing.
  const struct {
    Uint16 mod;
    unsigned expected;
  } cases[] = {
      {KMOD_NONE, 0},
      {KMOD_LSHIFT, backend::kModShift},
      {KMOD_RSHIFT, backend::kModShift},
      {KMOD_RCTRL, backend::kModControl},
      {KMOD_LALT, backend::kModAlt},
      {KMOD_LCTRL | KMOD_RALT | KMOD_LSHIFT,
       backend::kModShift | backend::kModControl | backend::kModAlt},
      // Lock keys are no modifiers of an input event.
      {KMOD_NUM | KMOD_CAPS, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(backend::ModifiersFromSdl(c.mod), c.expected) << "mod " << c.mod;
  }
}

}  // namespace
