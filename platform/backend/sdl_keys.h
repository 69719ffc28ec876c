// SDL's key and modifier codes turned into the window service's virtual keys and modifier bits.
#pragma once

#include <SDL.h>

namespace backend {

// The virtual key of an SDL key, or 0 for a key the window service has no code for. Letters
// follow the keyboard layout, and the key's place on layouts without Latin letters; the digit row
// gives digits on every layout; keypad digits are digits while Num Lock is on and move the cursor
// otherwise.
int VirtualKeyFromSdl(const SDL_Keysym& key);

// kModShift, kModControl and kModAlt of SDL's modifier state.
unsigned ModifiersFromSdl(Uint16 modState);

}  // namespace backend
