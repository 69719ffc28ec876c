// The ride log started for real on the headless backend: a fresh prefix with the program in
// C:\RYDA, a private runtime directory for the instance lock and the broadcast bus, the ride
// state of a freshly started program, and message boxes answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ride_log_application.h"
#include "app/ride_log_window.h"
#include "app/ryda_main.h"
#include "framework/scroller.h"
#include "graphs/ride_summary.h"
#include "platform/backend/headless.h"
#include "platform/dos/dos.h"
#include "platform/gdi/draw_call.h"
#include "platform/user/user.h"
#include "rides/packed_date.h"
#include "rides/real48.h"
#include "rides/ride_files.h"
#include "rides/ride_record.h"
#include "rides/ride_state.h"
#include "tests/kernel/scratch.h"

namespace app_test {

// The DOS name of the ride file the tests use.
inline constexpr char kRideFile[] = "C:\\RYDA\\rides.ryd";

struct RideValues {
  int year = 1996, month = 1, day = 1;
  const char* bicycle = "Trek";
  long double distance = 10.0L;
  int time = 30;
  long double speed = 20.0L;
  const char* route = "";
};

// Copies the text into a zeroed field; a text that fills the field has no terminator.
inline void CopyText(char* field, std::size_t size, const char* text) {
  std::memcpy(field, text, std::min(std::strlen(text), size));
}

class RydaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    std::filesystem::create_directories(Host(""));
    DosResetDrives();
    DosClearFaults();
    DosSetModulePathForTesting(Host("ryda").c_str());
    gProgramDirectory.clear();
    HeadlessReset();
  }

  void TearDown() override {
    app_.reset();
    DosSetModulePathForTesting(nullptr);
    EXPECT_TRUE(HeadlessUnexpectedMessageBoxes().empty()) << "a message box nobody expected";
    HeadlessReset();
    ResetState();
  }

  // The ride state of a program that has not started yet.
  static void ResetState() {
    gViewCollection.Clear();
    gMasterCollection.FreeAll();
    gSortKey = kSortByDate;
    gBicycleFilter = kFilterAll;
    gSelectionIndex = -1;
    gParameters = StartParameters();
    ResetRideSummary();
  }

  // Host path of a file in the program directory C:\RYDA.
  std::string Host(const std::string& name) const {
    return scratch_.path() + "/prefix/drive_c/RYDA/" + name;
  }

  static std::string RideBytes(const std::vector<RideValues>& rideValues) {
    std::string bytes;
    for (const RideValues& values : rideValues) {
      RideRecord ride{};
      ride.date = PackRideDate(values.year, values.month, values.day);
      CopyText(ride.bicycle, sizeof ride.bicycle, values.bicycle);
      ride.distance = ExtendedToReal48(values.distance);
      ride.time = static_cast<std::int16_t>(values.time);
      ride.speed = ExtendedToReal48(values.speed);
      CopyText(ride.route, sizeof ride.route, values.route);
      bytes.append(reinterpret_cast<const char*>(&ride), sizeof ride);
    }
    return bytes;
  }

  static std::string ParameterBytes(const char* name1, const char* name2, const char* name3,
                                    const char* rideFile = kRideFile) {
    ParameterRecord p{};
    CopyText(p.bicycleName1, sizeof p.bicycleName1, name1);
    CopyText(p.bicycleName2, sizeof p.bicycleName2, name2);
    CopyText(p.bicycleName3, sizeof p.bicycleName3, name3);
    p.rideFileName.Assign(rideFile);
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
  }

  void WriteHost(const std::string& name, const std::string& bytes) const {
    std::ofstream(Host(name), std::ios::binary) << bytes;
  }

  std::string ReadHost(const std::string& name) const {
    std::ifstream in(Host(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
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

  kernel_test::ScratchDir scratch_;
  kernel_test::ScopedEnv prefixEnv_{"RYDA_PREFIX", (scratch_ / "prefix").c_str()};
  kernel_test::ScopedEnv runtimeEnv_{"RYDA_RUNTIME_DIR", (scratch_ / "rt").c_str()};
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
