// The unit upgrade tab, its detail popup and the unit card information screen on the shipped
// unit tables, with a test wallet.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Slider.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPanel.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeParameterItem.h"
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/tutorial/TutorialFingerTap.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/progress/tutorial/TutorialScreenTemplates.h"
#include "engine/render/Animator.h"
#include <algorithm>
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;

// The fixture shared by the tests here. The wallet and the unit levels are filled in first, a
// helper then opens the screen, and the expectations read the widgets directly. The helpers run
// two frames after showing something, so the widgets have been through an update before a test
// looks at them.
class UnitUpgradeScreenTest : public test_ui::UpgradeScreenTest {
 protected:
  game::UnitUpgradeUI* OpenTab() {
    auto* screen = ui().Show<game::UnitUpgradeUI>();
    RunFrames(2);
    return screen;
  }
  // The unit travels as the opening parameter. The popup cannot do without one: the test that
  // opens it with no parameter expects an error log and a closed popup.
  game::UnitUpgradeDetailPopupUI* OpenDetail(EUnitType unit) {
    auto* popup = ui().Show<game::UnitUpgradeDetailPopupUI>({unit});
    RunFrames(2);
    return popup;
  }
  // Reads the colour from the Image on the slider's fill rect. Nothing is checked on the way, so
  // the slot needs a slider with a fill rect that carries an Image.
  static engine::Color FillOf(game::UnitUpgradeSlot& slot) {
    return slot._kitSlider->fillRect()->GetComponent<engine::Image>()->color();
  }
  // Puts the tutorial at the given block and records the navigation targets published from then
  // on. The subscription is registered under this fixture and its handler captures the fixture, so
  // a test that calls this ends with UnsubscribeAll(this). Otherwise the broker would hold a
  // callback into a destroyed object.
  void Tutorial(int32_t block) {
    auto* tutorial = Own<game::TutorialManager>();
    tutorial->SetCurrentBlock(block);
    broker().Subscribe<game::TutorialNavigationCompleteEvent>(
        this, std::function<void(const game::TutorialNavigationCompleteEvent&)>(
                  [this](const game::TutorialNavigationCompleteEvent& e) { tutorialTargets.push_back(e.Target); }));
  }
  pellum::IMessageBrokerService& broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }
  // Targets in the order their events arrived. It stays empty unless Tutorial() has subscribed.
  std::vector<game::ETutorialTarget> tutorialTargets;
};

TEST_F(UnitUpgradeScreenTest, SlotsDrawLockLevelAndKitBarFromTheManagers) {
  // barValue counts kits and is not a fraction: 1 kit of 2 gives 1.0, and 5 kits of 2 stop at the
  // price, 2.0. At the top level there is no price, so the bar reads 1.0 whatever the kit count.
  struct Case {
    const char* name;
    EUnitType unit;
    int32_t level;
    int32_t kits;
    const char* levelText;
    const char* countText;
    float barValue;
    bool locked;
  };
  // Turret, Archon and DrFrost are always open; the Marauder waits behind its content.
  const Case cases[] = {
      {"short of kits", EUnitType::Turret, 1, 1, "Lv.1", "1/2", 1.0f, false},
      {"more kits than the price", EUnitType::Archon, 1, 5, "Lv.1", "5/2", 2.0f, false},
      {"top level", EUnitType::DrFrost, 10, 3, "Lv.10", "MAX", 1.0f, false},
      {"locked", EUnitType::Marauder, 1, 0, "Lv.1", "0/2", 0.0f, true},
  };
  // The levels are positional, one per unit. The fourth is the DrFrost, here at 10; other tests
  // use the first for the Archon and the seventh for the Turret.
  units->LoadUnitLevels(1, 1, 1, 10, 1, 1, 1, 1, 1, 1, 1);
  // Each unit has its own kit currency, so the counts do not disturb each other. They are set
  // before the tab opens, because the checks read what the slots drew on opening.
  for (const Case& c : cases) wallet->SetCurrency(game::UnitUpgradeManager::GetKitTypeForUnit(c.unit), c.kits);
  auto* screen = OpenTab();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::UnitUpgradeSlot* slot = screen->SlotOf(c.unit);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_levelText->text(), c.levelText);
    EXPECT_EQ(slot->_kitCountText->text(), c.countText);
    EXPECT_FLOAT_EQ(slot->_kitSlider->value(), c.barValue);
    EXPECT_EQ(slot->_lockOverlay->activeSelf(), c.locked);
    EXPECT_EQ(slot->_detailButton->IsInteractable(), !c.locked);
  }
  // One fill colour per state: the Turret is short with 1 of 2 kits, the Archon can pay with 5 of
  // 2, and the DrFrost is at the top level.
  EXPECT_EQ(FillOf(*screen->SlotOf(EUnitType::Turret)), *engine::Color::Parse("#05CAFF"));
  EXPECT_EQ(FillOf(*screen->SlotOf(EUnitType::Archon)), *engine::Color::Parse("#00FF84"));
  EXPECT_EQ(FillOf(*screen->SlotOf(EUnitType::DrFrost)), game::UnitUpgradeSlot::MAX_FILL_COLOR);
  // The fixed order puts the DrFrost before the Archon.
  EXPECT_EQ(screen->_upgradeSlots[1]->UnitType(), EUnitType::DrFrost);
  EXPECT_EQ(screen->_upgradeSlots[2]->UnitType(), EUnitType::Archon);

  // A locked slot has its detail button switched off, so this separate button is the one that
  // still answers there.
  screen->SlotOf(EUnitType::Marauder)->_lockInfoButton->Click();
  RunFrames(1);
  EXPECT_NE(LastToast(), "") << "the lock-info button names the unlock level";
}

TEST_F(UnitUpgradeScreenTest, SlotsPopInOneAfterAnother) {
  auto* screen = OpenTab();
  auto* first = screen->_upgradeSlots[0].Get();
  auto* third = screen->_upgradeSlots[2].Get();
  // One long frame of 0.2 s puts the clock between the two starts: the first slot is past half
  // size while the third, which starts at 0.3 s, has not moved from zero.
  RunFrames(1, 0.2f);
  EXPECT_GT(first->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(third->transform()->localScale().x, 0.0f) << "its pop starts at 0.3 s";
  // Another 2 s, enough for the third slot's pop to end at full size.
  RunFrames(20, 0.1f);
  EXPECT_NEAR(third->transform()->localScale().x, 1.0f, 1e-4f);
}

// The shipped tab carries its own currency bar: gold, gems and stamina, drawn.
TEST_F(UnitUpgradeScreenTest, TheCurrencyBarShowsGoldGemsAndStamina) {
  auto* screen = OpenTab();
  ASSERT_NE(screen, nullptr);
  ExpectCurrencyBar(screen->_topCurrencyBox, {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina});
}

TEST_F(UnitUpgradeScreenTest, CriticalLineSumsEveryUnitsBonusAndReadsZeroInArk) {
  // Only the manager's existence matters here; the test never calls it, hence the cast to void
  // below.
  auto* damage = Own<game::DamageCalculationManager>();
  (void)damage;
  // Only the Archon is above level 1, so the whole sum comes from its two steps: 1% + 1% = 2.0%.
  units->LoadUnitLevels(3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  auto* screen = OpenTab();
  EXPECT_EQ(screen->_criticalMultiplierText->text(), "2.0%") << "levels 1 and 2 of the Archon add 1% each";
  // The figure reads after its caption, which says what the percentage is.
  const engine::Text* caption = game::UITemplates::CaptionOf(screen->_criticalMultiplierText.Get());
  ASSERT_NE(caption, nullptr) << "the bare percentage has no caption";
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("ui_critical_damage_bonus"));
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());

  // A Marine upgrade redraws no slot but still the line.
  auto* ark = Own<game::ArkManager>();
  // Ark mode is entered with the tab already open, and the upgrade event published below gives the
  // tab its occasion to redraw the line.
  ark->EnterArkMode();
  // A copy of the text, taken before the event, so the last check compares old with new.
  const std::string turretLevel = screen->SlotOf(EUnitType::Turret)->_levelText->text();
  game::UnitUpgradeCompletedEventData marine;
  marine.UnitType = EUnitType::Marine;
  broker().PublishSafe(marine);
  EXPECT_EQ(screen->_criticalMultiplierText->text(), "0.0%");
  EXPECT_EQ(screen->SlotOf(EUnitType::Turret)->_levelText->text(), turretLevel);
}

TEST_F(UnitUpgradeScreenTest, TheTurretSlotTellsTheTutorialOnlyInBlockThree) {
  Tutorial(3);
  auto* screen = OpenTab();
  // The Archon goes first as the counter-example: even in block 3, opening another unit's detail
  // publishes no target.
  screen->SlotOf(EUnitType::Archon)->_detailButton->Click();
  RunFrames(2);
  EXPECT_TRUE(tutorialTargets.empty());
  // The Archon's popup is closed before the next click, so the popup examined at the end is the
  // one the Turret's slot opened.
  ui().Hide<game::UnitUpgradeDetailPopupUI>();
  RunFrames(2);
  screen->SlotOf(EUnitType::Turret)->_detailButton->Click();
  RunFrames(2);
  // ASSERT, because the next line indexes the first element and must not run on an empty list.
  ASSERT_EQ(tutorialTargets.size(), 1u);
  EXPECT_EQ(tutorialTargets[0], game::ETutorialTarget::TurretUnitSlot);
  auto* popup = dynamic_cast<game::UnitUpgradeDetailPopupUI*>(ui().IsOpened<game::UnitUpgradeDetailPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->UnitType(), EUnitType::Turret);
  broker().UnsubscribeAll(this);
}

// ---- the detail popup ----

TEST_F(UnitUpgradeScreenTest, PricesColourTheOwnedAmountAgainstTheNextLevel) {
  // The Turret's level 2 costs 150 gold and 2 kits.
  struct Case {
    int32_t gold;
    const char* goldText;
  };
  // 149 is one gold short and turns red, 150 equals the price and already counts as enough, and
  // 1500 shows the thousands separator on the owned amount.
  for (const Case& c : {Case{149, "<color=#FF0000>149</color>/150"}, Case{150, "<color=#00FF00>150</color>/150"},
                        Case{1500, "<color=#00FF00>1,500</color>/150"}}) {
    wallet->SetCurrency(ECurrencyType::Gold, c.gold);
    // Exactly the price in kits, so the kit text stays green in every pass while the gold varies.
    wallet->SetCurrency(ECurrencyType::TurretKit, 2);
    auto* popup = OpenDetail(EUnitType::Turret);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetUpgradePanel()->_goldCostText->text(), c.goldText);
    EXPECT_EQ(popup->GetUpgradePanel()->_kitCostText->text(), "<color=#00FF00>2</color>/2");
    // Closing the popup makes the next pass open it afresh with the new amount of gold.
    ui().Hide<game::UnitUpgradeDetailPopupUI>();
    RunFrames(2);
  }
}

TEST_F(UnitUpgradeScreenTest, TheTopLevelShowsOwnedOverMaxAndRefusesWithAToast) {
  // The seventh level is the Turret's; 10 is the top, so there is no next price to compare with.
  units->LoadUnitLevels(1, 1, 1, 1, 1, 1, 10, 1, 1, 1, 1);
  wallet->SetCurrency(ECurrencyType::Gold, 1234);
  auto* popup = OpenDetail(EUnitType::Turret);
  game::UnitUpgradeDetailPanel* panel = popup->GetUpgradePanel();
  EXPECT_EQ(panel->_goldCostText->text(), "<color=#FFFF00>1,234</color>/MAX");
  Await(panel->OnUpgradeButtonClickedAsync());
  RunFrames(1);
  EXPECT_NE(LastToast(), "");
  EXPECT_EQ(units->GetUnitLevel(EUnitType::Turret), 10);
}

TEST_F(UnitUpgradeScreenTest, AShortageOpensOnlyTheFirstShortCurrencysPopup) {
  // Both currencies are short, 10 gold against 150 and 0 kits against 2, so the test shows that
  // gold is checked first and ends the attempt.
  wallet->SetCurrency(ECurrencyType::Gold, 10);
  wallet->SetCurrency(ECurrencyType::TurretKit, 0);
  auto* popup = OpenDetail(EUnitType::Turret);
  Await(popup->GetUpgradePanel()->OnUpgradeButtonClickedAsync());
  ASSERT_EQ(wallet->shortages.size(), 1u) << "gold and kits short: only the gold popup";
  EXPECT_EQ(wallet->shortages[0].first, ECurrencyType::Gold);

  // 500 gold covers the 150, which lets the check reach the kits. The wallet keeps its earlier
  // record, so the new shortage is the second entry.
  wallet->SetCurrency(ECurrencyType::Gold, 500);
  Await(popup->GetUpgradePanel()->OnUpgradeButtonClickedAsync());
  ASSERT_EQ(wallet->shortages.size(), 2u);
  EXPECT_EQ(wallet->shortages[1].first, ECurrencyType::TurretKit);
  EXPECT_EQ(units->GetUnitLevel(EUnitType::Turret), 1);
}

TEST_F(UnitUpgradeScreenTest, AnUpgradeRedrawsTheTabAndTheSlotAndGivesFeedbackOnlyWhenItWentThrough) {
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  wallet->SetCurrency(ECurrencyType::TurretKit, 10);
  // The tab is opened first and stays open under the popup, so one upgrade can be seen to redraw
  // both the panel and the slot.
  auto* screen = OpenTab();
  auto* popup = OpenDetail(EUnitType::Turret);
  game::UnitUpgradeDetailPanel* panel = popup->GetUpgradePanel();
  // With no "2" in the text beforehand, finding one after the upgrade proves that the panel was
  // redrawn.
  EXPECT_EQ(panel->_currentLevelText->text().find("2"), std::string::npos);
  // The task is held and not awaited at once, so the button can be read while the request is
  // pending. This needs the handler to switch the button off before it first suspends.
  engine::Task<> click = panel->OnUpgradeButtonClickedAsync();
  EXPECT_FALSE(panel->_upgradeButton->IsInteractable()) << "off for the request";
  Await(std::move(click));
  EXPECT_EQ(units->GetUnitLevel(EUnitType::Turret), 2);
  EXPECT_NE(panel->_currentLevelText->text().find("2"), std::string::npos);
  EXPECT_EQ(screen->SlotOf(EUnitType::Turret)->_levelText->text(), "Lv.2");
  EXPECT_TRUE(panel->_upgradeButton->IsInteractable());
  EXPECT_TRUE(panel->_unitUpgradeEffect->activeSelf());

  // A refused request (the manager spends nothing) is not shown as an upgrade.
  panel->_unitUpgradeEffect->SetActive(false);
  // Five seconds for the first upgrade's feedback to run out before the refused one.
  RunFrames(10, 0.5f);
  // The panel sends its request through this interface and acts on the returned bool, so a parent
  // that answers false gives a refusal without depending on the wallet or the level.
  struct RefusingParent final : game::IUnitDetailParent {
    engine::Task<bool> OnUpgradeRequestedAsync(EUnitType) override { co_return false; }
    void HideUnitDetail() override {}
  } refusing;
  panel->Initialize(&refusing);
  ClearLogs();
  Await(panel->OnUpgradeButtonClickedAsync());
  EXPECT_FALSE(panel->_unitUpgradeEffect->activeSelf()) << "no success effect for a failed upgrade";
  // The button has to come back after a refusal too, or the player could not try again.
  EXPECT_TRUE(panel->_upgradeButton->IsInteractable());
}

TEST_F(UnitUpgradeScreenTest, ParameterRowsPreviewDamageAndScaleRadii) {
  Own<game::DamageCalculationManager>();
  units->LoadUnitLevels(2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1);
  // The rows are built from two table entries, the current level and the next; here levels 2 and
  // 3.
  const auto archon = game::UnitUpgradeDetailPanel::GetUIParametersWithCalculatedDamage(
      EUnitType::Archon, units->GetUpgradeData(EUnitType::Archon, 2), units->GetUpgradeData(EUnitType::Archon, 3));
  ASSERT_GE(archon.size(), 2u);
  EXPECT_EQ(archon[0].paramName, "damage");
  EXPECT_EQ(archon[0].currentValue, "0.1") << "the Archon's damage row is shown as read";
  EXPECT_EQ(archon[1].paramName, "splashDamage");
  EXPECT_NE(archon[1].currentValue, "0.1") << "its splash damage is previewed through the formula";
  EXPECT_NE(archon[1].currentValue.find('.'), std::string::npos);

  // A null next entry is what marks the rows as top level. The Turret is loaded at level 2 and the
  // entry passed is level 1, so the flag does not come from the unit's own level.
  const auto turret = game::UnitUpgradeDetailPanel::GetUIParametersWithCalculatedDamage(
      EUnitType::Turret, units->GetUpgradeData(EUnitType::Turret, 1), nullptr);
  ASSERT_EQ(turret.size(), 3u);
  EXPECT_EQ(turret[2].paramName, "explosionRadius");
  // Radii are shown times 100, so this text stands for 1.2 in the table.
  EXPECT_EQ(turret[2].currentValue, "120.0");
  EXPECT_TRUE(turret[2].isMaxLevel);
}

TEST_F(UnitUpgradeScreenTest, ParameterValuesShowTheGreenDeltaAboveAThousandth) {
  struct Case {
    const char* current;
    const char* next;
    bool max;
    const char* shown;
  };
  // The delta is next minus current: 13.8 - 12.5 = +1.3. A falling value keeps its minus sign but
  // is still green, a change of 0.0005 is too small to show, and the max flag hides even a full
  // 1.0.
  const Case cases[] = {
      {"12.5", "13.8", false, "12.5 <color=#00FF00>+1.3</color>"},
      {"35.0", "34.5", false, "35.0 <color=#00FF00>-0.5</color>"},
      {"1.0", "1.0005", false, "1.0"},
      {"1.0", "2.0", true, "1.0"},
  };
  for (const Case& c : cases) {
    game::UpgradeUIParam param{"damage", c.current, c.next, c.max};
    EXPECT_EQ(game::UnitUpgradeParameterItem::ValueTextOf(param), c.shown) << c.current << " -> " << c.next;
  }
  // 0.35 of a radius reads 35.0 (the row builder scales it).
  EXPECT_EQ(engine::Format("{0:F1}", *game::UnitUpgradeParameterItem::ParseNumber("0.35") * 100.0), "35.0");
}

TEST_F(UnitUpgradeScreenTest, TheCriticalLineOfThePopupIsEmptyInArk) {
  Own<game::DamageCalculationManager>();
  auto* popup = OpenDetail(EUnitType::Turret);
  EXPECT_NE(popup->GetUpgradePanel()->_criticalBonusText->text(), "");
  ui().Hide<game::UnitUpgradeDetailPopupUI>();
  RunFrames(2);
  // Ark mode is entered between two openings, so the second popup draws its text under it. Unlike
  // the tab's line, which reads 0.0% in Ark, this one is left empty.
  Own<game::ArkManager>()->EnterArkMode();
  popup = OpenDetail(EUnitType::Turret);
  EXPECT_EQ(popup->GetUpgradePanel()->_criticalBonusText->text(), "");
}

TEST_F(UnitUpgradeScreenTest, AnOpeningWithoutAUnitLogsAndHides) {
  // Shown with no parameter at all; the frames that follow give the popup time to hide itself
  // again.
  ui().Show<game::UnitUpgradeDetailPopupUI>();
  RunFrames(3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "EUnitType 파라미터가 필요합니다."));
  EXPECT_EQ(ui().IsOpened<game::UnitUpgradeDetailPopupUI>(), nullptr);
}

}  // namespace

namespace {

// A unit's detail stands over the unit list it was opened from, dimmed behind it: the list's own
// context, which the bar's lit Units tab names, never the lobby.
TEST_F(UnitUpgradeScreenTest, TheDetailStandsOverItsUnitListNotTheLobby) {
  game::UnitUpgradeUI* tab = OpenTab();
  ASSERT_NE(tab, nullptr);
  game::UnitUpgradeSlot* turret = tab->SlotOf(EUnitType::Turret);
  ASSERT_NE(turret, nullptr);
  // The button is looked up by its object name, so renaming that child in the layout breaks this
  // test.
  engine::Transform* detail = turret->transform()->Find("DetailButton");
  ASSERT_NE(detail, nullptr);
  detail->GetComponent<engine::Button>()->onClick.Invoke();
  RunFrames(3);
  ASSERT_NE(ui().IsOpened<game::UnitUpgradeDetailPopupUI>(), nullptr);
  const auto* face = turret->GetComponentInChildren<engine::Image>();
  ASSERT_NE(face, nullptr);
  EXPECT_GT(face->EffectiveAlpha(), 0.9f) << "the unit list is still drawn under the detail";
  // The caption over the two costs names both, the gold and the unit's kit beside "8/4".
  const engine::Text* caption = nullptr;
  // The caption is found by object name among all the popup's texts, and the null check below
  // catches a renamed or removed one.
  for (const engine::Text* text : ui().IsOpened<game::UnitUpgradeDetailPopupUI>()->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name() == "CostCaption") caption = text;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText("unit_upgrade_cost_caption"));
  // Were the lookup to hand back the key for a missing entry, the comparison above would still
  // hold; this line rules that out.
  EXPECT_NE(caption->text(), "unit_upgrade_cost_caption");
  ui().Hide<game::UnitUpgradeDetailPopupUI>();
  RunFrames(2);
}

// The panel's own skin button, laid out by the shipped popup, gives way to the popup's skin tab:
// hidden and without a handler once the panel is set up, at every opening.
TEST_F(UnitUpgradeScreenTest, ThePanelsSkinButtonGivesWayToTheSkinTab) {
  // Two openings, because the panel is set up each time and a button hidden only once, or a
  // handler added on reopening, would show in the second pass.
  for (int opening = 0; opening < 2; ++opening) {
    auto* popup = OpenDetail(EUnitType::Turret);
    ASSERT_NE(popup, nullptr);
    engine::Button* skin = popup->GetUpgradePanel()->_unitSkinButton.Get();
    ASSERT_NE(skin, nullptr) << "the shipped popup lays the button out";
    EXPECT_FALSE(skin->gameObject()->activeSelf()) << "opening " << opening;
    EXPECT_EQ(skin->onClick.Count(), 0u);
    EXPECT_TRUE(popup->_skinTabButton->gameObject()->activeInHierarchy());
    ui().Hide<game::UnitUpgradeDetailPopupUI>();
    RunFrames(2);
  }
}

}  // namespace

namespace {

// The tutorial overlay of the shipped template points at the popup's close button: its finger
// taps there in a loop (pressed and back once a second) and stands still at full size once the
// overlay hides.
TEST_F(UnitUpgradeScreenTest, TheTutorialFingerTapsOnThePointedControlUntilTheOverlayHides) {
  // The overlay comes from a registered template, so registration precedes the navigation request.
  game::TutorialScreenTemplates::RegisterAll();
  auto* tutorial = Own<game::TutorialManager>();
  ASSERT_TRUE(Init(*tutorial));
  ASSERT_NE(OpenDetail(EUnitType::Turret), nullptr);
  // The task is kept and not awaited, since the overlay has to be examined while the navigation is
  // still going on.
  engine::Task<> point = tutorial->ShowNavigationAsync(game::ETutorialTarget::UnitUpgradeCloseButton);
  game::TutorialNavigationUI* overlay = nullptr;
  // The condition also stores the overlay, so the pointer is usable below only because this
  // assertion has passed.
  ASSERT_TRUE(RunUntil([&] {
    overlay = tutorial->NavigationUI();
    return overlay != nullptr && overlay->IsNavigationActive();
  }, 120));
  engine::Animator* animator = overlay->_fingerAnimator.Get();
  ASSERT_NE(animator, nullptr) << "the shipped overlay gives the finger its animator";
  ASSERT_TRUE(RunUntil([&] {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(game::TutorialScreenTemplates::FINGER_TAP_STATE);
  }, 30));
  engine::Transform* picture = animator->transform();
  // Two periods of the loop: the finger goes down to the pressed size and comes back each time.
  int presses = 0;
  // Two thresholds keep one tap from counting twice: a press starts below 0.9 and ends only above
  // 0.99, so values in between change nothing.
  bool down = false;
  float lowest = 1.0f;
  // 120 frames cover two one-second periods, which is why exactly two presses are expected.
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    const float scale = picture->localScale().x;
    lowest = std::min(lowest, scale);
    if (!down && scale < 0.9f) {
      down = true;
      ++presses;
    } else if (down && scale > 0.99f) {
      down = false;
    }
  }
  EXPECT_NEAR(lowest, game::TutorialFingerTap::PRESSED_SCALE, 0.01f);
  EXPECT_EQ(presses, 2);
  overlay->HideNavigation();
  RunFrames(2);
  // Hiding must return the animator to its idle state and restore the scale to 1, whatever point
  // of the tap it was in.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(game::TutorialScreenTemplates::FINGER_IDLE_STATE));
  EXPECT_FLOAT_EQ(picture->localScale().x, 1.0f);
}

}  // namespace
