// The chip gacha's screens on small configuration rows and effect tables of the test's own: the
// odds rows and their colours, the effect list of one rarity by slot type, the draw reveal with
// its taps, skip and slow-motion finish (the time scale and fixed step always given back), the
// result cells, the shop section's prices and countdown texts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/time/FixedStep.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/automation/GameUiCheck.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/chips/ui/ChipGachaDetailPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/shops/ui/GeneralShopUI.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "game/meta/gacha/ui/ChipDetailForGachaPopup.h"
#include "game/meta/gacha/ui/ChipGachaDescriptionUI.h"
#include "game/ui/widgets/buttons/DimButton.h"
#include "game/meta/gacha/ui/GachaEffectPopup.h"
#include "game/ui/core/UITemplates.h"
#include "game/meta/gacha/ui/GachaProbabilityPopup.h"
#include "game/meta/gacha/ui/GachaResultPopup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/gacha/ui/GachaScreenTemplates.h"
#include "game/meta/gacha/ui/GachaUI.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "support/ScopedLocale.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/ui/equipment/GearScreenFixture.h"
#include "support/LogCapture.h"

namespace gacha_screens_test {

using game::EChipRarityType;
using game::EGachaType;
using game::EquipmentType;

std::shared_ptr<game::GachaConfigDataSO> Row(EGachaType type, std::vector<int32_t> w, game::ECurrencyType currency, int32_t cost) {
  auto row = std::make_shared<game::GachaConfigDataSO>();
  row->gachaType = type;
  row->gachaTypeName = type == EGachaType::Rare ? "gacha_name_1" : "gacha_name_2";
  row->commonWeight = w[0];
  row->uncommonWeight = w[1];
  row->rareWeight = w[2];
  row->epicWeight = w[3];
  row->legendaryWeight = w[4];
  row->mythicWeight = w[5];
  row->specialWeight = w[6];
  row->currencyType = currency;
  row->cost = cost;
  return row;
}

std::shared_ptr<game::Chip> MakeChip(EChipRarityType rarity, int32_t quantity = 1) {
  auto chip = std::make_shared<game::Chip>(1, rarity, EquipmentType::Shield, std::vector<game::EUnitType>{},
                                           game::EChipEffectType::None, 1.0f, 0.0f, "");
  chip->quantity = quantity;
  return chip;
}

class GachaScreens : public test_ui::GearScreenTest {
 protected:
  void SetUp() override {
    GearScreenTest::SetUp();
    engine::FixedStep::ResetForTests();
    game::ShopScreenTemplates::RegisterAll();
    game::GachaScreenTemplates::RegisterAll();
    gacha = Own<game::GachaManager>();
    gacha->SetGachaConfigs({Row(EGachaType::Rare, {0, 0, 60, 30, 9, 1, 0}, game::ECurrencyType::Gem, 100),
                            Row(EGachaType::Epic, {0, 0, 0, 70, 25, 4, 1}, game::ECurrencyType::Gem, 300)});
  }
  void TearDown() override {
    GearScreenTest::TearDown();
    engine::FixedStep::ResetForTests();
  }

  // The effect popup as the gacha screen opens it, with its holds shortened to whole frames.
  game::GachaEffectPopup* OpenEffect(EGachaType type) {
    auto* popup = ui().Show<game::GachaEffectPopup>({type});
    RunFrames(2);
    return popup;
  }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go.Get() != nullptr && go.Get()->activeSelf(); }
  game::GachaResultPopup* OpenResult() { return dynamic_cast<game::GachaResultPopup*>(ui().IsOpened<game::GachaResultPopup>()); }
  // Taps the catcher once the reveal waits for a tap (the start hold and any step hold are over).
  void Tap(game::GachaEffectPopup& popup) {
    RunFrames(45);
    popup._tapCatcherButton.Get()->onClick.Invoke();
  }

  game::GachaManager* gacha = nullptr;
};

// ---------------------------------------------------------------- odds

TEST_F(GachaScreens, OddsRowsAreEachWeightOverTheSumInRarityColours) {
  using Rows = std::vector<std::tuple<EChipRarityType, float>>;
  for (const auto& [weights, expected] :
       {std::tuple{std::vector<int32_t>{0, 0, 60, 30, 9, 1, 0},
                   Rows{{EChipRarityType::Rare, 60.0f}, {EChipRarityType::Epic, 30.0f}, {EChipRarityType::Legendary, 9.0f},
                        {EChipRarityType::Mythic, 1.0f}}},
        std::tuple{std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0}, Rows{}},
        std::tuple{std::vector<int32_t>{1, 0, 0, 0, 0, 0, 2}, Rows{{EChipRarityType::Common, 100.0f / 3.0f},
                                                                  {EChipRarityType::Transcend, 200.0f / 3.0f}}}}) {
    const auto rows = game::GachaProbabilityPopup::CalculateProbabilities(*Row(EGachaType::Rare, weights, game::ECurrencyType::Gem, 1));
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].rarityType, std::get<0>(expected[i]));
      EXPECT_FLOAT_EQ(rows[i].probability, std::get<1>(expected[i]));
    }
  }

  auto* popup = ui().Show<game::GachaProbabilityPopup>({EGachaType::Rare});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ProbabilityItems().size(), 4u);
  auto* legendary = popup->ProbabilityItems()[2].Get()->GetComponent<game::GachaProbabilityItemUI>();
  EXPECT_EQ(legendary->_probabilityText.Get()->text(), "9.00%");
  EXPECT_EQ(legendary->_nameText.Get()->color(), (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
  ASSERT_TRUE(legendary->_nameText.Get()->vertexGradient().has_value());
  EXPECT_EQ(legendary->_nameText.Get()->vertexGradient()->bottomRight, (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
  EXPECT_EQ(popup->_titleText.Get()->text(), game::LocalizationManager::GetLocalizedText("gacha_name_1"));
  // The pity line reads in the game's language: the English game shows no Korean sentence.
  const std::string guide = popup->_guideText.Get()->text();
  EXPECT_NE(guide.find("x10"), std::string::npos) << guide;
  EXPECT_EQ(guide.find("천장"), std::string::npos) << guide;

  // A Transcend row keeps its texts' colour and takes the four-corner gradient.
  legendary->Setup("x", 1.0f, EChipRarityType::Transcend);
  EXPECT_EQ(legendary->_nameText.Get()->color(), (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
  EXPECT_EQ(legendary->_colorGradient[0], (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(legendary->_colorGradient[3], (engine::Color{1.0f, 0.0f, 1.0f, 1.0f}));
  for (engine::Text* label : {legendary->_nameText.Get(), legendary->_probabilityText.Get()}) {
    ASSERT_TRUE(label->vertexGradient().has_value());
    EXPECT_EQ(label->vertexGradient()->topLeft, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(label->vertexGradient()->topRight, (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
    EXPECT_EQ(label->vertexGradient()->bottomLeft, (engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(label->vertexGradient()->bottomRight, (engine::Color{1.0f, 0.0f, 1.0f, 1.0f}));
  }

  // The detail button opens the rarity's effect list titled with the row's name.
  legendary->Setup("Legend", 9.0f, EChipRarityType::Legendary);
  legendary->_detailButton.Get()->onClick.Invoke();
  RunFrames(2);
  auto* detail = dynamic_cast<game::ChipGachaDetailPopup*>(ui().IsOpened<game::ChipGachaDetailPopup>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Rarity(), EChipRarityType::Legendary);
  EXPECT_EQ(detail->_titleText.Get()->text(), "Legend");

  engine::Ref<game::GachaProbabilityPopup> kept(popup);
  ui().Hide<game::GachaProbabilityPopup>();
  RunFrames(3);
  EXPECT_TRUE(kept.Get() == nullptr || kept.Get()->ProbabilityItems().empty());
}

TEST_F(GachaScreens, EffectListGroupsByFirstSlotTypeWithSharesOfTheWholeRarity) {
  auto row = [](int32_t id, EquipmentType slot, int32_t weight) {
    game::ChipEffectsData data;
    data.chipID = id;
    data.rarityType = EChipRarityType::Epic;
    data.slotType = slot;
    data.effectType = game::EChipEffectType::None;
    data.description = "chip_desc";
    data.weight = weight;
    return data;
  };
  chips->SetEffectTable(EChipRarityType::Epic, {row(901, EquipmentType::Helmet, 1), row(902, EquipmentType::Shield, 2),
                                                row(903, EquipmentType::Helmet, 0), row(904, EquipmentType::Boots, 0)});
  auto* popup = ui().Show<game::ChipGachaDetailPopup>({EChipRarityType::Epic, std::string("Epic chips")});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TotalWeight(), 3);
  ASSERT_EQ(popup->Sections().size(), 3u);
  std::vector<std::tuple<int32_t, size_t, std::string>> seen;
  for (const auto& ref : popup->Sections()) {
    game::ChipGachaDescriptionUI* section = ref.Get();
    ASSERT_NE(section, nullptr);
    std::string first = section->Lines().empty() ? "" : section->Lines().front().Get()->gachaProbabilityText.Get()->text();
    seen.emplace_back(section->Id(), section->Lines().size(), first);
    EXPECT_FALSE(section->contentBoxTransform.Get()->gameObject()->activeSelf()) << "sections start collapsed";
  }
  // Helmet first (its zero-weight row has no line), then Shield, then Boots with an empty list.
  EXPECT_EQ(seen, (std::vector<std::tuple<int32_t, size_t, std::string>>{{0, 1, "33.33%"}, {1, 1, "66.67%"}, {2, 0, ""}}));
  EXPECT_EQ(popup->Sections()[0].Get()->equipTypeText.Get()->text(), game::LocalizationManager::GetLocalizedText("equipment_type_helmet"));

  game::ChipGachaDescriptionUI* helmet = popup->Sections()[0].Get();
  helmet->dropDownButton.Get()->onClick.Invoke();
  EXPECT_TRUE(helmet->contentBoxTransform.Get()->gameObject()->activeSelf());
  RunFrames(45);  // the scroll after the layout settled
  helmet->dropDownButton.Get()->onClick.Invoke();
  EXPECT_FALSE(helmet->contentBoxTransform.Get()->gameObject()->activeSelf());
  RunFrames(45);

  // An empty table shows the title and no section.
  ui().Hide(popup);
  RunFrames(3);
  chips->SetEffectTable(EChipRarityType::Mythic, {});
  auto* empty = ui().Show<game::ChipGachaDetailPopup>({EChipRarityType::Mythic, std::string("none")});
  RunFrames(2);
  EXPECT_TRUE(empty->Sections().empty());
}

// A section's drop-down mark is dim while the section is folded and lit while it is open, a tap
// turning both at once.
TEST_F(GachaScreens, TheSectionsDropDownMarkLightsUpWhileItsSectionIsOpen) {
  game::ChipEffectsData data;
  data.chipID = 901;
  data.rarityType = EChipRarityType::Epic;
  data.slotType = EquipmentType::Helmet;
  data.description = "chip_desc";
  data.weight = 1;
  chips->SetEffectTable(EChipRarityType::Epic, {data});
  auto* popup = ui().Show<game::ChipGachaDetailPopup>({EChipRarityType::Epic, std::string("Epic chips")});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Sections().size(), 1u);
  game::ChipGachaDescriptionUI* section = popup->Sections()[0].Get();
  auto* dropDown = dynamic_cast<game::DimButton*>(section->dropDownButton.Get());
  ASSERT_NE(dropDown, nullptr);
  engine::Text* mark = dropDown->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(mark, nullptr);
  const float alpha = mark->color().a;
  EXPECT_NEAR(mark->color().r, game::DimButton::NormalDimColor.r, 1e-4f) << "folded: dim";
  engine::GameObject* lines = section->contentBoxTransform.Get()->gameObject();
  engine::PointerEventData tap{};
  for (const bool open : {true, false}) {
    dropDown->OnPointerClick(tap);
    RunFrames(12);  // past the tint's fade
    EXPECT_EQ(lines->activeSelf(), open);
    EXPECT_EQ(dropDown->IsOn(), open);
    EXPECT_NEAR(mark->color().r, (open ? game::DimButton::SelectedBright : game::DimButton::NormalDimColor).r, 1e-4f);
    EXPECT_FLOAT_EQ(mark->color().a, alpha);
  }
  ui().Hide(popup);
  RunFrames(3);
}

// The chip card: name from the rarity and the slot, the rarity's card colour, its icon (grey
// when the rarity has none), the stand-in effect text; it grows in and shrinks away on unscaled
// time.
TEST_F(GachaScreens, TheChipCardNamesTheChipAndAnimatesOnUnscaledTime) {
  const std::string shield = equipment->GetEquipmentTypeDisplayName(EquipmentType::Shield);
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  const struct {
    EChipRarityType rarity;
    std::string name;
    engine::Color card, icon;
  } cases[] = {{EChipRarityType::Rare, "Rare-" + shield + "칩", {0.2f, 0.2f, 0.8f, 1.0f}, engine::Color::White()},
               {EChipRarityType::Transcend, "Transcend-" + shield + "칩", {0.9f, 0.1f, 0.1f, 1.0f}, engine::Color::White()},
               {static_cast<EChipRarityType>(9), "9-" + shield + "칩", engine::Color::White(), grey}};
  for (const auto& c : cases) {
    auto* card = ui().Show<game::ChipDetailForGachaPopup>({MakeChip(c.rarity)});
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_chipNameText.Get()->text(), c.name);
    EXPECT_EQ(card->_chipIconBackground.Get()->color(), c.card) << c.name;
    EXPECT_EQ(card->_chipIcon.Get()->color(), c.icon) << c.name;
    EXPECT_EQ(card->_chipEffectText.Get()->text(), "효과 정보 없음");
    ui().Hide(card);
    RunFrames(3);
  }

  clock().SetTimeScale(0.0f);
  auto* card = ui().Show<game::ChipDetailForGachaPopup>({MakeChip(EChipRarityType::Rare)});
  engine::RectTransform* panel = card->_popupPanel.Get();
  EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
  RunFrames(20);  // a third of a second
  EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);

  engine::Ref<game::ChipDetailForGachaPopup> kept(card);
  card->_backgroundButton.Get()->onClick.Invoke();
  RunFrames(6);
  EXPECT_NE(ui().IsOpened<game::ChipDetailForGachaPopup>(), nullptr) << "hidden only once the card has shrunk";
  RunFrames(10);
  EXPECT_EQ(ui().IsOpened<game::ChipDetailForGachaPopup>(), nullptr);
  clock().SetTimeScale(1.0f);
}

// ---------------------------------------------------------------- the reveal

TEST_F(GachaScreens, EpicRevealClimbsOneSilentStepPerTapThenFinishesInSlowMotionAndGivesTheWorldBack) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Epic);
  ASSERT_NE(popup, nullptr);
  popup->ResetGachaEffect();
  EXPECT_EQ(popup->CurrentIndex(), 1);
  // Taps before the chips arrive change nothing.
  popup->Advance();
  EXPECT_FALSE(popup->IsInitialized());

  popup->Initialize({MakeChip(EChipRarityType::Rare, 5), MakeChip(EChipRarityType::Legendary, 3), MakeChip(EChipRarityType::Epic)});
  EXPECT_EQ(popup->TargetIndex(), 4);
  for (int32_t expected : {2, 3, 4}) {
    Tap(*popup);
    RunFrames(1);
    EXPECT_EQ(popup->CurrentIndex(), expected);
    popup->Advance();  // a tap during the step's hold does nothing
  }
  EXPECT_TRUE(Active(popup->legendaryVFX));
  EXPECT_FALSE(Active(popup->epicVFX));

  // The finish: after the extra hold the world runs at 0.2, both clocks of it.
  RunUntil([&] { return popup->SlowMotionActive(); }, 120);
  ASSERT_TRUE(popup->SlowMotionActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(engine::FixedStep::fixedDeltaTime(), 0.02f * 0.2f);
  RunUntil([&] { return OpenResult() != nullptr; }, 900);
  EXPECT_FALSE(popup->SlowMotionActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::FixedStep::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(popup->_animator.Get()->GetBool("IsFinished"));
  EXPECT_FALSE(popup->IsInitialized());

  // The result lists every chip once, each with quantity 1; the drawn chips keep theirs.
  RunFrames(60);
  game::GachaResultPopup* result = OpenResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->CurrentGachaType(), EGachaType::Epic);
  ASSERT_EQ(result->ChipItems().size(), 3u);
  for (const auto& cell : result->ChipItems()) EXPECT_EQ(cell.Get()->GetChip()->quantity, 1);
}

TEST_F(GachaScreens, RareRevealJumpsInOneTapAndAStartRarityBestGoesStraightToTheFinish) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Rare);
  popup->Initialize({MakeChip(EChipRarityType::Epic)});
  Tap(*popup);
  RunFrames(1);
  EXPECT_EQ(popup->CurrentIndex(), 3);
  EXPECT_TRUE(Active(popup->epicVFX));
  RunUntil([&] { return OpenResult() != nullptr; }, 900);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // Reset for a draw again: the best chip is at the start rarity, so no tap is needed.
  popup->ResetGachaEffect();
  popup->Initialize({MakeChip(EChipRarityType::Common)});
  RunUntil([&] { return popup->SlowMotionActive(); }, 120);
  EXPECT_TRUE(popup->SlowMotionActive()) << "no tap needed";
  RunUntil([&] { return !popup->IsInitialized(); }, 900);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GachaScreens, SkipShowsTheFinishAtOnceAndNothingSlowsTheWorldAfterIt) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Epic);
  popup->ResetGachaEffect();
  popup->Initialize({MakeChip(EChipRarityType::Mythic)});
  Tap(*popup);
  RunFrames(2);
  popup->_skipButton.Get()->onClick.Invoke();
  EXPECT_TRUE(Active(popup->mythicFinishVFX));
  EXPECT_FALSE(Active(popup->mythicVFX));
  EXPECT_EQ(popup->CurrentIndex(), 5);
  EXPECT_NE(OpenResult(), nullptr);
  for (int i = 0; i < 600; ++i) {
    RunFrames(1);
    ASSERT_FALSE(popup->SlowMotionActive()) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::FixedStep::fixedDeltaTime(), 0.02f);
}

TEST_F(GachaScreens, ASkipOrClosingDuringTheSlowFinishRestoresTimeScaleAndFixedStep) {
  for (const bool close : {false, true}) {
    game::GachaEffectPopup* popup = OpenEffect(EGachaType::Rare);
    popup->Initialize({MakeChip(EChipRarityType::Common)});
    RunUntil([&] { return popup->SlowMotionActive(); }, 120);
    ASSERT_TRUE(popup->SlowMotionActive());
    RunFrames(10);
    // The finish zooms the reveal's own content, never the popup layer that holds it and the
    // popups after it: a close halfway leaves no layer enlarged.
    engine::Transform* layer = popup->transform()->parent();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(popup->_zoomTarget.Get()->localScale().x, 1.0f) << "zooming in";
    if (close) popup->_closeButton.Get()->onClick.Invoke();
    else popup->_skipButton.Get()->onClick.Invoke();
    RunFrames(3);
    EXPECT_FLOAT_EQ(layer->localScale().x, 1.0f) << "close " << close;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "close " << close;
    EXPECT_FLOAT_EQ(engine::FixedStep::fixedDeltaTime(), 0.02f) << "close " << close;
    ui().Hide<game::GachaResultPopup>();
    ui().Hide<game::GachaEffectPopup>();
    RunFrames(3);
  }
}

TEST_F(GachaScreens, TimedSequenceFadesInClimbsToTheChipAndEndsWithTheResultAndItsActionOnce) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Rare);
  ASSERT_NE(popup, nullptr);
  engine::CanvasGroup* group = popup->_canvasGroup.Get();
  int calls = 0;
  popup->ShowGachaEffect(MakeChip(EChipRarityType::Epic), [&] { ++calls; });
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  RunFrames(9);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  RunFrames(12);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  // Common, Uncommon, Rare and Epic each get a timed step; only the current one is shown.
  ASSERT_TRUE(RunUntil([&] { return Active(popup->rareVFX); }, 600));
  EXPECT_FALSE(Active(popup->uncommonVFX));
  EXPECT_FALSE(popup->_animator.Get()->GetBool("IsFinished"));
  ASSERT_TRUE(RunUntil([&] { return Active(popup->epicVFX); }, 600));
  EXPECT_FALSE(Active(popup->rareVFX));
  EXPECT_TRUE(RunUntil([&] { return popup->_animator.Get()->GetBool("IsFinished"); }, 600));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 600));
  EXPECT_NE(OpenResult(), nullptr);
  EXPECT_TRUE(Active(popup->_buttomTab));
  EXPECT_TRUE(Active(popup->epicVFX));
  EXPECT_FALSE(popup->GachaEffectRunning());
  RunFrames(120);
  EXPECT_EQ(calls, 1);
}

TEST_F(GachaScreens, TimedSequenceSkipLandsOnTheChipsStepBeforeTheFinishAndHidesEverythingAfterIt) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Rare);
  int calls = 0;
  // A skip during a step's hold: the chip's own step at once, then the end without the finish.
  popup->ShowGachaEffect(MakeChip(EChipRarityType::Legendary), [&] { ++calls; });
  ASSERT_TRUE(RunUntil([&] { return Active(popup->uncommonVFX); }, 600));
  popup->OnSkipButtonClicked();
  EXPECT_TRUE(popup->isSkipped);
  RunFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Active(popup->legendaryVFX));
  EXPECT_FALSE(Active(popup->uncommonVFX));
  EXPECT_FALSE(popup->_animator.Get()->GetBool("IsFinished"));
  EXPECT_NE(OpenResult(), nullptr);

  // A skip seen after the finish animation only hides the effects; a new sequence clears the flag.
  popup->ShowGachaEffect(MakeChip(EChipRarityType::Uncommon), [&] { ++calls; });
  EXPECT_FALSE(popup->isSkipped);
  ASSERT_TRUE(RunUntil([&] { return popup->_animator.Get()->GetBool("IsFinished"); }, 900));
  popup->OnSkipButtonClicked();
  RunFrames(1);
  EXPECT_EQ(calls, 2);
  for (EChipRarityType rarity : {EChipRarityType::Common, EChipRarityType::Uncommon})
    EXPECT_FALSE(popup->StepVFX(rarity)->activeSelf());
  RunFrames(120);
  EXPECT_EQ(calls, 2);
}

TEST_F(GachaScreens, TimedSequenceWithoutAChipLogsAndRunsTheActionAndClosingStopsARunningOne) {
  game::GachaEffectPopup* popup = OpenEffect(EGachaType::Rare);
  int calls = 0;
  {
    support::LogCapture logs;
    popup->ShowGachaEffect(nullptr, [&] { ++calls; });
    EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "Chip data is null!"));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(popup->GachaEffectRunning());
  EXPECT_EQ(OpenResult(), nullptr);

  popup->ShowGachaEffect(MakeChip(EChipRarityType::Rare), [&] { ++calls; });
  RunFrames(60);
  popup->_closeButton.Get()->onClick.Invoke();
  EXPECT_FALSE(popup->GachaEffectRunning());
  RunFrames(900);
  EXPECT_EQ(calls, 1) << "a stopped sequence runs no action";
  EXPECT_EQ(OpenResult(), nullptr);
}

// ---------------------------------------------------------------- result cells and the shop section

TEST_F(GachaScreens, ResultCellsAppearOneAfterAnotherAndClosingStopsTheRest) {
  std::vector<std::shared_ptr<game::Chip>> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(MakeChip(EChipRarityType::Rare));
  auto* result = ui().Show<game::GachaResultPopup>({EGachaType::Rare, ten});
  RunFrames(1);
  ASSERT_NE(result, nullptr);
  const size_t early = result->ChipItems().size();
  EXPECT_GE(early, 1u);
  EXPECT_LT(early, 4u);
  RunFrames(18);  // 0.3 s more: about three more cells
  const size_t later = result->ChipItems().size();
  EXPECT_GT(later, early);
  EXPECT_LT(later, 10u);
  engine::Ref<game::GachaResultPopup> kept(result);
  ui().Hide(result);
  RunFrames(60);
  EXPECT_TRUE(kept.Get() == nullptr || kept.Get()->ChipItems().empty());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<game::ChipInventoryItem>().empty()) << "the remaining cells were not made";
}

// The drawn chips fill their area: a single chip is drawn large, a ten draw in two rows of five
// that fit inside it; a cell's slot-type mark leads its name's line however large the cell is.
TEST_F(GachaScreens, ResultCellsGrowToFillTheirAreaAndTheirNamesCaptionTheSlotMark) {
  support::ScopedLocale english("en");
  float single = 0.0f;
  for (const size_t count : {size_t{1}, size_t{10}}) {
    std::vector<std::shared_ptr<game::Chip>> chips;
    for (size_t i = 0; i < count; ++i) chips.push_back(MakeChip(EChipRarityType::Rare));
    auto* result = ui().Show<game::GachaResultPopup>({EGachaType::Rare, chips});
    ASSERT_NE(result, nullptr);
    RunFrames(120);
    ASSERT_EQ(result->ChipItems().size(), count);
    engine::RectTransform* area = result->_chipDisplayArea.Get();
    const auto* grid = area->gameObject()->GetComponent<engine::GridLayoutGroup>();
    const engine::Vector2 cell = grid->cellSize;
    const float columns = static_cast<float>(std::min<size_t>(count, 5));
    const float rows = count > 5 ? 2.0f : 1.0f;
    EXPECT_LE(columns * cell.x + (columns - 1.0f) * grid->spacing.x, area->sizeDelta().x + 0.01f) << count;
    EXPECT_LE(rows * cell.y + (rows - 1.0f) * grid->spacing.y, area->sizeDelta().y + 0.01f) << count;
    EXPECT_GT(cell.y, cell.x) << count;
    if (count == 1) single = cell.x;
    else EXPECT_LT(cell.x, single);
    if (count == 1) {
      EXPECT_NEAR(cell.y, area->sizeDelta().y, 1.0f) << "a band lies under a single drawn chip";
    }
    // Each drawn chip names its grade and kind inside its own cell, the picture above the name.
    for (const auto& ref : result->ChipItems()) {
      engine::Transform* nameAt = ref.Get()->transform()->Find("Name");
      ASSERT_NE(nameAt, nullptr) << count;
      const auto* name = nameAt->GetComponent<engine::Text>();
      EXPECT_TRUE(nameAt->gameObject()->activeSelf()) << count << ": the drawn chip's name shows";
      EXPECT_EQ(name->text(), ref.Get()->GetChip()->GetRarityDisplayName() + " " + ref.Get()->GetChip()->GetSlotTypeDisplayName());
      const auto* rect = name->rectTransform();
      const auto* own = ref.Get()->GetComponent<engine::RectTransform>();
      EXPECT_EQ(own->sizeDelta(), cell) << count << ": the cell keeps the size its row gives it";
      EXPECT_LE(std::abs(rect->anchoredPosition().y) + rect->sizeDelta().y / 2.0f, cell.y / 2.0f) << count;
      EXPECT_LE(rect->sizeDelta().x, cell.x) << count;
      // A single drawn chip is large enough to name itself on one line.
      if (count == 1) {
        EXPECT_LT(rect->sizeDelta().y, 1.5f * engine::TextMetrics::Current().LineHeight(name->fontSize()) * name->lineSpacing());
      }
      const auto* icon = ref.Get()->_chipIcon->GetComponent<engine::RectTransform>();
      EXPECT_GE(icon->anchoredPosition().y - icon->sizeDelta().y / 2.0f, rect->anchoredPosition().y + rect->sizeDelta().y / 2.0f - 0.01f)
          << count;
      // The slot-type mark, on its plate, leads the name's last line (the kind), just before its
      // first letter and inside the frame's rim, so the name captions it, the count alone in the
      // foot row below; a cell too narrow for that (of a ten draw) keeps the full name and the
      // mark in the foot row, clear under the name.
      const auto* mark = ref.Get()->_slotTypeIcon->GetComponent<engine::RectTransform>();
      const auto* plate = ref.Get()->_typeRarityBackground->GetComponent<engine::RectTransform>();
      EXPECT_EQ(mark->anchoredPosition(), plate->anchoredPosition()) << count;
      EXPECT_GE(plate->sizeDelta().x, mark->sizeDelta().x) << count;
      EXPECT_GE(plate->anchoredPosition().x - plate->sizeDelta().x / 2.0f, -cell.x / 2.0f + game::WidgetTemplates::ITEM_FRAME_RIM - 0.5f)
          << count;
      const float nameBottom = rect->anchoredPosition().y - rect->sizeDelta().y / 2.0f;
      const bool leads = plate->anchoredPosition().y > nameBottom;
      if (count == 1) {
        EXPECT_TRUE(leads) << "a single drawn chip's mark leads its name";
      }
      if (leads) {
        const engine::TextLayout& layout = name->Layout();
        float lineLeft = 1e9f;
        for (const engine::GlyphBox& glyph : layout.glyphs)
          if (glyph.line == layout.lineCount - 1) lineLeft = std::min(lineLeft, glyph.box.xMin());
        EXPECT_LE(plate->anchoredPosition().x + plate->sizeDelta().x / 2.0f, rect->anchoredPosition().x + lineLeft + 0.5f) << count;
        EXPECT_GE(plate->anchoredPosition().y - plate->sizeDelta().y / 2.0f, nameBottom - 0.5f)
            << count << ": the plate stands on the name's lines, above the count";
      } else {
        EXPECT_LE(plate->anchoredPosition().y + plate->sizeDelta().y / 2.0f, nameBottom + 0.5f) << count << ": the name clears the plate";
      }
    }
    ui().Hide<game::GachaResultPopup>();
    RunFrames(3);
  }
  EXPECT_GE(single, 200.0f) << "a single chip is drawn large";
}

TEST_F(GachaScreens, ThePanelsShowKeyPricesOnlyForWholeDrawsAndCountdownsInHoursMinutesSeconds) {
  for (const auto& [seconds, text] : {std::tuple{18429, "05:07:09"}, std::tuple{0, "00:00:00"}, std::tuple{59, "00:00:59"}})
    EXPECT_EQ(game::GachaUI::FormatCountdownTime(seconds), text);

  wallet->SetCurrency(game::ECurrencyType::RareGachaKey, 1);
  wallet->SetCurrency(game::ECurrencyType::Gem, 0);
  engine::GameObject* go = engine::Object::Instantiate("UI/GachaUI", ui().GetCanvasParent(0));
  ASSERT_NE(go, nullptr);
  auto* section = go->GetComponent<game::GachaUI>();
  section->Initialize();
  RunFrames(2);
  EXPECT_EQ(section->_rareSingleCostText.Get()->text(), "1");
  EXPECT_EQ(section->_rareTenCostText.Get()->text(), "1000");
  EXPECT_EQ(section->_epicSingleCostText.Get()->text(), "300");
  EXPECT_EQ(section->_rareGachaNameText.Get()->text(), game::LocalizationManager::GetLocalizedText("gacha_name_1"));

  // Gold changes nothing; a key change refreshes both panels.
  wallet->SetCurrency(game::ECurrencyType::RareGachaKey, 10);
  game::CurrencyChangedEventData gold;
  gold.CurrencyType = game::ECurrencyType::Gold;
  section->OnCurrencyChange(gold);
  EXPECT_EQ(section->_rareTenCostText.Get()->text(), "1000");
  game::CurrencyChangedEventData keys;
  keys.CurrencyType = game::ECurrencyType::RareGachaKey;
  section->OnCurrencyChange(keys);
  EXPECT_EQ(section->_rareTenCostText.Get()->text(), "10");

  // A draw that cannot be paid opens the gem shop instead of the reveal.
  section->OnGachaButtonClicked(EGachaType::Epic, 10);
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::GachaEffectPopup>(), nullptr);
  EXPECT_NE(ui().IsOpened<game::GemShopPopup>(), nullptr);
  section->Cleanup();
  engine::Object::Destroy(go);
  RunFrames(1);
}

// Each draw's picture stands between its promise line and its buttons, over neither.
TEST_F(GachaScreens, ThePanelsPictureLeavesItsPromiseAndItsButtonsClearAndItsCaptionsAreLocalised) {
  support::ScopedLocale korean("ko");
  ASSERT_TRUE(korean.Selected());
  engine::GameObject* go = engine::Object::Instantiate("UI/GachaUI", ui().GetCanvasParent(0));
  ASSERT_NE(go, nullptr);
  for (const std::string prefix : {"Rare", "Epic"}) {
    const auto corners = [&](const std::string& path) {
      engine::Transform* part = go->transform()->Find(prefix + "GachaPanel/" + path);
      EXPECT_NE(part, nullptr) << path;
      return part != nullptr ? part->GetComponent<engine::RectTransform>()->GetWorldCorners()
                             : std::array<engine::Vector2, 4>{};
    };
    const auto picture = corners(prefix + "GachaImage");
    EXPECT_LT(picture[2].y, corners(prefix + "GuaranteedBox")[0].y) << prefix << ": the picture covers the promise";
    for (const char* button : {"SingleGachaButton", "TenGachaButton", "AdGachaButton"})
      EXPECT_GT(picture[0].y, corners(prefix + button)[2].y) << prefix << ": the picture covers " << button;
    // Its fixed captions are in the game's language (here Korean), the countdown's included.
    const auto text = [&](const std::string& path) {
      engine::Transform* part = go->transform()->Find(prefix + "GachaPanel/" + prefix + path);
      return part != nullptr ? part->GetComponent<engine::Text>()->text() : std::string("<absent>");
    };
    EXPECT_EQ(text("ProbabilityButton/Text"), game::LocalizationManager::GetLocalizedText("gacha_odds_button"));
    EXPECT_EQ(text("AdGachaButton/Text"), game::LocalizationManager::GetLocalizedText("gacha_ad_free_button"));
    EXPECT_EQ(text("AdCountdownPanel/" + prefix + "AdCountdownCaption"), game::LocalizationManager::GetLocalizedText("gacha_ad_next_free"));
    EXPECT_NE(text("ProbabilityButton/Text"), "Odds");
  }
  engine::Object::Destroy(go);
  // The reveal's prompt and its skip button, too.
  engine::GameObject* reveal = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GachaEffectPopup>(), ui().GetCanvasParent(0));
  ASSERT_NE(reveal, nullptr);
  for (const auto& [path, key, english] : {std::tuple{"GuideText", "gacha_tap_to_reveal", "Tap to reveal"},
                                           std::tuple{"SkipButton/Text", "gacha_skip_button", "Skip"}}) {
    engine::Transform* part = reveal->transform()->Find(path);
    ASSERT_NE(part, nullptr) << path;
    EXPECT_EQ(part->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText(key)) << path;
    EXPECT_NE(part->GetComponent<engine::Text>()->text(), english) << path;
  }
  engine::Object::Destroy(reveal);
  RunFrames(1);
}

// The promise line names the guaranteed rarity as the manager names it (the rarity asset's
// display key, else the rarity's own name, both keys of the tables), in the game's language. The
// UI check takes the English "Rare" for a text, and the same word on a Korean screen for a key.
TEST_F(GachaScreens, ThePromiseNamesTheManagersGuaranteedRarityInTheGamesLanguage) {
  support::ScopedLocale korean("ko");
  ASSERT_TRUE(korean.Selected());
  auto epicName = std::make_shared<game::ChipRarityConfigDataSO>();
  epicName->rarityType = EChipRarityType::Epic;
  epicName->displayName = "grade_5";
  engine::AssetDatabase::Default().Add("ScriptableObjects/ChipRarityConfigData/3", epicName);
  Own<game::ResourceManager>();
  engine::GameObject* go = engine::Object::Instantiate("UI/GachaUI", ui().GetCanvasParent(0));
  ASSERT_NE(go, nullptr);
  auto* section = go->GetComponent<game::GachaUI>();
  section->Initialize();
  RunFrames(2);
  const auto promise = [](int32_t left, const char* rarity) {
    return game::LocalizationManager::GetLocalizedTextFormat("gacha_guaranteed_text", {left, rarity});
  };
  EXPECT_EQ(section->_rareGuaranteedText.Get()->text(), promise(gacha->GetRemainingCountForGuaranteed(EGachaType::Rare), "희귀"));
  EXPECT_EQ(section->_epicGuaranteedText.Get()->text(), promise(gacha->GetRemainingCountForGuaranteed(EGachaType::Epic), "전설"));
  EXPECT_TRUE(game::GameUiCheck::Options().isLocalizationKey("Rare"));
  {
    support::ScopedLocale english("en");
    ASSERT_TRUE(english.Selected());
    EXPECT_FALSE(game::GameUiCheck::Options().isLocalizationKey("Rare"));
  }
  section->Cleanup();
  engine::Object::Destroy(go);
  RunFrames(1);
  engine::AssetDatabase::Default().ClearCache();
}

TEST_F(GachaScreens, TheShopsGeneralPageCarriesTheChipGachaAndHandsItTheOpening) {
  engine::GameObject* go = engine::Object::Instantiate("UI/ShopMainUI", ui().GetCanvasParent(0));
  ASSERT_NE(go, nullptr);
  game::GeneralShopUI* page = go->GetComponent<game::ShopMainUI>()->_generalShopPanel.Get();
  ASSERT_NE(page, nullptr);
  game::GachaUI* section = page->_gachaComponent.Get();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->transform()->IsChildOf(page->transform()));
  EXPECT_TRUE(section->gameObject()->activeInHierarchy());
  page->Initialize();
  RunFrames(2);
  EXPECT_EQ(section->_epicSingleCostText.Get()->text(), "300");
  EXPECT_TRUE(section->_rareAdGachaButton.Get()->gameObject()->activeSelf()) << "today's ad draw is open";
  page->Cleanup();
  engine::Object::Destroy(go);
  RunFrames(1);
}

}  // namespace gacha_screens_test
