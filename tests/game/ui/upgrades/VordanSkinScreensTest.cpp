// The Vordan skin screens on the shipped table (four skins, rows 4001-4005 of vordan_legendary_a
// and so on) with a test wallet: the skin tab of the Vordan upgrade screen, its rank-up popup, the
// skin-skill equip panel, the read-only detail popup and the stats popup's skin health.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutTemplates.h"
#include "game/meta/presets/ui/LoadoutVordanSkinModule.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/ui/VordanScreenTemplates.h"
#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"
#include "game/meta/vordan/ui/VordanSkinDetailPopup.h"
#include "game/meta/vordan/ui/VordanSkinIconUI.h"
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/meta/vordan/ui/VordanStatsPopupUI.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "support/LayoutBoxes.h"

namespace {

using game::ECurrencyType;

constexpr ECurrencyType kArcaneCurrency = ECurrencyType::vordan_legendary_a;
constexpr ECurrencyType kRampartCurrency = ECurrencyType::vordan_legendary_b;
constexpr ECurrencyType kVordanSkinMaterial = ECurrencyType::rankup_vordan_legendary;


class VordanSkinScreensTest : public test_ui::SkinTabTest {
 protected:
  void SetUp() override {
    SkinTabTest::SetUp();
    engine::Prefs::Default().DeleteKey(game::VordanSkinManager::FIRST_UNLOCK_KEY);
    game::VordanScreenTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
    skins = Own<game::VordanSkinManager>();
    skins->UseClockForTests([] { return engine::DateTime(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc); });
    ASSERT_TRUE(Init(*skins));
  }
  void TearDown() override {
    engine::Prefs::Default().DeleteKey(game::VordanSkinManager::FIRST_UNLOCK_KEY);
    SkinTabTest::TearDown();
  }
  // The Vordan screen on its skin tab; the panel it hosts.
  game::VordanSkinDetailPanel* OpenSkinTab() {
    screen = ui().Show<game::VordanUpgradeUI>();
    RunFrames(2);
    if (screen == nullptr) return nullptr;
    screen->_skinTabButton->onClick.Invoke();
    RunFrames(2);
    return screen->_vordanSkinDetailPanel.Get();
  }
  void Obtain(const char* id, ECurrencyType currency, int32_t rank) {
    Grant(currency, rank);
    ASSERT_TRUE(Await(skins->UnlockSkinAsync(std::string(id))));
    for (int32_t r = 2; r <= rank; ++r) ASSERT_TRUE(Await(skins->RankUpSkinAsync(std::string(id), currency)));
  }

  game::VordanSkinManager* skins = nullptr;
  game::VordanUpgradeUI* screen = nullptr;
};

// The skin page's own close button takes the page back to the upgrade tab (its close callback)
// with the screen still open; the screen's X closes the screen.
TEST_F(VordanSkinScreensTest, TheSkinPagesCloseButtonReturnsToTheUpgradeTab) {
  game::VordanSkinDetailPanel* panel = OpenSkinTab();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(screen->CurrentTab(), game::EVordanTab::Skin);
  ASSERT_TRUE(panel->_closeButton && panel->_closeButton->gameObject()->activeInHierarchy());
  EXPECT_NE(panel->_closeButton.Get(), screen->_closeButton.Get());
  panel->_closeButton->Click();
  EXPECT_EQ(screen->CurrentTab(), game::EVordanTab::Upgrade);
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::VordanUpgradeUI>(), nullptr);
}

// On the skin tab the well ends a margin under its row of icons, no empty band left under the
// icons; the panel keeps its size over the headquarters (covering its doors' pictures whole), the
// room the well gives up going round the skin's picture, drawn in its own shape. Back on the
// upgrade tab the panel is its built height, its skill rows inside it.
TEST_F(VordanSkinScreensTest, TheSkinTabFitsThePanelToItsRowsOfSkinsAndTheUpgradeTabRestoresIt) {
  screen = ui().Show<game::VordanUpgradeUI>();
  RunFrames(2);
  ASSERT_NE(screen, nullptr);
  auto* body = screen->_skinPanel->transform()->parent()->GetComponent<engine::RectTransform>();
  ASSERT_NE(body, nullptr);
  const float builtHeight = body->sizeDelta().y;
  auto* well = dynamic_cast<engine::RectTransform*>(screen->_vordanSkinDetailPanel->transform()->Find("SkinListPanel"));
  ASSERT_NE(well, nullptr);
  const float builtFootMargin = well->WorldRect().yMin() - body->WorldRect().yMin();

  screen->_skinTabButton->onClick.Invoke();
  RunFrames(2);
  engine::Transform* icons = screen->_vordanSkinDetailPanel->_skinIconContainer.Get();
  ASSERT_NE(icons, nullptr);
  ASSERT_GT(icons->childCount(), 0);
  float lowest = well->WorldRect().yMax();
  for (int32_t i = 0; i < icons->childCount(); ++i)
    if (auto* icon = dynamic_cast<engine::RectTransform*>(icons->GetChild(i))) lowest = std::min(lowest, icon->WorldRect().yMin());
  const auto* grid = icons->GetComponent<engine::GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  const float scale = well->WorldRect().height / well->sizeDelta().y;
  EXPECT_NEAR(lowest - well->WorldRect().yMin(), grid->padding.top * scale, 1.0f) << "a band lies under the last row";
  EXPECT_FLOAT_EQ(body->sizeDelta().y, builtHeight);
  EXPECT_NEAR(well->WorldRect().yMin() - body->WorldRect().yMin(), builtFootMargin, 1.0f);
  const auto* picture = screen->_vordanSkinDetailPanel->transform()->Find("SkinIconImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->GetComponent<engine::Image>()->preserveAspect()) << "the picture is not stretched";
  EXPECT_GE(body->WorldRect().yMax(), screen->_skinTabButton->GetComponent<engine::RectTransform>()->WorldRect().yMax());

  screen->_upgradeTabButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_FLOAT_EQ(body->sizeDelta().y, builtHeight);
  auto* rows = dynamic_cast<engine::RectTransform*>(screen->_upgradePanel->transform()->Find("SkillContainer"));
  ASSERT_NE(rows, nullptr);
  EXPECT_GE(rows->WorldRect().yMin(), body->WorldRect().yMin()) << "the skill rows reach past the panel's foot";
}

TEST_F(VordanSkinScreensTest, ANewPlayersTabSelectsTheFirstSkinAndUnlockingWearsItAndShowsUnequip) {
  game::VordanSkinDetailPanel* panel = OpenSkinTab();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Skins().size(), 4u);
  ASSERT_NE(panel->CurrentSkinData(), nullptr);
  EXPECT_EQ(panel->CurrentSkinData()->skinId, "vordan_legendary_a");
  EXPECT_TRUE(Shown(panel->_unlockButton));
  EXPECT_FALSE(Shown(panel->_equipButton));
  EXPECT_FALSE(Dot(panel->_unlockButton));  // nothing held
  EXPECT_EQ(panel->_maxHpBonusValue->text(), "+100");
  // A short currency says so, and nothing is unlocked.
  panel->_unlockButton->onClick.Invoke();
  Step(3);
  EXPECT_TRUE(Toasted(Localized("error_insufficient_currency")));
  EXPECT_FALSE(skins->IsSkinUnlocked("vordan_legendary_a"));
  Grant(kArcaneCurrency, 1);
  panel->UpdateButtonStates();
  EXPECT_TRUE(Dot(panel->_unlockButton));
  panel->_unlockButton->onClick.Invoke();
  Step(3);
  EXPECT_TRUE(skins->IsSkinUnlocked("vordan_legendary_a"));
  EXPECT_TRUE(Shown(panel->_equipButton));
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_unequip"));
  EXPECT_FALSE(Shown(panel->_unlockButton));
  EXPECT_TRUE(Shown(panel->_skillEquipButton));
  // Tapping it takes the skin off.
  panel->_equipButton->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_equip"));
}

// Every refused unlock, whatever the manager's reason, reads as a short currency.
TEST_F(VordanSkinScreensTest, AnUnlockRefusedForAnotherReasonAlsoToastsTheCurrencyShortage) {
  game::VordanSkinDetailPanel* panel = OpenSkinTab();
  ASSERT_NE(panel, nullptr);
  Grant(kArcaneCurrency, 5);
  // The skin got unlocked elsewhere while the panel still shows it locked.
  ASSERT_TRUE(Await(skins->UnlockSkinAsync(std::string("vordan_legendary_a"))));
  toasts.clear();
  ClearLogs();
  Await(panel->UnlockCurrentSkinAsync());
  Step(3);
  EXPECT_TRUE(Toasted(Localized("error_insufficient_currency")));
}

// The upgrade page's head shows the Vordan as it is worn: the plain Vordan with no skin on, the
// worn skin's full picture once one is worn, drawn again when the page comes back from the skin tab.
TEST_F(VordanSkinScreensTest, TheUpgradePagesPictureIsTheWornSkin) {
  const auto drawn = [&] {
    const engine::Image* picture = screen != nullptr ? screen->_vordanPicture.Get() : nullptr;
    return picture != nullptr && picture->sprite() != nullptr ? picture->sprite()->path() : std::string();
  };
  screen = ui().Show<game::VordanUpgradeUI>();
  RunFrames(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(drawn().find("Sprites/UI/Vordan/vordan_upgrade"), std::string::npos) << drawn();
  Obtain("vordan_legendary_b", kRampartCurrency, 1);
  // The first skin unlocked is worn at once.
  ASSERT_EQ(skins->GetEquippedSkinStringId().value_or(""), "vordan_legendary_b");
  screen->_skinTabButton->onClick.Invoke();
  RunFrames(2);
  screen->_upgradeTabButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_NE(drawn().find("Sprites/Skin/Vordan/vordan_legendary_b/vordan_legendary_b_full"), std::string::npos) << drawn();
}

TEST_F(VordanSkinScreensTest, OpeningSelectsTheWornSkinAndTheTopRankHidesTheRankUpGroup) {
  Obtain("vordan_legendary_a", kArcaneCurrency, 1);
  Obtain("vordan_legendary_b", kRampartCurrency, 5);
  ASSERT_TRUE(Await(skins->EquipSkinAsync(std::string("vordan_legendary_b"))));
  game::VordanSkinDetailPanel* panel = OpenSkinTab();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->CurrentSkinData(), nullptr);
  EXPECT_EQ(panel->CurrentSkinData()->id, 4015);
  EXPECT_FALSE(panel->_rankupButtonBox->activeSelf());
  EXPECT_FALSE(Dot(panel->_rankUpButton));
  EXPECT_TRUE(Shown(panel->_equipButton));
  // The rank-up dot of a lower skin lights only for a full cost of either currency.
  panel->SelectSkinByID(4001);
  EXPECT_TRUE(panel->_rankupButtonBox->activeSelf());
  EXPECT_FALSE(Dot(panel->_rankUpButton));
  Grant(kVordanSkinMaterial, 1);
  panel->UpdateButtonStates();
  EXPECT_TRUE(Dot(panel->_rankUpButton));
  // In the Ark mode nothing counts as worn: the first icon is selected, the label reads "Equip".
  Own<game::ArkManager>()->EnterArkMode();
  panel->Open();
  EXPECT_EQ(panel->CurrentSkinIndex(), 0);
  EXPECT_EQ(Label(panel->_equipButton), Localized("ui_equip"));
}

TEST_F(VordanSkinScreensTest, TheIconsShowTheRankAndTintIconAndStarsByTheLockState) {
  Obtain("vordan_legendary_b", kRampartCurrency, 2);
  game::VordanSkinDetailPanel* panel = OpenSkinTab();
  ASSERT_NE(panel, nullptr);
  auto icon = [&](const std::string& id) -> game::VordanSkinIconUI* {
    for (int32_t i = 0; i < panel->_skinIconContainer->childCount(); ++i)
      if (auto* found = panel->_skinIconContainer->GetChild(i)->gameObject()->GetComponent<game::VordanSkinIconUI>();
          found != nullptr && found->SkinData() && found->SkinData()->skinId == id)
        return found;
    return nullptr;
  };
  auto stars = [](game::VordanSkinIconUI* shown) {
    std::vector<engine::Image*> out;
    for (int32_t i = 0; i < shown->_rankStarsContainer->childCount(); ++i)
      out.push_back(shown->_rankStarsContainer->GetChild(i)->gameObject()->GetComponent<engine::Image>());
    return out;
  };
  game::VordanSkinIconUI* owned = icon("vordan_legendary_b");
  game::VordanSkinIconUI* locked = icon("vordan_legendary_c");
  ASSERT_NE(owned, nullptr);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(owned->gameObject()->name(), std::string(game::VordanSkinDetailPanel::ICON_NAME_PREFIX) + "vordan_legendary_b");
  EXPECT_FALSE(owned->_unlockedOverlay->activeSelf());
  EXPECT_TRUE(locked->_unlockedOverlay->activeSelf());
  EXPECT_EQ(locked->_skinIconImage->color(), locked->_lockedColor);
  owned->_starFilledSprite = std::make_shared<engine::Sprite>(1, 8, 8);
  owned->_starEmptySprite = std::make_shared<engine::Sprite>(2, 8, 8);
  panel->UpdateSkinIcons();
  const auto ownedStars = stars(owned);
  ASSERT_EQ(ownedStars.size(), 5u);
  for (size_t i = 0; i < ownedStars.size(); ++i) {
    EXPECT_EQ(ownedStars[i]->sprite(), i < 2 ? owned->_starFilledSprite : owned->_starEmptySprite) << i;
    EXPECT_EQ(ownedStars[i]->color(), owned->_unlockedColor) << i;
  }
  for (engine::Image* star : stars(locked)) EXPECT_EQ(star->color(), locked->_lockedColor);

  // The locked veil carries a padlock; the veil's padlock and the worn tick sit inside the
  // picture's frame, and the chosen cell's glow ends above the stars, so no mark crosses a rim.
  engine::Transform* padlock = locked->_unlockedOverlay->transform()->Find("LockIcon");
  ASSERT_NE(padlock, nullptr);
  EXPECT_TRUE(padlock->gameObject()->activeInHierarchy());
  auto rectOf = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect frame = locked->_skinRarityBGImage->rectTransform()->WorldRect();
  for (engine::GameObject* mark : {padlock->gameObject(), locked->_equippedOverlay.Get()})
    EXPECT_TRUE(support::Encloses(frame, rectOf(mark))) << mark->name();
  const engine::Rect glow = rectOf(locked->_selectedOverlay.Get());
  const engine::Rect cell = rectOf(locked->gameObject());
  for (engine::Image* star : stars(locked)) {
    const engine::Rect r = star->rectTransform()->WorldRect();
    EXPECT_LE(r.yMax(), glow.yMin());
    EXPECT_GE(r.yMin(), cell.yMin());
  }
}

TEST_F(VordanSkinScreensTest, TheRankUpPopupPaysTheFirstAffordableCurrencyAndShowsBothCosts) {
  struct Case {
    const char* name;
    int32_t own;
    int32_t material;
    ECurrencyType spent;
  };
  for (const Case& c : {Case{"both held: the skin's own", 1, 1, kArcaneCurrency}, Case{"only the material", 0, 1, kVordanSkinMaterial}}) {
    SCOPED_TRACE(c.name);
    wallet->SetCurrency(kArcaneCurrency, 1);
    game::VordanSkinSaveDataType fresh;
    skins->LoadFromSaveRecord(fresh);
    ASSERT_TRUE(Await(skins->UnlockSkinAsync(std::string("vordan_legendary_a"))));
    wallet->SetCurrency(kArcaneCurrency, c.own);
    wallet->SetCurrency(kVordanSkinMaterial, c.material);
    auto* popup = ui().Show<game::VordanSkinRankUpPopupUI>({skins->GetSkinData(std::string("vordan_legendary_a"))});
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    EXPECT_TRUE(popup->skinCostContainer->activeSelf());
    EXPECT_TRUE(popup->materialCostContainer->activeSelf());
    EXPECT_EQ(popup->_currentEffectValueText->text(), game::LocalizationManager::GetLocalizedTextFormat("vordan_maxhp_format", 100.0f));
    EXPECT_EQ(popup->_nextEffectValueText->text(), game::LocalizationManager::GetLocalizedTextFormat("vordan_maxhp_format", 150.0f));
    Await(popup->RankUpAsync());
    RunFrames(3);
    EXPECT_EQ(skins->GetCurrentUnlockedRank("vordan_legendary_a"), 2);
    EXPECT_EQ(wallet->GetCurrency(c.spent), 0);
    EXPECT_EQ(wallet->GetCurrency(c.spent == kArcaneCurrency ? kVordanSkinMaterial : kArcaneCurrency), c.spent == kArcaneCurrency ? 1 : 0);
    EXPECT_EQ(ui().IsOpened<game::VordanSkinRankUpPopupUI>(), nullptr);
  }
}

TEST_F(VordanSkinScreensTest, TheSkillPanelShowsItsBodyFillsTheFirstEmptySlotAndEmptiesATappedOne) {
  Obtain("vordan_legendary_a", kArcaneCurrency, 1);
  Obtain("vordan_legendary_b", kRampartCurrency, 1);
  Obtain("vordan_legendary_c", ECurrencyType::vordan_legendary_c, 1);
  Obtain("vordan_legendary_d", ECurrencyType::vordan_legendary_d, 1);
  // Opening it from the skin tab marks the first-unlock hint seen.
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::VordanSkinManager::FIRST_UNLOCK_KEY, 0), 1);
  game::VordanSkinDetailPanel* tab = OpenSkinTab();
  ASSERT_NE(tab, nullptr);
  tab->_skillEquipButton->onClick.Invoke();
  RunFrames(30);
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::VordanSkinManager::FIRST_UNLOCK_KEY, 0), 2);
  auto* panel = dynamic_cast<game::VordanSkinSkillEquipPanelUI*>(ui().IsOpened<game::VordanSkinSkillEquipPanelUI>());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->_panelContainer->activeSelf());  // the body shows when the screen opens
  ASSERT_EQ(panel->SkillItems().size(), 4u);
  for (int32_t row : {4001, 4011, 4021}) Await(panel->AutoEquipSkillAsync(row));
  ASSERT_TRUE(skins->GetEquippedSkill(2).has_value());
  Await(panel->AutoEquipSkillAsync(4031));  // all three filled: nothing changes
  EXPECT_EQ(skins->GetEquippedSkills().size(), 3u);
  panel->OnSkillSlotClicked(1);
  RunFrames(2);
  EXPECT_FALSE(skins->GetEquippedSkill(1).has_value());
  Await(panel->AutoEquipSkillAsync(4031));
  EXPECT_EQ(skins->GetEquippedSkill(1)->skinId, 4031);
  Await(panel->AutoEquipSkillAsync(4031));  // an equipped skill's tap takes it out
  EXPECT_FALSE(skins->GetEquippedSkill(1).has_value());
  // In the Ark mode the slots show empty and every item offers its equip button.
  Own<game::ArkManager>()->EnterArkMode();
  panel->UpdateUI();
  for (const auto& slot : panel->_skillSlots) EXPECT_TRUE(slot->_emptyIndicator->activeSelf());
  for (const auto& item : panel->SkillItems()) EXPECT_TRUE(item->_equipButton->gameObject()->activeSelf());
}

TEST_F(VordanSkinScreensTest, TheDetailPopupPicksTheCurrencysRankOneRowAndHonoursARankOverride) {
  Obtain("vordan_legendary_c", ECurrencyType::vordan_legendary_c, 1);
  // The material is every skin's second cost: the smallest skin id's rank-1 row.
  auto* popup = ui().Show<game::VordanSkinDetailPopup>({kVordanSkinMaterial});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  ASSERT_NE(popup->CurrentSkinData(), nullptr);
  EXPECT_EQ(popup->CurrentSkinData()->id, 4001);
  ui().Hide<game::VordanSkinDetailPopup>();
  RunFrames(2);
  // The ranking profile's rank 3 for a skin owned at rank 1: rank 3's bonus and level.
  popup = ui().Show<game::VordanSkinDetailPopup>({ECurrencyType::vordan_legendary_c, int32_t{3}});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->CurrentSkinData()->id, 4021);
  EXPECT_EQ(popup->_maxHpBonusValue->text(), "+180");
  EXPECT_EQ(popup->_skillLevelText->text(), game::LocalizationManager::GetLocalizedTextFormat("level_format", 3));

  // The currency's rarity frame comes with its rarity label: without the label it is not drawn.
  for (const bool labelled : {true, false}) {
    SCOPED_TRACE(labelled ? "with its label" : "without a label");
    if (!labelled) popup->_rarityLabel = nullptr;
    popup->_skinRarityBackground->SetSprite(nullptr);
    popup->Opened({kVordanSkinMaterial});
    EXPECT_EQ(popup->_skinRarityBackground->sprite() != nullptr, labelled);
  }
}

// The breakdown's total is the sum of its own lines: the skins' health bonus stays out of it.
TEST_F(VordanSkinScreensTest, TheStatsPopupTotalLeavesTheSkinsHealthOut) {
  Obtain("vordan_legendary_a", kArcaneCurrency, 2);  // +150
  Obtain("vordan_legendary_b", kRampartCurrency, 1);  // +120
  auto* popup = ui().Show<game::VordanStatsPopupUI>();
  ASSERT_NE(popup, nullptr);
  RunFrames(1);
  EXPECT_EQ(popup->_baseHealthText->text(), "1000");
  EXPECT_EQ(popup->_totalHealthText->text(), "1000");
}

TEST_F(VordanSkinScreensTest, TheLoadoutsVordanPanelComesWithTheFirstSkinCountsItsSkillsAndOpensTheEquipPanel) {
  game::LoadoutTemplates::RegisterAll();
  auto* loadout = ui().Show<game::LoadoutPopupUI>();
  RunFrames(2);
  ASSERT_NE(loadout, nullptr);
  game::LoadoutVordanSkinModule* module = loadout->_vordanSkinModule.Get();
  ASSERT_NE(module, nullptr);
  EXPECT_FALSE(module->IsShown()) << "no Vordan skin yet";
  ui().Hide<game::LoadoutPopupUI>();
  RunFrames(2);

  Obtain("vordan_legendary_a", kArcaneCurrency, 1);
  loadout = ui().Show<game::LoadoutPopupUI>();
  RunFrames(2);
  module = loadout->_vordanSkinModule.Get();
  ASSERT_TRUE(module->IsShown());
  for (const auto& slot : module->_skillSlots) EXPECT_TRUE(slot) << "three skill slots in the layout";
  EXPECT_EQ(module->_countText->text(), std::to_string(skins->GetEquippedSkills().size()) + "/3");
  module->_editButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::VordanSkinSkillEquipPanelUI>(), nullptr);
}

}  // namespace
