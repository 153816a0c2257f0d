// The skin screens over their built-in layouts with the real skin managers: the skin selection
// popup's remembered choice and confirm, and the skin effect overview's lines against the
// managers' sums.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Prefs.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/meta/skins/ui/hero/HeroSkinRankUpPopup.h"
#include "game/meta/skins/ui/hero/HeroSkinUI.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkillItemUI.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinScreenTemplates.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillItemUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/skins/ui/weapon/WeaponSkinRankUpPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinUI.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/SkinBoxItemDisplayComponent.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/meta/skins/ui/weapon/WeaponSkinDetailPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "pellum/services/IMessageBrokerService.h"
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"
#include "engine/render/Animator.h"
#include "engine/util/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

namespace {

using game::ECurrencyType;

// Drives the skin screens and popups as a player would, by opening them, clicking their buttons
// and running frames, then compares what they show with what the skin managers, the wallet and the
// prefs hold. A test first starts the managers it needs, then builds a screen from its registered
// layout, then opens it, because the screens read the managers when they draw. Objects a test
// creates at the root go into a shared list that is destroyed before the base fixture is torn
// down. The derived fixture further down adds a real UI root for popups that are shown through a
// UI manager. Async work advances inside Await and the frame runners, so a check placed straight
// after a click tests what happens in the same step.
class SkinScreensTest : public test_meta::SkinTest {
 protected:
  // The base fixture comes first, then both template sets, because Make can instantiate a screen
  // by its path only once its layout is registered. The match cache is static, so it is cleared
  // here and again in TearDown; otherwise a match found with one test's managers would be served
  // to the next.
  void SetUp() override {
    SkinTest::SetUp();
    game::ShopScreenTemplates::RegisterAll();
    game::SkinScreenTemplates::RegisterAll();
    game::SkinSelectionSimpleItemUI::ClearMatchCacheForTests();
  }
  void TearDown() override {
    // The screens go before SkinTest::TearDown, so nothing of theirs is left alive when the base
    // fixture takes its own state apart.
    for (engine::GameObject* object : objects) engine::Object::DestroyImmediate(object);
    // The default prefs are not owned by the fixture and outlive it. A remembered choice left
    // under this key would preselect an item in a later test that opens a popup with event id 5.
    engine::Prefs::Default().DeleteKey("eventshop_5");
    game::SkinSelectionSimpleItemUI::ClearMatchCacheForTests();
    SkinTest::TearDown();
  }
  // A figure's states of one clip each, the first the default (by default a resting one, the
  // Marine's idle and one skin's).
  // Owns and unlocks hero skin A (preview state "Skin_A") and weapon skin A (the returned
  // picture), and wears the hero skin; null when a step fails.
  std::shared_ptr<engine::Sprite> WearHeroSkinWithLooks() {
    // One unit of each currency pays for the two unlocks that follow. UnlockHero is used for the
    // weapon skin as well, so it takes a skin id of either kind. Only the hero skin is put on
    // further down, which is why the screens can expect a disabled weapon image at the start.
    Grant(ECurrencyType::marine_legendary_a, 1);
    Grant(ECurrencyType::weapon_legendary_a, 1);
    if (!UnlockHero(test_meta::kHeroA) || !UnlockHero(test_meta::kWeaponA)) return nullptr;
    game::SkinRow hero = skins->GetSkinData(test_meta::kHeroA);
    game::SkinRow weapon = skins->GetSkinData(test_meta::kWeaponA);
    hero->SkinAnimationClip();  // what the rows defer is loaded before the look is set
    weapon->SkinSprites();
    engine::AnimationClip clip;
    clip.name = "Skin_A";
    // The clip carries nothing but its name. The name has to match a state of the controller from
    // FigureController, as that state is what the tests look for on the figure.
    hero->skinAnimationClip = clip;
    auto weaponSprite = std::make_shared<engine::Sprite>(7, 8, 8);
    weapon->skinSprites[0] = weaponSprite;
    if (!Await(skins->EquipSkinAsync(test_meta::kHeroA))) return nullptr;
    return weaponSprite;
  }
  // Wearing weapon skin A shows its picture on the figure's weapon image; taking it off puts the
  // layout's (empty) picture back and hides the image.
  void ExpectWeaponPictureFollowsTheWeaponSkin(const engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite) {
    // Needs weapon skin A owned with its replaced picture, as WearHeroSkinWithLooks leaves it, and
    // a screen that is already open, since the image is expected to follow the equip and unequip
    // without being redrawn by hand. The ASSERT macros return from this helper alone, so the
    // calling test goes on after a failure here.
    ASSERT_TRUE(Await(skins->EquipSkinAsync(test_meta::kWeaponA)));
    EXPECT_EQ(image.sprite(), sprite);
    EXPECT_TRUE(image.enabled());
    ASSERT_TRUE(Await(skins->UnequipSkinAsync(game::ESkinType::Weapon)));
    EXPECT_EQ(image.sprite(), nullptr) << "back to the layout's picture";
    EXPECT_FALSE(image.enabled());
  }
  // Builds a controller from a JSON document in which all states share the single clip "c" of
  // length 1 and the first name is the default state. With the default argument the figure rests
  // in "Rest", so a test can tell "nothing was played" from "the idle was played". The list must
  // not be empty, because front() is read. The helper returns a value and so cannot use ASSERT;
  // callers check the pointer themselves.
  static std::shared_ptr<const engine::AnimatorController> FigureController(
      std::vector<std::string> states = {"Rest", "UI_Marine_Idle", "Skin_A"}) {
    engine::json::Json doc{{"clips", engine::json::Json::array({engine::json::Json{{"name", "c"}, {"length", 1}}})},
                           {"states", engine::json::Json::array()},
                           {"defaultState", states.front()}};
    for (const std::string& state : states) doc["states"].push_back(engine::json::Json{{"name", state}, {"clip", "c"}});
    std::string error;
    auto controller = engine::AnimatorController::FromJson(doc, &error);
    EXPECT_TRUE(controller) << error;
    return controller;
  }
  // Instantiates the layout registered for T and returns its T component, which is null when the
  // root object has none. The object is recorded before the component is looked up, so it is
  // destroyed in TearDown either way. The returned pointer is not owned by the caller.
  template <class T>
  T* Make() {
    engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<T>());
    objects.push_back(go);
    return go->GetComponent<T>();
  }
  // A box (id 7) offering the Archon hero skin's currency and the Archon unit skin's.
  void StartShop() {
    shops = ShopWithSkinBox(7, {ECurrencyType::marine_legendary_a, ECurrencyType::archon_legendary_a});
    // The locator is handed a raw pointer, so something must keep the shop alive. The member alone
    // would not do in a test that starts a second shop, because assigning it drops the first one;
    // this list holds on to both.
    owned.push_back(shops);
    locator.Put<game::ShopManager>(shops.get());
  }

  std::shared_ptr<game::ShopManager> shops;
  // Destroyed in the order of insertion. An object that still hangs below an earlier entry would
  // be destroyed with its parent and then a second time through its own entry, so a test has to
  // detach it before it ends.
  std::vector<engine::GameObject*> objects;
};

// The second argument of ShowAndGetSelectionAsync picks the prefs key, so id 5 reads
// "eventshop_5". Each case opens a fresh popup, checks what is preselected before any click, and
// then confirms, which must hand back exactly that preselection or nothing.
TEST_F(SkinScreensTest, ARememberedChoiceIsTakenOnlyWhenTheBoxOffersIt) {
  StartSkins();
  StartUnitSkins();
  StartShop();
  struct Case {
    const char* name;
    int32_t boxId;
    std::optional<std::string> remembered;
    std::optional<ECurrencyType> preselected;
  };
  // The last three cases fail at different points: "Gem" is a real currency that box 7 does not
  // offer, "Gemz" names no currency at all, and box 99 does not exist, so even a good name finds
  // no item. In the first case "archon_legendary_a" is one of the two offers, so it is selected
  // and confirming returns it.
  const Case cases[] = {
      {"in the box", 7, "archon_legendary_a", ECurrencyType::archon_legendary_a},
      {"not in the box", 7, "Gem", std::nullopt},
      {"not a currency", 7, "Gemz", std::nullopt},
      {"no box", 99, "archon_legendary_a", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* popup = Make<game::SkinSelectionPopup>();
    if (c.remembered) engine::Prefs::Default().SetString("eventshop_5", *c.remembered);
    engine::Task<std::optional<ECurrencyType>> choice = popup->ShowAndGetSelectionAsync(c.boxId, 5);
    RunFrames(2);
    EXPECT_EQ(popup->Selected(), c.preselected);
    // A preselection is not an answer yet. The task has to stay pending until the player confirms,
    // or the caller would act on a remembered choice nobody agreed to this time.
    ASSERT_FALSE(choice.IsCompleted());
    // Confirming with nothing selected also completes the task, with an empty result, so the
    // caller is never left waiting.
    popup->OnConfirm();
    RunFrames(1);
    ASSERT_TRUE(choice.IsCompleted());
    EXPECT_EQ(choice.GetResult(), c.preselected);
  }
}

// A remembered choice deep in a list taller than the view is scrolled to the middle of the view,
// on a screen of the reference size and on one the canvas scales down; a short list stays at the top.
TEST_F(SkinScreensTest, TheRememberedChoiceOfALongListIsScrolledIntoTheMiddle) {
  StartSkins();
  StartUnitSkins();
  // Twelve offers make the content taller than the view. Gem is the seventh, far enough from both
  // ends that it can be centred; an item near an end could not be, because scrolling stops at the
  // edge of the list. Several entries are plain currencies and serve as ordinary list items here.
  const std::initializer_list<ECurrencyType> many = {
      ECurrencyType::marine_legendary_a, ECurrencyType::archon_legendary_a, ECurrencyType::turret_legendary_a,
      ECurrencyType::drfrost_legendary_a, ECurrencyType::carrier_mythic_a, ECurrencyType::vessel_mythic_a,
      ECurrencyType::Gem, ECurrencyType::Gold, ECurrencyType::weapon_mythic_b, ECurrencyType::marine_mythic_a,
      ECurrencyType::rankup_marine_legendary, ECurrencyType::rankup_weapon_legendary};
  shops = ShopWithSkinBox(8, many);
  owned.push_back(shops);
  locator.Put<game::ShopManager>(shops.get());
  engine::Prefs::Default().SetString("eventshop_6", "Gem");
  // The resolution is global state. It is kept here so that it can be put back after the loop, as
  // later tests lay out their screens against it.
  const int32_t width = engine::Screen::width(), height = engine::Screen::height();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  objects.push_back(canvas);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  for (const int32_t divisor : {1, 2}) {
    SCOPED_TRACE(divisor);
    engine::Screen::SetResolution(width / divisor, height / divisor);
    auto* popup = Make<game::SkinSelectionPopup>();
    // The popup has to sit below the canvas for the canvas scale to reach it. With false it keeps
    // its local placement instead of its world one, so the layout is taken relative to the canvas.
    popup->transform()->SetParent(canvas->transform(), false);
    ASSERT_NE(popup->_scrollRect.Get(), nullptr);
    engine::Task<std::optional<ECurrencyType>> choice = popup->ShowAndGetSelectionAsync(8, 6);
    RunFrames(2);
    ASSERT_EQ(popup->Selected(), ECurrencyType::Gem);
    engine::ScrollRect* scroll = popup->_scrollRect.Get();
    // A scroll rect without a viewport of its own scrolls inside its own rectangle, so that
    // rectangle stands in for the view.
    engine::RectTransform* viewport =
        scroll->viewport() != nullptr ? scroll->viewport() : scroll->gameObject()->GetComponent<engine::RectTransform>();
    // Guards the test itself: if the content fitted the view there would be nothing to scroll, and
    // the position checks below would say nothing.
    ASSERT_GT(scroll->content()->rect().height, viewport->rect().height);
    // The normalized position runs from 0 at the bottom to 1 at the top. A value away from both
    // ends shows that the list really moved and was not merely stopped at an edge.
    const float position = scroll->verticalNormalizedPosition();
    EXPECT_GT(position, 0.05f);
    EXPECT_LT(position, 0.95f);
    const auto view = viewport->GetWorldCorners();
    const auto item = popup->ItemFor(ECurrencyType::Gem)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 1 are the bottom left and top left, so their mean y is the vertical centre:
    // corners at 100 and 300 give 200. World corners are compared because they include the canvas
    // scale, which differs between the two passes. One unit of difference is tolerated for
    // rounding in the layout.
    EXPECT_NEAR((item[0].y + item[1].y) * 0.5f, (view[0].y + view[1].y) * 0.5f, 1.0f);
    // Ends the pending choice before the next pass opens another popup, so no waiting task is left
    // behind.
    popup->OnCancel();
    RunFrames(1);
    popup->transform()->SetParent(nullptr, false);  // the fixture destroys the popup itself
  }
  engine::Screen::SetResolution(width, height);

  // Puts a shop whose box 7 has two offers in place of the long one. The remembered choice is the
  // second of them, so the list has a reason to scroll, yet its content is too short for that and
  // must stay aligned with the top of the view.
  StartShop();
  engine::Prefs::Default().SetString("eventshop_6", "archon_legendary_a");
  auto* shortList = Make<game::SkinSelectionPopup>();
  engine::Task<std::optional<ECurrencyType>> other = shortList->ShowAndGetSelectionAsync(7, 6);
  RunFrames(2);
  engine::ScrollRect* shortScroll = shortList->_scrollRect.Get();
  const auto shortView = shortScroll->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corner 1 is the top left, so this compares the top edge of the content with the top edge of
  // the view.
  EXPECT_NEAR(shortScroll->content()->GetWorldCorners()[1].y, shortView[1].y, 1.0f) << "the list starts at the top of its view";
  shortList->OnCancel();
}

// The unit skin detail shows the opened currency's rarity and the asked rank's level and bonuses.
TEST_F(SkinScreensTest, TheUnitSkinDetailShowsTheCurrencysRarityAndTheAskedRank) {
  StartSkins();
  StartUnitSkins();
  // The row says Mythic although the currency's name says legendary. The label can therefore match
  // only if the popup reads the rarity from the currency row; a rarity taken from the name or from
  // the skin would fail.
  auto currencyRow = std::make_shared<game::CurrencyDataSO>();
  currencyRow->currencyType = ECurrencyType::archon_legendary_a;
  currencyRow->rarity = game::EChipRarityType::Mythic;
  wallet->SetCurrencyData({currencyRow});
  auto* popup = Make<game::UnitSkinDetailPopup>();
  RunFrames(1);
  ASSERT_NE(popup->_rarityLabel.Get(), nullptr);
  ASSERT_NE(popup->_skinFullBodyImage.Get(), nullptr);
  // The arguments arrive as std::any, the currency first and then an optional rank. The rank is
  // wrapped as int32_t explicitly, because any_cast matches the exact type and a different integer
  // type would not be found.
  popup->Opened({std::any(ECurrencyType::archon_legendary_a), std::any(int32_t{4})});
  ASSERT_TRUE(popup->CurrentSkinData());
  EXPECT_EQ(popup->CurrentSkinData()->unitSkinId, test_meta::kArchonSkin);
  // The popup keeps the skin's own row at rank 1 while showing level 4. The asked rank changes the
  // level and the bonus texts, not the row that CurrentSkinData returns.
  EXPECT_EQ(popup->CurrentSkinData()->skinRank, 1);
  EXPECT_EQ(popup->_rarityLabel->_chipRarityText->text(),
            game::RarityLabelComponent::GetRarityDisplayName(game::EChipRarityType::Mythic));
  EXPECT_EQ(popup->_skillLevelText->text(), "Lv.4");
  ASSERT_NE(popup->_skinNameText2.Get(), nullptr);
  EXPECT_EQ(popup->_skinNameText2->text(), popup->_skinNameText->text());
  const std::string rankFour = popup->_criticalDamageValueText->text();
  // Opening the same popup again without a rank must drop the 4 from the first opening, so this
  // also checks that no argument is carried over.
  popup->Opened({std::any(ECurrencyType::archon_legendary_a)});
  EXPECT_EQ(popup->_skillLevelText->text(), "Lv.1") << "a locked skin shows its row's own rank";
  game::UnitSkinRow four;
  for (const game::UnitSkinRow& row : unitSkins->GetAllSkinsData())
    if (row->unitSkinId == test_meta::kArchonSkin && row->skinRank == 4) four = row;
  ASSERT_TRUE(four);
  // The texts are required to differ only when the data differs. If rank 4 and the row's own rank
  // had the same effect value, equal texts would be right and the comparison would fail for no
  // reason.
  if (four->effectValue1 != popup->CurrentSkinData()->effectValue1) {
    EXPECT_NE(popup->_criticalDamageValueText->text(), rankFour);
  }
}

// Follows the selection through a series of taps: the hero item, then the unit item, which
// replaces it, then the unit item again, which clears it. Last the hero item is selected and the
// popup cancelled, and the result must still be empty.
TEST_F(SkinScreensTest, ChoicesToggleAndTheIconKnowsItsSkinKind) {
  StartSkins();
  StartUnitSkins();
  StartShop();
  auto* popup = Make<game::SkinSelectionPopup>();
  engine::Task<std::optional<ECurrencyType>> choice = popup->ShowAndGetSelectionAsync(7);
  RunFrames(2);
  // The choices keep the order in which the box lists them, here hero skin first, unit skin
  // second.
  ASSERT_EQ(popup->Choices(), (std::vector<ECurrencyType>{ECurrencyType::marine_legendary_a, ECurrencyType::archon_legendary_a}));
  game::SkinSelectionSimpleItemUI* hero = popup->ItemFor(ECurrencyType::marine_legendary_a);
  game::SkinSelectionSimpleItemUI* unit = popup->ItemFor(ECurrencyType::archon_legendary_a);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(hero->Match().Hero);
  EXPECT_FALSE(hero->Match().Unit);
  EXPECT_TRUE(unit->Match().Unit);
  EXPECT_FALSE(unit->Match().Hero);

  hero->OnClick();
  EXPECT_EQ(popup->Selected(), ECurrencyType::marine_legendary_a);
  unit->OnClick();
  EXPECT_EQ(popup->Selected(), ECurrencyType::archon_legendary_a);
  EXPECT_FALSE(hero->IsSelected());
  unit->OnClick();
  EXPECT_EQ(popup->Selected(), std::nullopt);
  // Something must be selected at the moment of cancelling. With an empty selection an empty
  // result would prove nothing; this way it shows that cancel throws the selection away.
  hero->OnClick();
  popup->OnCancel();
  RunFrames(1);
  ASSERT_TRUE(choice.IsCompleted());
  EXPECT_EQ(choice.GetResult(), std::nullopt);
}

// Computes the expected lines from the managers' sums with the same text builder the game uses, so
// the test pins which sums are shown, how they are grouped and in which order, and does not depend
// on the skin data's figures or on the language.
TEST_F(SkinScreensTest, TheOverviewListsTheManagersSums) {
  StartSkins();
  StartUnitSkins();
  auto* overview = Make<game::SkinEffectOverviewPopup>();
  overview->Opened({});
  EXPECT_TRUE(overview->Lines().empty());  // nothing owned: no line of 0

  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  Grant(ECurrencyType::archon_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(test_meta::kArchonSkin)));

  using Lines = std::vector<std::pair<std::string, std::string>>;
  Lines hero;
  // The critical bonus is added up over all unit types and gives one line: sums of 10 and 5 would
  // show as a single 15. The final damage bonus gives one line per unit type, in the map's order.
  // Sums of 0 are left out in both cases.
  const auto sums = skins->GetHeroSkinBonusSumsFromTopUnlockedGroups();
  float critical = 0.0f;
  for (const auto& [unitType, sum] : sums) critical += sum.criticalDamageBonusSum;
  if (critical > 0.0f) hero.push_back(game::TextUtility::BuildNameValueTextsFromKey("critical_damage_format", critical));
  for (const auto& [unitType, sum] : sums)
    if (sum.unitFinalDamageBonusSum > 0.0f)
      hero.push_back(game::TextUtility::BuildNameValueTextsFromKey("unit_final_damage_format", sum.unitFinalDamageBonusSum,
                                                                   {game::TextUtility::GetUnitName(unitType)}));
  // Without this check two empty lists would compare equal further down and the test would pass
  // without comparing anything. The weapon list has no such check, as no weapon skin is unlocked
  // in this test.
  ASSERT_FALSE(hero.empty());
  Lines weapon;
  if (const float total = skins->GetTotalWeaponFinalDamageBonusFromTopUnlockedGroups(); total > 0.0f)
    weapon.push_back(game::TextUtility::BuildNameValueTextsFromKey("hero_final_damage_format", total));
  Lines unit;
  // Unit skins are grouped by race instead of by unit type: one critical line first, then a line
  // for each race whose bonus is above 0.
  const auto [unitCritical, races] = unitSkins->GetUnitSkinBonusSumsFromTopUnlockedGroups();
  if (unitCritical > 0.0f) unit.push_back(game::TextUtility::BuildNameValueTextsFromKey("critical_damage_format", unitCritical));
  for (const auto& [race, value] : races)
    if (value > 0.0f)
      unit.push_back(game::TextUtility::BuildNameValueTextsFromKey("unitskin_effect", value, {game::TextUtility::GetRaceTypeName(race)}));
  ASSERT_FALSE(unit.empty());

  // The same popup is opened again for each source. Its lines must be replaced each time; if they
  // were appended, the second comparison would already fail.
  overview->Opened({game::ESkinEffectSource::Hero});
  EXPECT_EQ(overview->Lines(), hero);
  overview->Opened({game::ESkinEffectSource::Weapon});
  EXPECT_EQ(overview->Lines(), weapon);
  overview->Opened({game::ESkinEffectSource::Unit});
  EXPECT_EQ(overview->Lines(), unit);
  // Opened without a source, the popup lists the hero lines followed by the weapon lines. The unit
  // lines are not part of it.
  Lines both = hero;
  both.insert(both.end(), weapon.begin(), weapon.end());
  overview->Opened({});
  EXPECT_EQ(overview->Lines(), both);
}

TEST_F(SkinScreensTest, ASkillJoinsTheSlotOfItsUnitAndASlotTapTakesOutItsLastSkill) {
  StartSkins();
  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  const game::SkinRow second = skins->GetSkinData(test_meta::kHeroB);
  ASSERT_TRUE(second && second->skinSkill);
  Grant(second->unlockCurrencyType, second->unlockCost);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroB));
  const int32_t skillA = skins->GetSkinData(test_meta::kHeroA)->skinSkill->skillID;
  const int32_t skillB = second->skinSkill->skillID;
  // The rest of the test relies on both skills serving the same unit, because that is what makes
  // the second one join the first one's slot.
  ASSERT_EQ(skins->GetSkillData(skillA)->targetUnitType, skins->GetSkillData(skillB)->targetUnitType);
  // Only skill A placed, in slot 1: slot 0 stays empty.
  for (const auto& entry : std::vector<game::EquippedSkillData>(skins->EquippedSkills()))
    ASSERT_TRUE(Await(skins->UnequipSkillAsync(entry.slotIndex, entry.subIndex)));
  // Slot 1 is used with slot 0 left empty so that two placement rules can be told apart. Taking
  // the first free slot would put skill B into slot 0; following the unit puts it beside skill A
  // in slot 1, giving counts of 0 and 2.
  ASSERT_TRUE(Await(skins->EquipSkillAsync(skillA, 1)));

  auto* popup = Make<game::SkillEquipPopup>();
  popup->Opened({});
  RunFrames(1);
  ASSERT_EQ(popup->SkillItems().size(), 2u);
  Await(popup->AutoEquipSkillAsync(skillB));
  EXPECT_EQ(skins->GetEquippedCountInSlot(0), 0);
  ASSERT_EQ(skins->GetEquippedCountInSlot(1), 2);
  for (const auto& ref : popup->SkillItems()) EXPECT_TRUE(ref->IsEquipped()) << ref->GetSkillID();

  const std::vector<game::EquippedSkillData> inSlot = skins->GetEquippedSkillsInSlot(1);
  // The skill with the higher sub index was placed last. With skill A at sub index 0 and skill B
  // at 1, this picks B, and the tap on the slot must take out B and leave A.
  const int32_t last = inSlot[0].subIndex > inSlot[1].subIndex ? inSlot[0].skillID : inSlot[1].skillID;
  popup->OnSkillSlotClicked(1);
  RunFrames(2);
  ASSERT_EQ(skins->GetEquippedCountInSlot(1), 1);
  EXPECT_NE(skins->GetEquippedSkillsInSlot(1).front().skillID, last);

  // The equip button of an equipped skill takes it out.
  const int32_t remaining = skins->GetEquippedSkillsInSlot(1).front().skillID;
  for (const auto& ref : popup->SkillItems())
    if (ref->GetSkillID() == remaining) ref->OnEquipButtonClicked();
  RunFrames(2);
  EXPECT_EQ(skins->GetEquippedCountInSlot(1), 0);

  // A rank-up while the popup is open: the skin's item shows the new rank's skill at its level,
  // and its equip button places that skill.
  Grant(ECurrencyType::marine_legendary_a, 1);
  // The popup is not opened again after the rank-up, so its item has to be updated through the
  // manager's events. The row of the next rank has the id of the rank 1 row plus one, and the new
  // skill is read from there.
  ASSERT_TRUE(Await(skins->RankUpSkinAsync(test_meta::kHeroA, ECurrencyType::marine_legendary_a)));
  const int32_t rankTwoSkill = skins->GetSkinData(test_meta::kHeroA + 1)->skinSkill->skillID;
  // Clears every slot again so that the count of 1 at the end can come only from the equip button
  // of the updated item.
  for (const auto& entry : std::vector<game::EquippedSkillData>(skins->EquippedSkills()))
    ASSERT_TRUE(Await(skins->UnequipSkillAsync(entry.slotIndex, entry.subIndex)));
  game::SkillItemUI* ranked = nullptr;
  for (const auto& ref : popup->SkillItems())
    if (ref->GetSkillID() == rankTwoSkill) ranked = ref.Get();
  // The item is looked up by the new rank's skill id. If it still carried the rank 1 skill, the
  // search would find nothing and stop the test here.
  ASSERT_NE(ranked, nullptr);
  EXPECT_EQ(ranked->skillLevelText->text(), "Lv. 2");
  ranked->OnEquipButtonClicked();
  RunFrames(2);
  EXPECT_EQ(skins->GetEquippedSkillsForUnit(skins->GetSkillData(rankTwoSkill)->targetUnitType).size(), 1u);
}

// The shipped hero skill popup filters its list by unit: only the units of the listed skills get a
// button, each on at the opening; a unit switched off hides its skills; the all-units button
// flips them and, off, shows every skill.
TEST_F(SkinScreensTest, TheHeroSkillPopupFiltersItsListByTheUnitsOfItsSkills) {
  StartSkins();
  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  const game::EUnitType target = skins->GetSkillData(skins->GetSkinData(test_meta::kHeroA)->skinSkill->skillID)->targetUnitType;
  auto* popup = Make<game::SkillEquipPopup>();
  popup->Opened({});
  RunFrames(1);
  ASSERT_FALSE(popup->_unitFilterButtons.empty()) << "the layout builds the unit buttons";
  size_t shown = 0;
  // The layout holds buttons for more units than are needed. Those without a listed skill are
  // switched off, not removed, so each entry is checked for being active exactly when its unit is
  // the target.
  for (const auto& entry : popup->_unitFilterButtons) {
    ASSERT_NE(entry.button.Get(), nullptr);
    EXPECT_EQ(entry.button->gameObject()->activeSelf(), entry.unitType == target) << engine::EnumToString(entry.unitType);
    shown += entry.button->gameObject()->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(popup->SelectedUnitTypes(), (std::set<game::EUnitType>{target}));
  ASSERT_FALSE(popup->SkillItems().empty());
  auto visible = [&] {
    size_t n = 0;
    for (const auto& ref : popup->SkillItems()) n += ref->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(visible(), popup->SkillItems().size());
  // Taking out the last selected unit leaves an empty set. An empty set means "no filter" and not
  // "match nothing", so the list stays full instead of becoming blank.
  popup->OnUnitFilterChanged(target, false);
  EXPECT_EQ(visible(), popup->SkillItems().size()) << "no unit selected shows every skill";
  // The unit is selected again first, so the button for all units starts from a full selection.
  // The first press turns it off and empties the set; the second turns it on and fills the set
  // with the units whose buttons are shown, here the single target.
  popup->OnUnitFilterChanged(target, true);
  popup->_unitFilterAllButton->onClick.Invoke();
  EXPECT_FALSE(popup->IsAllFilterOn());
  EXPECT_TRUE(popup->SelectedUnitTypes().empty());
  EXPECT_EQ(visible(), popup->SkillItems().size());
  popup->_unitFilterAllButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsAllFilterOn());
  EXPECT_EQ(popup->SelectedUnitTypes(), (std::set<game::EUnitType>{target}));
}

TEST_F(SkinScreensTest, TheHeroSkinTabsStarsFollowTheRankAndTheFirstUnlockKeyMovesOnce) {
  // The key lives in the default prefs and may hold a value from elsewhere. The test follows it
  // from 0, so it is removed at the start and again at the end.
  engine::Prefs::Default().DeleteKey(game::HeroSkinUI::FIRST_UNLOCK_KEY);
  StartSkins();
  engine::GameObject* host = engine::Object::Instantiate(game::SkinScreenTemplates::HERO_SKIN_TAB_PATH);
  objects.push_back(host);
  auto* tab = host->GetComponent<game::HeroSkinUI>();
  // Two separate sprite objects let the stars be counted by identity: a star counts as filled when
  // its image holds this very pointer. The content of the sprites does not matter.
  const auto filled = std::make_shared<engine::Sprite>(1, 8, 8);
  const auto empty = std::make_shared<engine::Sprite>(2, 8, 8);
  tab->_starFilledSprite = filled;
  tab->_starEmptySprite = empty;
  tab->RefreshUI();
  RunFrames(1);
  auto filledStars = [&] {
    int32_t n = 0;
    engine::Transform* stars = tab->_rankStarsContainer.Get();
    for (int32_t i = 0; i < stars->childCount(); ++i)
      if (stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite() == filled) ++n;
    return n;
  };
  auto key = [] { return engine::Prefs::Default().GetInt(game::HeroSkinUI::FIRST_UNLOCK_KEY, 0); };
  ASSERT_FALSE(tab->HeroSkins().empty());
  ASSERT_TRUE(tab->CurrentSkinData());
  EXPECT_EQ(filledStars(), 0);  // locked
  EXPECT_TRUE(tab->_unlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_equipButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_skillEquipButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_heroStatButton->gameObject()->activeSelf());
  EXPECT_EQ(key(), 0);

  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  // Nothing selects the skin by hand. The tab moves to the unlocked skin by itself through the
  // unlock event, and the star count and the buttons checked next belong to that row.
  ASSERT_EQ(tab->CurrentSkinData()->skinID, test_meta::kHeroA);
  EXPECT_EQ(filledStars(), 1);
  // The key goes from 0 to 1 with the first unlock and to 2 when the skill panel is opened for the
  // first time. Opening the panel again or unlocking another skin leaves it at 2, as the checks
  // further down show.
  EXPECT_EQ(key(), 1);
  EXPECT_TRUE(tab->_equipButton->gameObject()->activeSelf());
  EXPECT_TRUE(tab->_skillEquipButton->gameObject()->activeSelf());
  EXPECT_TRUE(tab->_heroStatButton->gameObject()->activeSelf());

  // Each rank-up moves the selection to the new rank's row and fills one more star.
  for (int32_t rank = 2; rank <= 5; ++rank) {
    const int32_t current = tab->CurrentSkinData()->skinID;
    game::ECurrencyType type1{}, type2{};
    int32_t cost1 = 0, cost2 = 0;
    ASSERT_TRUE(skins->TryGetRankUpCosts(current, type1, cost1, type2, cost2));
    Grant(type1, cost1);
    ASSERT_TRUE(Await(skins->RankUpSkinAsync(current, type1))) << rank;
    EXPECT_EQ(filledStars(), rank);
    EXPECT_EQ(skins->GetSkinRank(tab->CurrentSkinData()->skinID), rank);
  }
  // Whether rank 5 is the last one depends on the data, so the expected visibility is taken from
  // whether the manager knows a next row.
  EXPECT_EQ(tab->_rankupButtonBox->activeSelf(), skins->GetNextSkinData(tab->CurrentSkinData()->skinID, game::ESkinType::Hero) != nullptr);

  tab->ShowSkillEquipPanel();
  EXPECT_EQ(key(), 2);
  tab->ShowSkillEquipPanel();
  EXPECT_EQ(key(), 2);

  // A second unlock leaves the key where it is; the list of one row per group wraps both ways.
  const game::SkinRow second = skins->GetSkinData(test_meta::kHeroB);
  Grant(second->unlockCurrencyType, second->unlockCost);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroB));
  EXPECT_EQ(key(), 2);
  const auto count = static_cast<int32_t>(tab->HeroSkins().size());
  tab->SelectSkin(0);
  // Going back from index 0 lands on the last index, and going forward from there returns to 0.
  // With 4 skins that is 0, 3, 0.
  tab->NavigateSkin(-1);
  EXPECT_EQ(tab->CurrentSkinIndex(), count - 1);
  tab->NavigateSkin(1);
  EXPECT_EQ(tab->CurrentSkinIndex(), 0);
  engine::Prefs::Default().DeleteKey(game::HeroSkinUI::FIRST_UNLOCK_KEY);
}

// The rank-up button opens the tab's own panel for the selected skin; the panel compares ranks,
// pays with the first cost when it can and closes only after a rank-up that happened.
TEST_F(SkinScreensTest, TheRankUpPanelComparesRanksAndClosesOnlyAfterARankUp) {
  StartSkins();
  engine::GameObject* host = engine::Object::Instantiate(game::SkinScreenTemplates::HERO_SKIN_TAB_PATH);
  objects.push_back(host);
  auto* tab = host->GetComponent<game::HeroSkinUI>();
  // The panel is part of the tab's own layout and is destroyed with it, so it is not added to the
  // list of objects.
  game::HeroSkinRankUpPopup* popup = tab->_rankUpPopup.Get();
  ASSERT_NE(popup, nullptr);
  const auto filled = std::make_shared<engine::Sprite>(1, 8, 8);
  popup->starFilledSprite = filled;
  popup->starEmptySprite = std::make_shared<engine::Sprite>(2, 8, 8);
  tab->RefreshUI();
  RunFrames(1);
  auto filledStars = [&](engine::Transform* stars) {
    int32_t n = 0;
    for (int32_t i = 0; i < stars->childCount(); ++i)
      if (stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite() == filled) ++n;
    return n;
  };

  // A locked skin: the panel's object shows, but the panel itself does not open.
  tab->ShowRankUpPopup();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(popup->popupPanel->gameObject()->activeSelf());

  Grant(ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  const int32_t rank1 = tab->CurrentSkinData()->skinID;
  game::ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  // The call fills two currency and cost pairs for the next rank. This test pays with the first
  // pair throughout.
  ASSERT_TRUE(skins->TryGetRankUpCosts(rank1, type1, cost1, type2, cost2));
  tab->_rankUpButton->onClick.Invoke();
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->CurrentRank(), 1);
  EXPECT_EQ(popup->TargetRank(), 2);
  EXPECT_EQ(filledStars(popup->currentRankContainer.Get()), 1);
  EXPECT_EQ(filledStars(popup->nextRankContainer.Get()), 2);
  EXPECT_FALSE(popup->rankUpButton->interactable());  // nothing to pay with

  // Unaffordable: the rank-up does nothing and the panel stays open.
  engine::Task<> refused = popup->RankUpSkinAsync();
  RunFrames(30);
  EXPECT_TRUE(refused.IsCompleted());
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(skins->GetSkinRank(rank1), 1);

  // Affordable: the first cost is paid, the tab moves to the new row and the panel closes.
  Grant(type1, cost1);
  // The balance is read after the grant and before the payment. If the cost is 3 and the wallet
  // then holds 3, it must hold 0 afterwards.
  const int32_t before = wallet->GetCurrency(type1);
  // The panel is shown again because it was filled in before the currency arrived. Showing it anew
  // makes it judge the cost against the present balance, which enables the button.
  popup->ShowPopup(tab->CurrentSkinData());
  EXPECT_TRUE(popup->rankUpButton->interactable());
  popup->rankUpButton->onClick.Invoke();
  // The click only starts the rank-up. The frames let the payment, the move to the new row and the
  // closing of the panel run to their end before the results are read.
  RunFrames(30);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(wallet->GetCurrency(type1), before - cost1);
  EXPECT_NE(tab->CurrentSkinData()->skinID, rank1);
  EXPECT_EQ(skins->GetSkinRank(tab->CurrentSkinData()->skinID), 2);

  // The panel opens again from the new row, one rank further.
  tab->ShowRankUpPopup();
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->CurrentRank(), 2);
  EXPECT_EQ(filledStars(popup->nextRankContainer.Get()), 3);
}

// The weapon tab: a locked skin shows its unlock button and no stars, the stat button appears with
// the first unlock, equip toggles through the manager's events, navigation wraps, and the rank-up
// panel pays with what is affordable and leaves the new rank's row selected.
TEST_F(SkinScreensTest, TheWeaponSkinTabUnlocksEquipsTogglesAndRanksUpThroughItsPanel) {
  StartSkins();
  engine::GameObject* host = engine::Object::Instantiate(game::SkinScreenTemplates::WEAPON_SKIN_TAB_PATH);
  objects.push_back(host);
  auto* tab = host->GetComponent<game::WeaponSkinUI>();
  ASSERT_NE(tab, nullptr);
  game::WeaponSkinRankUpPopup* popup = tab->_rankUpPopup.Get();
  ASSERT_NE(popup, nullptr);
  const auto filled = std::make_shared<engine::Sprite>(1, 8, 8);
  tab->_starFilledSprite = filled;
  tab->_starEmptySprite = std::make_shared<engine::Sprite>(2, 8, 8);
  tab->RefreshUI();
  RunFrames(1);
  auto filledStars = [&](engine::Transform* stars) {
    int32_t n = 0;
    for (int32_t i = 0; i < stars->childCount(); ++i)
      if (stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite() == filled) ++n;
    return n;
  };
  // At least two skins are needed, as wrapping round a list of one would always give index 0 and
  // could not fail.
  ASSERT_GE(tab->WeaponSkins().size(), 2u);
  ASSERT_EQ(tab->Icons().size(), tab->WeaponSkins().size());
  ASSERT_TRUE(tab->CurrentSkinData());
  EXPECT_EQ(filledStars(tab->_rankStarsContainer.Get()), 0);
  EXPECT_TRUE(tab->_unlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_equipButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_rankupButtonBox->activeSelf());
  EXPECT_FALSE(tab->_weaponStatButton->gameObject()->activeSelf());
  // Despite its name, this overlay is on while the skin is locked and goes off once it is
  // unlocked, as the check after the unlock shows.
  EXPECT_TRUE(tab->Icons()[0]->unlockedOverlay->activeSelf());

  // Navigation wraps both ways.
  const auto count = static_cast<int32_t>(tab->WeaponSkins().size());
  tab->SelectSkin(0);
  tab->NavigateSkin(-1);
  EXPECT_EQ(tab->CurrentSkinIndex(), count - 1);
  tab->NavigateSkin(1);
  EXPECT_EQ(tab->CurrentSkinIndex(), 0);
  tab->SelectSkin(count);  // out of range: ignored
  EXPECT_EQ(tab->CurrentSkinIndex(), 0);

  // Unlocking the second skin moves it to the front, selects it and shows the stat button.
  const game::SkinRow weapon = skins->GetSkinData(test_meta::kWeaponB);
  ASSERT_TRUE(weapon);
  Grant(weapon->unlockCurrencyType, weapon->unlockCost);
  ASSERT_TRUE(Await(skins->UnlockSkinAsync(test_meta::kWeaponB)));
  ASSERT_EQ(tab->CurrentSkinData()->skinID, test_meta::kWeaponB);
  // The unlocked skin is selected and its index is 0, so the list has been sorted again with owned
  // skins in front. An index remembered from before an unlock may point at another skin
  // afterwards.
  EXPECT_EQ(tab->CurrentSkinIndex(), 0);
  EXPECT_EQ(filledStars(tab->_rankStarsContainer.Get()), 1);
  EXPECT_TRUE(tab->_weaponStatButton->gameObject()->activeSelf());
  EXPECT_TRUE(tab->_equipButton->gameObject()->activeSelf());
  EXPECT_FALSE(tab->_unlockButtonBox->activeSelf());
  EXPECT_TRUE(tab->_rankupButtonBox->activeSelf());
  EXPECT_FALSE(tab->_limitBreakButtonBox->activeSelf());
  EXPECT_FALSE(tab->Icons()[0]->unlockedOverlay->activeSelf());

  // Equip, then the same button unequips; the label follows through the events.
  auto equipLabel = [&] { return tab->_equipButton->gameObject()->GetComponentInChildren<engine::Text>(true)->text(); };
  // An unlock may or may not put the skin on, so the test works from the state it finds. If the
  // skin is off, the first call equips it and the second takes it off; if it is on, the first call
  // already takes it off. Either way it ends unequipped with the equip label showing.
  const bool wasEquipped = skins->EquippedWeaponSkinID() == test_meta::kWeaponB;
  Await(tab->EquipCurrentSkinAsync());
  EXPECT_NE(skins->EquippedWeaponSkinID() == test_meta::kWeaponB, wasEquipped);
  if (!wasEquipped) {
    EXPECT_EQ(equipLabel(), game::LocalizationManager::GetLocalizedText("ui_unequip"));
    EXPECT_TRUE(tab->Icons()[0]->equippedOverlay->activeSelf());
    Await(tab->EquipCurrentSkinAsync());
    EXPECT_NE(skins->EquippedWeaponSkinID(), test_meta::kWeaponB);
  }
  EXPECT_EQ(equipLabel(), game::LocalizationManager::GetLocalizedText("ui_equip"));

  // The rank-up panel: nothing to pay with leaves it open; paying moves the tab to the new row.
  game::ECurrencyType type1{}, type2{};
  int32_t cost1 = 0, cost2 = 0;
  ASSERT_TRUE(skins->TryGetRankUpCosts(test_meta::kWeaponB, type1, cost1, type2, cost2));
  tab->_rankUpButton->onClick.Invoke();
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->CurrentRank(), 1);
  EXPECT_EQ(popup->TargetRank(), 2);
  EXPECT_FALSE(popup->rankUpButton->interactable());
  engine::Task<> refused = popup->RankUpSkinAsync();
  RunFrames(30);
  EXPECT_TRUE(refused.IsCompleted());
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(skins->GetSkinRank(test_meta::kWeaponB), 1);

  // A second currency of -1 means that the next rank has no second cost. Where there is one, for
  // example 5 of a material, 5 of it are granted and nothing of the first currency, so the panel
  // has to pay with the material. Otherwise the first cost is granted and must be the one that is
  // charged.
  const bool materialOnly = static_cast<int32_t>(type2) != -1 && cost2 > 0;
  const game::ECurrencyType paid = materialOnly ? type2 : type1;
  Grant(paid, materialOnly ? cost2 : cost1);
  const int32_t before = wallet->GetCurrency(paid);
  popup->ShowPopup(tab->CurrentSkinData());
  EXPECT_TRUE(popup->rankUpButton->interactable());
  popup->rankUpButton->onClick.Invoke();
  RunFrames(30);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(wallet->GetCurrency(paid), before - (materialOnly ? cost2 : cost1));
  // The selection has left the rank 1 row, while the skin it shows is now at rank 2 with two
  // filled stars.
  EXPECT_NE(tab->CurrentSkinData()->skinID, test_meta::kWeaponB);
  EXPECT_EQ(skins->GetSkinRank(tab->CurrentSkinData()->skinID), 2);
  EXPECT_EQ(filledStars(tab->_rankStarsContainer.Get()), 2);
}

// A unit-skin skill slot shows the unit of the first skill placed in it and one indicator per
// placed skill; a tap hands over its own slot index.
TEST_F(SkinScreensTest, AUnitSkinSkillSlotShowsWhatItsSlotHolds) {
  StartUnitSkins();
  engine::GameObject* host = engine::GameObject::Create("Host");
  objects.push_back(host);
  // The slot is built on a bare object without its panel, so the test has to set it up and redraw
  // it by itself.
  game::UnitSkinSkillSlotUI* slot = game::SkinScreenTemplates::BuildUnitSkinSkillSlot(*host, "UnitSkinSkillSlotUI_1", {});
  // The shipped slot brings both indicator pictures.
  const auto filled = slot->_filledIndicatorSprite;
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(slot->_emptyIndicatorSprite, nullptr);
  // The two pictures must be different objects, because the indicator checks below compare
  // pointers and would pass in any state if both were the same.
  ASSERT_NE(slot->_emptyIndicatorSprite, filled);
  std::vector<int32_t> taps;
  // The slot is given index 1 and not 0, so that the tap at the end proves the slot passes its own
  // index; a forgotten index would most likely show up as 0.
  slot->Initialize(1, [&taps](int32_t index) { taps.push_back(index); });
  EXPECT_FALSE(slot->_unitIcon->enabled());
  EXPECT_TRUE(slot->_emptyIndicator->activeSelf());
  EXPECT_EQ(slot->_indicator1->sprite(), slot->_emptyIndicatorSprite);

  Grant(ECurrencyType::archon_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(test_meta::kArchonSkin)));
  // Unlocking works with the skin's text id and equipping with the row's numeric id, so the number
  // is looked up from the row.
  const int32_t skinId = unitSkins->GetSkinData(std::string(test_meta::kArchonSkin))->id;
  // An unlock places its skill in the first free slot; move it to slot 1.
  for (int32_t other = 0; other < game::UnitSkinManager::SKILL_SLOT_COUNT; ++other)
    if (!unitSkins->GetEquippedSkillsInSlot(other).empty()) {
      ASSERT_TRUE(Await(unitSkins->UnequipSkillAsync(other)));
    }
  ASSERT_TRUE(Await(unitSkins->EquipSkillAsync(skinId, 1)));
  // Equipping changes the manager only; the slot is asked to draw itself here. One placed skill
  // fills the first indicator and leaves the second one empty.
  slot->UpdateDisplay();
  EXPECT_TRUE(slot->_unitIcon->enabled());
  EXPECT_FALSE(slot->_emptyIndicator->activeSelf());
  EXPECT_EQ(slot->_indicator1->sprite(), filled);
  EXPECT_EQ(slot->_indicator2->sprite(), slot->_emptyIndicatorSprite);
  slot->_button->onClick.Invoke();
  EXPECT_EQ(taps, std::vector<int32_t>{1});
}

TEST_F(SkinScreensTest, TheUnitSkinSkillPanelPlacesSkillsByUnitAndFiltersItsList) {
  StartUnitSkins();
  auto* panel = Make<game::UnitSkinSkillEquipPanelUI>();
  // The shipped filter buttons of a unit with a skin and of one without.
  auto filterOf = [&](game::EUnitType unit) -> game::UnitFilterButton* {
    for (const auto& entry : panel->_unitFilterButtons)
      if (entry.unitType == unit) return entry.button.Get();
    return nullptr;
  };
  // Archon is the unit whose skin is unlocked later on. Marine has no unit skin, so its button
  // must stay hidden both with an empty list and with a filled one.
  std::vector<game::UnitFilterButton*> filters{filterOf(game::EUnitType::Archon), filterOf(game::EUnitType::Marine)};
  ASSERT_NE(filters[0], nullptr);
  ASSERT_NE(filters[1], nullptr);
  EXPECT_FALSE(panel->_panelContainer->activeSelf());

  // Nothing owned: an empty list, every unit filter hidden, empty slots.
  panel->Opened({});
  RunFrames(1);
  EXPECT_TRUE(panel->_panelContainer->activeSelf());
  EXPECT_TRUE(panel->SkillItems().empty());
  for (game::UnitFilterButton* filter : filters) EXPECT_FALSE(filter->gameObject()->activeSelf());
  for (const auto& slot : panel->_skillSlots) EXPECT_TRUE(slot->_emptyIndicator->activeSelf());

  // Four skins of four units; three placed in slots 0 to 2, the vessel's left out.
  std::map<std::string, int32_t> ids;
  const std::pair<const char*, ECurrencyType> owned[] = {{"archon_legendary_a", ECurrencyType::archon_legendary_a},
                                                         {"turret_legendary_a", ECurrencyType::turret_legendary_a},
                                                         {"carrier_mythic_a", ECurrencyType::carrier_mythic_a},
                                                         {"vessel_mythic_a", ECurrencyType::vessel_mythic_a}};
  for (const auto& [skin, currency] : owned) {
    Grant(currency, 1);
    ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(std::string(skin)))) << skin;
    ids[skin] = unitSkins->GetSkinData(std::string(skin))->id;
  }
  // An unlock may place its skill by itself, so all slots are emptied first. Only then do the
  // three equips below give a known layout: archon in 0, turret in 1, carrier in 2.
  for (const auto& entry : unitSkins->GetEquippedSkills()) ASSERT_TRUE(Await(unitSkins->UnequipSkillAsync(entry.slotIndex, entry.subIndex)));
  ASSERT_TRUE(Await(unitSkins->EquipSkillAsync(ids["archon_legendary_a"], 0)));
  ASSERT_TRUE(Await(unitSkins->EquipSkillAsync(ids["turret_legendary_a"], 1)));
  ASSERT_TRUE(Await(unitSkins->EquipSkillAsync(ids["carrier_mythic_a"], 2)));

  panel->Opened({});
  RunFrames(1);
  ASSERT_EQ(panel->SkillItems().size(), 4u);
  // Finds an item by its skin at the moment of the call. The lookup is repeated for every check
  // instead of keeping a pointer, so a list that was rebuilt in between does no harm.
  auto item = [&](const char* skin) -> game::UnitSkinSkillItemUI* {
    for (const auto& ref : panel->SkillItems())
      if (ref->GetSkinId() == ids[skin]) return ref.Get();
    return nullptr;
  };
  ASSERT_NE(item("vessel_mythic_a"), nullptr);
  EXPECT_EQ(item("vessel_mythic_a")->gameObject()->name(), "SkillItem_" + std::to_string(ids["vessel_mythic_a"]));
  EXPECT_TRUE(item("archon_legendary_a")->_equippedMark->activeSelf());
  EXPECT_TRUE(item("archon_legendary_a")->_unequipButton->gameObject()->activeSelf());
  EXPECT_FALSE(item("vessel_mythic_a")->_equippedMark->activeSelf());
  EXPECT_TRUE(item("vessel_mythic_a")->_equipButton->gameObject()->activeSelf());
  EXPECT_EQ(item("vessel_mythic_a")->_skillLevelText->text(), "Lv. 1");
  EXPECT_TRUE(filters[0]->gameObject()->activeSelf());
  EXPECT_FALSE(filters[1]->gameObject()->activeSelf());
  EXPECT_EQ(panel->SelectedUnitTypes(), (std::set<game::EUnitType>{game::EUnitType::Turret, game::EUnitType::Archon,
                                                                   game::EUnitType::Vessel, game::EUnitType::Carrier}));
  // With only the Archon filter left on, the other units' items are hidden.
  for (game::EUnitType unit : {game::EUnitType::Turret, game::EUnitType::Vessel, game::EUnitType::Carrier})
    filterOf(unit)->_toggle->SetIsOn(false);
  EXPECT_EQ(panel->SelectedUnitTypes(), std::set<game::EUnitType>{game::EUnitType::Archon});
  EXPECT_TRUE(item("archon_legendary_a")->gameObject()->activeSelf());
  EXPECT_FALSE(item("vessel_mythic_a")->gameObject()->activeSelf());
  // "All" off unticks every unit filter and shows every item; on again ticks every shown filter,
  // and the filters filter again.
  panel->_unitFilterAllButton->onClick.Invoke();
  EXPECT_FALSE(panel->IsAllFilterOn());
  EXPECT_TRUE(panel->SelectedUnitTypes().empty());
  for (const auto& ref : panel->SkillItems()) EXPECT_TRUE(ref->gameObject()->activeSelf());
  panel->_unitFilterAllButton->onClick.Invoke();
  EXPECT_EQ(panel->SelectedUnitTypes().size(), 4u);
  // With four units selected, switching off the vessel hides its item. Switching off the other
  // three leaves no unit selected, which counts as no filter at all, so the vessel's item comes
  // back although its own filter is off.
  panel->OnUnitFilterChanged(game::EUnitType::Vessel, false);
  EXPECT_FALSE(item("vessel_mythic_a")->gameObject()->activeSelf());
  for (game::EUnitType unit : {game::EUnitType::Turret, game::EUnitType::Archon, game::EUnitType::Carrier})
    panel->OnUnitFilterChanged(unit, false);
  EXPECT_TRUE(item("vessel_mythic_a")->gameObject()->activeSelf());

  // Every slot holds another unit: the vessel's skill goes nowhere.
  item("vessel_mythic_a")->_equipButton->onClick.Invoke();
  RunFrames(2);
  // The count stays at 3: the vessel's skill neither replaced another unit's skill nor joined one,
  // since a slot belongs to one unit at a time.
  EXPECT_EQ(unitSkins->GetEquippedSkills().size(), 3u);
  // Tapping the equipped archon skill takes it out; the vessel's then takes the emptied slot 0.
  item("archon_legendary_a")->_unequipButton->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(unitSkins->GetEquippedCountInSlot(0), 0);
  EXPECT_FALSE(item("archon_legendary_a")->_equippedMark->activeSelf());
  EXPECT_TRUE(panel->_skillSlots[0]->_emptyIndicator->activeSelf());
  item("vessel_mythic_a")->_equipButton->onClick.Invoke();
  RunFrames(2);
  ASSERT_EQ(unitSkins->GetEquippedCountInSlot(0), 1);
  EXPECT_EQ(unitSkins->GetEquippedSkillsInSlot(0).front().skinId, ids["vessel_mythic_a"]);
  EXPECT_TRUE(item("vessel_mythic_a")->_equippedMark->activeSelf());
  EXPECT_FALSE(panel->_skillSlots[0]->_emptyIndicator->activeSelf());

  // A slot tap takes its skill out; a tap on an empty slot does nothing.
  panel->_skillSlots[1]->_button->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(unitSkins->GetEquippedCountInSlot(1), 0);
  EXPECT_FALSE(item("turret_legendary_a")->_equippedMark->activeSelf());
  panel->_skillSlots[1]->_button->onClick.Invoke();
  RunFrames(2);
  // Two remain, the vessel in slot 0 and the carrier in slot 2. The second tap hit slot 1 when it
  // was already empty and must not have taken anything from a neighbour.
  EXPECT_EQ(unitSkins->GetEquippedSkills().size(), 2u);

  // A change made elsewhere shows through the manager's events.
  ASSERT_TRUE(Await(unitSkins->EquipSkillAsync(ids["archon_legendary_a"], 1)));
  EXPECT_TRUE(item("archon_legendary_a")->_equippedMark->activeSelf());
  EXPECT_FALSE(panel->_skillSlots[1]->_emptyIndicator->activeSelf());

  // Without a UI manager the close button hides the body.
  panel->_closeButton->onClick.Invoke();
  EXPECT_FALSE(panel->_panelContainer->activeSelf());
}


TEST_F(SkinScreensTest, TheHeroSkinWeaponPreviewTogglesBetweenTheEquippedAndThePairedWeaponSkin) {
  StartSkins();
  // The weapon skin that belongs to a hero skin has the hero skin's id plus 1000. A row with that
  // id counts as the pair only if it is really of the weapon kind, hence the type check.
  const game::SkinRow pairedA = skins->GetSkinData(test_meta::kHeroA + 1000);
  const game::SkinRow weaponB = skins->GetSkinData(test_meta::kWeaponB);
  ASSERT_TRUE(pairedA && weaponB);
  ASSERT_EQ(pairedA->skinType, game::ESkinType::Weapon);
  // Weapon pictures of their own for the weapon skins in play (the shared rows get theirs back).
  struct SpriteSwap {
    std::vector<std::pair<game::SkinRow, game::SkinSpritePtr>> saved;
    game::SkinSpritePtr Give(const game::SkinRow& row, int32_t id) {
      // A row loads its picture on first use. Loading it before the swap means that the real
      // picture is the one saved, and that a later first use does not overwrite the replacement.
      row->WeaponSprite();  // load the row's own pictures first
      saved.emplace_back(row, row->weaponSprite);
      row->weaponSprite = std::make_shared<engine::Sprite>(id, 8, 8);
      return row->weaponSprite;
    }
    ~SpriteSwap() {
      // Restores in the order of saving, so a row must be given a picture only once. If a row were
      // given two, the second entry would hold the first replacement and put that back last. The
      // loop below skips rows that already have one for this reason.
      for (auto& [row, sprite] : saved) row->weaponSprite = sprite;
    }
  } swap;
  const auto spriteA = swap.Give(pairedA, 901);
  const auto spriteB = swap.Give(weaponB, 902);
  std::map<int32_t, game::SkinSpritePtr> pairedSprites;
  // Covers the pairs of the other hero skins too, because the detail popup at the end picks its
  // own row and its pair may be any of these. The numbers run on from 903 with the size of the
  // map, so the first gets 903 and the second 904.
  for (const game::SkinRow& hero : skins->GetAllSkinsData(game::ESkinType::Hero))
    if (const game::SkinRow paired = skins->GetSkinData(hero->skinID + 1000);
        paired && paired->skinType == game::ESkinType::Weapon && paired != pairedA && paired != weaponB && !pairedSprites.contains(paired->skinID))
      pairedSprites[paired->skinID] = swap.Give(paired, 903 + static_cast<int32_t>(pairedSprites.size()));

  engine::GameObject* host = engine::Object::Instantiate(game::SkinScreenTemplates::HERO_SKIN_TAB_PATH);
  objects.push_back(host);
  auto* tab = host->GetComponent<game::HeroSkinUI>();
  tab->RefreshUI();
  RunFrames(1);
  // The test starts with no weapon skin worn. Then the equipped preview has nothing of its own to
  // show and falls back to the pair.
  if (skins->EquippedWeaponSkinID() != 0) Await(skins->UnequipSkinAsync(game::ESkinType::Weapon));
  tab->SelectSkinByID(test_meta::kHeroA);
  ASSERT_EQ(tab->CurrentSkinData()->skinID, test_meta::kHeroA);
  // No weapon skin equipped: the paired one shows in both states.
  EXPECT_TRUE(tab->_toggleWeaponPreviewButton->gameObject()->activeSelf());
  EXPECT_EQ(tab->_weaponSKinImage->sprite(), spriteA);
  tab->_toggleWeaponPreviewButton->onClick.Invoke();
  EXPECT_EQ(tab->_weaponSKinImage->sprite(), spriteA);
  // The second press returns the toggle to the equipped preview. Without it the toggle would still
  // be on the pair, and the equip below would not change the picture to weapon B.
  tab->_toggleWeaponPreviewButton->onClick.Invoke();

  Grant(weaponB->unlockCurrencyType, weaponB->unlockCost);
  ASSERT_TRUE(Await(skins->UnlockSkinAsync(test_meta::kWeaponB)));
  // The unlock may already have put the skin on, so it is equipped only when it is not yet worn.
  if (skins->EquippedWeaponSkinID() != test_meta::kWeaponB) {
    ASSERT_TRUE(Await(skins->EquipSkinAsync(test_meta::kWeaponB)));
  }
  EXPECT_EQ(tab->_weaponSKinImage->sprite(), spriteB);  // the equip event redraws the preview
  tab->_toggleWeaponPreviewButton->onClick.Invoke();
  EXPECT_TRUE(tab->IsShowingSetWeaponPreview());
  EXPECT_EQ(tab->_weaponSKinImage->sprite(), spriteA);
  EXPECT_TRUE(tab->_weaponSKinImage->enabled());
  // A new selection goes back to the equipped weapon skin.
  tab->SelectSkinByID(test_meta::kHeroA);
  EXPECT_FALSE(tab->IsShowingSetWeaponPreview());
  EXPECT_EQ(tab->_weaponSKinImage->sprite(), spriteB);
  EXPECT_FALSE(tab->_limitBreakButtonBox->activeSelf());

  // The skill tooltip shows the skill's text with the unit's name and value.
  const auto& skill = tab->CurrentSkinData()->SkinSkill();
  ASSERT_TRUE(skill);
  EXPECT_FALSE(tab->_toolTipUI->gameObject()->activeSelf());
  tab->_tooltipButton->onClick.Invoke();
  RunFrames(1);
  EXPECT_TRUE(tab->_toolTipUI->gameObject()->activeSelf());
  // The expected text is built from the skill's own description with the unit's name as the first
  // argument and the effect value as the second. Swapping the two would show up as a different
  // text.
  EXPECT_EQ(tab->_toolTipUI->_tooltipText->text(),
            game::LocalizationManager::GetLocalizedTextFormat(
                skill->SkillDescription(),
                std::vector<engine::FormatArg>{engine::FormatArg(game::TextUtility::GetUnitName(skill->TargetUnitType())),
                                               engine::FormatArg(skill->GetEffectValue())}));

  // The detail popup shows the currency's rarity and the same preview.
  auto currencyRow = std::make_shared<game::CurrencyDataSO>();
  currencyRow->currencyType = ECurrencyType::marine_legendary_a;
  currencyRow->rarity = game::EChipRarityType::Legendary;
  wallet->SetCurrencyData({currencyRow});
  auto* popup = Make<game::HeroSkinDetailPopup>();
  RunFrames(1);
  popup->Opened({std::any(ECurrencyType::marine_legendary_a)});
  ASSERT_TRUE(popup->CurrentSkinData());
  EXPECT_NE(game::SkinScreenShared::FigureAbove(popup->_heroAnim.Get()), nullptr);
  EXPECT_EQ(popup->_rarityLabel->_chipRarityText->text(),
            game::RarityLabelComponent::GetRarityDisplayName(game::EChipRarityType::Legendary));
  // Rules out that the comparison above matched only because both texts were empty.
  EXPECT_NE(popup->_rarityLabel->_chipRarityText->text(), "");
  // The pair is taken from the row the popup really shows, which need not be the rank 1 row of
  // hero skin A.
  const game::SkinRow pairedShown = skins->GetSkinData(popup->CurrentSkinData()->skinID + 1000);
  ASSERT_TRUE(pairedShown && pairedShown->skinType == game::ESkinType::Weapon);
  EXPECT_TRUE(popup->_toggleWeaponPreviewButton->gameObject()->activeSelf());
  EXPECT_EQ(popup->_weaponSKinImage->sprite(), spriteB);
  popup->_toggleWeaponPreviewButton->onClick.Invoke();
  EXPECT_EQ(popup->_weaponSKinImage->sprite(), pairedShown->WeaponSprite());
  // Opening the popup again resets its toggle, so the pair shown a moment ago does not survive
  // into the next opening.
  popup->Opened({std::any(ECurrencyType::marine_legendary_a)});
  EXPECT_FALSE(popup->IsShowingSetWeaponPreview());
  EXPECT_EQ(popup->_weaponSKinImage->sprite(), spriteB);
}
}  // namespace

TEST_F(SkinScreensTest, TheHeroFigurePlaysTheSkinOrItsFallbackAndTurnsOtherSkinEffectsOff) {
  auto controller = FigureController();
  ASSERT_TRUE(controller);
  engine::GameObject* root = engine::GameObject::Create("Figure");
  objects.push_back(root);
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // The effect object and the shadow sit side by side below the figure. Applying a skin must
  // switch off the one named after a skin effect and leave the other alone, so the figure's normal
  // parts stay visible.
  engine::GameObject* vfx = engine::GameObject::Create("FX/VFX_UI_Marine_Skin_A", body->transform());
  engine::GameObject* other = engine::GameObject::Create("Shadow", body->transform());
  auto* display = root->AddComponent<game::UIHeroSkinDisplay>();
  auto state = [&](const char* name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); };

  vfx->SetActive(true);
  // The figure is put into "Rest" first, so that reaching the idle state can only come from the
  // call that follows. With no clip given, the display plays its fallback, which is the Marine's
  // idle by default.
  animator->Play("Rest");
  display->ApplyHeroSkin(std::nullopt);
  EXPECT_TRUE(state("UI_Marine_Idle"));
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(animator->runtimeAnimatorController(), controller);

  engine::AnimationClip clip;
  clip.name = "Skin_A";
  display->ApplyHeroSkin(clip);
  EXPECT_TRUE(state("Skin_A"));
  // The skin starts at its beginning instead of taking over the playing position of the state
  // before it.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // An empty fallback plays nothing after the reset (the controller's default state), and the
  // effects still go off; a -1 target leaves the figure alone.
  vfx->SetActive(true);
  display->_fallbackClipName.clear();
  display->ApplyHeroSkin(std::nullopt);
  EXPECT_TRUE(state("Rest"));
  EXPECT_FALSE(vfx->activeSelf());
  display->ApplyHeroSkin(clip);
  // -1 stands for no currency. The figure keeps playing "Skin_A" instead of falling back to an
  // idle.
  display->SetTargetSkin(static_cast<ECurrencyType>(-1));
  EXPECT_TRUE(state("Skin_A"));

  // Weapon picture: the sprite, else the fallback; no image is no work.
  auto* image = root->AddComponent<engine::Image>();
  auto sprite = std::make_shared<engine::Sprite>(1, 4, 4);
  auto fallback = std::make_shared<engine::Sprite>(2, 4, 4);
  game::UIHeroSkinDisplay::ApplyWeaponSprite(image, sprite, fallback);
  EXPECT_EQ(image->sprite(), sprite);
  game::UIHeroSkinDisplay::ApplyWeaponSprite(image, nullptr, fallback);
  EXPECT_EQ(image->sprite(), fallback);
  // There is nothing to check afterwards; the call just has to return without touching the missing
  // image.
  game::UIHeroSkinDisplay::ApplyWeaponSprite(nullptr, sprite, fallback);

  // A screen's preview animator goes through the figure above it; a bare one plays the clip itself.
  display->_fallbackClipName = "UI_Marine_Idle";
  game::SkinScreenShared::PlayHeroSkinPreview(animator, std::nullopt);
  EXPECT_TRUE(state("UI_Marine_Idle"));
  engine::GameObject* bare = engine::GameObject::Create("BareFigure");
  objects.push_back(bare);
  auto* bareAnimator = bare->AddComponent<engine::Animator>();
  bareAnimator->SetRuntimeAnimatorController(controller);
  bareAnimator->Play("Rest");
  EXPECT_EQ(game::SkinScreenShared::FigureAbove(bareAnimator), nullptr);
  // With no display above the animator there is no fallback clip either, so an empty clip leaves
  // the state as it is. A given clip is played on the animator directly.
  game::SkinScreenShared::PlayHeroSkinPreview(bareAnimator, std::nullopt);
  EXPECT_TRUE(bareAnimator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
  game::SkinScreenShared::PlayHeroSkinPreview(bareAnimator, clip);
  EXPECT_TRUE(bareAnimator->GetCurrentAnimatorStateInfo(0).IsName("Skin_A"));
}

// The hero upgrade screen hosts the two skin tabs: a switch shows the tab's panel and refreshes
// its screen in the same step (before that screen has started), and every switch but the one to
// the hero skin tab turns the hero skin preview's effect objects off.
TEST_F(SkinScreensTest, TheHeroUpgradeScreenRefreshesTheSkinTabItShowsAndResetsThePreviewOnSwitches) {
  StartSkins();
  game::UpgradeScreenTemplates::RegisterAll();
  engine::GameObject* host = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeroUpgradeUI>());
  objects.push_back(host);
  auto* screen = host->GetComponent<game::HeroUpgradeUI>();
  RunFrames(1);
  game::HeroSkinUI* heroTab = screen->_heroSkinUI.Get();
  game::WeaponSkinUI* weaponTab = screen->_weaponSkinUI.Get();
  ASSERT_NE(heroTab, nullptr);
  ASSERT_NE(weaponTab, nullptr);
  // Shows that building the screen does not load the tab, so the list found after the first click
  // was loaded by that click.
  EXPECT_TRUE(weaponTab->WeaponSkins().empty()) << "nothing is loaded before the tab is shown";
  // The built-in tab has a figure; its skin effects sit below it.
  ASSERT_NE(heroTab->_heroAnim.Get(), nullptr);
  auto* figure = game::SkinScreenShared::FigureAbove(heroTab->_heroAnim.Get());
  ASSERT_NE(figure, nullptr);
  // A new object starts active, so finding it inactive after the switch shows that the switch
  // turned it off.
  engine::GameObject* vfx = engine::GameObject::Create("VFX_UI_Marine_Skin_A", figure->transform());

  // Button 0 is the upgrade tab, 1 the hero skin tab and 2 the weapon skin tab. No frame is run
  // between the click and the checks, so a refresh that waited for the next frame would fail here.
  screen->_tabButtons[2]->Click();
  EXPECT_TRUE(screen->_weaponSkinPanel->activeSelf());
  EXPECT_FALSE(screen->_heroSkinPanel->activeSelf());
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_FALSE(weaponTab->WeaponSkins().empty());
  ASSERT_TRUE(weaponTab->CurrentSkinData());

  // A redraw of the screen while a skin tab is shown refreshes that tab (its icons are made
  // again); on the upgrade tab it does not.
  ASSERT_FALSE(weaponTab->Icons().empty());
  // A Ref turns false once its object is destroyed, which makes the icon a probe for a rebuild.
  // After RefreshAll on the weapon tab it must be dead, as the icons were made again; the same
  // probe on the upgrade tab must still be alive.
  engine::Ref<game::WeaponSkinIconUI> icon = weaponTab->Icons().front();
  screen->RefreshAll();
  EXPECT_FALSE(icon);
  RunFrames(1);

  // The last switch left the effect off. It is turned on by hand before each further click, or its
  // being off afterwards would prove nothing.
  vfx->SetActive(true);
  screen->_tabButtons[1]->Click();
  EXPECT_TRUE(screen->_heroSkinPanel->activeSelf());
  EXPECT_FALSE(screen->_weaponSkinPanel->activeSelf());
  EXPECT_FALSE(heroTab->HeroSkins().empty());
  EXPECT_FALSE(vfx->activeSelf()) << "the hero skin tab starts with its effects off";

  vfx->SetActive(true);
  screen->_tabButtons[0]->Click();
  EXPECT_TRUE(screen->_heroUpgradePanel->activeSelf());
  EXPECT_FALSE(screen->_heroSkinPanel->activeSelf());
  EXPECT_FALSE(vfx->activeSelf());
  icon = weaponTab->Icons().front();
  screen->RefreshAll();
  EXPECT_TRUE(icon);
}

// The upgrade tab draws the Marine in the worn skins and follows every skin worn or taken off
// while the screen is open; the tabs tint their own and their inner images.
TEST_F(SkinScreensTest, TheHeroUpgradeScreenDrawsTheMarineInItsWornSkins) {
  StartSkins();
  game::UpgradeScreenTemplates::RegisterAll();
  // The skin is put on before the screen exists, so the first drawing has to read it from the
  // manager; no equip event reaches the screen for it.
  auto weaponSprite = WearHeroSkinWithLooks();
  ASSERT_TRUE(weaponSprite);

  engine::GameObject* host = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeroUpgradeUI>());
  objects.push_back(host);
  auto* screen = host->GetComponent<game::HeroUpgradeUI>();
  engine::Animator* figure = screen->_heroSkinAnim.Get();
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(screen->_heroSkinWeapon.Get(), nullptr);
  auto controller = FigureController();
  ASSERT_TRUE(controller);
  // The test's controller replaces the layout's before the first frame. The screen draws the
  // figure when it starts, and the states asked for here must exist by then.
  figure->SetRuntimeAnimatorController(controller);
  auto state = [&](const char* name) { return figure->GetCurrentAnimatorStateInfo(0).IsName(name); };
  RunFrames(1);
  EXPECT_TRUE(state("Skin_A")) << "the worn hero skin at the start";
  EXPECT_FALSE(screen->_heroSkinWeapon->enabled()) << "no weapon skin worn";

  ExpectWeaponPictureFollowsTheWeaponSkin(*screen->_heroSkinWeapon, weaponSprite);
  ASSERT_TRUE(Await(skins->UnequipSkinAsync(game::ESkinType::Hero)));
  EXPECT_TRUE(state("UI_Marine_Idle"));

  // Coming back to the upgrade tab turns the figure's skin effects off and draws it again.
  ASSERT_TRUE(Await(skins->EquipSkinAsync(test_meta::kHeroA)));
  engine::GameObject* vfx = engine::GameObject::Create("VFX_UI_Marine_Skin_A", figure->transform());
  screen->_tabButtons[2]->Click();
  // Moves the figure off the skin's state while its tab is hidden. Only a fresh drawing on the way
  // back can bring it to "Skin_A" again.
  figure->Play("Rest");
  const auto* idleTab = screen->_tabButtons[0]->transform()->Find("TabUnderline")->gameObject()->GetComponent<engine::Image>();
  const auto* shownTab = screen->_tabButtons[2]->transform()->Find("TabUnderline")->gameObject()->GetComponent<engine::Image>();
  // Button and underline are tinted separately and have colours of their own, so both are checked
  // for a shown tab and for one that is not.
  EXPECT_EQ(idleTab->color(), screen->_inactiveTabInnerImageColor);
  EXPECT_EQ(shownTab->color(), screen->_activeTabInnerImageColor);
  EXPECT_EQ(screen->_tabButtonImages[0]->color(), screen->_inactiveTabButtonColor);
  EXPECT_EQ(screen->_tabButtonImages[2]->color(), screen->_activeTabButtonColor);
  screen->_tabButtons[0]->Click();
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_TRUE(state("Skin_A"));
}

// The character screen's figure plays the worn hero skin and its weapon picture follows the worn
// weapon skin, both through the skin display on the figure's frame, and each goes back to the
// layout's look when taken off.
TEST_F(SkinScreensTest, TheCharacterScreenDrawsTheHeroInItsWornSkins) {
  StartSkins();
  game::EquipmentScreenTemplates::RegisterAll();
  auto weaponSprite = WearHeroSkinWithLooks();
  ASSERT_TRUE(weaponSprite);

  engine::GameObject* host = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EquipmentPopup>());
  objects.push_back(host);
  auto* screen = host->GetComponent<game::EquipmentPopup>();
  ASSERT_NE(screen, nullptr);
  screen->Opened({});
  engine::Animator* figure = screen->_heroSkinAnim.Get();
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(figure->GetComponentInParent<game::UIHeroSkinDisplay>(true), nullptr);
  auto controller = FigureController();
  ASSERT_TRUE(controller);
  figure->SetRuntimeAnimatorController(controller);
  auto state = [&](const char* name) { return figure->GetCurrentAnimatorStateInfo(0).IsName(name); };
  // The screen was opened before the figure got the test's controller, so the first drawing could
  // not reach these states. This call draws the worn skin again on the new controller.
  screen->UpdateHeroSKin(test_meta::kHeroA, game::ESkinType::Hero);
  RunFrames(1);
  EXPECT_TRUE(state("Skin_A"));
  EXPECT_FALSE(screen->_heroSkinWeapon->enabled()) << "no weapon skin worn";

  ExpectWeaponPictureFollowsTheWeaponSkin(*screen->_heroSkinWeapon, weaponSprite);
  ASSERT_TRUE(Await(skins->UnequipSkinAsync(game::ESkinType::Hero)));
  RunFrames(1);
  EXPECT_TRUE(state("UI_Marine_Idle"));
}

// ---------------------------------------------------------------- skin box detail

// The skin box popup opens through a UI root of its own, with the test's managers in the locator.
class SkinBoxPopupTest : public SkinScreensTest {
 protected:
  // Names the two managers that the root is to create, so that no others start beside the ones the
  // test provides. TearDown replaces the list with an empty one.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    SkinScreensTest::SetUp();
    // The root starts its managers with its own broker and locator; the test's come back after.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    // The definitions have to be in place before the Managers component is added, as the root
    // builds its managers from them.
    game::Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    // Runs frames until the root has started. The task may not be valid at first, so that is
    // checked before asking whether it has completed.
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    // The root has bound its own locator and broker in the meantime. They are unbound before the
    // test's are bound again, so screens opened from here on find the managers the test started.
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    locator.Put<game::UIManager>(&ui());
    game::WidgetTemplates::RegisterAll();
  }
  // The popups are closed first, while the UI root and the managers are still there, and a few
  // frames let the hiding finish. Then the manager definitions are emptied and the base fixture
  // takes down the rest.
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    game::Managers::SetManagerDefinitions({});
    SkinScreensTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  game::UIManager& ui() { return *game::FindRootManager<game::UIManager>(); }
  static std::shared_ptr<const game::CurrencyDataSO> Row(ECurrencyType type) {
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = type;
    return row;
  }
  // Builds a drop row from a list of skin and weight pairs. The list is brought to eight entries:
  // missing ones become an empty skin of -1 with weight 0, and surplus ones are cut off. The two
  // pointer arrays map a position to the row's numbered fields, so a single pair {skin, 3} sets
  // randomskin1 and weight1 and leaves the other seven empty.
  static std::shared_ptr<const game::SkinDropDataSO> Box(ECurrencyType type,
                                                         std::vector<std::pair<ECurrencyType, int32_t>> slots) {
    auto row = std::make_shared<game::SkinDropDataSO>();
    row->skinboxType = type;
    slots.resize(8, {static_cast<ECurrencyType>(-1), 0});
    ECurrencyType* skins[] = {&row->randomskin1, &row->randomskin2, &row->randomskin3, &row->randomskin4,
                              &row->randomskin5, &row->randomskin6, &row->randomskin7, &row->randomskin8};
    int32_t* weights[] = {&row->weight1, &row->weight2, &row->weight3, &row->weight4,
                          &row->weight5, &row->weight6, &row->weight7, &row->weight8};
    for (size_t i = 0; i < 8; ++i) {
      *skins[i] = slots[i].first;
      *weights[i] = slots[i].second;
    }
    return row;
  }
  // (skin, shown chance) of every listed item, in list order.
  static std::vector<std::pair<ECurrencyType, std::string>> Listed(const game::SkinBoxDetailPopupUI& popup) {
    std::vector<std::pair<ECurrencyType, std::string>> listed;
    for (const auto& ref : popup.SpawnedSkinItems())
      if (engine::GameObject* go = ref.Get()) {
        auto* item = go->GetComponent<game::SkinBoxItemDisplayComponent>();
        listed.emplace_back(item->GetCurrencyType(), item->_probabilityText->text());
      }
    return listed;
  }
};

TEST_F(SkinBoxPopupTest, TheListShowsEachDrawableSlotWithItsChanceAndIsRebuiltPerBox) {
  StartSkins();
  StartUnitSkins();
  const auto none = static_cast<ECurrencyType>(-1);
  wallet->SetSkinDropData({
      Box(ECurrencyType::skinbox_marine_1, {{ECurrencyType::marine_legendary_a, 1}, {none, 5},
                                            {ECurrencyType::weapon_legendary_a, 1}, {ECurrencyType::turret_legendary_a, 0},
                                            {ECurrencyType::archon_legendary_a, 2}}),
      Box(ECurrencyType::skinbox_marine_2, {{none, 3}, {ECurrencyType::marine_legendary_b, 0}}),
      Box(ECurrencyType::skinbox_unit_1, {{ECurrencyType::marine_legendary_b, 3}}),
  });
  using Listing = std::vector<std::pair<ECurrencyType, std::string>>;
  struct Case {
    const char* name;
    ECurrencyType box;
    Listing listed;
    float height;
  };
  // A slot counts only when it has both a skin and a weight. In the first box the empty slot of
  // weight 5 and the turret of weight 0 drop out, which leaves 1 + 1 + 2 = 4 and chances of 1/4,
  // 1/4 and 2/4. Had the empty slot counted, the first would show 1/9. Three items make the
  // content 170 taller than its base height of 900, while one item fits into the base.
  const Case cases[] = {
      {"weights 1, 1 and 2 among empty slots", ECurrencyType::skinbox_marine_1,
       {{ECurrencyType::marine_legendary_a, "25.00%"},
        {ECurrencyType::weapon_legendary_a, "25.00%"},
        {ECurrencyType::archon_legendary_a, "50.00%"}},
       900.0f + 170.0f},
      {"only empty or unweighted slots", ECurrencyType::skinbox_marine_2, {}, 900.0f},
      {"one skin", ECurrencyType::skinbox_unit_1, {{ECurrencyType::marine_legendary_b, "100.00%"}}, 900.0f},
      {"a box without a drop row", ECurrencyType::skinbox_unit_2, {}, 900.0f},
      {"not a skin box", ECurrencyType::Gem, {}, 900.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* popup = ui().Show<game::SkinBoxDetailPopupUI>({Row(c.box)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Listed(*popup), c.listed);
    EXPECT_EQ(popup->_skinListContainer->activeSelf(), !c.listed.empty());
    EXPECT_FLOAT_EQ(popup->_contentRect->sizeDelta().y, c.height);
    // The references are copied before hiding, because the popup empties its own list on closing.
    // The copies then tell whether the item objects were really destroyed and not merely
    // forgotten.
    const std::vector<engine::Ref<engine::GameObject>> items = popup->SpawnedSkinItems();
    ui().Hide<game::SkinBoxDetailPopupUI>();
    RunFrames(1);
    EXPECT_TRUE(popup->SpawnedSkinItems().empty());
    for (const auto& item : items) EXPECT_FALSE(item) << "closing destroys the list";
  }
}

// A tap on a listed skin opens the detail popup of its kind, and never the item detail popup.
TEST_F(SkinBoxPopupTest, ATappedSkinOpensTheDetailPopupOfItsKind) {
  StartSkins();
  StartUnitSkins();
  wallet->SetSkinDropData({Box(ECurrencyType::skinbox_marine_1, {{ECurrencyType::marine_legendary_a, 1},
                                                                 {ECurrencyType::weapon_legendary_a, 1},
                                                                 {ECurrencyType::archon_legendary_a, 1},
                                                                 {ECurrencyType::Gem, 1}})});
  auto* popup = ui().Show<game::SkinBoxDetailPopupUI>({Row(ECurrencyType::skinbox_marine_1)});
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->SpawnedSkinItems().size(), 4u);
  // Calls the item's click handler by its position in the list, which follows the slots of the
  // box: hero skin, weapon skin, unit skin, Gem.
  auto tap = [&](size_t i) {
    popup->SpawnedSkinItems()[i]->GetComponent<game::SkinBoxItemDisplayComponent>()->OnItemButtonClicked();
    RunFrames(1);
  };
  tap(0);
  EXPECT_NE(ui().IsOpened<game::HeroSkinDetailPopup>(), nullptr);
  tap(1);
  EXPECT_NE(ui().IsOpened<game::WeaponSkinDetailPopup>(), nullptr);
  tap(2);
  EXPECT_NE(ui().IsOpened<game::UnitSkinDetailPopup>(), nullptr);
  // The three popups are closed before the last tap, so that finding none of them open means the
  // Gem opened nothing.
  ui().Hide<game::HeroSkinDetailPopup>();
  ui().Hide<game::WeaponSkinDetailPopup>();
  ui().Hide<game::UnitSkinDetailPopup>();
  RunFrames(1);
  tap(3);
  EXPECT_EQ(ui().IsOpened<game::HeroSkinDetailPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::WeaponSkinDetailPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::UnitSkinDetailPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::ItemDetailPopupUI>(), nullptr);

  // With no UI manager to be found, a tap has to report an error and return. The manager is put
  // back afterwards, so the locator is again as SetUp left it.
  locator.Remove<game::UIManager>();
  tap(0);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, game::SkinBoxDetailPopupUI::MISSING_UI_MANAGER_LOG));
  locator.Put<game::UIManager>(&ui());
}

// ---------------------------------------------------------------- hero figure cycle

// The figure cycles through the hero skins of its pool on game time: shrink, the next skin, grow,
// a pause of at least half a second; hiding it stops the cycle and puts its resting scale back.
TEST_F(SkinScreensTest, TheFigureCyclesThroughTheHeroSkinsOfItsPoolAndStopsWhenHidden) {
  StartSkins();
  // The idle is the default state here, so the figure shows it until the cycle puts on its first
  // skin.
  auto controller = FigureController({"UI_Marine_Idle", "Skin_A", "Skin_B"});
  ASSERT_TRUE(controller);
  const char* states[] = {"Skin_A", "Skin_B"};
  const ECurrencyType heroTypes[] = {ECurrencyType::marine_legendary_a, ECurrencyType::marine_legendary_b};
  for (size_t i = 0; i < 2; ++i) {
    auto group = skins->GetSkinGroupByCurrencyType(heroTypes[i]);
    ASSERT_TRUE(group && !group->empty());
    group->front()->SkinAnimationClip();  // loads what the row defers, before the clip is set
    engine::AnimationClip clip;
    clip.name = states[i];
    group->front()->skinAnimationClip = clip;
  }
  engine::GameObject* root = engine::GameObject::Create("Figure");
  objects.push_back(root);
  // A resting scale other than 1 shows that the cycle returns to the figure's own scale and not to
  // a fixed 1.
  root->transform()->SetLocalScale({0.8f, 0.8f});
  engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  auto* display = root->AddComponent<game::UIHeroSkinDisplay>();
  // A fixed seed makes the order of the picks the same in every run.
  engine::Random seeded(7);
  display->SetRandomSource(seeded);
  display->_useRandomCycle = true;
  display->_cycleInterval = 0.1f;  // below the least pause
  auto shown = [&]() -> std::string {
    for (const char* name : {"UI_Marine_Idle", "Skin_A", "Skin_B"})
      if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "";
  };
  const engine::Vector2 resting{0.8f, 0.8f};

  const auto none = static_cast<ECurrencyType>(-1);
  // A pool from which no hero skin can be resolved must not start the cycle, as there would be
  // nothing to change to.
  display->SetSkinPool({ECurrencyType::weapon_legendary_a, none});
  EXPECT_FALSE(display->IsCycling()) << "weapon skins and empty entries resolve to nothing";

  display->SetSkinPool({ECurrencyType::marine_legendary_a, none, ECurrencyType::weapon_legendary_a,
                        ECurrencyType::marine_legendary_b});
  ASSERT_TRUE(display->IsCycling());
  // Stops in the middle of the shrinking: the scale has left 0.8 and is below 0.7, while the old
  // picture still shows. The skin changes only once the figure has shrunk.
  RunFor(0.17f);
  EXPECT_LT(root->transform()->localScale().x, 0.7f) << "shrinking";
  EXPECT_EQ(shown(), "UI_Marine_Idle");
  // At 0.5 seconds in total the shrinking and growing are over and the first skin is on. At 0.9 it
  // must still be there although the interval asks for 0.1, and at 1.3 the next change has
  // happened. With two skins in the pool and no immediate repeat, that must be the other one.
  RunFor(0.33f);
  const std::string first = shown();
  ASSERT_TRUE(first == "Skin_A" || first == "Skin_B") << first;
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, resting.x) << "grown back to the resting scale";
  RunFor(0.4f);
  EXPECT_EQ(shown(), first) << "the pause is at least half a second";
  RunFor(0.4f);
  const std::string second = shown();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second == "Skin_A" || second == "Skin_B") << second;

  // The cycle runs on game time: a paused game freezes it where it is.
  const float frozenScale = root->transform()->localScale().x;
  // The time scale is global, so it is set back to 1 as soon as the frozen stretch is over; the
  // rest of this test and later tests need running time.
  engine::Time::SetTimeScale(0.0f);
  RunFor(2.0f);
  EXPECT_EQ(shown(), second);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, frozenScale);
  engine::Time::SetTimeScale(1.0f);

  // Hidden in the middle of a transition: the cycle stops and the scale is back at once.
  for (int32_t frame = 0; frame < 120 && std::abs(root->transform()->localScale().x - resting.x) < 0.05f; ++frame)
    RunFrames(1);
  ASSERT_GT(std::abs(root->transform()->localScale().x - resting.x), 0.05f);
  // No frame is run between hiding and the checks. The scale has to be restored by the hiding
  // itself, because a hidden figure gets no further updates and would otherwise come back half
  // shrunk.
  root->SetActive(false);
  EXPECT_FALSE(display->IsCycling());
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, resting.x);
  EXPECT_FLOAT_EQ(root->transform()->localScale().y, resting.y);
  RunFor(2.0f);
  EXPECT_EQ(shown(), second);

  // Shown again, it takes the cycle up; a fixed skin stops it.
  root->SetActive(true);
  EXPECT_TRUE(display->IsCycling());
  // A fixed skin takes effect at once and ends the cycle for good: two seconds later, long enough
  // for a change, the same skin still shows at the resting scale.
  display->SetTargetSkin(ECurrencyType::marine_legendary_b);
  EXPECT_FALSE(display->IsCycling());
  EXPECT_EQ(shown(), "Skin_B");
  RunFor(2.0f);
  EXPECT_EQ(shown(), "Skin_B");
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, resting.x);
}
