// The floor for the first-window benchmark: SDL opens one window of the ride log's size, fills it
// light grey and waits to be ended.
#include <SDL.h>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare SDL", 10, 10, 630, 400, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    return 1;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 192, 192, 192));
  SDL_UpdateWindowSurface(window);
  for (SDL_Event event; SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT;) {
  }
  SDL_Quit();
  return 0;
}
