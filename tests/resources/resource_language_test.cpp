// Resources in the rider's language: the build's copy of each translated text, chosen by win.ini's
// [intl] sLanguage, with the English text wherever a catalog has none.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/profile.h"
#include "platform/user/menu.h"
#include "platform/user/resource_language.h"
#include "platform/user/resource_registry.h"
#include "platform/user/user.h"
#include "tests/support/prefix_test.h"

namespace {

class ResourceLanguageTest : public test_support::PrefixTest {
 protected:
  void Choose(const char* code) { ASSERT_EQ(WriteProfileString("intl", "sLanguage", code), TRUE); }

  static std::string String(UINT id) {
    char text[128];
    LoadString(nullptr, id, text, sizeof text);
    return text;
  }
};

// One row per language: German has a catalog with some texts translated (a fuzzy one is not),
// French another, Spanish none; English and an unknown code take the script's texts.
TEST_F(ResourceLanguageTest, EveryKindOfResourceTakesTheChosenLanguageTextByText) {
  struct Row {
    const char* code;
    const char* popup;
    const char* load;
    const char* save;
    const char* caption;
    const char* distance;
    const char* route;
    const char* statistics;
    const char* miles;
    const char* progress;
  } rows[] = {
      {"deu", "&Dateien", "&Load", "&Speichern", "Fahrtdaten", "Strecke \"km\"", "Route",
       "\xDC"
       "bersicht",
       "Miles", "%2 Fahrten, davon %1 gelesen"},
      {"FRA", "&Files", "&Ouvrir", "&Save", "Ride Data", "Distance", "Route", "Statistics",
       "Milles", "%1 of %2 rides read"},
      {"esp", "&Files", "&Load", "&Save", "Ride Data", "Distance", "Route", "Statistics", "Miles",
       "%1 of %2 rides read"},
      {"enu", "&Files", "&Load", "&Save", "Ride Data", "Distance", "Route", "Statistics", "Miles",
       "%1 of %2 rides read"},
      {"xyz", "&Files", "&Load", "&Save", "Ride Data", "Distance", "Route", "Statistics", "Miles",
       "%1 of %2 rides read"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    Choose(row.code);
    const MenuResource* menu = FindMenuResource("LANGUAGE_MENU");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].text, row.popup);
    ASSERT_EQ(menu->items[0].items.size(), 2u);
    EXPECT_EQ(menu->items[0].items[0].text, row.load);
    EXPECT_EQ(menu->items[0].items[1].text, row.save);
    EXPECT_EQ(menu->items[0].items[1].id, 102);

    HMENU loaded = LoadMenu(nullptr, "LANGUAGE_MENU");
    ASSERT_NE(loaded, nullptr);
    char text[64];
    GetMenuString(GetSubMenu(loaded, 0), 102, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, row.save);
    DestroyMenu(loaded);

    const DialogTemplate* dialog = FindDialogResource("LANGUAGE_DIALOG");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, row.caption);
    EXPECT_EQ(dialog->FindControl(201)->text, row.distance);
    EXPECT_EQ(dialog->FindControl(202)->text, row.route);
    EXPECT_EQ(dialog->FindControl(IDCANCEL)->text, "&Cancel");
    EXPECT_EQ(dialog->cx, 120);

    EXPECT_EQ(String(40001), row.statistics);
    EXPECT_EQ(String(40002), row.miles);
    EXPECT_EQ(String(40003), row.progress);
  }
}

// The choice comes from win.ini, which the kernel fills from the locale at the first lookup.
TEST_F(ResourceLanguageTest, AMissingChoiceIsFilledFromTheLocale) {
  test_support::ScopedEnv language("LANGUAGE", "de:fr");
  EXPECT_EQ(String(40001),
            "\xDC"
            "bersicht");
  char code[8];
  GetProfileString("intl", "sLanguage", "", code, sizeof code);
  EXPECT_STREQ(code, "deu");
}

TEST(LanguageCodes, NameTheirPrimaryLanguages) {
  EXPECT_EQ(LanguageOfCode("deu"), LANG_GERMAN);
  EXPECT_EQ(LanguageOfCode("Fra"), LANG_FRENCH);
  EXPECT_EQ(LanguageOfCode("ESP"), LANG_SPANISH);
  EXPECT_EQ(LanguageOfCode("nld"), LANG_DUTCH);
  EXPECT_EQ(LanguageOfCode("enu"), LANG_ENGLISH);
  EXPECT_EQ(LanguageOfCode(""), LANG_ENGLISH);
  EXPECT_EQ(LanguageOfCode("de"), LANG_ENGLISH);
}

}  // namespace
