// Files dropped from the host reach the window that accepts them as WM_DROPFILES, and the shell's
// drag functions give their DOS names and the point of the drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/shell/drag_drop.h"
#include "platform/user/dropped_files.h"
#include "platform/user/user.h"
#include "tests/support/headless_test.h"

namespace {

struct DropRecord {
  HWND window;
  std::vector<std::string> names;
  POINT point;
  BOOL inClient;
  UINT cutLength;  // what a 4-byte buffer takes of the first name
  std::string cut;
};

std::vector<DropRecord>& Drops() {
  static std::vector<DropRecord> drops;
  return drops;
}

LRESULT DropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DROPFILES) {
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  const auto drop = reinterpret_cast<HDROP>(wParam);
  DropRecord record{hwnd, {}, {}, FALSE, 0, ""};
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::string name(DragQueryFile(drop, i, nullptr, 0), '\0');
    std::vector<char> buffer(name.size() + 1);
    EXPECT_EQ(DragQueryFile(drop, i, buffer.data(), static_cast<UINT>(buffer.size())), name.size());
    record.names.emplace_back(buffer.data());
  }
  EXPECT_EQ(DragQueryFile(drop, count, nullptr, 0), 0u);
  char small[4];
  record.cutLength = DragQueryFile(drop, 0, small, sizeof small);
  record.cut = small;
  record.inClient = DragQueryPoint(drop, &record.point);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u) << "a finished drop names nothing";
  Drops().push_back(record);
  return 0;
}

class DragDropTest : public test_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Drops().clear();
    WNDCLASS wc;
    wc.lpfnWndProc = DropProc;
    wc.lpszClassName = "DropTarget";
    RegisterClass(&wc);
    frame_ = CreateWindow("DropTarget", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                          nullptr, nullptr, nullptr, nullptr);
    child_ = CreateWindow("DropTarget", "", WS_CHILD | WS_VISIBLE, 100, 20, 80, 60, frame_, nullptr,
                          nullptr, nullptr);
  }

  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
    }
  }

  HWND frame_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(DragDropTest, TheWindowThatAcceptsFilesGetsTheirDosNamesAndThePoint) {
  // Nobody accepts files yet: nothing is posted and nothing is held.
  HeadlessDropFiles(child_, 10, 15, {"/home/rider/a.gpx"});
  Pump();
  EXPECT_TRUE(Drops().empty());
  EXPECT_EQ(UserHeldDropCount(), 0);

  // The child does not take files; the frame, its parent, does, at the point in its own client
  // coordinates. A name without a Windows-1252 form has no DOS path and is left out.
  DragAcceptFiles(frame_, TRUE);
  HeadlessDropFiles(child_, 10, 15,
                    {"/home/rider/a.gpx", "/tmp/\xE6\x97\xA5.fit", "/tmp/Caf\xC3\xA9.tcx"});
  Pump();
  ASSERT_EQ(Drops().size(), 1u);
  const DropRecord& drop = Drops()[0];
  EXPECT_EQ(drop.window, frame_);
  EXPECT_EQ(drop.names,
            (std::vector<std::string>{"Z:\\home\\rider\\a.gpx", "Z:\\tmp\\Caf\xE9.tcx"}));
  EXPECT_EQ(drop.point.x, 110);
  EXPECT_EQ(drop.point.y, 35);
  EXPECT_EQ(drop.inClient, TRUE);
  EXPECT_EQ(drop.cutLength, 3u);
  EXPECT_EQ(drop.cut, "Z:\\");
  EXPECT_EQ(UserHeldDropCount(), 0);

  // A disabled window takes no drop, and a drop of nothing that has a DOS name is none.
  EnableWindow(frame_, FALSE);
  HeadlessDropFiles(frame_, 5, 5, {"/home/rider/b.gpx"});
  EnableWindow(frame_, TRUE);
  HeadlessDropFiles(frame_, 5, 5, {"/tmp/\xE6\x97\xA5.fit"});
  DragAcceptFiles(frame_, FALSE);
  HeadlessDropFiles(frame_, 5, 5, {"/home/rider/c.gpx"});
  Pump();
  EXPECT_EQ(Drops().size(), 1u);
  EXPECT_EQ(UserHeldDropCount(), 0);
}

}  // namespace
