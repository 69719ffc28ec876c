// The bicycle names dialog: the names it stores, the rebuilt filter submenu with the marks of the
// filter, and the parameter file written after Enter and after Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/entry/entry_fixture.h"

namespace entry_test {
namespace {

constexpr int kName1 = 101;
constexpr int kName2 = 102;
constexpr int kName3 = 103;

// "id text" per item of the bicycle filter submenu, with " [checked]" for a check mark.
std::vector<std::string> FilterMenu() {
  std::vector<std::string> lines;
  HMENU data = GetSubMenu(gMainMenu, 1);
  for (const MenuItemRecord& item : ReadMenu(GetSubMenu(data, GetMenuItemCount(data) - 1))) {
    lines.push_back(std::to_string(item.id) + " " + item.text +
                    ((item.flags & MF_CHECKED) != 0 ? " [checked]" : ""));
  }
  return lines;
}

// The three names as the parameter file holds them.
std::vector<std::string> FileNames(const std::string& bytes) {
  if (bytes.size() != sizeof(ParameterRecord)) {
    return {};
  }
  const auto* p = reinterpret_cast<const ParameterRecord*>(bytes.data());
  return {p->bicycleName1, p->bicycleName2, p->bicycleName3};
}

class BicycleNamesTest : public EntryTest {};

TEST_F(BicycleNamesTest, EnterStoresTheNamesAndRebuildsTheSubmenuWithTheFilterMarks) {
  WriteRides({{.bicycle = "Trek", .route = "t"}, {.bicycle = "Bianchi", .route = "b"}});
  Start();
  Command(kCmBicycle1);
  ASSERT_EQ(ViewRoutes(), (std::vector<std::string>{"t"}));

  CommandWithDialog(kCmBicycleNames, {[](HWND d) {
                                        EXPECT_EQ(WindowText(d), "Bicycle Identification");
                                        EXPECT_EQ(ItemText(d, kName1), "Trek");
                                        EXPECT_EQ(ItemText(d, kName2), "Bianchi");
                                        EXPECT_EQ(ItemText(d, kName3), "Commuter");
                                      },
                                      Type(kName1, "Madone 5.9x"), Type(kName2, ""),
                                      Type(kName3, "Trek"), Press(IDOK)});

  const std::vector<std::string> names = {"Madone 5.9", "", "Trek"};
  EXPECT_EQ(FileNames(ReadHost("rdparams.db")), names);
  EXPECT_EQ((std::vector<std::string>{gParameters.bicycleName1, gParameters.bicycleName2,
                                      gParameters.bicycleName3}),
            names);
  EXPECT_EQ(FilterMenu(),
            (std::vector<std::string>{"111 Madone 5.9 [checked]", "113 Trek", "114 &All Rydas"}));
  EXPECT_EQ(gBicycleFilter, kFilterBicycle1);
  EXPECT_EQ(ViewRoutes(), (std::vector<std::string>{"t"})) << "no rebuild until the next command";

  // The next rebuild admits only rides of the new name.
  Command(SortMenuItem(kSortByDate));
  EXPECT_TRUE(ViewRoutes().empty());
}

TEST_F(BicycleNamesTest, CancelKeepsTheNamesButWritesTheParameterFileAllTheSame) {
  WriteRides({});
  Start();
  std::remove(Host("rdparams.db").c_str());
  CommandWithDialog(kCmBicycleNames, {Type(kName1, "Other"), Press(IDCANCEL)});
  EXPECT_EQ(FileNames(ReadHost("rdparams.db")),
            (std::vector<std::string>{"Trek", "Bianchi", "Commuter"}));
  EXPECT_STREQ(gParameters.bicycleName1, "Trek");
  EXPECT_EQ(FilterMenu(), (std::vector<std::string>{"111 Trek", "112 Bianchi", "113 Commuter",
                                                    "114 &All Rydas [checked]"}));
}

}  // namespace
}  // namespace entry_test
