// The equipment workshop on the shipped tables: which tab an opening selects, the question before
// a pending refinement draw is left, the refinement payment and its refund, the result payload,
// single and bulk enhancement, and dismantling only what the filtered list shows.

#include <gtest/gtest.h>

#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleItem.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementItem.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefineResultPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentRefinementUIComponent.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/ui/equipment/GearScreenFixture.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "pellum/services/Installer.h"
#include "support/LayoutBoxes.h"

namespace {

using game::EquipmentBonusType;
using game::EWorkshopTab;
using game::EWorkShopMode;
using test_ui::ECurrencyType;
using test_ui::Equipment;
using test_ui::EquipmentRarity;
using test_ui::EquipmentType;

class Workshop : public test_ui::GearScreenTest {
 protected:
  game::EquipmentWorkShopPopup* OpenWorkshop(const game::UIParams& params) {
    auto* popup = ui().Show<game::EquipmentWorkShopPopup>(params);
    RunFrames(2);
    return popup;
  }
  void CloseWorkshop() {
    ui().Hide<game::EquipmentWorkShopPopup>();
    RunFrames(2);
  }
  // An Epic item with both additional stats, equipped in its slot.
  std::shared_ptr<Equipment> EquipEpic(EquipmentType type) {
    auto item = Add(type, EquipmentRarity::Epic);
    item->bonusType = EquipmentBonusType::MarineAttack;
    item->secondaryBonusType = EquipmentBonusType::TurretAttack;
    EXPECT_TRUE(equipment->EquipItem(item));
    return equipment->EquippedItems().at(type);
  }
  game::EquipmentRefinementUIComponent* Refinement(game::EquipmentWorkShopPopup& popup) { return popup._refinementUI.Get(); }
  int32_t GoldFor(EquipmentType type, int32_t levels) {
    int32_t gold = 0;
    for (int32_t l = equipment->GetEnhancementLevel(type); l < equipment->GetEnhancementLevel(type) + levels; ++l)
      gold += equipment->GetEquipmentUpgradeData(l)->goldCost;
    return gold;
  }
  int32_t KitsFor(EquipmentType type, int32_t levels) {
    int32_t kits = 0;
    for (int32_t l = equipment->GetEnhancementLevel(type); l < equipment->GetEnhancementLevel(type) + levels; ++l)
      kits += equipment->GetEquipmentUpgradeData(l)->kitCost;
    return kits;
  }
  pellum::IMessageBrokerService& broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }
};

TEST_F(Workshop, TheOpeningArgumentsPickTheTabAndTheSlot) {
  auto boots = EquipEpic(EquipmentType::Boots);
  EquipEpic(EquipmentType::Weapon);
  struct Case {
    const char* name;
    game::UIParams params;
    EWorkshopTab tab;
  };
  const std::vector<Case> cases{
      {"none", {}, EWorkshopTab::Dismantle},
      {"enhancement", {EWorkShopMode::Enhancement}, EWorkshopTab::Enhancement},
      {"dismantle", {EWorkShopMode::Dismantle}, EWorkshopTab::Dismantle},
      {"refinement", {EWorkShopMode::Refinement}, EWorkshopTab::Refinement},
      {"enhancement with an item", {EWorkShopMode::Enhancement, boots}, EWorkshopTab::Enhancement},
      {"refinement of a type", {EWorkShopMode::Refinement, EquipmentType::Weapon}, EWorkshopTab::Refinement},
      {"not a mode", {std::string("Enhancement")}, EWorkshopTab::Dismantle},
  };
  for (const Case& c : cases) {
    game::EquipmentWorkShopPopup* popup = OpenWorkshop(c.params);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_EQ(popup->CurrentTab(), c.tab) << c.name;
    EXPECT_EQ(popup->_enhancementUI->gameObject()->activeSelf(), c.tab == EWorkshopTab::Enhancement) << c.name;
    EXPECT_EQ(popup->_dismantleUI->gameObject()->activeSelf(), c.tab == EWorkshopTab::Dismantle) << c.name;
    CloseWorkshop();
  }
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Enhancement, boots});
  EXPECT_EQ(popup->_enhancementUI->SelectedEquipmentType(), EquipmentType::Boots);
  CloseWorkshop();
  popup = OpenWorkshop({EWorkShopMode::Refinement, EquipmentType::Weapon});
  EXPECT_EQ(Refinement(*popup)->CurrentEquipmentType(), EquipmentType::Weapon);
  EXPECT_EQ(Refinement(*popup)->CurrentEquipment(), equipment->EquippedItems().at(EquipmentType::Weapon));
  // A tap on the current tab changes nothing.
  popup->SelectTab(EWorkshopTab::Refinement);
  EXPECT_EQ(popup->CurrentTab(), EWorkshopTab::Refinement);
}

TEST_F(Workshop, LeavingAPendingDrawAsksFirstAndGoesOnOnlyAfterTheConfirmation) {
  auto shield = EquipEpic(EquipmentType::Shield);
  wallet->SetCurrency(ECurrencyType::ReforgeCurrency, 1000);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Refinement, EquipmentType::Shield});
  auto* tab = Refinement(*popup);
  const int32_t cost = tab->CalculateRefinementCost();
  tab->PublicRefine();
  ASSERT_TRUE(tab->IsInRefinementMode());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ReforgeCurrency), 1000 - cost);

  for (EWorkshopTab target : {EWorkshopTab::Enhancement, EWorkshopTab::Dismantle}) {
    popup->SelectTab(target);
    EXPECT_EQ(popup->CurrentTab(), EWorkshopTab::Refinement);
    EXPECT_TRUE(tab->IsConfirmationShown());
    tab->OnConfirmationCancleButtonCliked();  // declined: the draw stays
    EXPECT_TRUE(tab->IsInRefinementMode());
    EXPECT_EQ(popup->CurrentTab(), EWorkshopTab::Refinement);
  }
  popup->OnCloseButtonClicked();
  EXPECT_TRUE(tab->IsConfirmationShown());
  EXPECT_NE(ui().IsOpened<game::EquipmentWorkShopPopup>(), nullptr);
  tab->OnConfirmationCancleButtonCliked();

  popup->SelectTab(EWorkshopTab::Dismantle);
  tab->OnConfirmationConfirmButtonCliked();
  EXPECT_EQ(popup->CurrentTab(), EWorkshopTab::Dismantle);
  // Dropping the draw refunds nothing and leaves the item as it was.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ReforgeCurrency), 1000 - cost);
  EXPECT_EQ(shield->bonusType, EquipmentBonusType::MarineAttack);
  EXPECT_EQ(shield->secondaryBonusType, EquipmentBonusType::TurretAttack);

  // Back on the refinement tab the draw is gone; closing with a new one asks, then closes.
  popup->SelectTab(EWorkshopTab::Refinement);
  EXPECT_FALSE(tab->IsInRefinementMode());
  tab->PublicRefine();
  popup->OnCloseButtonClicked();
  tab->OnConfirmationConfirmButtonCliked();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::EquipmentWorkShopPopup>(), nullptr);
}

TEST_F(Workshop, RefinementAsksForBothCurrenciesAndGivesTheRefineCurrencyBackWhenTheGemsFail) {
  EquipEpic(EquipmentType::Shield);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Refinement, EquipmentType::Shield});
  auto* tab = Refinement(*popup);
  struct Case {
    bool first, second;
    int32_t gems;
    size_t popups;  // shortage popups with nothing owned
  };
  for (const Case& c : {Case{false, false, 0, 1}, Case{true, false, 20, 2}, Case{true, true, 40, 2}}) {
    tab->SetFirstStatLocked(c.first);
    tab->SetSecondStatLocked(c.second);
    EXPECT_EQ(tab->CalculateGemLockCost(), c.gems);
    wallet->shortages.clear();
    EXPECT_FALSE(tab->CanAffordRefinement(true));
    EXPECT_EQ(wallet->shortages.size(), c.popups) << c.gems;
  }
  tab->SetSecondStatLocked(false);
  EXPECT_TRUE(tab->_refinementButton->interactable());
  // The tooltip button explains the additional stats.
  ASSERT_NE(tab->_toolTipUI.Get(), nullptr);
  EXPECT_FALSE(tab->_toolTipUI->gameObject()->activeSelf());
  tab->_tooltipButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_TRUE(tab->_toolTipUI->gameObject()->activeSelf());
  EXPECT_EQ(tab->_toolTipUI->_tooltipText->text(), game::LocalizationManager::GetLocalizedText("addstat_desc"));

  // The wallet says yes to both, but holds no gems: the refine currency comes back.
  struct YesWallet final : game::CurrencyManager {
    // Says yes when asked with popups, and tells the truth to the spend itself.
    bool CanAfford(ECurrencyType type, int32_t amount, bool show) override {
      return show || CurrencyManager::CanAfford(type, amount, false);
    }
    engine::Task<> SaveCurrencyDataAsync() override { co_return; }
  } yes;
  locator.Put<game::CurrencyManager>(&yes);
  yes.SetCurrency(ECurrencyType::ReforgeCurrency, 500);
  EXPECT_FALSE(tab->SpendRefineCurrency());
  EXPECT_EQ(yes.GetCurrency(ECurrencyType::ReforgeCurrency), 500);
  tab->PublicRefine();
  EXPECT_FALSE(tab->IsInRefinementMode());
  locator.Put<game::CurrencyManager>(wallet);
}

// Outside a drawn result a refinable piece shows its refine button alone; a piece that cannot be
// refined shows it greyed and leaves the workshop's keep and discard buttons standing as the set-up
// put them.
TEST_F(Workshop, ARefineTabWithoutADrawHidesKeepAndDiscardOnlyForARefinablePiece) {
  EquipEpic(EquipmentType::Shield);
  ASSERT_TRUE(equipment->EquipItem(Add(EquipmentType::Helmet, EquipmentRarity::Common)));
  for (auto [type, refinable] : {std::pair{EquipmentType::Shield, true}, std::pair{EquipmentType::Helmet, false},
                                 std::pair{EquipmentType::Shield, true}}) {
    SCOPED_TRACE(engine::EnumToString(type));
    game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Refinement, type});
    ASSERT_NE(popup, nullptr);
    auto* tab = Refinement(*popup);
    ASSERT_NE(tab, nullptr);
    ASSERT_FALSE(tab->IsInRefinementMode());
    EXPECT_TRUE(tab->_refinementButton->gameObject()->activeSelf());
    EXPECT_EQ(tab->_refinementButton->interactable(), refinable);
    ASSERT_GE(tab->_actionButtons.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(tab->_actionButtons[i].button->gameObject()->activeSelf(), !refinable) << i;
    CloseWorkshop();
  }
}

// A lock button wears the closed padlock while its stat is locked and the open one otherwise.
TEST_F(Workshop, TheRefineTabsLockButtonsShowTheLockState) {
  EquipEpic(EquipmentType::Shield);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Refinement, EquipmentType::Shield});
  ASSERT_NE(popup, nullptr);
  auto* tab = Refinement(*popup);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->_lockLockedSprite, nullptr);
  ASSERT_NE(tab->_lockUnlockedSprite, nullptr);
  ASSERT_NE(tab->_lockLockedSprite, tab->_lockUnlockedSprite);
  auto faces = [&] { return std::pair{tab->_firstStatLockButtonImage->sprite(), tab->_secondStatLockButtonImage->sprite()}; };
  EXPECT_EQ(faces(), std::pair(tab->_lockUnlockedSprite, tab->_lockUnlockedSprite));
  tab->_firstStatLockButton->Click();
  EXPECT_EQ(faces(), std::pair(tab->_lockLockedSprite, tab->_lockUnlockedSprite));
  tab->_firstStatLockButton->Click();
  EXPECT_EQ(faces(), std::pair(tab->_lockUnlockedSprite, tab->_lockUnlockedSprite));
}

TEST_F(Workshop, AConfirmedDrawWritesTheTypesAndThePayloadListsOnlyTheChangedStats) {
  auto shield = EquipEpic(EquipmentType::Shield);
  wallet->SetCurrency(ECurrencyType::ReforgeCurrency, 1000);
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Refinement, EquipmentType::Shield});
  auto* tab = Refinement(*popup);
  tab->ToggleStatLock(true);  // the first stat keeps its type
  tab->PublicRefine();
  ASSERT_TRUE(tab->IsInRefinementMode());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 80);
  const auto drawn = tab->DrawnTypes();
  EXPECT_EQ(drawn.first, EquipmentBonusType::MarineAttack);
  tab->PublicConfirm();
  RunFrames(2);
  EXPECT_FALSE(tab->IsInRefinementMode());
  EXPECT_EQ(shield->bonusType, EquipmentBonusType::MarineAttack);
  EXPECT_EQ(shield->secondaryBonusType, drawn.second);
  EXPECT_EQ(equipment->GetStatLockState(EquipmentType::Shield), std::make_pair(true, false));

  using Snapshot = game::EquipmentStatSnapshot;
  const Snapshot before{10, EquipmentBonusType::MarineAttack, 5, EquipmentBonusType::TurretAttack, 7};
  Snapshot changed = before;
  changed.SecondType = EquipmentBonusType::AllUnitsAttack;
  auto payload = game::EquipmentRefinementUIComponent::BuildRefineResultPayload(before, changed, 100.0f, 100.0f);
  ASSERT_TRUE(payload.has_value());
  EXPECT_FALSE(payload->Stat1.has_value());
  ASSERT_TRUE(payload->Stat2.has_value());
  EXPECT_EQ(payload->Stat2->TypeAfter, EquipmentBonusType::AllUnitsAttack);
  EXPECT_FALSE(game::EquipmentRefinementUIComponent::BuildRefineResultPayload(before, before, 100.0f, 100.0f).has_value());
  EXPECT_TRUE(game::EquipmentRefinementUIComponent::BuildRefineResultPayload(before, before, 100.0f, 101.0f).has_value());

  // The result popup counts the new value from 0; a tap ends the counts and it closes a second later.
  RunFrames(150);  // the confirm's own result popup closes by itself
  ASSERT_EQ(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr);
  auto* result = ui().Show<game::EquipmentRefineResultPopup>({*payload});
  ASSERT_NE(result, nullptr);
  RunFrames(3);
  EXPECT_FALSE(result->AnimationFinished());
  EXPECT_FALSE(result->_statBlock1Root->activeSelf());
  result->OnBackgroundClicked();
  EXPECT_TRUE(result->AnimationFinished());
  EXPECT_EQ(result->_newStat2ValueText->text(), "+7");
  RunFrames(50);
  EXPECT_NE(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr);
  RunFrames(40);
  EXPECT_EQ(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr);
}

// Left alone, the result counts the power up and the changed stat from 0, waits a second and fades
// out; a payload without stat changes shows the power line alone, and a tap once the animation
// has finished closes the popup at once.
TEST_F(Workshop, TheRefineResultClosesByItselfAfterItsPauseAndAtOnceOnATapWhenFinished) {
  game::EquipmentRefineResultPayload rose;
  rose.PowerBefore = 100.0f;
  rose.PowerAfter = 120.0f;
  rose.Stat1 = game::EquipmentRefineResultPayload::StatDelta{EquipmentBonusType::MarineAttack, EquipmentBonusType::HumanAttack,
                                                             "", "", 5.0f, 5.0f};
  auto* result = ui().Show<game::EquipmentRefineResultPopup>({rose});
  ASSERT_NE(result, nullptr);
  RunFrames(6);
  EXPECT_FALSE(result->AnimationFinished());
  EXPECT_NE(result->_powerText->text(), "120") << "the power counts up first";
  EXPECT_TRUE(result->_statBlock1Root->activeSelf());
  EXPECT_FALSE(result->_statBlock2Root->activeSelf());
  RunFrames(74);  // 0.45 s of power count, 0.71 s of stat count and pulse
  EXPECT_TRUE(result->AnimationFinished());
  EXPECT_EQ(result->_powerText->text(), "120");
  EXPECT_EQ(result->_newStat1ValueText->text(), "+5");
  RunFrames(40);
  EXPECT_NE(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr) << "the second's pause runs";
  RunFrames(40);
  EXPECT_EQ(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr) << "faded out and closed";

  game::EquipmentRefineResultPayload same;
  same.PowerBefore = same.PowerAfter = 100.0f;
  result = ui().Show<game::EquipmentRefineResultPopup>({same});
  ASSERT_NE(result, nullptr);
  RunFrames(1);
  EXPECT_FALSE(result->_statBlock1Root->activeSelf());
  EXPECT_FALSE(result->_statBlock2Root->activeSelf());
  EXPECT_EQ(result->_powerText->text(), "100");
  ASSERT_TRUE(result->AnimationFinished());
  result->OnBackgroundClicked();
  RunFrames(1);
  EXPECT_EQ(ui().IsOpened<game::EquipmentRefineResultPopup>(), nullptr);
}

TEST_F(Workshop, OneEnhanceBuysEveryAffordableLevelAndEnhanceAllServesTheSlotsInOrder) {
  int32_t messages = 0;
  int32_t lastLevels = 0;
  broker().Subscribe<game::EquipmentEnhancementCompletedData>(
      this, std::function<void(const game::EquipmentEnhancementCompletedData&)>(
                [&](const game::EquipmentEnhancementCompletedData& m) {
                  ++messages;
                  lastLevels = m.LevelsIncreased;
                }));
  // Currency for five Shield levels.
  wallet->SetCurrency(ECurrencyType::Gold, GoldFor(EquipmentType::Shield, 5));
  wallet->SetCurrency(ECurrencyType::ShieldKit, KitsFor(EquipmentType::Shield, 5));
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Enhancement, equipment->EquippedItems().at(EquipmentType::Shield)});
  auto* tab = popup->_enhancementUI.Get();
  ASSERT_EQ(tab->SelectedEquipmentType(), EquipmentType::Shield);
  EXPECT_EQ(TextAt(popup->gameObject(), "MainPanel/EnhancementPanel/EnhancementLevelText"), "Lv.0");
  tab->PublicEnhance();
  RunFrames(2);
  EXPECT_EQ(equipment->GetEnhancementLevel(EquipmentType::Shield), 5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(lastLevels, 5);
  EXPECT_EQ(TextAt(popup->gameObject(), "MainPanel/EnhancementPanel/EnhancementLevelText"), "Lv.5");
  // Each line reads now -> after: an arrow between the two figures, on the band that frames them.
  engine::Transform* enhancementPanel = popup->transform()->Find("MainPanel/EnhancementPanel");
  ASSERT_NE(enhancementPanel, nullptr);
  auto box = [&](const char* name) {
    engine::Transform* found = enhancementPanel->Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
  };
  const engine::Rect band = box("NextLevelBackground");
  for (const auto& [now, arrow, next] : {std::tuple{"EnhancementLevelText", "NextLevelArrow", "NextLevelText"},
                                         std::tuple{"CurrentAttackText", "NextAttackArrow", "NextAttackText"}}) {
    SCOPED_TRACE(arrow);
    const engine::Rect a = box(arrow);
    EXPECT_LE(box(now).xMax(), a.xMin());
    EXPECT_LE(a.xMax(), box(next).xMin());
    EXPECT_NEAR(a.CenterY(), box(next).CenterY(), 1.0f);
    for (const char* name : {now, arrow, next}) EXPECT_TRUE(support::Encloses(band, box(name))) << name;
  }
  // The price reads under its caption; the frame begins at the tab's currency row, with no empty
  // band over it.
  EXPECT_GE(box("CostCaption").yMin(), box("CostPanelGeneral").yMax());
  const engine::Rect frame = popup->transform()->Find("MainPanel")->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect currencies = tab->_topCurrencyBox->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_TRUE(support::Encloses(frame, currencies));
  EXPECT_LT(frame.yMax() - currencies.yMax(), currencies.height);

  // The same purchase spread over two slots: Shield first, Helmet takes what is left.
  const int32_t shieldGold = GoldFor(EquipmentType::Shield, 2);
  wallet->SetCurrency(ECurrencyType::Gold, shieldGold + GoldFor(EquipmentType::Helmet, 3));
  wallet->SetCurrency(ECurrencyType::ShieldKit, KitsFor(EquipmentType::Shield, 2));
  wallet->SetCurrency(ECurrencyType::HelmetKit, 100);
  messages = 0;
  const int32_t saves = wallet->currencySaves;
  tab->PublicBulkEnhance();
  RunFrames(5);
  EXPECT_EQ(equipment->GetEnhancementLevel(EquipmentType::Shield), 7);
  EXPECT_EQ(equipment->GetEnhancementLevel(EquipmentType::Helmet), 3);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(lastLevels, 5);
  EXPECT_EQ(wallet->currencySaves, saves + 1);

  // Nothing affordable: the bulk action changes nothing and publishes nothing.
  messages = 0;
  tab->PublicBulkEnhance();
  RunFrames(2);
  EXPECT_EQ(messages, 0);
  broker().UnsubscribeAll(this);
}

// Mend: the character screen's head and its first slot row showed above the workshop's top edge,
// cut there, and the kit beside its count stood unnamed. The workshop's frame now lies over the
// screen's panel edge to edge, and the caption over the price names the gold and the kit.
TEST_F(Workshop, TheFrameCoversTheCharacterScreensPanelAndThePriceNamesItsKit) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Enhancement});
  ASSERT_NE(popup, nullptr);
  const auto box = [](engine::Component& owner, const char* path) {
    engine::Transform* found = owner.transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>()->WorldRect() : engine::Rect{};
  };
  const engine::Rect frame = box(*popup, "MainPanel");
  const engine::Rect under = box(*screen, "MainPanel");
  EXPECT_TRUE(support::Encloses(frame, under)) << "a piece of the character screen shows around the workshop";
  EXPECT_TRUE(support::Encloses(frame, box(*screen, "MainPanel/EquipmentSlot_Shield")));
  // The close button stands on the page's title band, as on every page; the tab row stays inside.
  const engine::Rect close = popup->_closeButton->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_TRUE(support::Encloses(box(*popup, "TitleBand"), close));
  EXPECT_TRUE(support::Encloses(frame, box(*popup, "MainPanel/EnhancementTab")));
  game::EquipmentEnhancementUIComponent* tab = popup->_enhancementUI.Get();
  ASSERT_NE(tab, nullptr);
  const engine::Text* caption = tab->transform()->Find("CostCaption")->GetComponent<engine::Text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("equipment_enhance_cost_caption"));
  EXPECT_NE(caption->text(), "equipment_enhance_cost_caption");
  // Every action and price of each tab stays over the tab row.
  const float row = box(*popup, "MainPanel/EnhancementTab").yMax();
  for (const char* path : {"MainPanel/EnhancementPanel/EnhanceButton", "MainPanel/RefinementPanel/RefineCancelButton",
                           "MainPanel/DismantlePanel/SelectAllButton", "MainPanel/DismantlePanel/CostPanelGeneral"})
    EXPECT_GT(box(*popup, path).yMin(), row) << path;
  CloseWorkshop();
}

TEST_F(Workshop, AFilterHidesAPickedItemWhichStaysPickedAndIsDismantled) {
  auto shield = Add(EquipmentType::Shield, EquipmentRarity::Common);
  auto helmet = Add(EquipmentType::Helmet, EquipmentRarity::Rare);
  auto boots = Add(EquipmentType::Boots, EquipmentRarity::Common, 5);
  auto locked = Add(EquipmentType::Armor, EquipmentRarity::Common);
  locked->SetLocked(true);
  game::EquipmentWorkShopPopup* popup = OpenWorkshop({EWorkShopMode::Dismantle});
  auto* tab = popup->_dismantleUI.Get();
  ASSERT_EQ(tab->Cells().size(), 3u);  // the locked item is not listed
  tab->QuickSelection();
  ASSERT_EQ(tab->SelectedEquipments().size(), 3u);

  game::EquipmentFilterOptions commons;
  commons.EquipmentRarities = {EquipmentRarity::Common};
  tab->OnFilterConfirmed(commons);
  EXPECT_EQ(tab->SelectedEquipments().size(), 3u) << "the hidden helmet stays picked";
  const int32_t yield = equipment->GetDismantleResult({shield, helmet, boots});
  EXPECT_EQ(tab->PreviewYield(), yield);

  const int32_t before = wallet->GetCurrency(ECurrencyType::ReforgeCurrency);
  tab->DismantleAll();
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ReforgeCurrency), before + yield);
  const auto& inventory = equipment->Inventory();
  EXPECT_EQ(std::find(inventory.begin(), inventory.end(), helmet), inventory.end());
  EXPECT_EQ(std::find(inventory.begin(), inventory.end(), boots), inventory.end());
  // The rebuilt list shows every unlocked item again, none picked.
  EXPECT_TRUE(tab->Cells().empty());
  EXPECT_TRUE(tab->SelectedEquipments().empty());
  // With nothing picked, dismantling does nothing.
  tab->DismantleAll();
  EXPECT_NE(std::find(inventory.begin(), inventory.end(), locked), inventory.end());
}

TEST_F(Workshop, TheStandAlonePopupAsksForTheGoldItNamesButTakesNone) {
  auto shield = EquipEpic(EquipmentType::Shield);
  auto* popup = ui().Show<game::EquipmentRefinementPopup>({EquipmentType::Shield});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  const int32_t cost = popup->CalculateRefinementCost();
  ASSERT_GT(cost, 0);
  EXPECT_EQ(TextAt(popup->gameObject(), "MainPanel/RefinementCostText"), engine::Format("정련 비용: {0:N0} 골드", cost));

  // Short of gold: no draw, and a confirm without a pending draw applies nothing.
  wallet->SetCurrency(ECurrencyType::Gold, cost - 1);
  popup->OnRefineButtonClicked();
  EXPECT_FALSE(popup->IsInRefinementMode());
  Await(popup->ConfirmAsync());
  EXPECT_EQ(shield->accumulatedRefineCost, 0);
  EXPECT_EQ(shield->bonusType, EquipmentBonusType::MarineAttack);

  // With the gold: the draw and the confirm leave it as it was, and as no refine currency was
  // paid, nothing is booked for a dismantle to give back as refine currency.
  wallet->SetCurrency(ECurrencyType::Gold, cost);
  popup->OnRefineButtonClicked();
  ASSERT_TRUE(popup->IsInRefinementMode());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), cost);
  Await(popup->ConfirmAsync());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), cost);
  EXPECT_FALSE(popup->IsInRefinementMode());
  EXPECT_EQ(shield->secondaryBonusType, popup->DrawnTypes().second);
  EXPECT_EQ(shield->accumulatedRefineCost, 0);
  EXPECT_EQ(equipment->GetDismantleResult({shield}), equipment->GetDismantleValue(shield->rarity, shield->tier));

  // A lock is recorded at once, and a pending draw holds the locked stat's lock button.
  popup->ToggleStatLock(true);
  EXPECT_EQ(equipment->GetStatLockState(EquipmentType::Shield), std::make_pair(true, false));
  EXPECT_TRUE(popup->_firstStatLockButton->interactable());
  popup->OnRefineButtonClicked();
  ASSERT_TRUE(popup->IsInRefinementMode());
  EXPECT_FALSE(popup->_firstStatLockButton->interactable());
  EXPECT_TRUE(popup->_secondStatLockButton->interactable());
  popup->OnCancelButtonClicked();
  EXPECT_TRUE(popup->_firstStatLockButton->interactable());
}

}  // namespace

namespace {

// The enhancement cell from its shipped template: an item shows its icon at full colour and a tap
// reports it; no item hides the cell.
TEST_F(Workshop, TheEnhancementCellShowsItsItemAndReportsATapAndHidesWithoutOne) {
  auto* object = engine::Object::Instantiate(*engine::Templates::Find("UI/EquipmentEnhancementItem"));
  ASSERT_NE(object, nullptr);
  auto* cell = object->GetComponent<game::EquipmentEnhancementItem>();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->_itemIcon && cell->_enhancementLevelText);
  auto item = Add(EquipmentType::Weapon, EquipmentRarity::Rare);
  cell->_itemIcon->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  cell->Initialize(item);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(cell->_itemIcon->color(), engine::Color::White());
  EXPECT_NE(cell->_itemIcon->sprite(), nullptr);
  std::shared_ptr<Equipment> tapped;
  cell->OnItemClicked.Add([&](std::shared_ptr<Equipment> e) { tapped = std::move(e); });
  engine::PointerEventData tap;
  cell->OnPointerClick(tap);
  EXPECT_EQ(tapped, item);
  cell->Initialize(nullptr);
  EXPECT_FALSE(object->activeSelf());
  engine::Object::Destroy(object);
}

}  // namespace
