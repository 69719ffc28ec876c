// The formatter, and the system menu's refusal of a grayed Close from every source.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/user/format_message.h"
#include "platform/user/menu.h"
#include "tests/platform/user/user_fixture.h"

namespace {

// The buffer is prefilled with '#', so the returned count matches strlen only if wvsprintf wrote
// its terminator right after the characters it counted.
std::string Format(const char* format, std::initializer_list<std::intptr_t> args, int size = 256) {
  std::vector<std::intptr_t> slots(args);
  std::vector<char> out(static_cast<std::size_t>(size), '#');
  int n = wvsprintf(out.data(), size, format, slots.data());
  EXPECT_EQ(n, static_cast<int>(std::strlen(out.data())));
  return out.data();
}

// wvsprintf reads every argument from one array of intptr_t slots, so string pointers travel as
// integers in the same slots as numbers.
std::intptr_t S(const char* text) {
  return reinterpret_cast<std::intptr_t>(text);
}

TEST(Wvsprintf, FormatsStringsNumbersAndCutsAtTheBuffer) {
  EXPECT_EQ(Format("'%s' not printed. %s.", {S("Ride List"), S("Printing canceled.")}),
            "'Ride List' not printed. Printing canceled..");
  // A null %s argument prints as nothing rather than failing the call.
  EXPECT_EQ(Format("on the %s Printer", {S(nullptr)}), "on the  Printer");
  EXPECT_EQ(Format("[%5s|%-5s|%.2s]", {S("ab"), S("cd"), S("efg")}), "[   ab|cd   |ef]");
  // With %05d the sign counts toward the width of 5 and comes before the zero padding: -42 becomes
  // -0042.
  EXPECT_EQ(Format("%d %05d %u %x %c %%", {-12, -42, 7, 255, 'Z'}), "-12 -0042 7 ff Z %");
  // A '%' that starts no known conversion, including one at the very end, is copied unchanged.
  EXPECT_EQ(Format("100% sure%", {}), "100% sure%");
  // Size 5 leaves room for four characters and the terminator, so "abcdefghij" is cut to "abcd"
  // and the count is 4.
  EXPECT_EQ(Format("%s", {S("abcdefghij")}, 5), "abcd");
}

// A translation puts the values where its language wants them; the text is cut at the buffer.
TEST(FormatMessage, FillsNumberedPlacesInAnyOrder) {
  // %1 is values[0] and %2 is values[1]; %3 has no value among the two passed, so it prints
  // nothing.
  const char* const values[] = {"RIDES.DAT", "the disk is full"};
  struct Case {
    const char* format;
    int size;
    const char* expected;
  } cases[] = {
      {"%1 could not be saved: %2.", 256, "RIDES.DAT could not be saved: the disk is full."},
      {"%2: %1 wurde nicht gespeichert", 256,
       "the disk is full: RIDES.DAT wurde nicht gespeichert"},
      {"%1 %1", 256, "RIDES.DAT RIDES.DAT"},
      {"100%% of %1, %3 stays empty, %s and % stand", 256,
       "100% of RIDES.DAT,  stays empty, %s and % stand"},
      {"%1 cut", 6, "RIDES"},
      {"trailing %", 256, "trailing %"},
  };
  for (const Case& c : cases) {
    std::vector<char> out(static_cast<std::size_t>(c.size), '#');
    // The result is the length actually written: for "%1 cut" with size 6, "RIDES" and the
    // terminator fill the six bytes, so it is 5.
    const int n = FormatMessage(c.format, out.data(), c.size, values, 2);
    EXPECT_STREQ(out.data(), c.expected) << c.format;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected))) << c.format;
  }
}

TEST_F(UserTest, AGrayedCloseInTheSystemMenuRefusesAltF4AndTheCloseButton) {
  HWND window = TopLevel(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 200, 120});
  HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_NE(menu, nullptr);
  // Asking again with FALSE returns the same handle, so the item grayed through it is the one
  // every close route consults.
  EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
  EXPECT_EQ(GetMenuItemID(menu, 0), SC_MOVE);
  // EnableMenuItem returns the item's previous state, so MF_ENABLED shows that Close started out
  // enabled.
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  HeadlessGiveHostFocus(window);
  Pump();
  // Alt+F4, the host's close button and a direct SC_CLOSE are three separate routes, and the queue
  // is pumped after each one.
  HeadlessKey(VK_F4, HEADLESS_ALT);
  Pump();
  HeadlessCloseButton(window);
  Pump();
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(Of(WM_CLOSE, window).empty());

  // Re-enabling the item shows that the refusals came from the gray state: the same Alt+F4 now
  // yields exactly one WM_CLOSE.
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  HeadlessKey(VK_F4, HEADLESS_ALT);
  Pump();
  EXPECT_EQ(Of(WM_CLOSE, window).size(), 1u);
}

}  // namespace
