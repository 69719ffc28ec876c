// The language of the texts and the forms of dates and numbers are two settings: a German rider
// may read English texts with German dates, or the other way round. The texts come from the string
// table of the chosen language; the forms inside them follow [intl] alone.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/menu_ids.h"
#include "entry/dialog_ids.h"
#include "entry/entry_string_ids.h"
#include "entry/ride_dialog.h"
#include "framework/texts.h"
#include "platform/kernel/profile.h"
#include "tests/entry/entry_fixture.h"
#include "tests/support/message_boxes.h"

namespace entry_test {
namespace {

using ::testing::ElementsAre;

struct Language {
  const char* code;
};

struct Forms {
  const char* name;
  const char* measure;
  const char* order;
  const char* separator;
  const char* decimal;
  const char* today;  // 3 June 2025 as the date field shows it
  const char* datePattern;
  const char* distancePattern;
  UINT distanceLabel;
};

class LanguageIntlTest : public EntryTest,
                         public ::testing::WithParamInterface<std::tuple<Language, Forms>> {};

TEST_P(LanguageIntlTest, TextsFollowTheLanguageAndFormsFollowIntl) {
  const auto& [language, forms] = GetParam();
  // The language is written to [intl] sLanguage before Start(), together with the [intl] forms and
  // the DOS date, so each app start sees the full combination of settings.
  ASSERT_EQ(WriteProfileString("intl", "sLanguage", language.code), TRUE);
  SetIntl(forms.measure, forms.order, forms.separator, forms.decimal);
  DosSetDateForTesting(2025, 6, 3);
  WriteRides({});
  Start();
  // The expected labels come from the string table of the chosen language. For languages other
  // than English, only the presence of the pattern is checked, not the words around it.
  const std::string dateLabel = FormatText(IDS_DATE_LABEL, {forms.datePattern});
  const std::string distanceLabel = FormatText(forms.distanceLabel, {forms.distancePattern});
  // The English texts are the script's own.
  if (std::string(language.code) == "enu") {
    EXPECT_EQ(dateLabel, std::string("Date (") + forms.datePattern + ")");
  }
  EXPECT_NE(dateLabel.find(forms.datePattern), std::string::npos) << dateLabel;
  EXPECT_NE(distanceLabel.find(forms.distancePattern), std::string::npos) << distanceLabel;
  // Typing "x" as the distance and pressing OK raises one invalid-distance box. This queued answer
  // closes that box, the dialog stays open, and IDCANCEL then closes it.
  HeadlessQueueMessageBoxAnswer(IDOK);
  HWND dialog = nullptr;
  CommandWithDialog(kCmEnterRide, {[&](HWND d) {
                                     dialog = d;
                                     EXPECT_EQ(ItemText(d, kRideDateId), forms.today);
                                     EXPECT_EQ(ItemText(d, IDC_RIDE_DATE_LABEL), dateLabel);
                                     EXPECT_EQ(ItemText(d, IDC_RIDE_DISTANCE_LABEL), distanceLabel);
                                   },
                                   Type(kRideDistanceId, "x"), Press(IDOK), Press(IDCANCEL)});
  // The message names the distance format with the current decimal sign, so it reads "MMM.T" or
  // "MMM,T", whatever the language.
  const std::string fault =
      FormatText(IDS_DISTANCE_FORMAT, {std::string("MMM") + forms.decimal + "T"});
  EXPECT_NE(fault.find(std::string("MMM") + forms.decimal + "T"), std::string::npos) << fault;
  EXPECT_THAT(HeadlessTakeMessageBoxes(),
              ElementsAre(test_support::IsBox(fault, LoadText(IDS_INVALID_DISTANCE),
                                              MB_ICONHAND | MB_OK, dialog)));
  // The distance was rejected and the dialog was cancelled, so no ride is stored.
  EXPECT_TRUE(gMasterCollection.empty());
}

const Language kLanguages[] = {{"enu"}, {"deu"}, {"fra"}};
// Both the measure and the decimal sign change between the two forms. The km form also switches
// the distance label to the kilometre text.
const Forms kForms[] = {
    {"MilesMonthFirst", "1", "0", "/", ".", "06/03/25", "mm/dd/yy", "mmm.t", IDS_DISTANCE_LABEL},
    {"KmDayFirstComma", "0", "1", ".", ",", "03.06.25", "dd.mm.yy", "mmm,t", IDS_DISTANCE_LABEL_KM},
};

// Each of the 3 languages is run with each of the 2 forms, which gives 6 cases.
INSTANTIATE_TEST_SUITE_P(EveryLanguageAndForm, LanguageIntlTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kForms)),
                         [](const ::testing::TestParamInfo<std::tuple<Language, Forms>>& info) {
                           // The case names take the form "deu_KmDayFirstComma".
                           return std::string(std::get<0>(info.param).code) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace entry_test
