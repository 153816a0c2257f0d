// The Ark gacha's screens: the slot's faces (frames by card type, the combo panel, a module's
// formatted description, a repeat that never takes a touch) and its clocks; the rate popup's
// texts; the result popup's pending draw, layout by result count, single pick, extra card, deck
// header and once-per-opening redraw; the shop's lock, costs, draws, rows, skip-package section
// and the free draw after a stage — over the test's own Ark record and tables.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/battle/cards/CardManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ui/shop/ArkBattlePassPanel.h"
#include "game/modes/ark/ui/shop/ArkExchangeShopPanel.h"
#include "game/modes/ark/ui/gacha/ArkGachaRatePopup.h"
#include "game/modes/ark/ui/gacha/ArkGachaResultPopup.h"
#include "game/modes/ark/ui/gacha/ArkGachaSlotUI.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/modules/ArkModuleListPopup.h"
#include "game/modes/ark/ui/modules/ArkModulePackageListPopup.h"
#include "game/modes/ark/ui/modules/ArkModulePackage.h"
#include "game/core/messages/AudioMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/modes/ark/ui/ArkUnitSlotUI.h"
#include "game/modes/ark/ui/shop/ArkVvipPackagePopupUI.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "support/LogCapture.h"
#include "ArkFixture.h"

namespace {

using game::ArkGachaResult;
using game::ArkGachaResultPopup;
using game::ArkGachaSlotUI;
using game::ECardType;
using game::ECurrencyType;
using game::EUnitRankType;
using game::EUnitType;

// Stands in for the rewarded-ad service. It answers inside the call itself, so a test can flip the
// outcome between two shows and needs no scripted waiting for the ad's own part.
class GachaScriptedAds final : public game::IRewardedAdManager {
 public:
  // Read when an ad is shown, not when the object is bound, so one bound object can serve a failed
  // ad and then a watched one.
  bool watched = true;
  int32_t shown = 0;
  std::string placement;
  // Exactly one of the two callbacks runs, and it runs before this returns. The count goes up
  // first, so it includes the ads that fail.
  void ShowRewardedAd(const std::string& where, std::function<void()> onAdComplete, std::function<void()> onAdFailed) override {
    ++shown;
    placement = where;
    if (watched)
      onAdComplete();
    else
      onAdFailed();
  }
};

// Goes through the shop item's own formatter, so the text checked is the one the shop's clocks
// draw.
std::string ArkGachaShopTimer(int64_t ticks) { return game::ArkShopItem::FormatRemaining(ticks); }

// Reads the object's own switch, not its parents', so a frame counts as shown even while the slot
// around it is hidden. A null ref counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& ref) { return ref.Get() != nullptr && ref.Get()->activeSelf(); }

// Boots a real manager root for the UI and resource managers, then puts the test's own locator and
// broker back in front of it. A test writes its rows and cards first, calls Wire, and only then
// opens a screen, since the Ark manager gets its tables and its record in Wire.
class ArkGachaScreenTest : public test_ark::ArkTest {
 protected:
  // Just the two managers the screens are looked up from. Everything else a test needs is handed
  // over with Give or put into the locator by hand.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  // The order matters: the managers must have started before they can be found and put into the
  // locator, and the templates must be registered before the first Show or NewSlot.
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ArkTest::SetUp();
    // The bindings made by the base fixture come off before the managers start, so the start does
    // not meet the test's locator and broker under these two interfaces.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    // Starting takes frames, so this runs them until the start task is both valid and completed.
    // If it never completes, the ASSERT leaves SetUp early and gtest skips the test body but still
    // runs TearDown.
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    // Whatever the start bound comes off again. From the next two lines on, the screens resolve
    // the same locator and broker that the tests fill and publish on.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // The managers live under the root made above and the test's locator does not know them, so
    // they are looked up there and put in by hand.
    locator.Put<game::UIManager>(game::FindRootManager<game::UIManager>());
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    game::WidgetTemplates::RegisterAll();
    game::ArkScreenTemplates::RegisterAll();
    cards = &Give<game::CardManager>();
    // The seeded generator replaces the card manager's own, so the choices it makes repeat from
    // run to run.
    cards->SetRandom(&random);
    // Written here, ahead of the Wire call in each test, so every test has an option row with
    // exchange rates of 100 and 200 without asking for it.
    OptionRow(100, 200);
  }
  // Takes things down from the outside in: first what a test bound or paused, then the open popups
  // while their managers still stand, and the base fixture near the end.
  void TearDown() override {
    // The redraw test binds an ad service that is a local of its body and is gone by now, so the
    // binding has to go before the popups are hidden and more frames run.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    // The time scale is global and one test sets it to zero. Restoring it here covers a test that
    // left early on a failed ASSERT, and lets the frames below move game time.
    engine::Time::SetTimeScale(1.0f);
    // Hiding is asynchronous and the task is not awaited; the three frames after it let the popups
    // finish closing before the record and the wallet go.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    // The definitions are static, so without this the next test to start a manager root would
    // begin with these two rows.
    game::Managers::SetManagerDefinitions({});
    ArkTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  // Looks the manager up on each call and dereferences the result, so it can only be used once
  // SetUp has started the managers.
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
  // A card in both views: the Ark table and the card manager's list.
  std::shared_ptr<game::CardDataSO> Card(int32_t id, ECardType type, EUnitType unit = EUnitType::Marine, int32_t rank = 1,
                                         EUnitRankType combine = EUnitRankType::None) {
    // The table's copy of the card. A test whose draw has to find the card calls this before Wire;
    // the slot tests may call it later, because Init is handed the returned object itself.
    Write("ScriptableObjects/CardData/" + std::to_string(id) + ".json",
          R"({"cardID":)" + std::to_string(id) + R"(,"cardType":)" + std::to_string(static_cast<int32_t>(type)) +
              R"(,"targetUnit":)" + std::to_string(static_cast<int32_t>(unit)) + R"(,"cardRank":)" + std::to_string(rank) +
              R"(,"effectValues":[1],"weight":10,"combineCondition":)" + std::to_string(static_cast<int32_t>(combine)) + "}");
    // The card manager's copy, with the same id, type, unit, rank and condition as the row above,
    // so both views describe one card. Only this copy has a name, and only the row has a weight.
    auto card = std::make_shared<game::CardDataSO>();
    card->cardID = id;
    card->cardType = type;
    card->targetUnit = unit;
    card->cardRank = rank;
    card->combineCondition = combine;
    card->effectValues = {1.0f};
    card->cardName = "card_" + std::to_string(id);
    // Cards are appended in the order of the calls, so a test can reach its first card as
    // _allCardData[0].
    cards->_allCardData.push_back(card);
    return card;
  }
  // With repeat set, the result stands for a card that was already acquired: the slot draws its
  // acquired mark and refuses to become touchable.
  static ArkGachaResult CardResult(std::shared_ptr<game::CardDataSO> card, bool repeat = false) {
    ArkGachaResult result;
    result.IsCard = true;
    result.CardData = std::move(card);
    result.IsAquired = repeat;
    return result;
  }
  // Builds a module in memory only, with no table row behind it. That is enough for a slot's face,
  // but a test that asks the Ark manager about a module has to write a row instead.
  std::shared_ptr<game::ArkModuleDataSO> ModuleRow(int32_t id, std::vector<float> values, const std::string& description) {
    auto module = std::make_shared<game::ArkModuleDataSO>();
    module->moduleId = id;
    module->effectValues = std::move(values);
    module->moduleDescription = description;
    return module;
  }
  static ArkGachaResult ModuleResult(std::shared_ptr<game::ArkModuleDataSO> module) {
    ArkGachaResult result;
    result.ModuleData = std::move(module);
    return result;
  }
  // The slot gets no parent, so its place and scale are its own. The check is an EXPECT because
  // gtest's ASSERT macros return without a value and cannot be used in a function that returns a
  // pointer.
  ArkGachaSlotUI* NewSlot() {
    const auto slotTemplate = engine::Templates::Find(game::ArkScreenTemplates::GACHA_SLOT_PATH);
    EXPECT_NE(slotTemplate, nullptr);
    engine::GameObject* go = engine::Object::Instantiate(*slotTemplate, nullptr);
    return go->GetComponent<ArkGachaSlotUI>();
  }
  // Shows the popup and runs two frames, so a caller sees it bound and its draw already recorded
  // as pending. The seeded generator goes in after that, in time for choices made at the pick,
  // such as the extra card.
  ArkGachaResultPopup* Open(const game::UIParams& params) {
    auto* popup = ui().Show<ArkGachaResultPopup>(params);
    EXPECT_NE(popup, nullptr);
    RunFrames(2);
    if (popup != nullptr) popup->UseRandom(&random);
    return popup;
  }
  // Touches the centre of the element through the event system instead of calling its handler, so
  // the element must really be reachable by a touch there. The ASSERT only leaves this helper; the
  // calling test goes on.
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go));
    RunFrame();
  }
  int32_t Owned(int32_t cardId) const { return ark->GetCardOwnedCount(cardId); }
  // True while the result popup is open, whichever way it was opened.
  bool PopupOpen() { return ui().IsOpened<ArkGachaResultPopup>() != nullptr; }

  // A fixed seed. The card manager, the popup and, in some tests, the gacha service share this one
  // sequence, so an extra draw by one of them shifts what the others get.
  engine::Random random{7};
  game::CardManager* cards = nullptr;
};

// ---------------------------------------------------------------- the slot

TEST_F(ArkGachaScreenTest, TheSlotShowsTheFrameOfItsCardTypeAndTheComboPanelOnlyWithACondition) {
  Wire();
  // Names the expected frame by pointer to member, so one loop can compare all the frames with it
  // instead of spelling out four flags per case.
  struct Case {
    ECardType type;
    EUnitRankType combine;
    engine::Ref<engine::GameObject> ArkGachaSlotUI::*frame;
    bool comboPanel;
  };
  // Common and Spawn share the normal frame. Combo comes twice, without and with a condition, to
  // show that the condition and not the card type opens the combo panel.
  const Case cases[] = {
      {ECardType::Common, EUnitRankType::None, &ArkGachaSlotUI::_normalCardFrame, false},
      {ECardType::Spawn, EUnitRankType::None, &ArkGachaSlotUI::_normalCardFrame, false},
      {ECardType::Chain, EUnitRankType::None, &ArkGachaSlotUI::_chainCardFrame, false},
      {ECardType::Promotion, EUnitRankType::None, &ArkGachaSlotUI::_promotionCardFrame, false},
      {ECardType::Combo, EUnitRankType::None, &ArkGachaSlotUI::_comboCardFrame, false},
      {ECardType::Combo, EUnitRankType::Turret3, &ArkGachaSlotUI::_comboCardFrame, true},
  };
  // One slot is bound again for each case, so every Init also has to switch off the frame the case
  // before it left on.
  ArkGachaSlotUI* slot = NewSlot();
  int32_t id = 100;
  for (const Case& c : cases) {
    // The id is raised before use, so the cases run as 101 to 106. Each card has rank 2, and the
    // slot is placed at x 10 and y 20, which the checks after the loop read back.
    slot->Init(CardResult(Card(++id, c.type, EUnitType::Marine, 2, c.combine)), nullptr, 10.0f, 20.0f);
    SCOPED_TRACE(id);
    // All four frames are checked against the expected one, so a case passes only when its own
    // frame is on and the other three are off.
    for (auto frame : {&ArkGachaSlotUI::_normalCardFrame, &ArkGachaSlotUI::_chainCardFrame,
                       &ArkGachaSlotUI::_promotionCardFrame, &ArkGachaSlotUI::_comboCardFrame})
      EXPECT_EQ(Shown(slot->*frame), frame == c.frame);
    EXPECT_EQ(Shown(slot->_combineInfoPanel), c.comboPanel);
    EXPECT_TRUE(Shown(slot->_cardFrame));
    EXPECT_FALSE(Shown(slot->_moduleFrame));
    EXPECT_EQ(slot->_rankText.Get()->text(), "2");
  }
  // The slot still holds the last case, a rank 2 combo card with the condition Turret3: the 3
  // comes from the condition and the 2 from the card's own rank.
  EXPECT_EQ(slot->_combineConditionRankText.Get()->text(), "3");
  EXPECT_EQ(slot->_combineMainRankText.Get()->text(), "2");
  // Bound: back face up, invisible, small, at its place.
  EXPECT_TRUE(Shown(slot->_backSide));
  EXPECT_FALSE(slot->IsFrontShown());
  // At 90 degrees the front stands edge-on and cannot be seen; an opened slot ends at 0, as the
  // flip test checks.
  EXPECT_EQ(slot->FrontAngle(), 90.0f);
  EXPECT_EQ(slot->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_EQ(slot->transform()->localScale().x, ArkGachaSlotUI::INITIAL_SCALE);
  EXPECT_EQ(slot->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y, 20.0f);

  // A condition splits into a unit and a rank, so Turret2 gives Turret and 2. None has neither and
  // falls back to Marine and 1, so the result alone does not tell that there was no condition.
  EXPECT_EQ(ArkGachaSlotUI::ParseCombineCondition(EUnitRankType::None), std::make_pair(EUnitType::Marine, 1));
  EXPECT_EQ(ArkGachaSlotUI::ParseCombineCondition(EUnitRankType::Turret2), std::make_pair(EUnitType::Turret, 2));
}

TEST_F(ArkGachaScreenTest, AModuleFormatsItsEffectValuesAndARepeatNeverTakesATouch) {
  Wire();
  ArkGachaSlotUI* slot = NewSlot();
  int32_t clicks = 0;
  // The values fill the placeholders by position, 10 for {0} and 5 for {1}, and whole numbers are
  // written without decimals.
  slot->Init(ModuleResult(ModuleRow(7, {10.0f, 5.0f}, "+{0}% for {1}s")), [&](const ArkGachaResult&) { ++clicks; }, 0, 0);
  EXPECT_EQ(slot->_descText.Get()->text(), "+10% for 5s");
  EXPECT_TRUE(Shown(slot->_moduleFrame));
  EXPECT_FALSE(Shown(slot->_cardFrame));
  EXPECT_FALSE(slot->_rankText.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(slot->_combineInfoPanel));
  EXPECT_FALSE(Shown(slot->_acquiredCardVisual));
  // Calls the handler directly, so the callback is checked on its own, with no touch and no wait
  // for the slot to open.
  slot->OnClicked();
  EXPECT_EQ(clicks, 1);

  // Binds the same slot again, from a module to a repeated card and from a callback to none, so
  // the new face has to replace all of the old one.
  slot->Init(CardResult(Card(1, ECardType::Common), true), nullptr, 0, 0);
  EXPECT_TRUE(Shown(slot->_acquiredCardVisual));
  // Asks for touch on purpose: the repeat has to win over the request, since a popup may enable
  // its slots all together.
  slot->SetInteractable(true);
  EXPECT_FALSE(slot->_button.Get()->interactable()) << "a repeat filler can never be picked";
}

TEST_F(ArkGachaScreenTest, OnGameTimeThePausedSlotWaitsButAStartedFlipRunsOnRealTime) {
  Wire();
  ArkGachaSlotUI* slot = NewSlot();
  slot->Init(CardResult(Card(1, ECardType::Common)), nullptr, 0, 0);
  // At scale zero game time stands still while RunFor keeps running frames, so only what follows
  // real time can move.
  engine::Time::SetTimeScale(0.0f);
  // Neither task is awaited: with game time stopped they would not finish, and the appearance is
  // meant to stay pending until the scale is restored below.
  slot->PlayAppear(0.0f, false).Forget();
  slot->FlipOpen(0.1f, false).Forget();
  // A whole second of frames is ten times the flip's wait of 0.1, yet the slot stays invisible and
  // face down.
  RunFor(1.0f);
  EXPECT_EQ(slot->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_FALSE(slot->IsFrontShown()) << "the flip's first wait is on game time";
  // With no wait to sit out, this flip starts at once and runs to its end although game time is
  // still stopped: the back goes off and the front turns from 90 degrees to 0.
  slot->FlipOpen(0.0f, true).Forget();
  RunFor(1.0f);
  EXPECT_TRUE(slot->IsFrontShown());
  EXPECT_FALSE(Shown(slot->_backSide));
  EXPECT_EQ(slot->FrontAngle(), 0.0f);
  // The appearance asked for at the start was only held up, not lost. Once game time runs again it
  // finishes, and only now does the slot take touches.
  engine::Time::SetTimeScale(1.0f);
  RunFor(1.0f);
  EXPECT_EQ(slot->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_TRUE(slot->gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
}

// ---------------------------------------------------------------- the rate popup

TEST_F(ArkGachaScreenTest, TheRatePopupReadsTheRowOfItsGachaByListPosition) {
  // The weights of each row add up to 100, in this one 50 + 25 + 15 + 8 + 2, so every rate reads
  // as its weight with two decimals: 8 becomes 8.00%.
  Write("ScriptableObjects/ArkGachaConfigData/1.json",
        R"({"index":1,"commonWeight":50,"chainWeight":25,"promotionWeight":15,"comboWeight":8,"moduleWeight":2})");
  Write("ScriptableObjects/ArkGachaConfigData/2.json",
        R"({"index":2,"commonWeight":30,"chainWeight":30,"promotionWeight":20,"comboWeight":15,"moduleWeight":5})");
  Wire();
  // Normal reads the first row and Special, further down, the second. No weight is the same for a
  // kind in both rows, so a popup that read the wrong row would fail.
  auto* popup = ui().Show<game::ArkGachaRatePopup>({game::ArkGachaType::Normal});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->_titleText.Get()->text(), game::LocalizationManager::GetLocalizedText("ark_normal_gacha_rate_popup_title"));
  EXPECT_EQ(popup->_normalRateText.Get()->text(), "50.00%");
  EXPECT_EQ(popup->_chainRateText.Get()->text(), "25.00%");
  EXPECT_EQ(popup->_promotionRateText.Get()->text(), "15.00%");
  EXPECT_EQ(popup->_comboRateText.Get()->text(), "8.00%");
  EXPECT_EQ(popup->_moduleRateText.Get()->text(), "2.00%");
  // Closed through its own button and given three frames, so the second Show begins with no rate
  // popup open.
  popup->_closeButton.Get()->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::ArkGachaRatePopup>(), nullptr);
  // The module and combo rates differ between the rows, 2 against 5 and 8 against 15, so these two
  // lines are enough to tell that the other row was read.
  popup = ui().Show<game::ArkGachaRatePopup>({game::ArkGachaType::Special});
  RunFrames(2);
  EXPECT_EQ(popup->_moduleRateText.Get()->text(), "5.00%");
  EXPECT_EQ(popup->_comboRateText.Get()->text(), "15.00%");
}

// ---------------------------------------------------------------- the result popup

TEST_F(ArkGachaScreenTest, AShopDrawIsPendingUntilOnePickIsGrantedAndASecondTouchDoesNothing) {
  const auto a = Card(101, ECardType::Common);
  const auto b = Card(102, ECardType::Chain);
  const auto c = Card(103, ECardType::Common, EUnitType::Turret);
  const auto d = Card(104, ECardType::Common, EUnitType::Turret);
  Wire();
  const std::vector<ArkGachaResult> draw{CardResult(a), CardResult(b), CardResult(c), CardResult(d)};
  // The params go by position: the results, whether to return to the lobby, the gacha index and
  // the currency the draw is paid in.
  ArkGachaResultPopup* popup = Open({draw, false, 1, ECurrencyType::ArkGold});
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(record->hasPendingGacha) << "saved before anything is chosen";
  // The record keeps ids rather than the cards themselves, in the order of the draw, so index 2 is
  // card 103.
  ASSERT_EQ(record->pendingGachaResults.size(), 4u);
  EXPECT_EQ(record->pendingGachaResults[2].cardId, 103);
  // The popup has five slots and this draw uses four. The spare one is switched off, and the used
  // ones stand at the places laid out for exactly four.
  ASSERT_EQ(popup->_slots.size(), 5u);
  EXPECT_FALSE(popup->_slots[4].Get()->gameObject()->activeSelf());
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(popup->_slots[i].Get()->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x,
              popup->_positionsFor4Slots[i].x);
  EXPECT_TRUE(popup->_refreshButton.Get()->gameObject()->activeSelf());
  // Two seconds let the slots appear and turn over one after another; the last used slot, index 3,
  // is checked because the earlier ones should be open by then.
  RunFor(2.0f);
  EXPECT_TRUE(popup->_slots[3].Get()->IsFrontShown());

  // A real touch, so this also checks that an opened slot can be reached. From here until the
  // popup closes it is selecting.
  Tap(popup->_slots[1].Get()->gameObject());
  EXPECT_TRUE(popup->IsSelecting());
  // Calls the handler directly while the first pick is still on its way. Only the selecting state
  // can turn it down, and card 103 must stay at zero.
  popup->OnSlotClicked(draw[2]);  // a second touch during the flight
  RunFor(3.0f);
  EXPECT_EQ(Owned(102), 1);
  EXPECT_EQ(Owned(103), 0);
  EXPECT_EQ(Owned(101) + Owned(104), 0);
  // The pick settles the draw: the card is granted, the pending record is cleared and the popup
  // closes, so nothing is left to offer again.
  EXPECT_FALSE(record->hasPendingGacha);
  EXPECT_FALSE(PopupOpen());
}

TEST_F(ArkGachaScreenTest, TheExtraCardIsAnotherCardOfANormalDrawAndNeverOfAPendingOne) {
  const auto a = Card(101, ECardType::Common);
  const auto b = Card(102, ECardType::Common);
  const auto c = Card(103, ECardType::Common);
  // Module 9 is owned and switched on here. The test before has no active module, and there a pick
  // grants the one chosen card and no more.
  Module(9, 35, "[100]");
  Activate(9);
  // Module 8 gets a row but stays unowned. It is part of the draw only as a candidate that the
  // extra must pass over.
  Module(8, 1, "[1]");
  Wire();
  const auto module = ark->DataService()->GetModuleData(8);
  ASSERT_NE(module, nullptr);
  // After card 101 is picked, the draw still holds cards 102 and 103 and the module. The extra may
  // be either card, so the check adds the two counts instead of naming one.
  const std::vector<ArkGachaResult> draw{CardResult(a), CardResult(b), ModuleResult(module), CardResult(c)};
  ArkGachaResultPopup* popup = Open({draw, false, 1, ECurrencyType::ArkGold});
  ASSERT_NE(popup, nullptr);
  RunFor(2.0f);
  popup->OnSlotClicked(draw[0]);
  // Waits longer than a single pick needs, since the extra card is granted before the popup
  // closes.
  RunFor(5.0f);
  EXPECT_EQ(Owned(101), 1);
  EXPECT_EQ(Owned(102) + Owned(103), 1) << "one of the two other cards";
  EXPECT_FALSE(ark->IsModuleOwned(8)) << "a module is never the extra";
  EXPECT_FALSE(PopupOpen());

  // The lobby's pending draw: no gacha index, no redraw and no extra card.
  popup = Open({draw, true});
  ASSERT_NE(popup, nullptr);
  // The flag is saved with the draw, so the way back to the lobby is kept in the record and not
  // only in the open popup.
  EXPECT_TRUE(record->pendingGachaReturnToLobby);
  EXPECT_FALSE(popup->_refreshButton.Get()->gameObject()->activeSelf());
  RunFor(2.0f);
  popup->OnSlotClicked(draw[3]);
  RunFor(5.0f);
  // Before this pick cards 102 and 103 add up to 1, and picking 103 makes it 2. An extra would
  // have come from card 101 or 102 and raised either this sum to 3 or the count of 101 to 2.
  EXPECT_EQ(Owned(103) + Owned(102), 2);
  EXPECT_EQ(Owned(101), 1);
}

TEST_F(ArkGachaScreenTest, TheHeaderKeepsTheMarineInTheCentreAndTheListLeavesOutTheDeck) {
  const auto a = Card(101, ECardType::Common);
  // Only the middle slot is unlocked. The record puts Turret into that slot and Vordan into slot
  // 0, so the save disagrees with the rule that the Marine stands in the centre.
  record->unlockedUnitSlots = {2};
  record->equippedUnits = {{2, static_cast<int32_t>(EUnitType::Turret)}, {0, static_cast<int32_t>(EUnitType::Vordan)}};
  Wire();
  ArkGachaResultPopup* popup = Open({std::vector<ArkGachaResult>{CardResult(a), CardResult(a), CardResult(a)}, false});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->HeaderSlots().size(), 5u);
  // Index 2 is the middle of the five slots. The Marine takes it over the saved Turret, which is
  // why Turret counts as out of the deck and turns up in the list below.
  EXPECT_EQ(popup->HeaderSlots()[2].Get()->UnitType(), static_cast<int32_t>(EUnitType::Marine));
  EXPECT_TRUE(ark->IsUnitSlotUnlocked(2));
  std::vector<int32_t> listed;
  for (const auto& slot : popup->ListSlots()) listed.push_back(slot.Get()->UnitType());
  // The list holds only units outside the deck: Marine and Vordan stand in the header and are left
  // out, while the displaced Turret is listed once.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), static_cast<int32_t>(EUnitType::Marine)), 0);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), static_cast<int32_t>(EUnitType::Turret)), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), static_cast<int32_t>(EUnitType::Vordan)), 0);
  popup->ShowUnitsPanel();
  // The panel slides, so its place is read after a second and not right after the call.
  RunFor(1.0f);
  EXPECT_TRUE(popup->IsListShown());
  EXPECT_EQ(popup->_unitListPanel.Get()->anchoredPosition().y, popup->_slideUpY);
  popup->HideUnitsPanel();
  RunFor(1.0f);
  // A hidden list must let touches through, or it would cover the slots behind it.
  EXPECT_FALSE(popup->_unitListCanvasGroup.Get()->blocksRaycasts());
}

TEST_F(ArkGachaScreenTest, TheRedrawNeedsAWatchedAdAndWorksOncePerOpening) {
  // Six cards, 101 to 106, for the units with the values 0 to 5. The draw below uses the first
  // three, so a redraw has others to choose from.
  for (int32_t id = 101; id <= 106; ++id) Card(id, ECardType::Common, static_cast<EUnitType>(id - 101));
  Wire();
  // The redraw is made by the gacha service, which has a generator of its own to replace; seeding
  // the popup alone would not cover it.
  ark->Gacha()->UseRandom(&random);
  const std::vector<ArkGachaResult> draw{CardResult(cards->_allCardData[0]), CardResult(cards->_allCardData[1]),
                                         CardResult(cards->_allCardData[2])};
  ArkGachaResultPopup* popup = Open({draw, false, 1, ECurrencyType::ArkGold});
  ASSERT_NE(popup, nullptr);
  // No ad service: refused, nothing changes, the redraw stays offered.
  popup->RefreshGachaWithAd();
  RunFrames(3);
  EXPECT_FALSE(popup->RefreshUsed());
  EXPECT_EQ(popup->Results().size(), 3u);
  EXPECT_EQ(popup->Results()[0].CardData->cardID, 101);

  GachaScriptedAds ads;
  // Bound only after the refused attempt above. The binding points at a local object, so TearDown
  // takes it off again.
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
  ads.watched = false;
  popup->RefreshGachaWithAd();
  RunFrames(3);
  EXPECT_FALSE(popup->RefreshUsed()) << "a failed ad changes nothing";
  ads.watched = true;
  // With no gold at all the redraw still goes through, so it is the watched ad that pays for it
  // and not the draw's currency.
  record->arkGold = 0;
  popup->RefreshGachaWithAd();
  RunFrames(3);
  EXPECT_EQ(ads.placement, "ark_gacha_refresh");
  EXPECT_TRUE(popup->RefreshUsed());
  EXPECT_FALSE(popup->_refreshButton.Get()->gameObject()->activeSelf());
  // The redraw may bring more results than the three it replaces, so only the lower bound is
  // checked and the pending record is compared with whatever came.
  ASSERT_GE(popup->Results().size(), 3u);
  EXPECT_EQ(record->pendingGachaResults.size(), popup->Results().size()) << "the new draw is the pending one";
  EXPECT_EQ(record->pendingGachaResults[0].cardId, popup->Results()[0].CardData->cardID);
  // Two ads so far: none without the service, one that failed and one that was watched. The next
  // call must leave the count there.
  const int32_t before = ads.shown;
  popup->RefreshGachaWithAd();
  RunFrames(3);
  EXPECT_EQ(ads.shown, before) << "once per opening";
  RunFor(2.0f);
  // Read before the pick, because the popup closes afterwards and its results should not be
  // touched then.
  const int32_t picked = popup->Results()[0].CardData->cardID;
  popup->OnSlotClicked(popup->Results()[0]);
  RunFor(3.0f);
  EXPECT_EQ(Owned(picked), 1);
  // The new draw may hold a card of the old one, so the check adds up all six: exactly one card
  // was granted, whichever it was.
  EXPECT_EQ(Owned(101) + Owned(102) + Owned(103) + Owned(104) + Owned(105) + Owned(106), 1) << "the old draw grants nothing";
}

// ---------------------------------------------------------------- the shop

TEST_F(ArkGachaScreenTest, TheGoldAndGemGachaOpenFromTheTwentiethClearAndTheCostsFollowTheManager) {
  // The first draw costs 100 and each use adds 100. Nothing is drawn in this test, so the price
  // stays at 100 in both rounds.
  Write("ScriptableObjects/ArkOptionData2/2.json", R"({"index":2,"currencyType":1001,"cost":100,"increasePerUse":100})");
  // One stage short of the limit and the limit itself, so an off-by-one in either direction fails
  // one of the rounds.
  for (const int32_t cleared : {19, 20}) {
    record->maxClearedStage = cleared;
    // Wired again in each round, so the manager takes the record up anew with the changed stage.
    Wire();
    auto* shop = ui().Show<game::ArkShopPopup>();
    ASSERT_NE(shop, nullptr);
    RunFrames(2);
    game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "each open starts on the shop tab";
    const bool open = cleared == 20;
    EXPECT_EQ(panel->_normalGoldBtn.Get()->gameObject()->activeSelf(), open) << cleared;
    EXPECT_EQ(panel->_specialGemBtn.Get()->gameObject()->activeSelf(), open) << cleared;
    EXPECT_EQ(panel->_goldGemLockOverlay.Get()->activeSelf(), !open) << cleared;
    // Drawing with a key is open in both rounds; the stage limit holds back only the gold and gem
    // buttons.
    EXPECT_TRUE(panel->_normalKeyBtn.Get()->gameObject()->activeSelf());
    EXPECT_EQ(panel->_normalGoldText.Get()->text(), "100");
    EXPECT_EQ(panel->_normalKeyText.Get()->text(), "1");
    // Only a change of an Ark currency redraws the costs.
    panel->_normalKeyText.Get()->SetText("stale");
    game::CurrencyChangedEventData change;
    change.CurrencyType = ECurrencyType::Gold;
    // Gold is no Ark currency, so the planted text survives. The second message carries an Ark key
    // and brings the cost back. Both are checked right after publishing, with no frame between,
    // because the panel answers within the call.
    broker.PublishSafe(change);
    EXPECT_EQ(panel->_normalKeyText.Get()->text(), "stale");
    change.CurrencyType = ECurrencyType::ArkRareGachaKey;
    broker.PublishSafe(change);
    EXPECT_EQ(panel->_normalKeyText.Get()->text(), "1");
    shop->OnClickClose();
    RunFrames(3);
  }
}

TEST_F(ArkGachaScreenTest, AShopDrawPaysOpensTheResultInTheShopAndATooPoorOneChangesNothing) {
  Write("ScriptableObjects/ArkOptionData2/2.json", R"({"index":2,"currencyType":1001,"cost":100,"increasePerUse":100})");
  for (int32_t id = 101; id <= 104; ++id) Card(id, ECardType::Common, static_cast<EUnitType>(id - 101));
  record->maxClearedStage = 20;
  // 50 gold is short of the first price of 100, so the first click must leave the gold and the
  // price alone and open no result.
  record->arkGold = 50;
  Wire();
  ark->Gacha()->UseRandom(&random);
  auto* shop = ui().Show<game::ArkShopPopup>();
  RunFrames(2);
  game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
  panel->_normalGoldBtn.Get()->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(record->arkGold, 50);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(panel->_normalGoldText.Get()->text(), "100") << "the price did not move";
  // Enough for one draw: 150 - 100 leaves 50, and the price goes up from 100 to 200.
  record->arkGold = 150;
  panel->_normalGoldBtn.Get()->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(record->arkGold, 50);
  EXPECT_EQ(panel->_normalGoldText.Get()->text(), "200");
  // The lookup is not typed as the popup itself, so it is cast. A null covers both a popup that is
  // not open and one of another type, and the ASSERT stops on either.
  auto* result = dynamic_cast<ArkGachaResultPopup*>(ui().IsOpened<ArkGachaResultPopup>());
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->ShouldReturnToLobby());
  EXPECT_EQ(result->GachaIndex(), 1);
  EXPECT_TRUE(result->_refreshButton.Get()->gameObject()->activeSelf());
  EXPECT_NE(ui().IsOpened<game::ArkShopPopup>(), nullptr) << "the shop stays open under the draw";
}

TEST_F(ArkGachaScreenTest, TheSkipSectionFollowsThePreviousSeasonAndItsIconsShowThePackageRow) {
  // The amounts 700 and 3 are what the two reward icons must show. They come from the row, so they
  // are the same in every case, bought or not.
  Write("ScriptableObjects/ArkSkipPackageData/1.json",
        R"({"index":1,"productId":"tq_ark_skip_1","rewardArkGem":700,"rewardArkEpicGachaKey":3})");
  struct Case {
    int32_t previous;
    bool bought;
    bool buyShown, descriptionShown, contentShown, sectionShown;
    int32_t count;
  };
  // Up to stage 180 the section shows its description, from 181 the buy button, and once bought it
  // hides altogether. The counts fit half the previous stage, rounded down, with 90 as the least:
  // 179 would halve to 89 and shows 90, 181 gives 90 and 300 gives 150.
  const Case cases[] = {
      {179, false, false, true, true, true, 90},  {180, false, false, true, true, true, 90},
      {181, false, true, false, true, true, 90},  {300, false, true, false, true, true, 150},
      {300, true, false, false, false, false, 150},
  };
  for (const Case& c : cases) {
    record->prevSeasonHighestClearedStage = c.previous;
    record->hasPurchasedArkSkipPackage = c.bought;
    // The record has changed since the last round, so the manager is wired over it again before
    // the shop opens.
    Wire();
    auto* shop = ui().Show<game::ArkShopPopup>();
    RunFrames(2);
    game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
    SCOPED_TRACE(c.previous);
    EXPECT_EQ(panel->_skipPackageDummyButton.Get()->gameObject()->activeSelf(), c.buyShown);
    EXPECT_EQ(panel->_skipPackageDescriptionOverlay.Get()->activeSelf(), c.descriptionShown);
    EXPECT_EQ(panel->_skipPackageContent.Get()->activeSelf(), c.contentShown);
    EXPECT_EQ(panel->_skipPackageSectionRoot.Get()->activeSelf(), c.sectionShown);
    EXPECT_EQ(panel->_skipPackageDescriptionText.Get()->text(),
              game::LocalizationManager::GetLocalizedTextFormat("ARK_SKIP_PACKAGE_DESC_1", c.count));
    EXPECT_EQ(panel->_arkGemDisplay.Get()->GetAmount(), 700);
    EXPECT_EQ(panel->_arkEpicKeyDisplay.Get()->GetAmount(), 3);
    // Pressed in every case, also where the button is hidden, and the saved flag must stay as it
    // was: the purchase is not recorded by the press.
    panel->OnSkipPackageButtonClicked();
    EXPECT_EQ(record->hasPurchasedArkSkipPackage, c.bought) << "the button only asks the store";
    shop->OnClickClose();
    RunFrames(3);
  }
}

TEST_F(ArkGachaScreenTest, TheShopRowsDrawTheirLimitsAndAPaidRowGrantsNothingFromItsButton) {
  // An ad row with a limit of 3, next to a row sold in the store with a limit of 0. Together they
  // cover both kinds of button and a row with and without a limit.
  Write("ScriptableObjects/ArkShopData/1.json",
        R"({"index":1,"productType":1001,"rewardAmount":500,"maxCount":3,"isAd":true,"adCoolTime":4})");
  Write("ScriptableObjects/ArkShopData/2.json",
        R"({"index":2,"productId":"tq_ark_gold_1","productType":1001,"rewardAmount":5000,"maxCount":0})");
  Wire();
  auto* shop = ui().Show<game::ArkShopPopup>();
  RunFrames(2);
  game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
  ASSERT_EQ(panel->Items().size(), 2u);
  game::ArkShopItem* ad = panel->Items()[0].Get();
  game::ArkShopItem* paid = panel->Items()[1].Get();
  EXPECT_EQ(ad->_amountText.Get()->text(), "x500");
  EXPECT_TRUE(ad->_adButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(ad->_buyButton.Get()->gameObject()->activeSelf());
  // Nothing has been claimed yet, so all three are left and the text reads 3/3.
  EXPECT_EQ(ad->_limitText.Get()->text(),
            game::LocalizationManager::GetLocalizedTextFormat(game::LocalizationManager::Table("LocalizationTables"),
                                                             "stamina_remaining_count", "3/3"));
  EXPECT_FALSE(paid->_limitText.Get()->gameObject()->activeSelf()) << "no limit below 1";
  // A limit of 0 means no limit and not an empty stock: the row shows no sold-out cover and can
  // still be bought.
  EXPECT_FALSE(paid->_soldOutOverlay.Get()->activeSelf());
  EXPECT_TRUE(paid->_buyButton.Get()->interactable());
  const int32_t gold = record->arkGold;
  paid->OnClickBuyButton();
  RunFrames(2);
  EXPECT_EQ(record->arkGold, gold) << "granted only from a verified store completion";
  EXPECT_EQ(ArkGachaShopTimer(0), "00:00:00");
}

TEST_F(ArkGachaScreenTest, TheFreeDrawAfterAStageReturnsToTheLobbyAndAnEmptyPoolClosesTheShop) {
  {
    // No card has been written yet, so the draw after the stage has an empty pool: it logs an
    // error, opens no result and closes the shop as well.
    Wire();
    // Captures from before the shop opens until the end of this block, so the error is looked up
    // while the capture still lives.
    support::LogCapture logs;
    auto* shop = ui().Show<game::ArkShopPopup>();
    ASSERT_NE(shop, nullptr);
    shop->OpenWithAutoGacha();
    RunFrames(3);
    EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[ArkShopPopup] OpenWithAutoGacha"));
    EXPECT_EQ(ui().IsOpened<game::ArkShopPopup>(), nullptr);
    EXPECT_FALSE(PopupOpen());
  }
  // Cards written now are not in the tables wired above, hence the second Wire before the shop
  // opens again.
  for (int32_t id = 101; id <= 104; ++id) Card(id, ECardType::Common, static_cast<EUnitType>(id - 101));
  // No gold on purpose, so a draw that tried to charge would be refused and no result would open.
  record->arkGold = 0;
  Wire();
  auto* shop = ui().Show<game::ArkShopPopup>();
  shop->OpenWithAutoGacha();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::ArkShopPopup>(), nullptr);
  auto* result = dynamic_cast<ArkGachaResultPopup*>(ui().IsOpened<ArkGachaResultPopup>());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->ShouldReturnToLobby());
  // The free draw still goes by the index of the normal gacha, the same one a paid gold draw
  // carries.
  EXPECT_EQ(result->GachaIndex(), 1);
  EXPECT_TRUE(record->hasPendingGacha);
  EXPECT_TRUE(record->pendingGachaReturnToLobby) << "a restart before the pick still goes back to the lobby";
  EXPECT_EQ(record->arkGold, 0) << "free";
  EXPECT_EQ(record->normalGachaRefreshCount, 0) << "a free draw does not raise the price";
}

TEST_F(ArkGachaScreenTest, EnteringTheLobbyReopensAnUnchosenDrawWithItsReturnFlag) {
  const auto a = Card(101, ECardType::Common);
  const auto b = Card(102, ECardType::Common);
  Wire();
  // Plays a draw left over from before. The third entry is empty, and the reopened popup shows
  // just the two cards, with no gap in the place of the empty one.
  ark->SetPendingGacha({CardResult(a), CardResult(b), std::nullopt}, true);
  game::ArkEnterResult entry;
  entry.IsSuccess = true;
  auto* lobby = ui().Show<game::ArkLobbyUI>({entry});
  ASSERT_NE(lobby, nullptr);
  RunFrames(2);
  // The pending draw is picked up when the lobby panel opens. The task is not awaited, so six
  // frames give it time to reach the result popup.
  lobby->OpenLobbyPanelAsync(true).Forget();
  RunFrames(6);
  auto* popup = dynamic_cast<ArkGachaResultPopup*>(ui().IsOpened<ArkGachaResultPopup>());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Results().size(), 2u);
  EXPECT_EQ(popup->Results()[1].CardData->cardID, 102);
  EXPECT_TRUE(popup->ShouldReturnToLobby());
  EXPECT_FALSE(popup->_refreshButton.Get()->gameObject()->activeSelf()) << "a pending draw offers no redraw";
  RunFor(2.0f);
  popup->OnSlotClicked(popup->Results()[0]);
  RunFor(3.0f);
  EXPECT_EQ(Owned(101), 1);
  EXPECT_FALSE(record->hasPendingGacha);
}

TEST_F(ArkGachaScreenTest, WithoutResultsThePopupLogsAndHides) {
  Wire();
  // Hands over a number where the list of results belongs. The popup finds no results, hides again
  // and must not record an empty draw as pending.
  ui().Show<ArkGachaResultPopup>({42});
  RunFrames(3);
  EXPECT_FALSE(PopupOpen());
  EXPECT_FALSE(record->hasPendingGacha);
}

}  // namespace

// ---------------------------------------------------------------- the exchange tab

namespace {

// Serves the event shop's table from a string. Any other table it is asked for is reported as
// absent, so the manager under test reads only what the test wrote.
class ArkExchangeTableStore final : public game::BalanceDataManager {
 public:
  // Set before the shop manager is initialized, since that is when the table is read.
  std::string text;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName != game::EventShopManager::TABLE_NAME) return std::nullopt;
    return text;
  }
};

// A row of event type 3, the type the exchange tab lists. It costs Ark currency (cost type 1004),
// pays out 50 gems and may be bought twice; only the id, the order and the price vary.
std::string ArkExchangeRow(int32_t id, int32_t order, int32_t costAmount) {
  return R"({"itemID":)" + std::to_string(id) + R"(,"order":)" + std::to_string(order) +
         R"(,"eventType":3,"itemName":"event_shop_item_)" + std::to_string(id) +
         R"(","productType":0,"rewardCurrencyType":1,"rewardAmount":50,"rewardBoxId":0,"costType":1004,"costAmount":)" +
         std::to_string(costAmount) +
         R"(,"purchaseLimit":2,"shopCycleType":3,"isActive":true,"isFree":false,"isAd":false})";
}

}  // namespace

TEST_F(ArkGachaScreenTest, TheExchangeTabListsTheArkRowsInOrderAndPaysInArkCurrency) {
  Wire();
  // Registered under its base type, so whoever asks for the balance data gets this store.
  auto& tables = Give<ArkExchangeTableStore, game::BalanceDataManager>();
  // Rows 901 and 903 share order 2 and are written with the higher id first, so the list comes out
  // as 902, 901, 903 only if ties are sorted by id. Row 101 has event type 1 and the lowest order,
  // so it would come first if it were not filtered out.
  tables.text = R"({"datas":[)" + ArkExchangeRow(903, 2, 30) + "," + ArkExchangeRow(902, 1, 30) + "," +
                ArkExchangeRow(901, 2, 30) + "," +
                R"({"itemID":101,"order":0,"eventType":1,"itemName":"x","productType":0,"rewardCurrencyType":1,)"
                R"("rewardAmount":1,"rewardBoxId":0,"costType":-1,"costAmount":0,"purchaseLimit":1,"shopCycleType":0,)"
                R"("isActive":true,"isFree":true,"isAd":false}]})";
  // Not one of the managers started in SetUp, so the test makes it, puts it into the locator and
  // has to take it down itself at the end.
  auto* shopManager = engine::GameObject::Create("EventShopManager")->AddComponent<game::EventShopManager>();
  locator.Put<game::EventShopManager>(shopManager);
  shopManager->InitializeAsync().Forget();
  RunFrame();
  wallet->ModifyCurrency(ECurrencyType::ArkCurrency, 100);

  auto* shop = ui().Show<game::ArkShopPopup>();
  ASSERT_NE(shop, nullptr);
  RunFrames(2);
  shop->OpenExchangeShopPannel();
  RunFrame();
  game::ArkExchangeShopPanel* exchange = shop->_arkExchangeShopPanel->GetComponent<game::ArkExchangeShopPanel>();
  ASSERT_NE(exchange, nullptr);
  // Reads the ids afresh on each call, because the rows are rebuilt after a purchase and on each
  // return to the tab. Empty refs are skipped.
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& row : exchange->Items())
      if (row) out.push_back(row->Data()->itemID);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int32_t>{902, 901, 903})) << "same order falls back to the item id; other events' rows stay out";
  EXPECT_EQ(exchange->_currencyAmountText->text(), "100");
  EXPECT_EQ(exchange->_resetDescriptionText->text(), "") << "no running Ark season: no countdown";
  EXPECT_FALSE(exchange->_emptyRoot->activeSelf());

  // An Ark currency other than ArkCurrency leaves the header alone.
  exchange->_currencyAmountText->SetText("stale");
  ark->AddCurrency(ECurrencyType::ArkGem, 10);
  EXPECT_EQ(exchange->_currencyAmountText->text(), "stale");
  // The header follows this one currency at once, with no frame in between: 100 + 5 gives 105.
  wallet->ModifyCurrency(ECurrencyType::ArkCurrency, 5);
  EXPECT_EQ(exchange->_currencyAmountText->text(), "105");

  // A purchase pays ArkCurrency, grants the row and rebuilds the list with the new count.
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  // The front row is 902 at a price of 30, so 105 drops to 75 and the gems rise by its reward of
  // 50.
  exchange->OnBuyClicked(exchange->Items().front()->Data());
  RunFrames(3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ArkCurrency), 75);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 50);
  // The row is fetched again because the purchase rebuilt the list; one taken before it could be
  // gone.
  EXPECT_EQ(shopManager->GetPurchasedCount(exchange->Items().front()->Data().get()), 1);
  EXPECT_EQ(exchange->_currencyAmountText->text(), "75");

  // Leaving the tab drops the rows; coming back builds them again from the top.
  shop->OpenArkShopPannel();
  RunFrame();
  EXPECT_TRUE(exchange->Items().empty());
  shop->OpenExchangeShopPannel();
  RunFrame();
  EXPECT_EQ(ids(), (std::vector<int32_t>{902, 901, 903}));
  // The popups close first, while the shop manager they read from still exists. Only then is it
  // cleaned up and destroyed.
  ui().HideAllPopups().Forget();
  RunFrames(3);
  shopManager->Cleanup();
  engine::Object::DestroyImmediate(shopManager->gameObject());
}

TEST_F(ArkGachaScreenTest, TheExchangeTabWithoutArkRowsShowsTheEmptyView) {
  Wire();
  auto& tables = Give<ArkExchangeTableStore, game::BalanceDataManager>();
  // The only row has event type 1. The table is therefore not empty, but the tab has nothing of
  // its own to list and shows the empty view.
  tables.text = R"({"datas":[{"itemID":101,"order":0,"eventType":1,"itemName":"x","productType":0,"rewardCurrencyType":1,)"
                R"("rewardAmount":1,"rewardBoxId":0,"costType":-1,"costAmount":0,"purchaseLimit":1,"shopCycleType":0,)"
                R"("isActive":true,"isFree":true,"isAd":false}]})";
  auto* shopManager = engine::GameObject::Create("EventShopManager")->AddComponent<game::EventShopManager>();
  locator.Put<game::EventShopManager>(shopManager);
  shopManager->InitializeAsync().Forget();
  RunFrame();
  auto* shop = ui().Show<game::ArkShopPopup>();
  ASSERT_NE(shop, nullptr);
  RunFrames(2);
  shop->OpenExchangeShopPannel();
  RunFrame();
  auto* exchange = shop->_arkExchangeShopPanel->GetComponent<game::ArkExchangeShopPanel>();
  ASSERT_NE(exchange, nullptr);
  EXPECT_TRUE(exchange->Items().empty());
  EXPECT_TRUE(exchange->_emptyRoot->activeSelf());
  ui().HideAllPopups().Forget();
  RunFrames(3);
  shopManager->Cleanup();
  engine::Object::DestroyImmediate(shopManager->gameObject());
}

// ---------------------------------------------------------------- the pass tab

TEST_F(ArkGachaScreenTest, TheArkPassWithAnUnknownSeasonEndIsNotExpired) {
  Wire();  // the Ark manager without a schedule: neither the season's end nor the clock is known
  auto* shop = ui().Show<game::ArkShopPopup>();
  ASSERT_NE(shop, nullptr);
  RunFrames(2);
  game::ArkBattlePassPanel* pass = shop->_arkBattlePassPanel.Get();
  ASSERT_NE(pass, nullptr);
  // No pass table is written in this test, so the cost of 980 stands without one.
  EXPECT_EQ(pass->SecondTrackUnlockCost(), 980);
  EXPECT_GT(pass->RemainingSecondsForExpiry(), 0) << "an unknown end must not run the expiry claim";
  // Draws the clock by hand instead of waiting for its next tick. An unknown end gives dashes,
  // which cannot be taken for a clock that has run down to zero.
  pass->DrawRemainingTimeNow();
  EXPECT_EQ(pass->_remainingTimeText->text(), "--:--:--");
  // The checks above ran while another tab was in front; this one opens the pass and shows that
  // the tab and its panel go together.
  shop->OpenArkPassPannel();
  RunFrame();
  EXPECT_EQ(shop->CurrentMenu(), game::ArkShopPopup::ArkShopMenu::ArkPass);
  EXPECT_TRUE(pass->gameObject()->activeSelf());
  EXPECT_EQ(pass->PassTypeId(), "ArkPass");
}

// ---------------------------------------------------------------- the VVIP offer

TEST_F(ArkGachaScreenTest, TheVvipOfferIsDrawnOnlyWithoutAdRemovalAndItsButtonOnlyAsksTheStore) {
  Wire();
  auto& membership = Give<game::MembershipManager>();
  // Two separate switches: the general ad removal first, then the Ark's own. The offer is drawn
  // only while both are off, and the test turns on each in turn.
  membership.SetAdRemovalForTests(false, false);
  auto* popup = ui().Show<game::ArkVvipPackagePopupUI>();
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_TRUE(popup->IsOfferDrawn());
  EXPECT_EQ(popup->_arkGemAmountText.Get()->text(), "600");
  // The description quotes the price, so it is compared with whatever the price text shows instead
  // of a fixed amount.
  EXPECT_EQ(popup->_descriptionText.Get()->text(),
            game::LocalizationManager::GetLocalizedTextFormat("ark_vip_package_desc2", popup->_priceText.Get()->text()));
  ASSERT_NE(popup->_arkGemItemDisplay.Get(), nullptr);

  // Without a store nothing is bought, and nothing is granted by the button itself.
  const int32_t gems = ark->GetCurrency(game::ECurrencyType::ArkGem);
  {
    support::LogCapture logs;
    // A real touch on the buy button. With no store manager the press ends in an error log; the
    // gems, the membership and the open popup must all stay as they are.
    Tap(popup->_purchaseButton.Get()->gameObject());
    RunFrames(2);
    EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[ArkVvipPackagePopupUI] IAPManager"));
  }
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), gems);
  EXPECT_FALSE(membership.IsArkAdRemovalActive());
  EXPECT_NE(ui().IsOpened<game::ArkVvipPackagePopupUI>(), nullptr);

  // Ad removal taken while it is open closes it.
  membership.SetAdRemovalForTests(true, false);
  broker.PublishSafe(game::MembershipStatusChangedMessage{});
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::ArkVvipPackagePopupUI>(), nullptr);

  // With the Ark's own ad removal running it closes at once, drawing nothing.
  membership.SetAdRemovalForTests(false, true);
  // Held as a Ref because the popup closes by itself during the frames and may be destroyed; the
  // Ref then reads as empty, where a plain pointer would dangle.
  engine::Ref<game::ArkVvipPackagePopupUI> again(ui().Show<game::ArkVvipPackagePopupUI>());
  RunFrames(3);
  if (again) {
    EXPECT_FALSE(again->IsOfferDrawn());
  }
  EXPECT_EQ(ui().IsOpened<game::ArkVvipPackagePopupUI>(), nullptr);
}

// ---------------------------------------------------------------- the module screens

class ArkModuleScreenTest : public ArkGachaScreenTest {
 protected:
  // Unlike the fixture's Module, this row also carries a name and a description, which the module
  // screens draw. The description goes into the JSON as it is, so it must hold no quote or
  // backslash.
  void ModuleWithText(int32_t id, const std::string& values, const std::string& description) {
    Write("ScriptableObjects/ArkModuleData/" + std::to_string(id) + ".json",
          R"({"moduleId":)" + std::to_string(id) + R"(,"moduleType":1,"effectValues":)" + values +
              R"(,"weight":1,"moduleName":"module_)" + std::to_string(id) + R"(","moduleDescription":")" + description + "\"}");
  }
  static int32_t Rows(const engine::Ref<engine::Transform>& section) { return section.Get()->childCount(); }
  // The index must be below the section's row count; the chain checks nothing on the way. Rows are
  // rebuilt when a module's status changes, so a pointer from here is good only until then.
  static game::ArkModuleSlot* RowIn(const engine::Ref<engine::Transform>& section, int32_t index) {
    return section.Get()->GetChild(index)->gameObject()->GetComponent<game::ArkModuleSlot>();
  }
};

// The list's close and background buttons only hide it: no click of their own.
TEST_F(ArkModuleScreenTest, TheListsCloseButtonsHideItWithoutAClick) {
  ModuleWithText(1, "[5]", "Deal {0}% more");
  record->ownedModules = {"1"};
  Wire();
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background);
    auto* list = ui().Show<game::ArkModuleListPopup>();
    ASSERT_NE(list, nullptr);
    RunFrames(2);
    std::vector<std::string> sounds;
    // Subscribed only once the list is open, so a sound played by opening it does not count. The
    // vector's address serves as the subscriber key.
    broker.Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
      sounds.push_back(played.AudioPath);
    });
    // The ASSERT covers the click being accepted at all; without it, a dead button would pass the
    // silence check.
    ASSERT_TRUE((background ? list->_backgroundCloseButton : list->_closeButton).Get()->Click());
    // Dropped before the vector goes out of scope at the end of the round, since the handler
    // writes into it by reference.
    broker.Unsubscribe<game::PlaySFXMessage>(&sounds);
    RunFrames(3);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(ui().IsOpened<game::ArkModuleListPopup>(), nullptr);
  }
}

TEST_F(ArkModuleScreenTest, TheListSplitsOwnedFromNotOwnedAndAnOwnedSwitchTurnsTheModuleOn) {
  // Module 1 is owned and module 2 is not, and neither is switched on, so each of the two sections
  // gets one row.
  ModuleWithText(1, "[5]", "Deal {0}% more");
  ModuleWithText(2, "[]", "Plain {0}");
  record->ownedModules = {"1"};
  Wire();
  auto* list = ui().Show<game::ArkModuleListPopup>();
  ASSERT_NE(list, nullptr);
  RunFrames(2);
  ASSERT_EQ(Rows(list->_ownedContent), 1);
  ASSERT_EQ(Rows(list->_notOwnedContent), 1);
  EXPECT_EQ(Rows(list->_banContent), 0);
  game::ArkModuleSlot* owned = RowIn(list->_ownedContent, 0);
  game::ArkModuleSlot* other = RowIn(list->_notOwnedContent, 0);
  EXPECT_EQ(owned->_descriptionText.Get()->text(), "Deal 5% more");
  EXPECT_EQ(other->_descriptionText.Get()->text(), "Plain {0}") << "no effect values: the text unformatted";
  EXPECT_TRUE(other->_dimmedOverlay.Get()->activeSelf());
  EXPECT_FALSE(other->_toggle.Get()->interactable());
  EXPECT_FALSE(owned->_dimmedOverlay.Get()->activeSelf());
  const float onX = owned->_toggleIcon.Get()->anchoredPosition().x;
  EXPECT_FLOAT_EQ(onX, -40.0f) << "off sits at the negative of the laid-out x";

  // Calls the handler past the toggle that cannot be touched, so the refusal has to come from the
  // handler's own check.
  other->OnClickToggle();
  EXPECT_FALSE(ark->IsModuleActive(2)) << "a module not owned cannot be switched";
  Tap(owned->_toggle.Get()->gameObject());
  EXPECT_TRUE(ark->IsModuleActive(1));
  RunFrames(2);
  ASSERT_EQ(Rows(list->_ownedContent), 1) << "rebuilt on the status change";
  // The switch rebuilt the list, so the row is fetched again; the pointer taken before the tap may
  // belong to a destroyed row.
  owned = RowIn(list->_ownedContent, 0);
  EXPECT_TRUE(owned->IsActive());
  EXPECT_FLOAT_EQ(owned->_toggleIcon.Get()->anchoredPosition().x, 40.0f);
  EXPECT_TRUE(owned->_activeFill.Get()->activeSelf());
  EXPECT_EQ(owned->_onOffText.Get()->text(), game::LocalizationManager::GetLocalizedText("setting_on"));
  ui().Hide(list);
  RunFrames(3);
  // Closing the list keeps the switch: it belongs to the Ark record and not to the screen.
  EXPECT_TRUE(ark->IsModuleActive(1));
}

TEST_F(ArkModuleScreenTest, TheDetailFormatsTheDescriptionAndClearsTheNewModuleBadge) {
  ModuleWithText(1, "[5, 7]", "{0} then {1}");
  record->ownedModules = {"1"};
  // Marked as new before the detail opens. Opening it is enough to clear the mark; no button is
  // pressed.
  record->newModules = {1};
  Wire();
  const auto module = ark->DataService()->GetAllModuleData().front();
  auto* detail = ui().Show<game::ArkModuleDetailPopup>({module});
  ASSERT_NE(detail, nullptr);
  RunFrames(2);
  EXPECT_EQ(detail->_descriptionText.Get()->text(), "5 then 7");
  EXPECT_EQ(detail->_nameText.Get()->text(), game::LocalizationManager::GetLocalizedText("module_1"));
  EXPECT_TRUE(record->newModules.empty());
}

TEST_F(ArkModuleScreenTest, TheChooserDropsStaleIdsRefusesAFourthPickAndConfirmsWhatIsChosen) {
  for (int32_t id = 1; id <= 5; ++id) ModuleWithText(id, "[]", "m");
  record->ownedModules = {"1"};
  Wire();
  // Stays empty until the callback runs, so a confirm that never comes can be told from one that
  // hands back an empty list.
  std::optional<std::vector<int32_t>> confirmed;
  game::ArkModulePackageListPopup::ConfirmCallback done = [&](std::vector<int32_t> ids) { confirmed = std::move(ids); };
  // The earlier pick is stale on purpose: module 1 is owned by now and module 2 is listed twice.
  // What remains is a single 2, and the counter starts at 1 of 3.
  auto* chooser = ui().Show<game::ArkModulePackageListPopup>({done, std::vector<int32_t>{1, 2, 2}});
  ASSERT_NE(chooser, nullptr);
  RunFrames(2);
  EXPECT_EQ(chooser->OwnedRowCount(), 1);
  EXPECT_EQ(chooser->SelectedModuleIds(), (std::vector<int32_t>{2})) << "the owned module leaves the pick at once";
  EXPECT_EQ(chooser->_counterText.Get()->text(),
            game::LocalizationManager::GetLocalizedTextFormat("shop_ark_module_package_select_count", 1, 3));
  ASSERT_NE(chooser->SelectableSlot(2), nullptr);
  EXPECT_TRUE(chooser->SelectableSlot(2)->IsSelected());

  // Module 3 is picked by a real touch, 4 and 5 through the handler. With 2, 3 and 4 chosen the
  // limit of three is reached, so 5 changes nothing.
  Tap(chooser->SelectableSlot(3)->gameObject());
  chooser->OnSlotClicked(4);
  chooser->OnSlotClicked(5);
  EXPECT_EQ(chooser->SelectedModuleIds(), (std::vector<int32_t>{2, 3, 4})) << "a fourth pick is refused";
  EXPECT_FALSE(chooser->SelectableSlot(5)->IsSelected());
  // Clicking a chosen module takes it out again, and the others keep their order.
  chooser->OnSlotClicked(2);
  EXPECT_EQ(chooser->SelectedModuleIds(), (std::vector<int32_t>{3, 4}));
  EXPECT_FALSE(chooser->SelectableSlot(2)->IsSelected());
  chooser->OnClickConfirm();
  RunFrames(2);
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(*confirmed, (std::vector<int32_t>{3, 4})) << "fewer than three are handed back as chosen";
  EXPECT_EQ(ui().IsOpened<game::ArkModulePackageListPopup>(), nullptr);
}

TEST_F(ArkModuleScreenTest, AnIconHandsItsRecordToTheCallbackAndAnEmptyOneWithoutSpriteIgnoresTaps) {
  ModuleWithText(1, "[]", "m");
  Wire();
  const auto icon = engine::Templates::Find(game::ArkScreenTemplates::MODULE_ICON_PATH);
  ASSERT_NE(icon, nullptr);
  // The icon needs no popup around it, only a parent with a rect, so the test makes one and
  // destroys it itself at the end.
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  auto* slot = engine::Object::Instantiate(*icon, canvas->transform())->GetComponent<game::ArkModuleIconSlot>();
  ASSERT_NE(slot, nullptr);
  std::vector<int32_t> clicked;
  // The second argument tells whether the module is on; an inactive one is drawn faded, but still
  // hands its record to the callback.
  slot->Init(ark->DataService()->GetAllModuleData().front(), false,
             [&](const game::ArkModuleIconSlot::ModulePtr& module) { clicked.push_back(module->moduleId); });
  EXPECT_FLOAT_EQ(slot->_canvasGroup.Get()->alpha(), game::ArkModuleIconSlot::INACTIVE_ALPHA);
  slot->_button.Get()->onClick.Invoke();
  EXPECT_EQ(clicked, (std::vector<int32_t>{1}));
  // No sprite and no callback: the picture goes off, the fading ends, and the callback from Init
  // must be forgotten too, so the next click leaves the list at a single 1.
  slot->SetEmpty(nullptr, nullptr);
  EXPECT_FALSE(slot->_moduleIcon.Get()->enabled());
  EXPECT_FLOAT_EQ(slot->_canvasGroup.Get()->alpha(), 1.0f);
  slot->_button.Get()->onClick.Invoke();
  EXPECT_EQ(clicked, (std::vector<int32_t>{1}));
  EXPECT_EQ(slot->ModuleData(), nullptr);
  engine::Object::DestroyImmediate(canvas);
}

TEST_F(ArkGachaScreenTest, AnAdRowsInfoTogglesTheChargeTooltipAndTheIconOpensTheItemDetail) {
  Write("ScriptableObjects/ArkShopData/1.json",
        R"({"index":1,"productType":1001,"rewardAmount":500,"maxCount":3,"isAd":true,"adCoolTime":4})");
  Write("ScriptableObjects/ArkShopData/2.json",
        R"({"index":2,"productId":"tq_ark_gold_1","productType":1001,"rewardAmount":5000,"maxCount":0})");
  Wire();
  auto* shop = ui().Show<game::ArkShopPopup>();
  RunFrames(2);
  game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
  ASSERT_EQ(panel->Items().size(), 2u);
  game::ArkShopItem* ad = panel->Items()[0].Get();
  game::ArkShopItem* paid = panel->Items()[1].Get();
  EXPECT_TRUE(ad->_nextChargeTooltipButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(paid->_nextChargeTooltipButton.Get()->gameObject()->activeSelf()) << "only an ad row has the info";
  EXPECT_EQ(ad->BuildChargeTooltipMessage(), game::LocalizationManager::GetLocalizedText("ARK_PATROL_CHARGE_FULL"))
      << "the stock is at its limit";

  // The same handler opens and closes the tooltip. Opening is given two frames before it is
  // checked, while closing has to show at once.
  ad->OnClickInfo();
  RunFrames(2);
  ASSERT_TRUE(ad->IsChargeTooltipOpen());
  EXPECT_TRUE(ad->_chargeTooltip.Get()->gameObject()->activeSelf());
  EXPECT_EQ(ad->_chargeTooltip.Get()->_text.Get()->text(), ad->BuildChargeTooltipMessage());
  ad->OnClickInfo();
  EXPECT_FALSE(ad->IsChargeTooltipOpen());
  EXPECT_FALSE(ad->_chargeTooltip.Get()->gameObject()->activeSelf());

  record->arkGold = 1234;
  ad->OnClickItemIcon();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);
}

TEST_F(ArkGachaScreenTest, TheSkipSectionRebuildsItsLayoutOnTheFrameAfterItChangesAndTheTooltipCloses) {
  Wire();
  auto* shop = ui().Show<game::ArkShopPopup>();
  RunFrames(3);
  game::ArkShopPanel* panel = shop->_arkShopPanel.Get();
  EXPECT_FALSE(panel->_modulePackage.Get()->activeSelf()) << "no package offer without a paid Ark pass";
  EXPECT_FALSE(panel->_tooltipObject.Get()->activeSelf());
  // Taken as a base instead of assuming zero, because opening the shop may already have rebuilt
  // the layout.
  const int32_t rebuilds = panel->LayoutRebuildCount();
  // Stage 300 lies past the limit of 180, so the section changes its look. The record is the one
  // the manager already holds, so no new Wire is needed.
  record->prevSeasonHighestClearedStage = 300;
  panel->UpdateUI();
  EXPECT_EQ(panel->LayoutRebuildCount(), rebuilds) << "not in the same frame";
  RunFrames(2);
  EXPECT_EQ(panel->LayoutRebuildCount(), rebuilds + 1);
  // Nothing has changed since the last update, so this one must not ask for another rebuild.
  panel->UpdateUI();
  RunFrames(2);
  EXPECT_EQ(panel->LayoutRebuildCount(), rebuilds + 1) << "nothing changed its shown state";

  panel->ShowTooltip("hello");
  EXPECT_TRUE(panel->_tooltipObject.Get()->activeSelf());
  EXPECT_EQ(panel->_tooltipText.Get()->text(), "hello");
  // Closed by a touch, which also shows that the close button can be reached over the panel.
  Tap(panel->_tooltipCloseBtn.Get()->gameObject());
  EXPECT_FALSE(panel->_tooltipObject.Get()->activeSelf());
}

TEST_F(ArkModuleScreenTest, ThePackageViewChoosesUntilThreeAreChosenAndTellsOnceThatItsTimeIsUp) {
  // Days are folded into the hours: 2 days and 1 hour make 49, followed by 05 minutes and 07
  // seconds.
  EXPECT_EQ(game::ArkModulePackage::FormatRemainingTime(engine::TimeSpan(2, 1, 5, 7)), "49:05:07");
  for (int32_t id = 1; id <= 4; ++id) ModuleWithText(id, "[]", "m");
  // Two of three modules were chosen before the shop opens, so the view has to start from the
  // record and still ask for the third.
  record->pendingModulePackageSelection = {1, 2};
  Wire();
  int32_t visibilityNotices = 0;
  // Subscribed under the fixture's own address and counting into a local, so it has to be dropped
  // before the test returns.
  broker.Subscribe<game::ArkModulePackageVisibilityChangedMessage>(
      this, std::function<void(const game::ArkModulePackageVisibilityChangedMessage&)>(
                [&](const game::ArkModulePackageVisibilityChangedMessage&) { ++visibilityNotices; }));
  auto* shop = ui().Show<game::ArkShopPopup>();
  RunFrames(2);
  engine::GameObject* host = shop->_arkShopPanel.Get()->_modulePackage.Get();
  ASSERT_NE(host, nullptr);
  auto* view = host->GetComponent<game::ArkModulePackage>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->_selectionSlots.size(), 3u);
  host->SetActive(true);  // the panel shows it while the offer runs; no season here
  RunFrame();

  EXPECT_TRUE(view->_selectButton->gameObject()->activeSelf()) << "two chosen: still choosing";
  EXPECT_FALSE(view->_buyButton->gameObject()->activeSelf());
  EXPECT_EQ(view->_selectionSlots[0]->ModuleData()->moduleId, 1);
  // The third slot stays empty until a third module is chosen.
  EXPECT_EQ(view->_selectionSlots[2]->ModuleData(), nullptr);
  EXPECT_TRUE(view->_timerRoot->activeSelf());
  EXPECT_EQ(view->_timerText->text(), "00:00:00") << "no server clock: no time left";

  // The third pick is saved to the record at once and swaps the select button for the buy button,
  // with no frame in between.
  view->OnSelectionConfirmed({1, 2, 3});
  EXPECT_EQ(record->pendingModulePackageSelection, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(view->_selectButton->gameObject()->activeSelf());
  EXPECT_TRUE(view->_buyButton->gameObject()->activeSelf());
  EXPECT_TRUE(view->_buyButton->interactable());
  EXPECT_EQ(view->_buyButtonText->text(), game::LocalizationManager::GetLocalizedText("loading")) << "no store yet";
  EXPECT_FALSE(view->_purchasedOverlay->activeSelf());

  // The offer is not visible: the service refuses and the view redraws from its state.
  view->OnClickBuy();
  RunFrames(2);
  EXPECT_EQ(record->pendingModulePackageSelection, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(view->_buyButton->gameObject()->activeSelf());

  // The time is up from the start, yet over 3.5 seconds of ticking the notice goes out only once.
  RunFor(3.5f);
  EXPECT_EQ(visibilityNotices, 1) << "once per showing";
  // Hiding and showing the view counts as a new showing, so the notice is due once more and the
  // count becomes 2.
  host->SetActive(false);
  host->SetActive(true);
  RunFor(1.2f);
  EXPECT_EQ(visibilityNotices, 2);
  // The handler writes to a local counter, so it goes before the shop closes and the test's locals
  // end.
  broker.UnsubscribeAll(this);
  shop->OnClickClose();
  RunFrames(3);
}
