/*
 * Tests two checks made before any window opens. NoDisplayReason must return an empty string when
 * windows can be shown, and a reason otherwise. SdlVideoDrivers must never give SDL a driver list
 * that contains wayland.
 */
#include "platform/backend/display_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace backend {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct HostVariables {
  const char* display;
  const char* wayland;
  const char* reasonHas;  // null: the windows can be shown
};

TEST(DisplayChoiceTest, WindowsNeedAnXDisplayWhateverWaylandSays) {
  // Only DISPLAY lets windows show, and WAYLAND_DISPLAY just changes the reason. Reasons are
  // matched by substring. An empty DISPLAY beside Wayland gives a different reason from an unset
  // one, and both variables empty reads as DISPLAY not set.
  const HostVariables cases[] = {
      {":0", nullptr, nullptr},
      {":0", "wayland-0", nullptr},  // a Wayland desktop with XWayland
      {"", "wayland-0", "XWayland"},
      {nullptr, "wayland-0", "WAYLAND_DISPLAY=wayland-0"},
      {nullptr, nullptr, "DISPLAY is not set"},
      {"", "", "DISPLAY is not set"},
  };
  for (const HostVariables& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                 " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
    const std::string reason = NoDisplayReason(c.display, c.wayland);
    if (c.reasonHas == nullptr) {
      EXPECT_THAT(reason, IsEmpty());
    } else {
      EXPECT_THAT(reason, HasSubstr(c.reasonHas));
    }
  }
}

TEST(DisplayChoiceTest, SdlNeverGetsTheWaylandDriver) {
  // Each pair is a requested SDL_VIDEODRIVER value and the list expected back. wayland entries and
  // empty items are dropped, an empty remainder becomes x11, and other drivers pass through. For
  // example ",wayland,," leaves nothing and so gives x11.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "x11"},       {"", "x11"},        {"wayland", "x11"},    {"wayland,x11", "x11"},
      {"x11,wayland", "x11"}, {"dummy", "dummy"}, {",wayland,,", "x11"}, {"kmsdrm", "kmsdrm"},
  };
  for (const auto& [requested, drivers] : cases) {
    EXPECT_EQ(SdlVideoDrivers(requested), drivers) << (requested ? requested : "(unset)");
  }
}

}  // namespace
}  // namespace backend
