// Opens the display through the layer's display backend and ends: status 0 when it opened, and
// the layer's own message and status 1 when it could not.
#include "platform/backend/backend.h"

int main() {
  backend::ActiveBackend();
  return 0;
}
