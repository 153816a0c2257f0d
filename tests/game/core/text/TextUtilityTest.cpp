/*
 * Checks how display texts are built and how nicknames are coloured. The plain tests cover
 * currency amounts, splitting a format at its plus sign and filling in its numbers. The localised
 * ones select a locale first, then read times, names and effect texts from the tables. The
 * nickname tests colour a label and read back its vertex colours or the gradient it is drawn with.
 * The rainbow gradient is state shared by all labels and arrives some frames after it is asked
 * for, so those tests reset it and run frames.
 */
#include "game/core/text/TextUtility.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "game/core/localization/LocalizationFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/text/TextVertexColors.h"
#include "game/ui/widgets/items/MembershipNameComponent.h"
#include "game/meta/chips/Chip.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

// The unit is chosen from the raw amount and the division comes after, with one decimal kept.
// 1250000 becomes 1.25 and then "1.3M", since ties go away from zero. The smallest int is written
// as a subtraction because 2147483648 does not fit an int literal.
TEST(TextUtilityTest, FormatCurrencyShortensFromOneThousand) {
  const struct {
    int32_t amount;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1.0K"},
      {1050, "1.1K"},   // 1.05f looks like 1.05 and rounds away from zero
      {12345, "12.3K"},
      {999999, "1000.0K"},  // rounded after the division, still "K"
      {1000000, "1.0M"},
      {1250000, "1.3M"},
      {2147483647, "2147.5M"},  // no "B": millions is the largest unit
      {-5000, "-5000"},         // negative amounts are written in full
      {-2147483647 - 1, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextUtility::FormatCurrency(c.amount), c.text) << c.amount;
}

TEST(TextUtilityTest, PercentageEffectsAreNamedSo) {
  EXPECT_TRUE(TextUtility::IsPercentageEffect(EChipEffectType::ExplosionDamagePercent));
  // "Percent" stands in the middle of this name, so a test on the name's ending would miss it.
  EXPECT_TRUE(TextUtility::IsPercentageEffect(EChipEffectType::AllDamagePercentWithCardBonus));
  EXPECT_FALSE(TextUtility::IsPercentageEffect(EChipEffectType::AttackPowerFlat));
  EXPECT_FALSE(TextUtility::IsPercentageEffect(EChipEffectType::None));
  EXPECT_FALSE(TextUtility::IsPercentageEffect(static_cast<EChipEffectType>(7777)));
}

// The name ends before the white space that leads up to the plus; the value keeps that white space
// and the plus, so the two labels read on without a gap being lost. When no plus fits, both halves
// hold the whole text. In "HP +{0}\n+{1}" the first plus would leave a value running over two
// lines, so the second is taken, with the line break as its leading white space.
TEST(TextUtilityTest, SplitLocalizedFormatSplitsAtTheFirstPlusOfTheFirstLine) {
  const struct {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"Attack +{0}%", "Attack", " +{0}%"},
      {"Attack+{0}", "Attack", "+{0}"},
      {"공격력 \xEF\xBC\x8B{0}", "공격력", " \xEF\xBC\x8B{0}"},  // full-width plus
      {"A + 1 + 2", "A", " + 1 + 2"},
      {"+5", "", "+5"},
      {"Attack {0}", "Attack {0}", "Attack {0}"},           // no plus sign
      {"Attack\n+{0}", "Attack", "\n+{0}"},                 // white space may hold the line break
      {"Attack +1\nmore", "Attack +1\nmore", "Attack +1\nmore"},  // the rest spans two lines
      {"Attack +1\n", "Attack", " +1"},                     // '$' before one final line break
      {"Line\nA +1", "Line\nA +1", "Line\nA +1"},            // the prefix cannot cross a line break
      {"HP +{0}\n+{1}", "HP +{0}", "\n+{1}"},                // a first-line plus that fails gives way to a later one
      {"a+b \n+c", "a+b", " \n+c"},
      {"Attack\xE2\x80\x89+{0}", "Attack", "\xE2\x80\x89+{0}"},  // a thin space before the plus is white space
      {"Attack\xC2\xA0\xE3\x80\x80+{0}", "Attack", "\xC2\xA0\xE3\x80\x80+{0}"},
  };
  for (const auto& c : cases) {
    const auto [name, value] = TextUtility::SplitLocalizedFormat(c.text);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  EXPECT_EQ(TextUtility::SplitLocalizedFormat(""), (std::pair<std::string, std::string>{}));
}

TEST(TextUtilityTest, BuildNameValueTextsPutsTheValueAfterTheArguments) {
  using Args = TextUtility::FormatArgs;
  // The text is split first and the halves are filled afterwards. With no arguments the value has
  // index 0, and 12.5 is written without padding zeros.
  EXPECT_EQ(TextUtility::BuildNameValueTexts("Attack +{0}%", 12.5f), (std::pair<std::string, std::string>{
                                                                         "Attack", " +12.5%"}));
  // The value's index equals the number of arguments: "Marine" is {0}, so the value is {1}. 3.0 is
  // written as "3".
  EXPECT_EQ(TextUtility::BuildNameValueTexts("{0} Attack +{1}%", 3.0f, Args{"Marine"}),
            (std::pair<std::string, std::string>{"Marine Attack", " +3%"}));
  // Without arguments the name part is left as it is, braces included.
  EXPECT_EQ(TextUtility::BuildNameValueTexts("{0} Attack +{0}", 2.0f),
            (std::pair<std::string, std::string>{"{0} Attack", " +2"}));
}

// The value is the sole item here and has index 0, so {3} refers to nothing. The value half keeps
// its braces, the name half is still usable, and the failure is logged once.
TEST(TextUtilityTest, MalformedNameValueFormatIsLoggedAndKept) {
  support::LogCapture log;
  const auto [name, value] = TextUtility::BuildNameValueTexts("Attack +{3}", 1.0f);
  EXPECT_EQ(name, "Attack");
  EXPECT_EQ(value, " +{3}");
  ASSERT_EQ(log.entries().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(log.entries()[0].message.rfind("[TextUtility] ", 0), 0u);
}

TEST(TextUtilityTest, ColorTextWrapsInAColourTag) {
  // The colour is passed as bare hex digits; the function adds the "#".
  EXPECT_EQ(TextUtility::ColorText("Gold", "FFD700"), "<color=#FFD700>Gold</color>");
}

class TextUtilityLocalizedTest : public LocalizationFixture {};

// The largest non-zero unit picks the form. From one day on, both functions give days, hours and
// minutes. Below that the countdown is a clock, with the hours left out when zero, while the
// remaining time shows two units: 1:02:03 gives "01:02:03" and "1h 2m". Smaller units are cut off,
// not rounded, so 3 days 23:59:59 stays "3d 23h 59m".
TEST_F(TextUtilityLocalizedTest, CountdownAndRemainingTimeChooseTheirKeyByMagnitude) {
  using engine::TimeSpan;
  SelectLocale("en");
  const struct {
    TimeSpan span;
    const char* countdown;
    const char* remaining;
  } cases[] = {
      {TimeSpan(1, 0, 5, 0), "1d 0h 5m", "1d 0h 5m"},
      {TimeSpan(3, 23, 59, 59), "3d 23h 59m", "3d 23h 59m"},
      {TimeSpan(0, 1, 2, 3), "01:02:03", "1h 2m"},
      {TimeSpan(0, 0, 0, 59), "00:59", "0m 59s"},
      {TimeSpan(0, 0, 59, 59), "59:59", "59m 59s"},
      {TimeSpan(0, 0, 0, 0), "00:00", "0m 0s"},
      // However long the span, it keeps the three rows: whole days, then hours, then minutes.
      {TimeSpan(28, 5, 0, 0), "28d 5h 0m", "28d 5h 0m"},
      {TimeSpan(2174, 17, 45, 0), "2174d 17h 45m", "2174d 17h 45m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextUtility::FormatCountdown(c.span), c.countdown);
    EXPECT_EQ(TextUtility::FormatRemainingTime(c.span), c.remaining);
  }
  // The same choice of form applies in Korean, with the unit words taken from that locale's texts.
  SelectLocale("ko");
  EXPECT_EQ(TextUtility::FormatCountdown(TimeSpan(2, 3, 4, 5)), "2일 3시간 4분");
  EXPECT_EQ(TextUtility::FormatRemainingTime(TimeSpan(0, 0, 7, 8)), "7분 8초");
  EXPECT_EQ(TextUtility::FormatRemainingTime(TimeSpan(45, 0, 0, 0)), "45일 0시간 0분");
}

TEST_F(TextUtilityLocalizedTest, NamesComeFromTheTablesWithTheirFallbacks) {
  SelectLocale("ko");
  EXPECT_EQ(TextUtility::GetUnitName(EUnitType::Marine), "마린");
  EXPECT_EQ(TextUtility::GetUnitName(EUnitType::AirMan), "에어맨");  // unit_name_11: the Vordan has no key
  // Without a key in the tables the enumerator's own name is shown, and a value that has no name,
  // as in the next check, is shown as its number.
  EXPECT_EQ(TextUtility::GetUnitName(EUnitType::Vordan), "Vordan");
  EXPECT_EQ(TextUtility::GetUnitName(static_cast<EUnitType>(77)), "77");
  // The attack text has an entry for Vordan even though the plain unit name has none, so the two
  // lookups do not fall back together.
  EXPECT_EQ(TextUtility::GetSpecificATKTypeName(EUnitType::Vordan), "보르단 공격력");
  EXPECT_EQ(TextUtility::GetSpecificATKTypeName(EUnitType::None), "None");
  EXPECT_EQ(TextUtility::GetSpecificATKTypeName(EUnitRaceType::Alien), "외계 유닛 공격력");
  EXPECT_EQ(TextUtility::GetSpecificATKTypeName(EUnitRaceType::None), "None");
  EXPECT_EQ(TextUtility::GetRaceTypeName(ERaceDamageType::HumanDamage), "인간");
  // Race names fall back differently from unit names: an unknown number and None both give the
  // locale's word for "unknown", not an enumerator name.
  EXPECT_EQ(TextUtility::GetRaceTypeName(static_cast<ERaceDamageType>(9)), "알 수 없음");
  EXPECT_EQ(TextUtility::GetRaceTypeName(EUnitRaceType::Machine), "기계");
  EXPECT_EQ(TextUtility::GetRaceTypeName(EUnitRaceType::None), "알 수 없음");
  SelectLocale("en");
  EXPECT_EQ(TextUtility::GetTierLocalizedTierName(ETierType::Challenger), "Challenger");
  // None shares the text of the lowest case checked here, Bronze, and does not come out as "None".
  EXPECT_EQ(TextUtility::GetTierLocalizedTierName(ETierType::None), "Bronze");
  EXPECT_EQ(TextUtility::GetTierLocalizedTierName(ETierType::Bronze), "Bronze");
}

// Percentage effects are rounded to a whole number, 12.6 to 13, while flat ones keep up to two
// decimals, 0.125 becoming 0.13. 1.005f is stored slightly below 1.005 and still gives 1.01. A
// value or subvalue of 0 counts as not given, so its placeholder stays in the text. An empty key
// gives an empty text.
TEST_F(TextUtilityLocalizedTest, EffectTextFillsItsValues) {
  SelectLocale("en");
  AddText("en", "chip_test_percent", "Explosion damage +{value}%");
  AddText("en", "chip_test_flat", "Attack +{value}, {subvalue} times");
  const struct {
    const char* key;
    EChipEffectType type;
    float value;
    float subValue;
    const char* text;
  } cases[] = {
      {"chip_test_percent", EChipEffectType::ExplosionDamagePercent, 12.6f, 0.0f, "Explosion damage +13%"},
      {"chip_test_percent", EChipEffectType::ExplosionDamagePercent, 0.0f, 0.0f, "Explosion damage +{value}%"},
      {"chip_test_flat", EChipEffectType::AttackPowerFlat, 1.5f, 2.0f, "Attack +1.5, 2 times"},
      {"chip_test_flat", EChipEffectType::AttackPowerFlat, 2.0f, 0.0f, "Attack +2, {subvalue} times"},
      {"chip_test_flat", EChipEffectType::AttackPowerFlat, 0.125f, 1.005f, "Attack +0.13, 1.01 times"},
      {"", EChipEffectType::AttackPowerFlat, 1.0f, 1.0f, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextUtility::GetFormattedEffectText(c.key, c.type, c.value, c.subValue), c.text) << c.key;
  }
  // The chip overload uses the description as the text key and takes type and value from the chip.
  // A null chip gives an empty text.
  Chip chip;
  chip.description = "chip_test_percent";
  chip.effectType = EChipEffectType::AllDamagePercent;
  chip.effectValue = 5.0f;
  EXPECT_EQ(TextUtility::GetFormattedEffectText(&chip), "Explosion damage +5%");
  EXPECT_EQ(TextUtility::GetFormattedEffectText(nullptr), "");
}

TEST_F(TextUtilityLocalizedTest, EffectTextFallsBackToTheFallbackLocaleNotToTheKey) {
  AddText("en", "chip_only_english", "Only +{value}");
  SelectLocale("ko");
  EXPECT_EQ(TextUtility::GetFormattedEffectText("chip_only_english", EChipEffectType::AttackPowerFlat, 3.0f, 0.0f),
            "Only +3");
  // The plain lookup has no such fallback: under Korean it hands back the key although English has
  // the text.
  EXPECT_EQ(LocalizationManager::GetLocalizedText("chip_only_english"), "chip_only_english");
}

TEST_F(TextUtilityLocalizedTest, SplitAndAssignWritesBothLabels) {
  auto* name = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
  auto* value = engine::GameObject::Create("Value")->AddComponent<engine::Text>();
  const TextUtility::FormatArgs args{"Thor"};
  // With one argument the value takes index 1. The call below passes no arguments, so there the
  // value is {0}.
  TextUtility::SplitAndAssignFormattedText("{0} Attack +{1}%", 7.5f, name, value, &args);
  EXPECT_EQ(name->text(), "Thor Attack");
  EXPECT_EQ(value->text(), " +7.5%");
  // A null label is skipped and the other one is still written.
  TextUtility::SplitAndAssignFormattedText("Speed +{0}", 2.0f, nullptr, value);
  EXPECT_EQ(value->text(), " +2");
}

// The label mixes tags, a blank and visible characters, so the tests also notice when colours are
// written for characters that have no quad.
class NicknameColorTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    // The gradient is static and would outlive a test. It is reset before and after, so that the
    // rainbow tests start unloaded and later tests do not inherit it.
    TextUtility::ResetRainbowGradientForTests();
    label = engine::GameObject::Create("Nickname")->AddComponent<engine::Text>();
    label->SetText("<b>Ace</b> 7");
  }
  void TearDown() override {
    TextUtility::ResetRainbowGradientForTests();
    support::EngineTest::TearDown();
  }

  TextVertexColors& Colors() { return *TextVertexColors::Of(*label); }

  // The (bottom, top) colours of each visible character's quad.
  std::vector<std::pair<Color32, Color32>> TwoTones() {
    std::vector<std::pair<Color32, Color32>> out;
    const auto& v = Colors().VertexColors();
    for (const auto& quad : Colors().Characters()) {
      const auto i = static_cast<size_t>(quad.vertexIndex);
      // Within a quad, vertices 0 and 3 are the bottom corners and 1 and 2 the top ones. Both
      // corners of an edge must agree, so one colour per edge is enough to return.
      EXPECT_EQ(v[i], v[i + 3]);
      EXPECT_EQ(v[i + 1], v[i + 2]);
      out.emplace_back(v[i], v[i + 1]);
    }
    return out;
  }

  engine::Text* label = nullptr;
};

TEST_F(NicknameColorTest, PassTypesColourTheNickname) {
  const Color32 white = Color32::From(engine::Color::White());
  const Color32 gold = Color32::From(TextUtility::GoldTopColor);
  const Color32 silver = Color32::From(TextUtility::SilverTopColor);
  const struct {
    int32_t passType;
    Color32 top;
  } cases[] = {{TextUtility::PASS_SILVER, silver}, {TextUtility::PASS_GOLD, gold}};
  for (const auto& c : cases) {
    TextUtility::ApplyNicknameColor(label, c.passType);
    const auto tones = TwoTones();
    ASSERT_EQ(tones.size(), 4u) << c.passType;  // "Ace7": tags and the blank have no quad
    for (const auto& [bottom, top] : tones) {
      EXPECT_EQ(bottom, white) << c.passType;
      EXPECT_EQ(top, c.top) << c.passType;
    }
    // The two-tone is written straight into the vertices and leaves no preset behind.
    EXPECT_EQ(Colors().colorGradientPreset, nullptr);
  }
  // The loop compares with the constants themselves, so these two lines are what pins their actual
  // byte values.
  EXPECT_EQ(gold, (Color32{255, 214, 0, 255}));
  EXPECT_EQ(silver, (Color32{191, 191, 204, 255}));

  // The flag is switched on by hand so that clearing with pass type 0 has something to undo.
  Colors().enableVertexGradient = true;
  TextUtility::ApplyNicknameColor(label, 0);
  EXPECT_FALSE(Colors().enableVertexGradient);
  TextUtility::ApplyNicknameColor(nullptr, TextUtility::PASS_GOLD);  // nothing to colour
}

TEST_F(NicknameColorTest, GoldStyleTakesTheLabelsOwnGradientWhenItHasOne) {
  auto& colors = Colors();
  colors.enableVertexGradient = true;
  // The corners run top left, top right, bottom left, bottom right. Red and blue on top average to
  // half red and half blue, 127.5 rounded to 128; both bottom corners are green and stay green.
  colors.colorGradient = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1), engine::Color(0, 1, 0, 1),
                          engine::Color(0, 1, 0, 1)};
  TextUtility::ApplyMembershipColor(label);
  const auto tones = TwoTones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones[0].second, (Color32{128, 0, 128, 255}));  // mean of the top corners
  EXPECT_EQ(tones[0].first, (Color32{0, 255, 0, 255}));
}

TEST_F(NicknameColorTest, RainbowLoadsOnceAndThenUsesTheGradient) {
  int loadedEvents = 0;
  auto subscription = TextUtility::OnRainbowGradientLoaded().Subscribe([&] { ++loadedEvents; });
  // Three requests before the load is done must share one load, which the single event below
  // confirms. Until then the label shows the gold two-tone.
  for (int i = 0; i < 3; ++i) TextUtility::ApplyNicknameColor(label, TextUtility::PASS_RAINBOW);
  EXPECT_EQ(TextUtility::RainbowGradient(), nullptr);
  EXPECT_EQ(TwoTones().front().second, Color32::From(TextUtility::GoldTopColor));  // interim look
  RunFrames(2);
  ASSERT_NE(TextUtility::RainbowGradient(), nullptr);
  EXPECT_EQ(loadedEvents, 1);

  // This label has no widget, so the test applies the colour again now that the gradient is there.
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_RAINBOW);
  EXPECT_TRUE(Colors().enableVertexGradient);
  EXPECT_EQ(Colors().colorGradientPreset, TextUtility::RainbowGradient());
  // Asking again once the gradient is loaded raises no second event.
  TextUtility::LoadRainbowGradientAsync();
  RunFrames(2);
  EXPECT_EQ(loadedEvents, 1);

  // Gold on a label that carries the rainbow preset: the preset is dropped first.
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_GOLD);
  EXPECT_EQ(Colors().colorGradientPreset, nullptr);
}

TEST_F(NicknameColorTest, APlainLabelIsColouredOnceAndGetsNoWidget) {
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_SILVER);
  EXPECT_EQ(label->gameObject()->GetComponent<MembershipNameComponent>(), nullptr);
  // The colours belong to the mesh they were written into. The new text rebuilds that mesh, and
  // with no widget listening nothing colours it again.
  label->SetText("Longer name");
  RunFrames(1);
  EXPECT_FALSE(Colors().MeshMatches(*label)) << "only a nickname widget follows text changes";
}

TEST_F(NicknameColorTest, TheMembershipWidgetFollowsTextChangesAndShinesOnTheRainbow) {
  // The widget is put on the label before any colouring, so that ApplyNicknameColor finds it and
  // passes the pass type on to it.
  auto* widget = MembershipNameComponent::OnNickname(label)->gameObject()->GetComponent<MembershipNameComponent>();
  ASSERT_NE(widget, nullptr);
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_SILVER);
  EXPECT_EQ(widget->ActiveMembershipType(), TextUtility::PASS_SILVER);
  EXPECT_TRUE(widget->IsListeningToTextChanges());
  label->SetText("Longer name");
  RunFrames(1);
  EXPECT_TRUE(Colors().MeshMatches(*label)) << "re-coloured after the text changed";
  const auto tones = TwoTones();
  // "Longer name" has eleven characters, and the blank has no quad.
  ASSERT_EQ(tones.size(), 10u);
  EXPECT_EQ(tones.front().second, Color32::From(TextUtility::SilverTopColor));

  auto* shine = label->gameObject()->GetComponent<engine::UIShiny>();
  ASSERT_NE(shine, nullptr) << "a nickname carries its shine";
  EXPECT_EQ(widget->_shinyEffect.Get(), shine);
  // The shine is present from the start but stays off for silver; it belongs to the loaded rainbow
  // alone in this test.
  EXPECT_FALSE(shine->IsEffectEnabled());
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_RAINBOW);
  // The rainbow needs no listener, because a preset survives text changes where the two-tone is
  // lost with its mesh.
  EXPECT_FALSE(widget->IsListeningToTextChanges());
  EXPECT_FALSE(shine->IsEffectEnabled()) << "the gold two-tone until the gradient has loaded";
  // No second ApplyNicknameColor call follows: the widget itself switches from the interim gold to
  // the preset, and turns the shine on, once the gradient has arrived.
  RunFrames(2);
  EXPECT_EQ(Colors().colorGradientPreset, TextUtility::RainbowGradient());
  EXPECT_TRUE(shine->IsEffectEnabled());
  // Pass type 0 has to take back everything the rainbow set: shine, vertex gradient and the
  // widget's active type.
  TextUtility::ApplyNicknameColor(label, 0);
  EXPECT_FALSE(shine->IsEffectEnabled());
  EXPECT_FALSE(Colors().enableVertexGradient);
  EXPECT_EQ(widget->ActiveMembershipType(), 0);
}

// What the renderer is handed: the two-tone while the mesh it was written into lasts, the preset
// while the vertex gradient is on, nothing once the colouring is cleared.
TEST_F(NicknameColorTest, TheLabelIsDrawnInItsNicknameColours) {
  // The expected colours go through Color32 and back because the label's colours are stored as
  // bytes. Comparing with the unrounded constants could fail on the lost fraction.
  const engine::Color silver = Color32::From(TextUtility::SilverTopColor).ToColor();
  const engine::Color gold = Color32::From(TextUtility::GoldTopColor).ToColor();
  const engine::Color white = engine::Color::White();
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_SILVER);
  // The gradient lists both top corners first and then both bottom ones, hence silver before
  // white.
  EXPECT_EQ(label->vertexGradient(), (VertexGradient{silver, silver, white, white}));
  label->SetText("Renamed");
  RunFrames(1);
  EXPECT_EQ(label->vertexGradient(), std::nullopt) << "a rebuilt mesh loses the two-tone";

  // The widget's rainbow: gold until the gradient has loaded, then the preset's corners.
  MembershipNameComponent::OnNickname(label);
  TextUtility::ApplyNicknameColor(label, TextUtility::PASS_RAINBOW);
  EXPECT_EQ(label->vertexGradient(), (VertexGradient{gold, gold, white, white}));
  RunFrames(2);
  ASSERT_NE(TextUtility::RainbowGradient(), nullptr);
  EXPECT_EQ(label->vertexGradient(), TextUtility::RainbowGradient()->colors);
  label->SetText("Renamed again");
  RunFrames(1);
  EXPECT_EQ(label->vertexGradient(), TextUtility::RainbowGradient()->colors) << "the preset outlasts text changes";
  TextUtility::ApplyNicknameColor(label, 0);
  RunFrames(1);
  EXPECT_EQ(label->vertexGradient(), std::nullopt);
}

}  // namespace
}  // namespace game
