// The battle HUD's display: the Vordan's colours at 60 % and 30 % and its numbers, the shield,
// the boss layers, six elites on a pool of five, the steampack gauge, the stage start's panels,
// the priority switch and the first-encounter view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/hud/HudFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/hud/EliteHealthBar.h"
#include "game/battle/hud/EnemyInfoUI.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/modes/horde/HordeBuffIconComponent.h"
#include "support/ColorContrast.h"
#include "support/UiFindings.h"

namespace hud_test {
namespace {

using game::GameUI;
using game::HealthPhaseColors;

// Set-up shared by the tests below. They drive the HUD by publishing records through the broker
// and then read its widgets directly, so what they check is the path from record to picture and
// not the battle that would normally send the records.
class BattleHudTest : public HudTest {
 protected:
  // The HUD is opened before a test publishes anything, so that it is there to receive the
  // records. If it fails to open, the fatal assertion ends the set-up and googletest skips the
  // test body, which would otherwise dereference a null pointer.
  void SetUp() override {
    HudTest::SetUp();
    hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // The structure that the base and shield records name as their sender. Its maximum health is
    // left untouched, which is why the shield text further down ends in "/0".
    base = engine::GameObject::Create("Vordan")->AddComponent<game::BaseController>();
  }
  engine::Color Fill(const engine::Ref<engine::Image>& image) { return image.Get()->color(); }
  // The Vordan's shield raised to `current` of `max`, announced to the HUD.
  void GrantShield(float current, float max) {
    // The record carries only shield figures. The health part of the shield text comes from the
    // structure itself, so a test that reads this text has to set base->CurrentHealth first.
    game::ShieldHealEventData granted;
    granted.BaseController.Reset(base);
    granted.CurrentShield = current;
    granted.MaxShield = max;
    Broker().PublishSafe(granted);
  }
  std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get()->text(); }
  // A new elite at full health, announced to the HUD.
  game::BaseEnemyController* ShowElite() {
    // Repeated calls create objects with the same name, so the HUD has to tell elites apart by
    // their controller. The pointer is returned so that a test can ask for the bar belonging to
    // it.
    auto* elite = engine::GameObject::Create("Elite")->AddComponent<game::BaseEnemyController>();
    game::EliteHealthUpdateEventData update;
    update.EliteController.Reset(elite);
    update.IsEliteActive = true;
    // Phase 10 with progress 1 is the topmost layer, completely filled; the bar's label then reads
    // "x10".
    update.HealthPhase = 10;
    update.PhaseProgress = 1.0f;
    Broker().PublishSafe(update);
    return elite;
  }

  GameUI* hud = nullptr;
  game::BaseController* base = nullptr;
};

TEST_F(BattleHudTest, TheVordanBarTurnsMediumAtSixtyPercentAndLowAtThirty) {
  struct Case {
    float current;
    // A pointer to member lets the table name the colour field while the value is read from the
    // open HUD, so changing the palette does not break the test.
    engine::Color GameUI::*color;
    const char* text;
  };
  // Both limits belong to the lower colour: 600 of 1000 is already medium and 300 of 1000 already
  // low, while 610 is still high. 301.4 lies just above the lower limit, so it stays medium
  // although its text drops the fraction and reads "301/1000". The row with 0 has to stay last,
  // because the check after the loop expects its text.
  for (const Case c : {Case{610.0f, &GameUI::_baseHealthHighColor, "610/1000"},
                       Case{600.0f, &GameUI::_baseHealthMediumColor, "600/1000"},
                       Case{301.4f, &GameUI::_baseHealthMediumColor, "301/1000"},
                       Case{300.0f, &GameUI::_baseHealthLowColor, "300/1000"},
                       Case{0.0f, &GameUI::_baseHealthLowColor, "0/1000"}}) {
    game::BaseDamageEventData damage;
    damage.BaseController.Reset(base);
    damage.CurrentHealth = c.current;
    damage.MaxHealth = 1000.0f;
    Broker().PublishSafe(damage);
    EXPECT_TRUE(SameColor(Fill(hud->_baseHealthFillImage), hud->*c.color)) << c.current;
    EXPECT_FLOAT_EQ(hud->_baseHealthSlider.Get()->value(), c.current / 1000.0f);
    EXPECT_EQ(TextOf(hud->_baseHealthText), c.text);
  }
  // The record claims full health but names no structure. Had the HUD accepted it, the text would
  // read "1000/1000" instead of the "0/1000" left by the last row.
  game::BaseDamageEventData anonymous;
  anonymous.CurrentHealth = 1000.0f;
  anonymous.MaxHealth = 1000.0f;
  Broker().PublishSafe(anonymous);
  EXPECT_EQ(TextOf(hud->_baseHealthText), "0/1000") << "a record without its structure is ignored";

  // The effect is checked in both directions, since a HUD that only ever switched it on would pass
  // the first half.
  game::BaseImmunityChangedMessage immune;
  immune.IsImmune = true;
  Broker().PublishSafe(immune);
  EXPECT_TRUE(hud->_baseImmunityEffect.Get()->activeSelf());
  immune.IsImmune = false;
  Broker().PublishSafe(immune);
  EXPECT_FALSE(hud->_baseImmunityEffect.Get()->activeSelf());
}

// The figure "current/maximum" stays readable on its bar: on each of the three shades of the fill
// the white figure stands out by at least 3:1 (the contrast of large text), as on the pure lime
// of a bright bar it would not.
TEST_F(BattleHudTest, TheVordanFigureReadsOnEveryShadeOfItsBar) {
  // Relative luminance as used for contrast ratios: each sRGB channel is made linear, then
  // weighted by how bright it looks to the eye. Black gives 0 and white gives 1; alpha plays no
  // part.
  const auto luminance = [](engine::Color c) {
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  // One health value for each shade: 100 % is high, 45 % medium and 10 % low.
  for (const float current : {1000.0f, 450.0f, 100.0f}) {
    game::BaseDamageEventData damage;
    damage.BaseController.Reset(base);
    damage.CurrentHealth = current;
    damage.MaxHealth = 1000.0f;
    Broker().PublishSafe(damage);
    const float text = luminance(hud->_baseHealthText.Get()->color());
    const float fill = luminance(Fill(hud->_baseHealthFillImage));
    // The brighter of the two goes on top, so the ratio does not depend on which one is the text.
    // With a white figure (1.0 + 0.05) the fill may reach a luminance of 0.30 at most, as 1.05 /
    // 0.35 is exactly 3.
    EXPECT_GE((std::max(text, fill) + 0.05f) / (std::min(text, fill) + 0.05f), 3.0f) << current;
  }
}

// Mend: "1403/1403" stood alone on its bar; a heart before it says it is the Vordan's health.
TEST_F(BattleHudTest, TheVordanFigureReadsAsHealthBesideItsHeart) {
  game::BaseDamageEventData damage;
  damage.BaseController.Reset(base);
  damage.CurrentHealth = 1403.0f;
  damage.MaxHealth = 1403.0f;
  Broker().PublishSafe(damage);
  RunFrames(1);
  // Checked before the scan, so that an empty or outdated text cannot pass merely because there is
  // no figure to complain about.
  ASSERT_EQ(TextOf(hud->_baseHealthText), "1403/1403");
  // Each finding is reported as a failure of its own and the loop goes on, so one run lists them
  // all. No findings means the test passes.
  for (const std::string& line : support::UiFindingsOf(hud->gameObject(), engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
}

// Mend: the shield's "health + shield / maximum" stood alone over the health's bar; a shield picture
// of its own before it, drawn from the game's art, says what it counts.
TEST_F(BattleHudTest, TheShieldFigureReadsAsTheShieldBesideItsOwnPicture) {
  base->CurrentHealth = 1403.0f;
  GrantShield(500.0f, 500.0f);
  RunFrames(1);
  // The panel must really be showing, parents included; otherwise the scan for lone figures could
  // come back empty for the wrong reason.
  ASSERT_TRUE(hud->_shieldPanel.Get()->activeInHierarchy());
  for (const std::string& line : support::UiFindingsOf(hud->gameObject(), engine::UiFindingKind::LoneFigure)) ADD_FAILURE() << line;
  // Both pictures are looked up by object name, so renaming them in the HUD fails the assertions
  // below even if the display is unchanged.
  const engine::Transform* shieldIcon = hud->_shieldPanel.Get()->transform()->Find("ShieldIcon");
  const engine::Transform* heart = hud->_baseHealthPanel.Get()->transform()->Find("HealthIcon");
  ASSERT_NE(shieldIcon, nullptr);
  ASSERT_NE(heart, nullptr);
  const engine::Image* picture = shieldIcon->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite(), nullptr) << "the shield's art is drawn";
  // Having a picture is not enough: with the heart's sprite the shield's figure would again read
  // as health.
  EXPECT_NE(picture->sprite(), heart->gameObject()->GetComponent<engine::Image>()->sprite());
  // The white figure stood on the shield's near-white fill; it reads on a dark plate drawn under it.
  const engine::Transform* plate = hud->_shieldPanel.Get()->transform()->Find("FigureBackdrop");
  ASSERT_NE(plate, nullptr);
  const engine::Text* figure = hud->_shieldText.Get();
  // Among siblings the lower index is drawn first, so the plate must come before the figure or it
  // would cover it.
  EXPECT_LT(plate->GetSiblingIndex(), figure->transform()->GetSiblingIndex()) << "the plate lies under the figure";
  // 4.5:1 is the usual contrast for text of normal size, stricter than the 3:1 asked of the health
  // figure.
  EXPECT_GE(support::Contrast(figure->color(), plate->gameObject()->GetComponent<engine::Image>()->color()), 4.5);
}

TEST_F(BattleHudTest, AShieldWithoutMaximumKeepsItsSliderButUpdatesTheTextAndABrokenShieldHides) {
  // The text adds health and shield: 800 + 50 gives "850". The slider shows the shield alone, 50 /
  // 200 = 0.25.
  base->CurrentHealth = 800.0f;
  GrantShield(50.0f, 200.0f);
  EXPECT_TRUE(hud->_shieldPanel.Get()->activeSelf());
  EXPECT_FLOAT_EQ(hud->_shieldSlider.Get()->value(), 0.25f);
  EXPECT_EQ(TextOf(hud->_shieldText), "850/0") << "health plus shield over the structure's maximum";

  // A maximum of 0 gives no ratio to show, so the slider keeps its 0.25, while the text still
  // follows the new shield: 800 + 30 = 830.
  game::ShieldDamageEventData hit;
  hit.BaseController.Reset(base);
  hit.CurrentShield = 30.0f;
  hit.MaxShield = 0.0f;
  Broker().PublishSafe(hit);
  EXPECT_FLOAT_EQ(hud->_shieldSlider.Get()->value(), 0.25f) << "no maximum: the slider stays";
  EXPECT_EQ(TextOf(hud->_shieldText), "830/0");
  EXPECT_TRUE(hud->_shieldPanel.Get()->activeSelf());

  // The maximum is valid again here, so it is the current shield of 0 that hides the panel. The
  // text is updated all the same, to 800 + 0.
  hit.CurrentShield = 0.0f;
  hit.MaxShield = 200.0f;
  Broker().PublishSafe(hit);
  EXPECT_FALSE(hud->_shieldPanel.Get()->activeSelf());
  EXPECT_EQ(TextOf(hud->_shieldText), "800/0");
}

TEST_F(BattleHudTest, TheBossBarDrawsTenLayersAndTheLastOnBlack) {
  auto* boss = engine::GameObject::Create("Boss")->AddComponent<game::BaseEnemyController>();
  // Held by reference to the HUD's own list; the cases below use its first three entries.
  const auto& palette = hud->_bossHealthColors;
  const engine::Color black = hud->_bossHealthFinalBackgroundColor;
  struct Case {
    int32_t phase;
    engine::Color fill, background;
  };
  // Layers count down from 10 and cycle through three colours: the fill is palette[(10 - phase) %
  // 3], so phase 8 takes index 2 and phase 7 is back at 0. The background is the fill of the layer
  // beneath, which makes the next layer appear as this one drains. Phase 1 has nothing beneath it
  // and lies on the final colour. Phases 0 and 11 fall outside the ten layers and take the first
  // colour for both.
  for (const Case c : {Case{10, palette[0], palette[1]}, Case{9, palette[1], palette[2]}, Case{8, palette[2], palette[0]},
                       Case{7, palette[0], palette[1]}, Case{3, palette[1], palette[2]}, Case{2, palette[2], palette[0]},
                       Case{1, palette[0], black}, Case{0, palette[0], palette[0]}, Case{11, palette[0], palette[0]}}) {
    game::BossHealthUpdateEventData update;
    update.BossController.Reset(boss);
    update.IsBossActive = true;
    update.HealthPhase = c.phase;
    update.PhaseProgress = 0.4f;
    Broker().PublishSafe(update);
    EXPECT_TRUE(hud->_bossHealthPanel.Get()->activeSelf());
    EXPECT_EQ(TextOf(hud->_bossHealthPhaseText), "x" + std::to_string(c.phase));
    EXPECT_TRUE(SameColor(Fill(hud->_bossHealthFillImage), c.fill)) << "phase " << c.phase;
    EXPECT_TRUE(SameColor(Fill(hud->_bossHealthBackgroundImage), c.background)) << "phase " << c.phase;
    EXPECT_FLOAT_EQ(hud->_bossHealthSlider.Get()->value(), 0.4f);
  }
  // Phase 5 is set so that a wrongly applied record would show as "x5". The "x11" expected below
  // is left over from the last row of the table, so the order of the cases matters.
  game::BossHealthUpdateEventData gone;
  gone.BossController.Reset(boss);
  gone.IsBossActive = false;
  gone.HealthPhase = 5;
  Broker().PublishSafe(gone);
  EXPECT_FALSE(hud->_bossHealthPanel.Get()->activeSelf());
  EXPECT_EQ(TextOf(hud->_bossHealthPhaseText), "x11") << "an inactive record changes nothing else";
}

// An elite still walking in under the HUD's head has its bar held at the screen's top edge,
// across the head: the head draws over it there, as over the elite, instead of under the bar.
TEST_F(BattleHudTest, TheBarOfAnEliteUnderTheHeadLiesUnderTheHead) {
  game::BaseEnemyController* elite = ShowElite();
  game::EliteHealthBar* bar = hud->EliteBarOf(elite);
  ASSERT_NE(bar, nullptr);
  auto* panel = bar->_healthBarPanel.Get()->GetComponent<engine::RectTransform>();
  // Where the bar's clamp keeps it for an elite at the top edge: half its height under the top.
  const float top = static_cast<float>(engine::Screen::height());
  // The panel is placed by hand, without an elite on screen. Half its height below the top puts
  // its upper edge right at the screen's edge, given a pivot in its middle.
  panel->SetPosition({1000.0f, top - panel->WorldRect().height / 2.0f});
  engine::Transform* head = hud->transform()->Find("TopBar");
  ASSERT_NE(head, nullptr);
  const engine::Rect headRect = head->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  // Without a real overlap the drawing order checked below would prove nothing.
  ASSERT_GT(panel->WorldRect().yMax(), headRect.yMin()) << "the bar lies across the head";
  engine::Transform* container = hud->_eliteHealthBarContainer.Get();
  ASSERT_NE(container, nullptr);
  // Sibling indices can only be compared under the same parent.
  ASSERT_EQ(container->parent(), head->parent());
  EXPECT_LT(container->GetSiblingIndex(), head->GetSiblingIndex()) << "the head draws over the elites' bars";
}

TEST_F(BattleHudTest, SixElitesTakeTheFivePooledBarsAndOneNewAndAllSixReturnToThePool) {
  ASSERT_EQ(hud->PooledEliteBarCount(), 5u);
  std::vector<game::BaseEnemyController*> elites;
  // Five elites empty the pool and the sixth needs a bar made for it, so the pool stands at 0
  // rather than below.
  for (int i = 0; i < 6; ++i) elites.push_back(ShowElite());
  EXPECT_EQ(hud->PooledEliteBarCount(), 0u);
  std::vector<game::EliteHealthBar*> bars;
  // The bars are collected in the order of the elites, so bars[2] belongs to elites[2] in the
  // update that follows.
  for (auto* elite : elites) {
    game::EliteHealthBar* bar = hud->EliteBarOf(elite);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsActive());
    EXPECT_EQ(bar->TrackedElite(), elite);
    EXPECT_EQ(bar->_healthPhaseText.Get()->text(), "x10");
    bars.push_back(bar);
  }
  EXPECT_EQ(hud->_eliteHealthBarContainer.Get()->childCount(), 6) << "the sixth bar is made under the container";

  // A second record for a known elite must reach the bar it already has. Taking a further bar
  // would also show at the end, where the pool has to hold exactly six.
  game::EliteHealthUpdateEventData hurt;
  hurt.EliteController.Reset(elites[2]);
  hurt.IsEliteActive = true;
  hurt.HealthPhase = 6;
  hurt.PhaseProgress = 0.5f;
  Broker().PublishSafe(hurt);
  EXPECT_EQ(bars[2]->_healthPhaseText.Get()->text(), "x6");
  EXPECT_FLOAT_EQ(bars[2]->_healthSlider.Get()->value(), 0.5f);

  for (auto* elite : elites) {
    // An inactive record is enough to release a bar; phase and progress are left unset.
    game::EliteHealthUpdateEventData dead;
    dead.EliteController.Reset(elite);
    dead.IsEliteActive = false;
    Broker().PublishSafe(dead);
  }
  // The additional bar is kept as well, so the pool grows from five to six. The bars are returned,
  // not destroyed, which is why the pointers collected above can still be asked for their state.
  EXPECT_EQ(hud->PooledEliteBarCount(), 6u);
  for (auto* bar : bars) EXPECT_FALSE(bar->IsActive());
  // The link from elite to bar has to go too, or a bar handed out again would still answer for its
  // former elite.
  EXPECT_EQ(hud->EliteBarOf(elites[0]), nullptr);
}

TEST_F(BattleHudTest, HidingTheHudReturnsEveryMappedBarAndUnsubscribes) {
  auto* elite = engine::GameObject::Create("Elite")->AddComponent<game::BaseEnemyController>();
  game::EliteHealthUpdateEventData update;
  update.EliteController.Reset(elite);
  update.IsEliteActive = true;
  update.HealthPhase = 10;
  Broker().PublishSafe(update);
  // One bar is in use, 5 - 1 = 4, so the return to 5 below can only come from hiding the HUD.
  ASSERT_EQ(hud->PooledEliteBarCount(), 4u);
  hud->gameObject()->SetActive(false);
  EXPECT_EQ(hud->PooledEliteBarCount(), 5u);
  EXPECT_EQ(hud->EliteBarOf(elite), nullptr);
  // The same record that took a bar before. A HUD still subscribed would take one again and bring
  // the count to 4.
  Broker().PublishSafe(update);
  EXPECT_EQ(hud->PooledEliteBarCount(), 5u) << "no delivery while inactive";
  // Showing the HUD again must renew the subscription, and the elite released earlier gets a bar
  // as if it were new.
  hud->gameObject()->SetActive(true);
  Broker().PublishSafe(update);
  EXPECT_EQ(hud->PooledEliteBarCount(), 4u);
}

TEST_F(BattleHudTest, TheSteampackGaugeShowsOnceItsCardWasTakenAndColoursByState) {
  auto* marine = engine::GameObject::Create("Marine")->AddComponent<game::MarineController>();
  game::SteampackUpdateEventData update;
  update.Marine.Reset(marine);
  // This record leaves CardSelected at its default. The HUD already remembers the marine from it,
  // although the panel stays hidden.
  update.SliderValue = 0.3f;
  Broker().PublishSafe(update);
  EXPECT_FALSE(hud->_steampackPanel.Get()->activeSelf()) << "not before the card";
  EXPECT_EQ(hud->TrackedMarine(), marine);
  update.CardSelected = true;
  update.IsActive = true;
  update.SliderValue = 0.8f;
  Broker().PublishSafe(update);
  EXPECT_TRUE(hud->_steampackPanel.Get()->activeSelf());
  EXPECT_FLOAT_EQ(hud->_steampackSlider.Get()->value(), 0.8f);
  EXPECT_TRUE(SameColor(Fill(hud->_steampackFillImage), hud->_steampackActiveColor));
  // Only IsActive changes between the two records, so the change of colour can come from nothing
  // else.
  update.IsActive = false;
  Broker().PublishSafe(update);
  EXPECT_TRUE(SameColor(Fill(hud->_steampackFillImage), hud->_steampackInactiveColor));
}

TEST_F(BattleHudTest, TheStageStartShowsTheArkCounterOnArkStagesAndTheHordeBuffsOnHordeStages) {
  // Two buffs for three icons, so that one icon is left over. They are set before the first stage
  // starts, yet the ark stage must not be taken for a horde stage because of them.
  Manager<game::HordeDungeonManager>().CurrentDailyBuffs =
      std::make_shared<std::vector<game::HordeDailyBuff>>(std::vector<game::HordeDailyBuff>{
          {11, "", game::HordeBuffLevel::Level1, nullptr}, {12, "", game::HordeBuffLevel::Level2, nullptr}});
  StartStage(Stage(6001, "ark_stage"));
  EXPECT_TRUE(hud->IsArkMode());
  EXPECT_TRUE(hud->_arkRemainingEnemyPanel.Get()->activeSelf());
  EXPECT_EQ(TextOf(hud->_stageNameText), "ark_stage");

  // The horde stage starts without the ark stage being completed, so the start itself has to clear
  // the ark mode and its panel.
  StartStage(Stage(4001));
  EXPECT_FALSE(hud->IsArkMode());
  EXPECT_FALSE(hud->_arkRemainingEnemyPanel.Get()->activeSelf());
  EXPECT_TRUE(hud->IsHordeMode());
  EXPECT_TRUE(hud->_hordeBuffPanel.Get()->activeSelf());
  ASSERT_EQ(hud->_hordeBuffIcons.size(), 3u);
  // Icons follow the order of the list: the second one shows buff 12. The third has no buff, so it
  // holds none and its object is switched off instead of showing an empty frame.
  EXPECT_EQ(hud->_hordeBuffIcons[1].Get()->Buff()->buffId, 12);
  EXPECT_FALSE(hud->_hordeBuffIcons[2].Get()->Buff().has_value());
  EXPECT_FALSE(hud->_hordeBuffIcons[2].Get()->gameObject()->activeSelf());

  // Completing the stage ends horde mode and hides the panel, so the last check below starts from
  // a hidden one.
  game::StageCompletedMessage completed;
  Broker().PublishSafe(completed);
  EXPECT_FALSE(hud->IsHordeMode());
  EXPECT_FALSE(hud->_hordeBuffPanel.Get()->activeSelf());

  // The list is now a null pointer, not an empty list, and the HUD has to cope with that when a
  // horde stage starts.
  Manager<game::HordeDungeonManager>().CurrentDailyBuffs.reset();
  StartStage(Stage(4002));
  EXPECT_FALSE(hud->_hordeBuffPanel.Get()->activeSelf()) << "no buffs today";
}

TEST_F(BattleHudTest, ThePrioritySwitchStoresItsStateAndShowsItsToast) {
  EXPECT_TRUE(hud->IsPriorityTargetEnabled()) << "a missing key counts as on";
  ASSERT_TRUE(hud->_priorityTargetButton.Get()->Click());
  EXPECT_FALSE(hud->IsPriorityTargetEnabled());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::Default().GetInt(GameUI::PRIORITY_TARGET_PREF_KEY, -1), 0);
  Step(2);
  EXPECT_EQ(ToastText(), game::LocalizationManager::GetLocalizedText("toast_message_21"));
  // The first toast is cleared so that the next reading cannot pick it up in place of the second
  // one.
  game::ToastManager::ClearAllToasts();
  EXPECT_TRUE(SameColor(Fill(hud->_priorityTargetButtonImage), hud->_priorityTargetInactiveColor));
  ASSERT_TRUE(hud->_priorityTargetButton.Get()->Click());
  EXPECT_EQ(engine::Prefs::Default().GetInt(GameUI::PRIORITY_TARGET_PREF_KEY, -1), 1);
  Step(2);
  EXPECT_EQ(ToastText(), game::LocalizationManager::GetLocalizedText("toast_message_20"));
  EXPECT_TRUE(SameColor(Fill(hud->_priorityTargetButtonImage), hud->_priorityTargetActiveColor));

  // The switch is on at this point, so the value 0 is written behind the HUD's back. A newly
  // opened HUD that shows "off" must therefore have read the stored value. The pointer is replaced
  // as well, since the old one belongs to the HUD just hidden.
  engine::Prefs::Default().SetInt(GameUI::PRIORITY_TARGET_PREF_KEY, 0);
  ui().Hide<GameUI>();
  Step(2);
  hud = OpenHud();
  EXPECT_FALSE(hud->IsPriorityTargetEnabled()) << "read back on creation";
}

TEST_F(BattleHudTest, AFirstEncounterOpensTheEnemyViewOnlyForEnemiesWithADescription) {
  // Two entries, one with name and description and one left at its defaults. The last part of each
  // path is the enemy's ID, the number that the encounter record carries.
  auto described = std::make_shared<game::EnemyDataSO>();
  described->enemyName = "enemy_name_101";
  described->enemyDescription = "enemy_desc_101";
  engine::AssetDatabase::Default().Add("ScriptableObjects/EnemyData/101", described);
  engine::AssetDatabase::Default().Add("ScriptableObjects/EnemyData/102", std::make_shared<game::EnemyDataSO>());
  game::EnemyInfoUI* view = hud->_enemyInfoUI.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->gameObject()->activeSelf());

  // The two cases that must not open the view come first, so each starts from a hidden view. Each
  // lacks just one condition: 102 is a first encounter without a description, 101 has one but was
  // met before.
  game::EnemyEncounterEventData met;
  met.EnemyID = 102;
  met.IsFirstEncounter = true;
  Broker().PublishSafe(met);
  Step(5);
  EXPECT_FALSE(view->IsVisible()) << "no description, no view";

  met.EnemyID = 101;
  met.IsFirstEncounter = false;
  Broker().PublishSafe(met);
  Step(5);
  EXPECT_FALSE(view->IsVisible()) << "not a first encounter";

  met.IsFirstEncounter = true;
  Broker().PublishSafe(met);
  // The view is given the same five steps as in the refused cases, which shows that those had time
  // enough to open it.
  Step(5);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->_enemyNameText.Get()->text(), "enemy_name_101");
  EXPECT_EQ(view->_enemyDescriptionText.Get()->text(), "enemy_desc_101");
  engine::AssetDatabase::Default().ClearCache();
}

// The enemy view's close button stands inside its card, clear of the frame's rim at the card's
// top and right, not on the border.
TEST_F(BattleHudTest, TheEnemyViewsCloseButtonStandsInsideTheCardsRim) {
  game::EnemyInfoUI* view = hud->_enemyInfoUI.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->_closeButton.Get(), nullptr);
  // The least distance between the button's outer edges and the card's edge, in the card's own
  // units.
  constexpr float RIM_CLEARANCE = 24.0f;
  const engine::Vector2 card = view->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta();
  const auto* close = view->_closeButton.Get()->GetComponent<engine::RectTransform>();
  const engine::Vector2 at = close->anchoredPosition();
  const engine::Vector2 size = close->sizeDelta();
  // Positions are measured from the card's middle, so half of each size leads to its edge. On a
  // card 800 high the button's upper edge may reach 400 - 24 = 376 at most; the same holds
  // sideways for the right edge.
  EXPECT_LE(at.y + size.y / 2.0f, card.y / 2.0f - RIM_CLEARANCE) << "clear of the top border";
  EXPECT_LE(at.x + size.x / 2.0f, card.x / 2.0f - RIM_CLEARANCE) << "clear of the right border";
}

}  // namespace
}  // namespace hud_test
