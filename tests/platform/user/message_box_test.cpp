// Message boxes: recorded and answered from the script, or shown as a modal window of the layer
// and answered with keys and clicks.
#include "tests/platform/user/user_fixture.h"
#include "tests/support/message_boxes.h"

namespace {

using test_support::IsBox;
using ::testing::ElementsAre;

// Both answers are queued before either box runs, and the boxes take them in queue order. So the
// first call returns IDNO and the second IDCANCEL, whatever default their button sets would give.
TEST_F(UserTest, MessageBoxesAreRecordedAndAnsweredFromTheScript) {
  HWND owner = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  HeadlessQueueMessageBoxAnswer(IDNO);
  HeadlessQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(owner, "Delete this ride?", "Ryda", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Out of paper", "Print", MB_OKCANCEL | MB_ICONSTOP), IDCANCEL);
  // HeadlessTakeMessageBoxes hands back the recorded boxes and empties the record, which is why
  // the next line finds it empty.
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(IsBox("Delete this ride?", "Ryda", MB_YESNO | MB_ICONQUESTION, owner),
                          IsBox("Out of paper", "Print", MB_OKCANCEL | MB_ICONSTOP, nullptr)));
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty());
  EXPECT_TRUE(HeadlessUnexpectedMessageBoxes().empty());

  // Without a queued answer: the first button, and the box is marked unexpected.
  EXPECT_EQ(MessageBox(owner, "Surprise", nullptr, MB_YESNOCANCEL), IDYES);
  // A null caption is recorded as "Error", and a box with no queued answer is listed as
  // unexpected. HeadlessReset then clears the state this case left behind.
  EXPECT_THAT(HeadlessUnexpectedMessageBoxes(),
              ElementsAre(IsBox("Surprise", "Error", MB_YESNOCANCEL, owner)));
  HeadlessReset();
}

struct BoxCase {
  const char* name;
  UINT style;
  std::function<void(HWND box)> answer;
  int expected;
};

class ShownBoxTest : public UserTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ShownBoxTest, TheModalBoxDisablesItsOwnerAndAnswersTheInput) {
  const BoxCase& c = GetParam();
  HWND owner = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
  HeadlessShowMessageBoxes(true);
  // The idle handler runs when the box's modal loop has nothing left to dispatch. The first call
  // inspects the box and feeds it the case's input. Any later call means that input did not close
  // the box, so it records a failure and presses the close button to let MessageBox return.
  int idleCalls = 0;
  HeadlessSetIdleHandler([&] {
    HWND box = GetActiveWindow();
    if (++idleCalls > 1) {
      ADD_FAILURE() << "the box did not close on its input";
      HeadlessCloseButton(box);
      return true;
    }
    EXPECT_NE(box, owner);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    char caption[32];
    GetWindowText(box, caption, sizeof caption);
    EXPECT_STREQ(caption, "Question");
    c.answer(box);
    return true;
  });
  // MessageBox runs its own modal loop and returns only after the box has closed, so the checks
  // after it see the owner as the box left it.
  EXPECT_EQ(MessageBox(owner, "Save the changes to the ride file?", "Question", c.style),
            c.expected);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // Once closed, no window of the box's class remains.
  EXPECT_EQ(FindWindow("RydaMessageBox", nullptr), nullptr);
  EXPECT_TRUE(HeadlessTakeMessageBoxes().empty()) << "a shown box is not a scripted one";
}

// The one button of an OK box is centred in the bottom row: 24 high, 16 above the bottom.
void ClickLoneButton(HWND box) {
  RECT client;
  GetClientRect(box, &client);
  // The y value is 16 for the bottom margin plus 12 for half the button's 24-pixel height, which
  // lands on the button's vertical centre. For example, a client 100 high gives y = 72.
  HeadlessClick(box, client.right / 2, client.bottom - 16 - 12);
}

// Each case's name becomes the test's suffix. In TabMovesToTheNextButton, Tab moves from the
// default first button to the second, so Enter answers IDNO.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShownBoxTest,
    ::testing::Values(
        BoxCase{"EnterTakesTheDefault", MB_YESNOCANCEL | MB_ICONQUESTION,
                [](HWND) { HeadlessKey(VK_RETURN); }, IDYES},
        BoxCase{"DefaultButtonThree", MB_YESNOCANCEL | MB_DEFBUTTON3,
                [](HWND) { HeadlessKey(VK_RETURN); }, IDCANCEL},
        BoxCase{"TabMovesToTheNextButton", MB_YESNOCANCEL,
                [](HWND) {
                  HeadlessKey(VK_TAB);
                  HeadlessKey(VK_RETURN);
                },
                IDNO},
        BoxCase{"EscapeCancels", MB_OKCANCEL | MB_ICONEXCLAMATION,
                [](HWND) { HeadlessKey(VK_ESCAPE); }, IDCANCEL},
        BoxCase{"EscapeSaysNoWithoutCancel", MB_YESNO, [](HWND) { HeadlessKey(VK_ESCAPE); }, IDNO},
        BoxCase{"UnderlinedLetter", MB_YESNO, [](HWND) { HeadlessType("n"); }, IDNO},
        BoxCase{"ClickOnTheButton", MB_OK | MB_ICONINFORMATION, ClickLoneButton, IDOK},
        BoxCase{"CloseCancels", MB_OKCANCEL, [](HWND box) { HeadlessCloseButton(box); }, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, QuitDuringAShownBoxEndsItAndReachesTheOuterLoop) {
  HWND owner = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
  HeadlessShowMessageBoxes(true);
  // WM_QUIT is posted with code 5 each time the modal loop goes idle. The box ends as IDCANCEL and
  // leaves the quit in the queue, so the outer GetMessage returns false carrying wParam 5.
  HeadlessSetIdleHandler([] {
    PostQuitMessage(5);
    return true;
  });
  EXPECT_EQ(MessageBox(owner, "Bye", "Quit", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace
