// List boxes and drop-down list combo boxes.
#include "tests/platform/user/controls/controls_fixture.h"

namespace {

// Control id of the list box, passed to Send, Item, Count and Codes; the comment gives its styles,
// and LBS_SORT is why added items come back in alphabetical order.
constexpr int kList = 201;   // LBS_NOTIFY | LBS_SORT | WS_VSCROLL
constexpr int kCombo = 202;  // CBS_DROPDOWNLIST | CBS_SORT

class ListTest : public ControlsTest {
 protected:
  // The base set-up runs before Open, so the controls these tests address exist from the first
  // line of each test.
  void SetUp() override {
    ControlsTest::SetUp();
    Open("TEST_LISTS");
  }

  // Sends one message per text, in the given order, with -1 as the index. The add messages ignore
  // the index. CB_INSERTSTRING with -1 appends at the end, which is why the insert test reads the
  // texts back in call order despite CBS_SORT.
  void Fill(int id, UINT message, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
      Send(id, message, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    }
  }

  // The count is asked again on every pass. Each text is copied into a zeroed 64-byte buffer, so
  // texts must stay under 64 characters, and an empty item reads back as an empty string.
  std::vector<std::string> Items(int id, UINT count, UINT get) {
    std::vector<std::string> items;
    for (int i = 0; i < static_cast<int>(Send(id, count)); ++i) {
      char buffer[64] = {};
      Send(id, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      items.emplace_back(buffer);
    }
    return items;
  }

  // Pumps after each key, so every key's messages are handled before the next key is sent; the
  // modifiers apply to every key in the list.
  void Keys(std::initializer_list<int> keys, unsigned modifiers = 0) {
    for (int key : keys) {
      HeadlessKey(key, modifiers);
      Pump();
    }
  }

  // The point in the middle of row `row` of a list window.
  POINT Row(HWND list, int row) {
    // Assumes rows one font height tall from the window's top with nothing scrolled: with a
    // 16-pixel font, row 2 gives y = 2 * 16 + 8 = 40, the middle of the third row.
    return POINT{10, row * FontHeightOf(list) + FontHeightOf(list) / 2};
  }

  // Null means no combo list is dropped, which is how the tests check the open and closed states.
  HWND DroppedList() { return FindWindow("ComboLBox", nullptr); }
};

TEST_F(ListTest, SortedListKeepsCaseInsensitiveOrderAndIndexes) {
  Fill(kList, LB_ADDSTRING, {"pear", "Apple", "banana", "apple pie"});
  EXPECT_EQ(Items(kList, LB_GETCOUNT, LB_GETTEXT),
            (std::vector<std::string>{"Apple", "apple pie", "banana", "pear"}));
  // Even in a sorted list, LB_INSERTSTRING keeps the index it is given, so Zebra lands at 1 and
  // not at the end. The list then holds five items, so index 9 is out of range and fails. Zebra's
  // length is 5.
  EXPECT_EQ(Send(kList, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Zebra")), 1);
  EXPECT_EQ(Send(kList, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("far")), LB_ERR);
  EXPECT_EQ(Send(kList, LB_GETTEXTLEN, 1), 5);

  // Prefix searches ignore case, start after the given item and go round.
  EXPECT_EQ(Send(kList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("B")), 3);
  // Searching after item 2 (apple pie) checks banana and pear, then wraps round to Apple at 0.
  EXPECT_EQ(Send(kList, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("a")), 0);
  EXPECT_EQ(Send(kList, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERR);
  // Searching from the top for "PE", case ignored, reaches pear at index 4 and selects it.
  EXPECT_EQ(Send(kList, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PE")),
            4);
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 4);

  // Deleting before the selection moves it with its item; deleting it clears it.
  EXPECT_EQ(Send(kList, LB_DELETESTRING, 0), 4);
  // The delete returned the remaining count, 4; pear moved from 4 to 3, and the selection followed
  // it.
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 3);
  // Index 3 is now pear itself, the selected item.
  Send(kList, LB_DELETESTRING, 3);
  EXPECT_EQ(Send(kList, LB_GETCURSEL), LB_ERR);

  EXPECT_EQ(Send(kList, LB_SETCURSEL, 1), 1);
  // Index -1 clears the selection, and the call reports LB_ERR for it.
  EXPECT_EQ(Send(kList, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
  EXPECT_EQ(Send(kList, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 0) << "a selection set by code is not notified";
  Send(kList, LB_RESETCONTENT);
  EXPECT_EQ(Send(kList, LB_GETCOUNT), 0);
}

// The twenty texts run from "item 100" to "item 119", so sorting leaves them in the order they
// were added.
TEST_F(ListTest, KeyboardMovesTheSelectionAndScrolls) {
  for (int i = 0; i < 20; ++i) {
    std::string text = "item " + std::to_string(100 + i);
    Send(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SetFocus(Item(kList));
  // With nothing selected, Down selects the first item rather than the second.
  Keys({VK_DOWN});
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 0);
  Keys({VK_END});
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 19);
  int top = static_cast<int>(Send(kList, LB_GETTOPINDEX));
  // The number of rows the window shows: if End leaves the top at 12, then 8 rows are visible.
  int rows = 20 - top;
  EXPECT_GT(top, 0);
  int low = -1;
  int high = -1;
  GetScrollRange(Item(kList), SB_VERT, &low, &high);
  // The scroll range ends at the highest top index, and the thumb sits at the current top.
  EXPECT_EQ(high, top);
  EXPECT_EQ(GetScrollPos(Item(kList), SB_VERT), top);

  Keys({VK_HOME});
  EXPECT_EQ(Send(kList, LB_GETTOPINDEX), 0);
  Keys({VK_NEXT});
  // Page Down from item 0 moves to the last visible row: with 8 rows, that is index 7.
  EXPECT_EQ(Send(kList, LB_GETCURSEL), rows - 1);
  Keys({VK_UP});
  EXPECT_EQ(Send(kList, LB_GETCURSEL), rows - 2);
  // Down, End, Home, Page Down and Up each moved the selection, giving one notice apiece.
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 5);

  // A scroll bar message scrolls without touching the selection.
  SendMessage(Item(kList), WM_VSCROLL, MakeScrollWParam(SB_LINEDOWN, 0), 0);
  // Home left the top at 0, and Page Down kept it there because the new selection was already in
  // view.
  EXPECT_EQ(Send(kList, LB_GETTOPINDEX), 1);
  EXPECT_EQ(Send(kList, LB_GETCURSEL), rows - 2);
  // So does the wheel, three rows a notch, over the list and not over the dialog around it.
  HeadlessWheel(Item(kList), 10, 10, -1);
  Pump();
  // One notch down moves the top three rows, from 1 to 4. The notch up at 113 brings it back to 1.
  EXPECT_EQ(Send(kList, LB_GETTOPINDEX), 4);
  HeadlessWheel(Item(kList), 10, 10, 1);
  Pump();
  EXPECT_EQ(Send(kList, LB_GETTOPINDEX), 1);
  EXPECT_EQ(Send(kList, LB_GETCURSEL), rows - 2);
}

TEST_F(ListTest, TypedLetterSelectsTheNextItemWithIt) {
  Fill(kList, LB_ADDSTRING, {"apple", "banana", "blueberry", "cherry"});
  SetFocus(Item(kList));
  // The first "b" selects banana, the next the following b-item, blueberry, and the third wraps
  // round to banana.
  for (const char* expected : {"banana", "blueberry", "banana"}) {
    HeadlessType("b");
    Pump();
    char buffer[32] = {};
    Send(kList, LB_GETTEXT, Send(kList, LB_GETCURSEL), reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, expected);
  }
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 3);
}

TEST_F(ListTest, ClickSelectsAndDoubleClickNotifies) {
  Fill(kList, LB_ADDSTRING, {"a", "b", "c", "d"});
  HWND list = Item(kList);
  // Moving the focus away first makes the list's LBN_KILLFOCUS the only notice so far. notices is
  // then cleared, so the click's LBN_SETFOCUS heads the later list.
  SetFocus(Item(kCombo));
  Pump();
  EXPECT_EQ(Codes(kList), (std::vector<UINT>{LBN_KILLFOCUS}));
  notices.clear();
  POINT second = Row(list, 1);
  HeadlessClick(list, second.x, second.y);
  Pump();
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 1);
  EXPECT_EQ(GetFocus(), list);
  POINT third = Row(list, 2);
  HeadlessDoubleClick(list, third.x, third.y);
  Pump();
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 2);
  // The double click gives a single LBN_SELCHANGE for its first press, followed by LBN_DBLCLK.
  EXPECT_EQ(Codes(kList),
            (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
  // Below the last item nothing is selected.
  POINT below = Row(list, 6);
  // Row 6 lies below the four items, so the selection stays at 2.
  HeadlessClick(list, below.x, below.y);
  Pump();
  EXPECT_EQ(Send(kList, LB_GETCURSEL), 2);
}

TEST_F(ListTest, ComboInsertKeepsPositionsAddSortsAndSelectStringMatchesPrefixes) {
  // The empty text is accepted as an item, and the inserts keep call order.
  Fill(kCombo, CB_INSERTSTRING, {"Trek", "Bianchi", ""});
  EXPECT_EQ(Items(kCombo, CB_GETCOUNT, CB_GETLBTEXT),
            (std::vector<std::string>{"Trek", "Bianchi", ""}));
  Send(kCombo, CB_RESETCONTENT);

  Fill(kCombo, CB_ADDSTRING, {"Trek", "Bike", "Cannondale", "bianchi"});
  EXPECT_EQ(Items(kCombo, CB_GETCOUNT, CB_GETLBTEXT),
            (std::vector<std::string>{"bianchi", "Bike", "Cannondale", "Trek"}));
  auto select = [&](int after, const char* prefix) {
    // after is cast to WPARAM, so -1 searches from the top.
    return Send(kCombo, CB_SELECTSTRING, static_cast<WPARAM>(after),
                reinterpret_cast<LPARAM>(prefix));
  };
  EXPECT_EQ(select(-1, "TR"), 3);
  EXPECT_EQ(Text(kCombo), "Trek");
  EXPECT_EQ(select(-1, "bi"), 0);
  // The search starts after 0 (bianchi) and finds Bike; from 1 it wraps back to bianchi.
  EXPECT_EQ(select(0, "bi"), 1);
  EXPECT_EQ(select(1, "bi"), 0);
  EXPECT_EQ(select(-1, "x"), CB_ERR);
  // The failed search for "x" leaves the selection at 0. Index 2 holds Cannondale, whose length is
  // 10.
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), 0);
  EXPECT_EQ(Send(kCombo, CB_GETLBTEXTLEN, 2), 10);

  // Index 9 is past the four items; the call fails and also clears the selection and the shown
  // text.
  EXPECT_EQ(Send(kCombo, CB_SETCURSEL, 9), CB_ERR);
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Text(kCombo), "");
  EXPECT_TRUE(notices.empty()) << "selections set by code are not notified";
}

TEST_F(ListTest, ComboKeyboardOpensChoosesAndCancels) {
  Fill(kCombo, CB_INSERTSTRING, {"one", "two", "three", "four"});
  SetFocus(Item(kCombo));
  Pump();
  // Clearing drops the focus notices, so the codes below come from the keys alone.
  notices.clear();

  // Closed, the arrows move the selection at once.
  Keys({VK_DOWN});
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), 0);
  EXPECT_EQ(Codes(kCombo), (std::vector<UINT>{CBN_SELCHANGE}));

  // Open, they move the highlight; Enter chooses it and stays the combo's.
  Keys({VK_DOWN}, HEADLESS_ALT);
  EXPECT_TRUE(Send(kCombo, CB_GETDROPPEDSTATE));
  EXPECT_NE(DroppedList(), nullptr);
  Keys({VK_DOWN, VK_DOWN});
  // While the list is open, two Downs move only the highlight; the selection stays at 0 until
  // Enter.
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), 0);
  Keys({VK_RETURN});
  EXPECT_FALSE(Send(kCombo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(Text(kCombo), "three");
  EXPECT_EQ(Codes(kCombo),
            (std::vector<UINT>{CBN_SELCHANGE, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));

  // Escape closes without a choice and does not reach the dialog.
  notices.clear();
  Keys({VK_F4, VK_DOWN, VK_ESCAPE});
  EXPECT_FALSE(Send(kCombo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Text(kCombo), "three");
  EXPECT_EQ(Codes(kCombo), (std::vector<UINT>{CBN_DROPDOWN, CBN_CLOSEUP}));
  // Neither OK nor Cancel recorded a click.
  EXPECT_EQ(Count(IDOK, BN_CLICKED) + Count(IDCANCEL, BN_CLICKED), 0);

  // A typed letter selects the next item that begins with it.
  HeadlessType("t");
  Pump();
  // After three, "t" checks four, wraps to one and reaches two.
  EXPECT_EQ(Text(kCombo), "two");
}

TEST_F(ListTest, ComboMouseChoosesFromTheDroppedList) {
  Fill(kCombo, CB_INSERTSTRING, {"one", "two", "three"});
  HWND combo = Item(kCombo);
  HeadlessClick(combo, 5, 5);
  Pump();
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  // Clicking the field drops the list, but the keyboard focus stays with the combo.
  EXPECT_EQ(GetFocus(), combo);
  RECT comboRect;
  RECT listRect;
  GetWindowRect(combo, &comboRect);
  GetWindowRect(list, &listRect);
  EXPECT_EQ(listRect.top, comboRect.bottom) << "the list drops down below the field";

  POINT second = Row(list, 1);
  HeadlessClick(list, second.x, second.y);
  Pump();
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), 1);
  // Clicking row 1 (two) closes the list and selects it with one notice.
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 1);

  // A click elsewhere closes the list without a choice.
  HeadlessClick(combo, 5, 5);
  Pump();
  ASSERT_NE(DroppedList(), nullptr);
  HeadlessClick(dialog_, 2, 2);
  Pump();
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(Send(kCombo, CB_GETCURSEL), 1);
  // The selection is unchanged, and there is one CBN_CLOSEUP for each time the list closed.
  EXPECT_EQ(Count(kCombo, CBN_CLOSEUP), 2);
}

}  // namespace
