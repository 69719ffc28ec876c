// The ride log started for real on the headless backend: the shared headless platform with the
// program in C:\RYDA, the ride state of a freshly started program, and message boxes answered
// from a script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ride_files.h"
#include "app/ride_log_application.h"
#include "app/ride_log_window.h"
#include "app/ryda_main.h"
#include "framework/scroller.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/gdi/draw_call.h"
#include "platform/user/user.h"
#include "rides/ride_record.h"
#include "rides/ride_state.h"
#include "tests/support/headless_test.h"
#include "tests/support/ride_builder.h"

namespace app_test {

class RydaTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetRideState();
    std::filesystem::create_directories(Host(""));
    DosSetModulePathForTesting(Host("ryda").c_str());
    gProgramDirectory.clear();
  }

  void TearDown() override {
    app_.reset();
    DosSetModulePathForTesting(nullptr);
    ResetRideState();
    HeadlessTest::TearDown();
  }

  // Host path of a file in the program directory C:\RYDA.
  std::string Host(const std::string& name) const { return DriveC("RYDA/" + name); }

  void WriteHost(const std::string& name, const std::string& bytes) const {
    test_support::WriteHostFile(Host(name), bytes);
  }

  std::string ReadHost(const std::string& name) const {
    return test_support::ReadHostFile(Host(name));
  }

  // A parameter file naming the ride file, and the ride file with these rides.
  void WriteRides(const std::vector<RideValues>& rides) const {
    WriteHost("rdparams.db", ParameterBytes("Trek", "Bianchi", "Commuter"));
    WriteHost("rides.ryd", RideBytes(rides));
  }

  // The main body up to the message loop, then every message that is ready.
  void Start() {
    ASSERT_TRUE(PrepareProgramStart());
    app_ = std::make_unique<RideLogApplication>();
    ASSERT_TRUE(app_->Start());
    app_->RunUntilIdle();
    main_ = app_->MainWindow()->Handle();
  }

  RideLogWindow& MainWindow() const { return static_cast<RideLogWindow&>(*app_->MainWindow()); }
  const Scroller& Scroll() const { return *app_->MainWindow()->GetScroller(); }

  // Paints the whole client area now and returns what the paint drew.
  std::vector<gdi::DrawCall> PaintNow() const {
    InvalidateRect(main_, nullptr, TRUE);
    UpdateWindow(main_);
    return UserLastPaintCalls(main_);
  }

  void Click(int x, int y) const {
    HeadlessClick(main_, x, y);
    app_->RunUntilIdle();
  }

  void ScrollVertically(UINT code, int position = 0) const {
    SendMessage(main_, WM_VSCROLL, MakeScrollWParam(code, position), 0);
  }

  std::unique_ptr<RideLogApplication> app_;
  HWND main_ = nullptr;
};

// A text a paint drew: where, how aligned, and on which background.
struct TextCall {
  std::string text;
  int x = 0;
  int y = 0;
  UINT align = 0;
  COLORREF background = 0;
  bool operator==(const TextCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TextCall& t) {
  return out << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") align " << t.align << " on "
             << std::hex << t.background << std::dec;
}

inline std::vector<TextCall> TextCalls(const std::vector<gdi::DrawCall>& calls) {
  std::vector<TextCall> out;
  for (const gdi::DrawCall& c : calls) {
    if (c.kind == gdi::DrawKind::Text) {
      out.push_back({c.text, c.points[0].x, c.points[0].y, c.align, c.bkColor});
    }
  }
  return out;
}

}  // namespace app_test
