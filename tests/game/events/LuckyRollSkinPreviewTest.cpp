// The second lucky roll's guaranteed area over the shipped skin tables: while no wheel slot has
// a chosen skin it cycles through the skins of the wheel's boxes (hero and unit skins taking
// turns every 3 s, a hero shown with its paired weapon) and stops when the panel is hidden; a
// skin chosen on a slot stops the cycle and stays on display.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/util/Random.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/data/events/EventScheduleSO.h"
#include "engine/util/DateTime.h"
#include "game/events/EventsFixture.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/kit/ui/LuckySpinPanel.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/lucky_roll/ui/LuckyRollEventPanel.h"
#include "game/events/lucky_roll/ui/LuckyRollRoulettePanel.h"
#include "game/meta/shops/ShopManager.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleRoulettePanel.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/ui/widgets/items/HeroFigure.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

namespace lucky_roll_skin_preview_test {

using game::ECurrencyType;

constexpr int32_t SKIN_BOX = 7;

// A lucky roll whose services exist without a season being prepared.
class WheelOnlyRoll final : public game::LuckyRollManager {
 public:
  void MakeServices() { CreateServices(); }
};

class LuckyRollSkinPreviewTest : public test_meta::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    StartSkins();
    StartUnitSkins();
    game::LuckyTemplates::RegisterAll();
    // One hero-skin box on the wheel offering two hero skins, a weapon skin and a unit skin.
    shops = ShopWithSkinBox(SKIN_BOX, {ECurrencyType::marine_legendary_a, ECurrencyType::marine_legendary_b,
                                       ECurrencyType::weapon_legendary_b, ECurrencyType::archon_legendary_a});
    locator.Put<game::ShopManager>(shops.get());
    roll = std::make_shared<WheelOnlyRoll>();
    roll->MakeServices();
    game::LuckySlot slot;
    slot.slotIndex = 0;
    slot.isSkinBox = true;
    slot.rewardBoxId = SKIN_BOX;
    roll->RouletteService()->SetSlotsForTests({slot});
    locator.Put<game::LuckyRollManager>(roll.get());

    root = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyRoll2EventPanel"));
    ASSERT_NE(root, nullptr);
    panel = root->GetComponent<game::LuckyRoll2EventPanel>();
    ASSERT_NE(panel, nullptr);
    Await(panel->InitializeAsync(nullptr));
    panel->_skinManager = skins;
    panel->_unitSkinManager = unitSkins;
    panel->_shopManager = shops.get();
    panel->_currencyManager = wallet.get();
    panel->SetRandomSource(random);
  }
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    roll.reset();
    shops.reset();
    SkinTest::TearDown();
  }

  // The shipped currency rows (names and icons) in the wallet, read through the fixture's resources.
  void LoadCurrencyRows() {
    Await(wallet->InitializeAsync());
    ASSERT_NE(wallet->GetCurrencyData(ECurrencyType::Gem), nullptr);
  }

  bool HeroShown() const { return panel->_guaranteedHeroSkinDisplay->gameObject()->activeSelf(); }
  bool UnitShown() const { return panel->_guaranteedUnitSkinDisplay->gameObject()->activeSelf(); }
  std::string NameOf(ECurrencyType currency) const {
    auto data = wallet->GetCurrencyData(currency);
    return game::LocalizationManager::GetLocalizedText(data != nullptr && !data->currencyName.empty()
                                                           ? data->currencyName
                                                           : std::string(engine::EnumToString(currency)));
  }

  engine::Random random{11};
  std::shared_ptr<game::ShopManager> shops;
  std::shared_ptr<WheelOnlyRoll> roll;
  engine::GameObject* root = nullptr;
  game::LuckyRoll2EventPanel* panel = nullptr;
};

TEST_F(LuckyRollSkinPreviewTest, WithoutAChosenSkinHeroesAndUnitsTakeTurnsUntilThePanelIsHidden) {
  panel->RefreshSkinPreviewFromSavedSelection();
  ASSERT_TRUE(panel->IsSkinCycleRunning());
  ASSERT_EQ(panel->AvailableHeroSkins().size(), 2u);
  ASSERT_EQ(panel->AvailableUnitSkins().size(), 1u);
  ASSERT_EQ(panel->AvailableWeaponSkins().size(), 1u);

  const game::SkinRow firstHero = panel->AvailableHeroSkins()[0];
  const game::SkinRow secondHero = panel->AvailableHeroSkins()[1];
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), firstHero->unlockCurrencyType) << "the first hero at once";
  EXPECT_TRUE(HeroShown());
  EXPECT_EQ(panel->_guaranteedSkinNameText->text(), NameOf(firstHero->unlockCurrencyType));
  const ECurrencyType unit = panel->AvailableUnitSkins()[0]->costType1;
  // Each swap shrinks and grows in 0.2 s each, and the next one starts 3 s after it ended.
  RunFor(2.5f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), firstHero->unlockCurrencyType) << "3 s per skin";
  RunFor(2.3f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), unit) << "then the unit";
  EXPECT_FALSE(HeroShown());
  EXPECT_EQ(panel->_guaranteedSkinNameText->text(), NameOf(unit));
  RunFor(3.2f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), secondHero->unlockCurrencyType) << "the next hero of the list";
  EXPECT_TRUE(HeroShown());
  EXPECT_FALSE(UnitShown());
  RunFor(3.2f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), unit);

  // The unit's picture has no sprite here, so it stays hidden while the unit is on display.
  EXPECT_FALSE(UnitShown());
  // Hidden while the figure shrinks for the next unit: the cycle ends and the figure is back at
  // its resting scale.
  engine::Transform* figure = panel->_guaranteedHeroSkinDisplay->transform();
  ASSERT_TRUE(RunUntil([&] { return figure->localScale().x < 0.9f; }, 60 * 8)) << "the figure shrinks within 8 s";
  root->SetActive(false);
  EXPECT_FALSE(panel->IsSkinCycleRunning());
  EXPECT_FLOAT_EQ(figure->localScale().x, 1.0f);
  const ECurrencyType shown = panel->CurrentDisplayedSkinCurrency();
  RunFor(7.0f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), shown);
}

TEST_F(LuckyRollSkinPreviewTest, ASkinChosenOnASlotStopsTheCycleAndStaysOnDisplay) {
  panel->RefreshSkinPreviewFromSavedSelection();
  ASSERT_TRUE(panel->IsSkinCycleRunning());
  ASSERT_TRUE(panel->_spinPanel);

  panel->_spinPanel->OnSlotSkinSelected.Invoke(0, ECurrencyType::archon_legendary_a);
  EXPECT_FALSE(panel->IsSkinCycleRunning());
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), ECurrencyType::archon_legendary_a);
  EXPECT_FALSE(HeroShown()) << "a unit skin replaces the hero figure";
  EXPECT_EQ(panel->_guaranteedSkinNameText->text(), NameOf(ECurrencyType::archon_legendary_a));

  panel->_spinPanel->OnSlotSkinSelected.Invoke(0, ECurrencyType::marine_legendary_b);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), ECurrencyType::marine_legendary_b);
  EXPECT_TRUE(HeroShown());
  EXPECT_FALSE(UnitShown());
  RunFor(7.0f);
  EXPECT_EQ(panel->CurrentDisplayedSkinCurrency(), ECurrencyType::marine_legendary_b) << "no cycle took over";

  // A currency that is no skin changes nothing more than the value on display.
  panel->_spinPanel->OnSlotSkinSelected.Invoke(0, ECurrencyType::Gold);
  EXPECT_TRUE(HeroShown());
  EXPECT_EQ(panel->_guaranteedSkinNameText->text(), NameOf(ECurrencyType::marine_legendary_b));
}

// The figure of the shipped panel draws: the Marine at rest without a skin, a chosen hero skin's
// own body, and the body moves (its loop fires a shot) while it stays on display.
TEST_F(LuckyRollSkinPreviewTest, TheHeroFigureDrawsTheMarineOrTheChosenSkinAndAnimatesIt) {
  game::UIHeroSkinDisplay* display = panel->_guaranteedHeroSkinDisplay.Get();
  ASSERT_NE(display, nullptr);
  auto* animator = display->gameObject()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  engine::Image* picture = animator->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr) << "the figure has a picture to draw on";
  auto sprite = [](const std::string& path) { return engine::AssetDatabase::Default().Load<engine::Sprite>(path); };
  const std::string body = "Sprites/Skin/Hero/marine_legendary_b/marine_legendary_b";
  ASSERT_NE(sprite(body), nullptr);

  display->ApplyHeroSkin(std::nullopt);
  EXPECT_EQ(picture->sprite(), sprite(game::HeroFigure::BODY_SPRITE));
  EXPECT_TRUE(picture->enabled());

  panel->_spinPanel->OnSlotSkinSelected.Invoke(0, ECurrencyType::marine_legendary_b);
  ASSERT_TRUE(HeroShown());
  EXPECT_EQ(picture->sprite(), sprite(body)) << "the skin's own body, not the plain Marine";
  std::set<const engine::Sprite*> seen;
  for (int i = 0; i < 40; ++i) {
    RunFor(game::HeroFigure::IDLE_LENGTH / 40.0f);
    seen.insert(picture->sprite().get());
  }
  EXPECT_TRUE(seen.contains(sprite(body + "_Fire1").get())) << "the loop fires a shot";
  EXPECT_FALSE(seen.contains(sprite(game::HeroFigure::BODY_SPRITE).get())) << "the Marine never shows through";
}

TEST_F(LuckyRollSkinPreviewTest, AGuaranteedSkinChangedOnThePanelIsStoredAndTheAreaRedrawn) {
  Await(roll->LoadFromSaveDataAsync(std::make_shared<game::LuckyRollSaveData>()));
  engine::Text* remaining = panel->_guaranteedSpinsRemainingText.Get();
  ASSERT_NE(remaining, nullptr);
  remaining->SetText("");
  panel->OnGuaranteedSkinSelectionChanged(ECurrencyType::marine_legendary_b);
  EXPECT_EQ(roll->GetGuaranteedSkinSelection(), static_cast<int32_t>(ECurrencyType::marine_legendary_b));
  EXPECT_TRUE(remaining->gameObject()->activeSelf());
  EXPECT_FALSE(remaining->text().empty()) << "the remaining spins are written again";
}

TEST_F(LuckyRollSkinPreviewTest, WithoutTheServersClockTheCountdownEndsAndLeavesItsText) {
  // No server time manager here: the tab has no remaining time to tell.
  auto schedule = std::make_shared<game::EventScheduleSO>();
  schedule->eventType = game::EEventType::LuckyRoll2;
  schedule->seasonNumber = 1;
  schedule->endTimestamp = engine::DateTime::UtcNow().ToUnixTimeSeconds() + 86400;
  ASSERT_TRUE(panel->_remainingTimeText);
  panel->_remainingTimeText->SetText("");
  Await(panel->InitializeAsync(schedule));
  Await(panel->ShowAsync());
  RunFor(1.5f);
  EXPECT_EQ(panel->_remainingTimeText->text(), "");
  panel->Hide();
}

TEST_F(LuckyRollSkinPreviewTest, AStoredSlotChoiceIsDroppedOnlyWhenItsKnownBoxNoLongerOffersIt) {
  auto* wheel = dynamic_cast<game::LuckyRollRoulettePanel*>(panel->_spinPanel.Get());
  ASSERT_NE(wheel, nullptr);
  ASSERT_FALSE(wheel->_slotItems.empty());
  struct Case {
    const char* name;
    int32_t box;
    ECurrencyType stored;
    bool kept;
  };
  const Case cases[] = {
      {"a skin the box offers", SKIN_BOX, ECurrencyType::marine_legendary_b, true},
      {"a skin the box no longer offers", SKIN_BOX, ECurrencyType::Gold, false},
      {"a box the shop does not know", 99, ECurrencyType::Gold, true},
  };
  const std::string key = "luckyroll_slot_0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::LuckySlot slot;
    slot.slotIndex = 0;
    slot.isSkinBox = true;
    slot.rewardBoxId = c.box;
    wheel->_rouletteProbabilityData->PopulateFromLuckyRollData({slot});
    engine::Prefs::Default().SetString(key, engine::EnumToString(c.stored));
    wheel->RefreshUI();
    const game::LuckySlotItemUI* item = wheel->_slotItems[0].Get();
    EXPECT_EQ(engine::Prefs::Default().HasKey(key), c.kept);
    EXPECT_EQ(item->HasSelection(), c.kept);
    EXPECT_EQ(item->GetSelectedSkin(), c.kept ? static_cast<int32_t>(c.stored) : -1);
  }
  engine::Prefs::Default().DeleteKey(key);
}

// The lucky capsule with a record in memory, and its tab with the slot choice open to the test.
class RecordCapsule final : public game::LuckyCapsuleManager {
 public:
  RecordCapsule() { _saveData = std::make_shared<game::LuckyCapsuleSaveData>(); }
  // One hero-skin box slot on the machine, judged against `shops`.
  void UseMachine(game::ShopManager* shops) {
    _shopManager = shops;
    CreateServices();
    game::LuckySlot slot;
    slot.slotIndex = 0;
    slot.isSkinBox = true;
    slot.rewardBoxId = SKIN_BOX;
    _rouletteService->SetSlotsForTests({slot});
  }
};

class CapsuleTab final : public game::LuckyCapsuleEventPanel {
 public:
  void Use(game::LuckyEventManager* manager) { _manager = manager; }
  void Choose(ECurrencyType skin) { OnSlotSkinSelected(0, skin); }
};

TEST_F(LuckyRollSkinPreviewTest, TheCapsulesNoticeSlidesBetweenItsLinesLayoutHeights) {
  LoadCurrencyRows();
  RecordCapsule capsule;
  locator.Put<game::LuckyCapsuleManager>(&capsule);
  engine::GameObject* tabRoot = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"));
  ASSERT_NE(tabRoot, nullptr);
  auto* tab = tabRoot->GetComponent<game::LuckyCapsuleEventPanel>();
  ASSERT_NE(tab, nullptr);
  auto* line1 = tab->_rewardNoticeText1->GetComponent<engine::RectTransform>();
  auto* line2 = tab->_rewardNoticeText2->GetComponent<engine::RectTransform>();
  ASSERT_NE(line1, nullptr);
  ASSERT_NE(line2, nullptr);
  line1->SetAnchoredPosition({0.0f, 10.0f});
  line2->SetAnchoredPosition({0.0f, -50.0f});
  Await(tab->InitializeAsync(nullptr));
  line2->SetAnchoredPosition({0.0f, -80.0f});
  Await(tab->InitializeAsync(nullptr));  // the hub initialises a kept tab again: the first heights stay

  capsule.UpdateRewardInfoList({test_events::WinnerRecordOf("Winner", "Gem", 5)});
  RunFor(2.0f);
  EXPECT_FLOAT_EQ(line2->anchoredPosition().y, 10.0f) << "the incoming line comes to the shown height";
  EXPECT_FLOAT_EQ(line1->anchoredPosition().y, 70.0f) << "the leaving line goes as far above as the waiting one lay below";
  EXPECT_FALSE(tab->_rewardNoticeText2->text().empty());
  tab->StopNoticeTextLoop();
  engine::Object::DestroyImmediate(tabRoot);
  locator.Remove<game::LuckyCapsuleManager>();
}

TEST_F(LuckyRollSkinPreviewTest, ASkinChosenOnACapsuleSlotBecomesTheCapsulesGuaranteedSkin) {
  RecordCapsule capsule;
  capsule.SetGuaranteedSkinSelection(-1);
  auto* tab = engine::GameObject::Create("CapsuleTab")->AddComponent<CapsuleTab>();
  tab->Use(&capsule);
  tab->Choose(ECurrencyType::Gem);
  EXPECT_EQ(capsule.GetGuaranteedSkinSelection(), -1) << "a currency that is no skin changes nothing";
  tab->Choose(ECurrencyType::marine_legendary_b);
  EXPECT_EQ(capsule.GetGuaranteedSkinSelection(), static_cast<int32_t>(ECurrencyType::marine_legendary_b));
  capsule.SetGuaranteedSkinSelection(-1);
  tab->Use(nullptr);
  engine::Object::DestroyImmediate(tab->gameObject());
}

TEST_F(LuckyRollSkinPreviewTest, ShowingTheCapsuleTabDropsAChosenSkinNoBoxOfTheMachineOffers) {
  RecordCapsule capsule;
  capsule.UseMachine(shops.get());
  auto* tab = engine::GameObject::Create("CapsuleTab")->AddComponent<CapsuleTab>();
  tab->Use(&capsule);
  auto season = std::make_shared<game::EventScheduleSO>();
  season->eventType = game::EEventType::LuckyCapsule;
  season->seasonNumber = 1;
  Await(tab->InitializeAsync(season));
  tab->Use(&capsule);
  struct Case {
    ECurrencyType chosen;
    int32_t kept;
  };
  for (const Case& c : {Case{ECurrencyType::marine_legendary_a, static_cast<int32_t>(ECurrencyType::marine_legendary_a)},
                        Case{ECurrencyType::Gem, -1}}) {
    capsule.SetGuaranteedSkinSelection(static_cast<int32_t>(c.chosen));
    Await(tab->ShowAsync());
    EXPECT_EQ(capsule.GetGuaranteedSkinSelection(), c.kept) << static_cast<int32_t>(c.chosen);
  }
  capsule.SetGuaranteedSkinSelection(-1);
  tab->Use(nullptr);
  engine::Object::DestroyImmediate(tab->gameObject());
}

// The capsule machine draws itself when the tab is initialised; showing the tab leaves it as it is.
// The progress track too is built at initialisation only: a table that arrives later is shown from
// the next initialisation, not when the tab is shown. The machine's spin end redraws the progress.
TEST_F(LuckyRollSkinPreviewTest, ShowingTheCapsuleTabLeavesItsMachineAndTrackAsItsInitialisationDrewThem) {
  RecordCapsule capsule;
  capsule.UseMachine(shops.get());
  locator.Put<game::LuckyCapsuleManager>(&capsule);
  engine::GameObject* tabRoot = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyCapsuleEventPanel"));
  ASSERT_NE(tabRoot, nullptr);
  auto* tab = tabRoot->GetComponent<game::LuckyCapsuleEventPanel>();
  ASSERT_TRUE(tab != nullptr && tab->_spinPanel);
  game::LuckySpinPanel* machine = tab->_spinPanel.Get();
  if (!machine->_totalSpinCountText)
    machine->_totalSpinCountText = engine::GameObject::Create("TotalSpins", machine->transform())->AddComponent<engine::Text>();
  auto season = std::make_shared<game::EventScheduleSO>();
  season->eventType = game::EEventType::LuckyCapsule;
  season->seasonNumber = 1;
  Await(tab->InitializeAsync(season));
  ASSERT_TRUE(tab->_progressRewardItems.empty()) << "no progress table yet";
  capsule.RouletteService()->SetProgressForTests(
      {{1, 5, ECurrencyType::Gold, 50, false}, {2, 10, ECurrencyType::Gem, 5, false}, {3, 20, ECurrencyType::Gem, 9, false}});
  machine->_totalSpinCountText->SetText("drawn at initialisation");
  Await(tab->ShowAsync());
  EXPECT_EQ(machine->_totalSpinCountText->text(), "drawn at initialisation");
  EXPECT_TRUE(tab->_progressRewardItems.empty()) << "showing builds no track";
  Await(tab->InitializeAsync(season));
  EXPECT_EQ(tab->_progressRewardItems.size(), 2u) << "the next initialisation builds it (the last row has its own item)";
  // The machine's spin end carries nothing (the reward popup alone tells what was won); on it the
  // tab redraws its progress from the manager.
  auto* capsuleMachine = dynamic_cast<game::LuckyCapsuleRoulettePanel*>(machine);
  ASSERT_NE(capsuleMachine, nullptr);
  static_assert(std::is_same_v<decltype(capsuleMachine->OnSpinCompleted), engine::Event<>>);
  ASSERT_TRUE(tab->_progressText);
  tab->_progressText->SetText("-");
  capsuleMachine->OnSpinCompleted.Invoke();
  EXPECT_EQ(tab->_progressText->text(), std::to_string(capsule.GetSeasonTotalSpins()));
  tab->StopNoticeTextLoop();
  engine::Object::DestroyImmediate(tabRoot);
  locator.Remove<game::LuckyCapsuleManager>();
}

}  // namespace lucky_roll_skin_preview_test
