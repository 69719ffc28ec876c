// The SDL backend on SDL's display-less "dummy" video driver: SDL events pushed into its queue
// must reach the event sink as the window service expects them, and Present must copy exactly
// the rectangle asked for.
#include "platform/backend/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

namespace {

using backend::HostShow;
using backend::MouseButton;

// Fake handles that only serve as keys: the backend and the sink compare them and never
// dereference them here.
HWND const kHost = reinterpret_cast<HWND>(0x1000);
HWND const kOwned = reinterpret_cast<HWND>(0x2000);

// Every call, written out, so that a test compares the whole sequence.
class RecordingSink : public backend::EventSink {
 public:
  // Each sink call is appended as one readable string, so a test can compare the whole ordered
  // sequence with a single EXPECT_EQ.
  std::vector<std::string> calls;

  void OnMouseMove(HWND host, POINT at, unsigned mods, std::uint32_t) override {
    Add("move", host,
        std::to_string(at.x) + "," + std::to_string(at.y) + " m" + std::to_string(mods));
  }
  void OnMouseButton(HWND host, POINT at, MouseButton button, bool down, unsigned mods,
                     std::uint32_t) override {
    // Indexed by the button's enum value, so only left, right and middle can reach here; the tests
    // expect other buttons such as X1 never to be reported.
    const char* names[] = {"left", "right", "middle"};
    Add(down ? "down" : "up", host,
        std::string(names[static_cast<int>(button)]) + " " + std::to_string(at.x) + "," +
            std::to_string(at.y) + " m" + std::to_string(mods));
  }
  void OnMouseWheel(HWND host, POINT at, int right, int up, unsigned mods, std::uint32_t) override {
    Add("wheel", host,
        std::to_string(at.x) + "," + std::to_string(at.y) + " right " + std::to_string(right) +
            " up " + std::to_string(up) + " m" + std::to_string(mods));
  }
  void OnKey(int vk, bool down, unsigned mods, const std::string& text, std::uint32_t) override {
    calls.push_back(std::string(down ? "keydown " : "keyup ") + std::to_string(vk) + " m" +
                    std::to_string(mods) + " '" + text + "'");
  }
  void OnKeyHeld(int vk) override { calls.push_back("held " + std::to_string(vk)); }
  void OnText(const std::string& text, std::uint32_t) override {
    calls.push_back("text '" + text + "'");
  }
  void OnCloseRequest(HWND host) override { Add("close", host, ""); }
  void OnHostResized(HWND host, int width, int height) override {
    Add("resized", host, std::to_string(width) + "x" + std::to_string(height));
  }
  void OnHostMoved(HWND host, POINT at) override {
    Add("moved", host, std::to_string(at.x) + "," + std::to_string(at.y));
  }
  void OnHostMinimized(HWND host, bool minimized) override {
    Add("minimized", host, minimized ? "yes" : "no");
  }
  void OnHostFocus(HWND host) override { Add("focus", host, ""); }
  void OnDisplayLost() override { Add("display lost", nullptr, ""); }
  void OnDropFiles(HWND host, POINT, const std::vector<std::string>& paths) override {
    std::string files;
    for (const std::string& path : paths) {
      files += (files.empty() ? "" : "|") + path;
    }
    Add("drop", host, files);
  }
  // Claims no client point and returns no surface, so these tests see only what the backend
  // reports by itself.
  bool MapClientPoint(HWND, POINT, HWND*, POINT*) override { return false; }
  gdi::Surface* WindowSurface(HWND) override { return nullptr; }

 private:
  // Names kHost "host", kOwned "owned" and anything else, including the null handle, "other". The
  // detail is added after a space only when it is not empty.
  void Add(const char* what, HWND host, const std::string& detail) {
    std::string name = host == kHost ? "host" : host == kOwned ? "owned" : "other";
    calls.push_back(std::string(what) + " " + name + (detail.empty() ? "" : " " + detail));
  }
};

class SdlBackendTest : public ::testing::Test {
 protected:
  // The scaled fixture passes 2. Every other test runs at scale 1.
  explicit SdlBackendTest(int scale = 1) : scale_(scale) {}

  void SetUp() override {
    // The dummy driver lets SDL create windows with no real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // RYDA_SCALE is set just before MakeSdlBackend and removed just after. The backend must pick
    // up its scale while it is being made, and the variable does not linger into later tests.
    setenv("RYDA_SCALE", std::to_string(scale_).c_str(), 1);
    backend_ = backend::MakeSdlBackend();
    unsetenv("RYDA_SCALE");
    backend_->SetEventSink(&sink_);
    // The window service makes surfaces at the backend's scale.
    surface_ = gdi::CreateImageSurface(200, 100, backend_->DisplayScale());
    backend::HostWindowSpec hostSpec;
    hostSpec.window = kHost;
    // A 200x100 screen rectangle, the same size as the surface, so at scale 1 the host's SDL
    // window also starts at 200x100 placed at 30,40.
    hostSpec.screenRect = RECT{30, 40, 230, 140};
    hostSpec.title = "host";
    hostSpec.surface = surface_;
    hostSpec.caption = true;
    backend_->CreateHostWindow(hostSpec);
    backend_->ShowHostWindow(kHost, HostShow::Normal);
    // The test reaches the SDL window through SDL's own lookup by title, so it can aim pushed
    // events at that window's ID.
    sdlHost_ = SdlWindowTitled("host");
    ASSERT_NE(sdlHost_, nullptr);
    // Drains the events SDL queued while the window was created and shown, so each test starts
    // with an empty call list.
    Settle();
  }

  void TearDown() override {
    // The backend goes first, while the surface its host window was given still exists.
    backend_.reset();
    gdi::DestroySurface(surface_);
  }

  // Tries window IDs 1 to 999 and returns the first window whose title matches exactly, or nullptr
  // if none does.
  static SDL_Window* SdlWindowTitled(const char* title) {
    for (Uint32 id = 1; id < 1000; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w != nullptr && std::strcmp(SDL_GetWindowTitle(w), title) == 0) {
        return w;
      }
    }
    return nullptr;
  }

  // Delivers what SDL queued by itself (shown, exposed) and forgets it.
  void Settle() {
    // A timeout of 0 handles whatever is queued without blocking.
    backend_->WaitForEvents(0);
    sink_.calls.clear();
  }

  // Pushes the events in order and makes the backend handle them all in one pass. It then hands
  // back only the calls they caused, leaving the sink empty for the next Deliver.
  std::vector<std::string> Deliver(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) {
      EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    backend_->WaitForEvents(0);
    std::vector<std::string> calls;
    calls.swap(sink_.calls);
    return calls;
  }

  // The scancode comes from the keycode, so the backend sees a consistent pair. The pressed state
  // follows the event type.
  SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = SDL_GetWindowID(sdlHost_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
  }

  SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(sdlHost_);
    // The event is zero-filled and at most size minus one bytes are copied, so the text always
    // stays terminated.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
  }

  // Aimed at the host window unless another SDL window is given. The coordinates are in the host's
  // pixels.
  SDL_Event Button(Uint32 type, Uint8 button, int x, int y, SDL_Window* window = nullptr) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = SDL_GetWindowID(window != nullptr ? window : sdlHost_);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(sdlHost_);
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }

  // right and up become SDL's wheel x and y, and x, y become the pointer position carried with the
  // wheel event.
  SDL_Event Wheel(int right, int up, int x, int y) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(sdlHost_);
    e.wheel.x = right;
    e.wheel.y = up;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
  }

  // data1 and data2 carry the size for SIZE_CHANGED and the position for MOVED. Other window
  // events ignore them.
  SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0,
                        SDL_Window* window = nullptr) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window != nullptr ? window : sdlHost_);
    e.window.event = id;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }

  // The pixel of the host window's own surface.
  COLORREF ShownPixel(int x, int y) {
    // Reads the raw pixel at byte offset y * pitch + x * BytesPerPixel and decodes it with the
    // surface's own format, so the check does not depend on the window's pixel layout.
    SDL_Surface* shown = SDL_GetWindowSurface(sdlHost_);
    Uint32 value = 0;
    std::memcpy(&value,
                static_cast<const Uint8*>(shown->pixels) + y * shown->pitch +
                    x * shown->format->BytesPerPixel,
                sizeof value);
    Uint8 r, g, b;
    SDL_GetRGB(value, shown->format, &r, &g, &b);
    return RGB(r, g, b);
  }

  // Paints the whole surface red and the host window black.
  void RedSurfaceBlackHost() {
    HDC dc = gdi::CreateSurfaceDC(surface_, POINT{}, RECT{0, 0, 200, 100});
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 200, 100};
    FillRect(dc, &all, red);
    DeleteObject(red);
    gdi::DeleteSurfaceDC(dc);
    SDL_Surface* shown = SDL_GetWindowSurface(sdlHost_);
    ASSERT_NE(shown, nullptr);
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
  }

  int scale_;
  RecordingSink sink_;
  std::unique_ptr<backend::Backend> backend_;
  gdi::Surface* surface_ = nullptr;
  SDL_Window* sdlHost_ = nullptr;
};

using Calls = std::vector<std::string>;

// A key press directly followed by its text carries that text, and the key up carries none.
// Shift+1 reaches the sink as VK 49 with modifier bit 1 and text "!". Ctrl shows as bit 2.
TEST_F(SdlBackendTest, KeyPressCarriesTheTextItTyped) {
  EXPECT_EQ(Deliver({Key(SDL_KEYDOWN, SDLK_a), Text("a"), Key(SDL_KEYUP, SDLK_a)}),
            (Calls{"keydown 65 m0 'a'", "keyup 65 m0 ''"}));
  EXPECT_EQ(Deliver({Key(SDL_KEYDOWN, SDLK_1, KMOD_LSHIFT), Text("!")}),
            (Calls{"keydown 49 m1 '!'"}));
  // Ctrl+C types nothing; the key still arrives with its modifier.
  EXPECT_EQ(Deliver({Key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL)}), (Calls{"keydown 67 m2 ''"}));
}

// SDL reports the modifiers still down when its keyboard window changes as presses right behind
// the focus; they are keys held, while a press after anything else is a press.
TEST_F(SdlBackendTest, ModifiersReportedWithTheFocusAreHeldNotPressed) {
  // Right after focus, Alt (VK 18) and Ctrl (VK 17) come out as held. Once Alt is released, its
  // next press is an ordinary press again.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Key(SDL_KEYDOWN, SDLK_LALT),
                     Key(SDL_KEYDOWN, SDLK_LCTRL), Key(SDL_KEYUP, SDLK_LALT),
                     Key(SDL_KEYDOWN, SDLK_LALT)}),
            (Calls{"focus host", "held 18", "held 17", "keyup 18 m0 ''", "keydown 18 m0 ''"}));
  // Any other event after the focus, here a motion, ends the run of held modifiers.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Motion(1, 2),
                     Key(SDL_KEYDOWN, SDLK_LALT)}),
            (Calls{"focus host", "move host 1,2 m0", "keydown 18 m0 ''"}));
  // Only modifiers are taken as held, so a letter right after focus is still a press.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Key(SDL_KEYDOWN, SDLK_a)}),
            (Calls{"focus host", "keydown 65 m0 ''"}));
}

// For keys with no virtual key, neither the down nor the up reaches the sink, only the text. Text
// is merged into a key press only when it comes directly after it.
TEST_F(SdlBackendTest, TextWithoutAKeyOfItsOwnArrivesAsText) {
  // Punctuation has no virtual key: its text comes alone.
  EXPECT_EQ(Deliver({Key(SDL_KEYDOWN, SDLK_PERIOD), Text("."), Key(SDL_KEYUP, SDLK_PERIOD)}),
            (Calls{"text '.'"}));
  // Text from an input method, with no key press before it.
  EXPECT_EQ(Deliver({Text("\xC3\xA9")}), (Calls{"text '\xC3\xA9'"}));
  // Text that does not follow its key directly belongs to something else.
  EXPECT_EQ(Deliver({Key(SDL_KEYDOWN, SDLK_b), Motion(5, 6), Text("b")}),
            (Calls{"keydown 66 m0 ''", "move host 5,6 m0", "text 'b'"}));
}

TEST_F(SdlBackendTest, MouseEventsGoToTheirHostWindowWithModifiers) {
  // The backend reads modifiers from SDL's current state rather than from the event. The state is
  // reset before any assertion so a failure cannot leave Shift set for later tests.
  SDL_SetModState(KMOD_LSHIFT);
  Calls calls = Deliver({Motion(10, 20), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
                         Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21),
                         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4),
                         Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4)});
  SDL_SetModState(KMOD_NONE);
  // Five events give four calls, because the X1 button has no name in the sink and is not
  // reported.
  EXPECT_EQ(calls, (Calls{"move host 10,20 m1", "down host left 10,20 m1", "up host left 11,21 m1",
                          "down host right 3,4 m1"}));
}

// SDL gives a drop file by file; the sink hears of it once, whole, and dropped text is no file.
TEST_F(SdlBackendTest, ADropReachesTheSinkWholeAtItsEnd) {
  const auto drop = [this](Uint32 type, const char* file) {
    SDL_Event e{};
    e.drop.type = type;
    // SDL hands each drop string to the receiver, which frees it with SDL_free, so the name is
    // copied with SDL_strdup rather than pointing at a literal.
    e.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
    e.drop.windowID = SDL_GetWindowID(sdlHost_);
    return e;
  };
  // Files are gathered from DROPBEGIN to DROPCOMPLETE and sent in one call in the order they came.
  // The DROPTEXT in between is left out.
  EXPECT_EQ(Deliver({drop(SDL_DROPBEGIN, nullptr), drop(SDL_DROPFILE, "/tmp/a b.gpx"),
                     drop(SDL_DROPTEXT, "words"), drop(SDL_DROPFILE, "/tmp/c.fit"),
                     drop(SDL_DROPCOMPLETE, nullptr)}),
            (Calls{"drop host /tmp/a b.gpx|/tmp/c.fit"}));
  // A drop that held only text produces no call at all.
  EXPECT_EQ(Deliver({drop(SDL_DROPBEGIN, nullptr), drop(SDL_DROPTEXT, "words"),
                     drop(SDL_DROPCOMPLETE, nullptr)}),
            Calls{});
}

TEST_F(SdlBackendTest, WheelNotchesArriveWithThePointAndTheModifiers) {
  SDL_SetModState(KMOD_LSHIFT);
  // A wheel event that moves neither way produces nothing, so three events give two calls, both
  // carrying Shift as m1.
  Calls calls = Deliver({Wheel(0, -2, 15, 25), Wheel(1, 0, 3, 4), Wheel(0, 0, 3, 4)});
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(calls, (Calls{"wheel host 15,25 right 0 up -2 m1", "wheel host 3,4 right 1 up 0 m1"}));
}

TEST_F(SdlBackendTest, EventsOfOwnedAndDestroyedWindows) {
  gdi::Surface* small = gdi::CreateImageSurface(50, 50);
  backend::HostWindowSpec hostSpec;
  hostSpec.window = kOwned;
  hostSpec.owner = kHost;
  hostSpec.screenRect = RECT{0, 0, 50, 50};
  hostSpec.title = "owned";
  hostSpec.surface = small;
  backend_->CreateHostWindow(hostSpec);
  SDL_Window* owned = SdlWindowTitled("owned");
  ASSERT_NE(owned, nullptr);
  SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8, owned);
  // An owned window's events are reported with its own handle, not its owner's.
  EXPECT_EQ(Deliver({click}), (Calls{"down owned middle 7,8 m0"}));
  backend_->DestroyHostWindow(kOwned);
  // The same event after destruction names a window the backend no longer knows, and it is dropped
  // silently.
  EXPECT_EQ(Deliver({click}), Calls{});
  gdi::DestroySurface(small);
}

TEST_F(SdlBackendTest, HostWindowChangesReachTheSinkButNotTheirEchoes) {
  // 200x100 at 30,40 is exactly what SetUp created, so the host echoing it back is no change.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100),
                     WindowEvent(SDL_WINDOWEVENT_MOVED, 30, 40)}),
            Calls{});
  // A repeated size is reported once. 300x150 and 5,6 then become the new known size and place.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150),
                     WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150),
                     WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 6)}),
            (Calls{"resized host 300x150", "moved host 5,6"}));
  // What the window service sets itself does not come back to it.
  backend_->MoveHostWindow(kHost, RECT{70, 80, 170, 130});
  // After MoveHostWindow the backend expects 100x50 at 70,80, so the host's echo of it is
  // swallowed.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 50),
                     WindowEvent(SDL_WINDOWEVENT_MOVED, 70, 80)}),
            Calls{});
  // Minimized and restored are reported only when the state actually changes, so each pair yields
  // one call.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                     WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_RESTORED)}),
            (Calls{"minimized host yes", "minimized host no"}));
  EXPECT_EQ(
      Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_CLOSE)}),
      (Calls{"focus host", "close host"}));
}

TEST_F(SdlBackendTest, APopupIsAMenuWindowAndItsUnmappingIsNoMinimize) {
  gdi::Surface* small = gdi::CreateImageSurface(50, 50);
  backend::HostWindowSpec hostSpec;
  hostSpec.window = kOwned;
  hostSpec.owner = kHost;
  hostSpec.screenRect = RECT{0, 0, 50, 50};
  hostSpec.title = "popup";
  hostSpec.surface = small;
  hostSpec.popup = true;
  backend_->CreateHostWindow(hostSpec);
  SDL_Window* popup = SdlWindowTitled("popup");
  ASSERT_NE(popup, nullptr);
  // A popup must be created borderless and as a popup menu.
  const Uint32 flags = SDL_GetWindowFlags(popup);
  EXPECT_NE(flags & SDL_WINDOW_POPUP_MENU, 0u);
  EXPECT_NE(flags & SDL_WINDOW_BORDERLESS, 0u);
  backend_->ShowHostWindow(kOwned, HostShow::Normal);
  backend_->ShowHostWindow(kOwned, HostShow::Hidden);
  Settle();
  // The host reports a window it no longer maps as minimized; that is no user's doing.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_HIDDEN, 0, 0, popup),
                     WindowEvent(SDL_WINDOWEVENT_MINIMIZED, 0, 0, popup)}),
            Calls{});
  backend_->ShowHostWindow(kOwned, HostShow::Normal);
  // Once shown again, a minimize is the user's and is reported under the owned handle.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_MINIMIZED, 0, 0, popup)}),
            (Calls{"minimized owned yes"}));
  backend_->DestroyHostWindow(kOwned);
  gdi::DestroySurface(small);
}

TEST_F(SdlBackendTest, PresentCopiesTheRectangleAskedFor) {
  // The rectangle reaches 60 pixels past the right edge and 60 past the bottom of the 200x100
  // surface. Only 150..199 by 50..99 can be copied, and the checks test that block's corners and
  // the black just outside its left and top edges.
  RedSurfaceBlackHost();
  // Reaching past the surface's edge is clipped, not an error.
  backend_->Present(kHost, RECT{150, 50, 260, 160});
  EXPECT_EQ(ShownPixel(150, 50), RGB(255, 0, 0));
  EXPECT_EQ(ShownPixel(199, 99), RGB(255, 0, 0));
  EXPECT_EQ(ShownPixel(149, 50), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(150, 49), RGB(0, 0, 0));
}

class ScaledSdlBackendTest : public SdlBackendTest {
 protected:
  // Runs every fixture step at display scale 2.
  ScaledSdlBackendTest() : SdlBackendTest(2) {}
};

TEST_F(ScaledSdlBackendTest, HostPixelsAreTheScaleTimesTheProgramsEveryWay) {
  ASSERT_EQ(backend_->DisplayScale(), 2);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdlHost_, &width, &height);
  // A 200x100 host rectangle becomes a 400x200 SDL window. The screen size is reported in program
  // pixels, so it is the display bounds divided by 2.
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 200);
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  EXPECT_EQ(backend_->ScreenSize().cx, bounds.w / 2);
  EXPECT_EQ(backend_->ScreenSize().cy, bounds.h / 2);

  // Input in host pixels arrives in the program's, a point between two in the one it is in.
  EXPECT_EQ(Deliver({Motion(21, 41), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, -1, 3)}),
            (Calls{"move host 10,20 m0", "down host left -1,1 m0"}));
  // The wheel point is halved the same way: 41,21 gives 20,10.
  EXPECT_EQ(Deliver({Wheel(0, 1, 41, 21)}), (Calls{"wheel host 20,10 right 0 up 1 m0"}));
  // The host's echo of what the backend set is still no change.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 200),
                     WindowEvent(SDL_WINDOWEVENT_MOVED, 60, 80)}),
            Calls{});
  // 601 halves to 300 and 11,13 to 5,6, so the sink hears program pixels.
  EXPECT_EQ(Deliver({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 601, 300),
                     WindowEvent(SDL_WINDOWEVENT_MOVED, 11, 13)}),
            (Calls{"resized host 300x150", "moved host 5,6"}));
  // MoveHostWindow takes program pixels, so 100x50 becomes a 200x100 SDL window.
  backend_->MoveHostWindow(kHost, RECT{70, 80, 170, 130});
  SDL_GetWindowSize(sdlHost_, &width, &height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
}

TEST_F(ScaledSdlBackendTest, PresentCopiesTheScaledRectangle) {
  RedSurfaceBlackHost();
  // The program rectangle 50..60 by 20..30 covers host pixels 100..119 by 40..59. The checks test
  // its corners and the black pixels just left, right and below it.
  backend_->Present(kHost, RECT{50, 20, 60, 30});
  EXPECT_EQ(ShownPixel(100, 40), RGB(255, 0, 0));
  EXPECT_EQ(ShownPixel(119, 59), RGB(255, 0, 0));
  EXPECT_EQ(ShownPixel(99, 40), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(120, 59), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(100, 60), RGB(0, 0, 0));
}

TEST_F(SdlBackendTest, WaitSourcesWakeTheLoop) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int runs = 0;
  // The callback reads the one byte that woke it and counts the run.
  backend_->AddWaitSource(fds[0], [&] {
    char byte;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    ++runs;
  });
  // Nothing is written yet, so a 30 ms wait must time out without running the callback.
  backend_->WaitForEvents(30);
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  // A timeout of -1 still returns here, because the written byte makes the descriptor readable.
  backend_->WaitForEvents(-1);
  EXPECT_EQ(runs, 1);
  backend_->RemoveWaitSource(fds[0]);
  // After RemoveWaitSource a pending byte no longer runs the callback. The 30 ms wait just times
  // out.
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  backend_->WaitForEvents(30);
  EXPECT_EQ(runs, 1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
