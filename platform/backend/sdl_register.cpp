// Makes the SDL backend the display backend of every program that links the backends. The link
// options of platform_backend name the symbol below, so the linker keeps this object even though
// no code calls into it.
#include "platform/backend/sdl_backend.h"

extern "C" {
extern const bool ryda_sdl_backend_registered;
const bool ryda_sdl_backend_registered =
    (backend::SetDisplayBackendFactory(&backend::MakeSdlBackend), true);
}
