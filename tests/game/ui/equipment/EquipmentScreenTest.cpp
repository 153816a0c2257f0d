// The character screen and its widgets on the shipped tables: the grid per tab, equipping from
// the comparison panel with its flight, the power toast, the slot detail popup's purchase, the
// ranking slot, a read-only slot's detail, the cells' quantity display and the filter drop-down.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "engine/ui/UiDim.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/AtkOverviewPopup.h"
#include "game/meta/equipment/ui/EquipmentDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentFilterLiteButton.h"
#include "game/meta/equipment/ui/EquipmentFilterPopupUI.h"
#include "game/meta/equipment/ui/EquipmentInfoDisplay.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/equipment/ui/GridCollapseAnimator.h"
#include "game/meta/equipment/ui/RankingEquipmentSlot.h"
#include "game/meta/packages/ui/PackageRewardCells.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/presets/ui/LoadoutCharacterModule.h"
#include "game/meta/presets/ui/LoadoutHeroSkillModule.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutSlotButton.h"
#include "game/meta/presets/ui/LoadoutTemplates.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/rankings/RankingEquipmentDetailPopup.h"
#include "game/ui/equipment/GearScreenFixture.h"
#include "game/ui/core/CoverScreenBelow.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "support/LayoutBoxes.h"

namespace {

using game::ECharacterTabType;
using game::ECurrencyType;
using game::Equipment;
using game::EquipmentRarity;
using game::EquipmentTier;
using game::EquipmentType;

using EquipmentScreen = test_ui::GearScreenTest;

TEST_F(EquipmentScreen, EachOpeningStartsOnTheChipTabAndEachTabListsItsOwnKind) {
  Add(EquipmentType::Weapon);
  Add(EquipmentType::Boots);
  auto chip = chips->CreateChipByID(chips->GetEffectDataCache().begin()->second.front().chipID, 2);
  ASSERT_TRUE(chip);
  chips->AddToInventory(chip, false, false, game::EChipAcquireSource::None);
  wallet->SetCurrency(ECurrencyType::Gold, 500);          // hidden
  wallet->SetCurrency(ECurrencyType::ReforgeCurrency, 3);  // listed
  wallet->SetCurrency(ECurrencyType::VordanUncommon, 0);   // nothing owned: not listed
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  struct Case {
    ECharacterTabType tab;
    size_t equipmentCells, chipCells, total;
  };
  for (const Case& c : {Case{ECharacterTabType::Chip, 0, 1, 1}, Case{ECharacterTabType::Equipment, 2, 0, 2},
                        Case{ECharacterTabType::Material, 0, 0, 1}}) {
    if (c.tab != ECharacterTabType::Chip) screen->SwitchTab(c.tab);
    EXPECT_EQ(screen->CurrentTab(), c.tab);
    EXPECT_EQ(Cells<game::EquipmentInventoryItem>(*screen).size(), c.equipmentCells) << engine::EnumToString(c.tab);
    EXPECT_EQ(Cells<game::ChipInventoryItem>(*screen).size(), c.chipCells) << engine::EnumToString(c.tab);
    EXPECT_EQ(screen->InventoryItems().size(), c.total) << engine::EnumToString(c.tab);
  }
  for (const auto& entry : screen->InventoryItems())
    EXPECT_EQ(entry->GetComponent<game::ItemDisplayComponent>()->GetCurrencyType(), ECurrencyType::ReforgeCurrency);

  // The grid follows the managers' order; a filter hides cells until the next rebuild.
  screen->SwitchTab(ECharacterTabType::Equipment);
  EXPECT_EQ(Cells<game::EquipmentInventoryItem>(*screen)[0]->GetEquipment(), equipment->Inventory()[0]);
  screen->OnEquipmentTypeFilterConfirmed(EquipmentType::Boots);
  EXPECT_EQ(ActiveCells(*screen), 1);
  EXPECT_FALSE(screen->_inventoryEmptyText->gameObject()->activeSelf()) << "a boot is shown";
  screen->OnEquipmentTypeFilterConfirmed(EquipmentType::Helmet);
  EXPECT_EQ(ActiveCells(*screen), 0);
  EXPECT_TRUE(screen->_inventoryEmptyText->gameObject()->activeSelf()) << "the filter keeps nothing";
  screen->RefreshInventory();
  EXPECT_EQ(ActiveCells(*screen), 2);
  EXPECT_FALSE(screen->_inventoryEmptyText->gameObject()->activeSelf());

  ui().Hide<game::EquipmentPopup>();
  RunFrames(3);
  screen = Open();
  EXPECT_EQ(screen->CurrentTab(), ECharacterTabType::Chip);
}

TEST_F(EquipmentScreen, TheGridsToolsStandAsTallAsTheTabsOnTheirRow) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto height = [](engine::Button* button) { return button->GetComponent<engine::RectTransform>()->size().y; };
  const float tab = height(screen->_chipTabButton.Get());
  for (engine::Button* tool : {screen->_fillterButton.Get(), screen->_chipCompositionButton.Get(),
                               screen->_equipmentDecompositionButton.Get()}) {
    ASSERT_NE(tool, nullptr);
    EXPECT_FLOAT_EQ(height(tool), tab) << tool->gameObject()->name() << ": not a squeezed half-height button";
  }
}

// The way to the workshop's enhancement stands over the bar of chips, gear and materials as a
// button, not as one more tab of that bar drawn in another size.
TEST_F(EquipmentScreen, TheWayToTheEnhancementIsAButtonAndTheBarsTabsShareOneSize) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  RunFrames(1);
  EXPECT_EQ(screen->_enhancementTabButton->GetComponent<engine::UiTab>(), nullptr);
  engine::UiCheckOptions options;
  options.root = screen->gameObject();
  options.oneSizeControls = true;
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    EXPECT_NE(finding.kind, engine::UiFindingKind::TwoSizes) << finding.Line();
}

// Besides the equipment tab's decomposition tool, the screen keeps a dismantle entry on every tab;
// both open the workshop on its dismantle tab.
TEST_F(EquipmentScreen, TheDismantleButtonStandsOnEveryTabAndOpensTheWorkshopToDismantle) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_dismantleButton);
  EXPECT_EQ(screen->_dismantleButton->gameObject()->name(), "DismantleButton");
  for (ECharacterTabType tab : {ECharacterTabType::Chip, ECharacterTabType::Equipment, ECharacterTabType::Material}) {
    if (tab != screen->CurrentTab()) screen->SwitchTab(tab);
    RunFrames(1);
    EXPECT_TRUE(screen->_dismantleButton->gameObject()->activeInHierarchy()) << engine::EnumToString(tab);
    EXPECT_EQ(screen->_equipmentDecompositionButton->gameObject()->activeInHierarchy(), tab == ECharacterTabType::Equipment)
        << engine::EnumToString(tab);
  }
  screen->SwitchTab(ECharacterTabType::Material);
  RunFrames(1);
  Click(screen->_dismantleButton.Get());
  RunFrames(3);
  auto* workshop = dynamic_cast<game::EquipmentWorkShopPopup*>(ui().IsOpened<game::EquipmentWorkShopPopup>());
  ASSERT_NE(workshop, nullptr);
  EXPECT_EQ(workshop->CurrentTab(), game::EWorkshopTab::Dismantle);
}

// The inventory lies in a well under the tabs: the lit tab's mark stays clear of it, and the grid's
// rows stay inside it, inside the screen's panel.
TEST_F(EquipmentScreen, TheInventoryWellLiesUnderTheTabMarksAndHoldsTheGrid) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine::Transform* well = screen->transform()->Find("MainPanel/InventoryPanel");
  ASSERT_NE(well, nullptr);
  const engine::Rect shelf = well->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NE(well->gameObject()->GetComponent<engine::Image>()->sprite(), nullptr) << "a drawn well, not a plain box";
  ASSERT_TRUE(screen->_chipTabIndicator->activeInHierarchy());
  EXPECT_LE(shelf.yMax(), screen->_chipTabIndicator->GetComponent<engine::RectTransform>()->WorldRect().yMin());
  EXPECT_TRUE(support::Encloses(shelf, screen->_inventoryContent->WorldRect()));
  EXPECT_TRUE(support::Encloses(support::BoxOf(*screen->gameObject()), shelf)) << "the well runs off the page";
  // Mend: with nothing owned the well stood empty with no word. It says the tab holds nothing,
  // inside the well.
  engine::Text* empty = screen->_inventoryEmptyText.Get();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->gameObject()->activeInHierarchy());
  EXPECT_EQ(empty->text(), game::LocalizationManager::GetLocalizedText("equipment_empty_chip"));
  EXPECT_TRUE(support::Encloses(shelf, empty->GetComponent<engine::RectTransform>()->WorldRect()));
  screen->SwitchTab(ECharacterTabType::Material);
  EXPECT_EQ(empty->text(), game::LocalizationManager::GetLocalizedText("equipment_empty_material"));
}

// Mend: the Heroes tab's screen stood over the lobby under a see-through veil, so the lobby
// showed while the Heroes tab was lit. Its backdrop is opaque over the whole screen above the bar.
TEST_F(EquipmentScreen, TheScreensBackdropHidesTheLobbyBehindIt) {
  game::EquipmentPopup* screen = Open();
  ASSERT_NE(screen, nullptr);
  // A page of the screen's own, not a veil: the one veil drawn is the top popup's, so a veil here
  // would vanish under the workshop's and bare the lobby again.
  const engine::Image* page = screen->GetComponent<engine::Image>();
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->color().a, 1.0f);
  EXPECT_EQ(screen->GetComponent<engine::UiDim>(), nullptr);
  EXPECT_TRUE(screen->GetComponentsInChildren<engine::UiDim>(true).empty());
  // The page reaches down to the tab bar's top edge: no strip of the lobby shows between them.
  EXPECT_TRUE(support::EndsOnBar(*screen->gameObject(), game::UITemplates::BOTTOM_TAB_BAR_HEIGHT,
                                 engine::Canvas::DEFAULT_REFERENCE_RESOLUTION.y))
      << "a strip of the lobby shows between the character screen and the tab bar";
}

// In a package's reward grid a chip cell stands as the item tile beside it: its rarity frame
// fills the same cell, its picture keeps its shape, its count sits along the same foot.
TEST_F(EquipmentScreen, AChipCellInARewardGridIsDrawnAsTheItemTileBesideIt) {
  engine::GameObject* container = engine::GameObject::Create("RewardsContainer");
  container->AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 400.0f});
  game::PackageRewardCells::LayOutContainer(*container);
  game::PackageRewardCells cells;
  cells.AddCurrencyIcon(*container->transform(), engine::Templates::Find(game::WidgetTemplates::ItemDisplayPath()),
                        ECurrencyType::Gem, 800);
  cells.AddChipCell(*container->transform(), engine::Templates::Find(game::EquipmentScreenTemplates::ChipCellPath()),
                    chips->GetEffectDataCache().begin()->second.front().chipID);
  ASSERT_EQ(cells.ChipCellCount(), 1u);
  container->GetComponent<engine::GridLayoutGroup>()->ApplyLayout();
  auto* tile = container->transform()->GetChild(0)->gameObject()->GetComponent<game::ItemDisplayComponent>();
  auto* chip = container->transform()->GetChild(1)->gameObject()->GetComponent<game::ChipInventoryItem>();
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(chip, nullptr);
  const auto size = [](const engine::Component* part) {
    return part->gameObject()->GetComponent<engine::RectTransform>()->size();
  };
  // The middle of a part (a child of its cell) as a share of the cell's height, from the cell's middle.
  const auto foot = [](const engine::Component* part, const engine::Component* cell) {
    const auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    const float cellHeight = cell->gameObject()->GetComponent<engine::RectTransform>()->size().y;
    const float anchorMiddle = (rect->anchorMin().y + rect->anchorMax().y) / 2.0f - 0.5f;
    const float middle =
        anchorMiddle * cellHeight + rect->anchoredPosition().y + (0.5f - rect->pivot().y) * rect->size().y;
    return middle / cellHeight;
  };
  EXPECT_EQ(size(chip->_rarityBackground.Get()).x, size(tile->_itemRarityBackground.Get()).x);
  // Both frames keep their art's rim, so the parts laid out inside it stand in the well.
  EXPECT_EQ(chip->_rarityBackground->type(), engine::Image::Type::Sliced);
  EXPECT_EQ(tile->_itemRarityBackground->type(), engine::Image::Type::Sliced);
  EXPECT_EQ(size(chip->_rarityBackground.Get()).y, size(tile->_itemRarityBackground.Get()).y);
  EXPECT_TRUE(chip->_chipIcon.Get()->preserveAspect());
  // The chip names its grade and kind inside the tile, as the item tile beside it names its item;
  // the picture fills the room the name leaves.
  engine::Transform* name = chip->transform()->Find("Name");
  ASSERT_NE(name, nullptr);
  const bool named = name->gameObject()->activeSelf();
  if (named) {
    EXPECT_FALSE(name->GetComponent<engine::Text>()->text().empty());
    EXPECT_GE(size(chip->_chipIcon.Get()).y, 0.3f * size(chip->_rarityBackground.Get()).y - 0.5f)
        << "the picture keeps its share beside the name";
  } else {
    EXPECT_GT(size(chip->_chipIcon.Get()).x, 0.6f * size(chip->_rarityBackground.Get()).x)
        << "the picture fills its tile";
  }
  EXPECT_NEAR(foot(chip->_quantityText.Get(), chip), foot(tile->_itemCountText.Get(), tile), 0.1f);
  EXPECT_LT(foot(chip->_quantityText.Get(), chip), -0.25f) << "the count along the foot";
  cells.Release();
  engine::Object::DestroyImmediate(container);
}

TEST_F(EquipmentScreen, EquippingFromAStackFliesToTheSlotAndRebuildsTheGridOnceAtTheEnd) {
  auto stack = Add(EquipmentType::Weapon, EquipmentRarity::Common, 3);
  game::EquipmentPopup* screen = Open();
  screen->SwitchTab(ECharacterTabType::Equipment);
  const float before = damage->BaseAttackPower();
  auto cells = Cells<game::EquipmentInventoryItem>(*screen);
  ASSERT_EQ(cells.size(), 1u);
  Click(cells[0]->_itemButton.Get());
  ASSERT_EQ(screen->SelectedInventoryEquipment(), stack);
  engine::GameObject* equip = screen->transform()->Find("MainPanel/EquipmentComparisonPanel/SelectedItemDisplay/EquipButton")->gameObject();
  ASSERT_TRUE(equip->activeInHierarchy());
  Click(equip->GetComponent<engine::Button>());

  // During the flight rebuild requests wait; the old cell stays.
  EXPECT_TRUE(screen->IsInventoryAnimating());
  screen->RefreshInventory();
  screen->RefreshInventory();
  EXPECT_TRUE(screen->HasPendingInventoryRefresh());
  EXPECT_EQ(Cells<game::EquipmentInventoryItem>(*screen)[0], cells[0]);
  RunFrames(40);  // past the 0.5 s flight
  EXPECT_FALSE(screen->IsInventoryAnimating());
  EXPECT_FALSE(screen->HasPendingInventoryRefresh());
  auto rebuilt = Cells<game::EquipmentInventoryItem>(*screen);
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ(rebuilt[0]->GetEquipment()->quantity, 2);
  const auto& weapon = equipment->EquippedItems().at(EquipmentType::Weapon);
  EXPECT_EQ(weapon->quantity, 1);
  EXPECT_FALSE(weapon->IsPlaceholder());
  EXPECT_GT(damage->BaseAttackPower(), before);
  EXPECT_EQ(screen->_equipmentSlots[static_cast<size_t>(EquipmentType::Weapon)]->CurrentEquipment(), weapon);

  // A stronger item of the same slot sends the first one back onto its stack.
  auto stronger = Add(EquipmentType::Weapon, EquipmentRarity::Rare);
  screen->RefreshInventory();
  screen->ShowComparisonPanel(stronger);
  Click(equip->GetComponent<engine::Button>());
  RunFrames(40);
  EXPECT_EQ(equipment->EquippedItems().at(EquipmentType::Weapon)->rarity, EquipmentRarity::Rare);
  EXPECT_EQ(StackOf(*stack), 3);
}

TEST_F(EquipmentScreen, LockingTheEquippedSideAddsNoInventoryEntry) {
  auto item = Add(EquipmentType::Shield, EquipmentRarity::Common, 2);
  ASSERT_TRUE(equipment->EquipItem(item));
  const auto equipped = equipment->EquippedItems().at(EquipmentType::Shield);
  equipped->quantity = 2;  // a count the slot should never have: the lock must still not split it
  game::EquipmentPopup* screen = Open();
  auto spare = Add(EquipmentType::Shield, EquipmentRarity::Uncommon);
  screen->ShowComparisonPanel(spare);
  game::EquipmentInfoDisplay* side = screen->_equippedItemDisplay.Get();
  ASSERT_EQ(side->CurrentEquipment(), equipped);
  const size_t entries = equipment->Inventory().size();
  side->_lockToggle->SetIsOn(true);
  EXPECT_TRUE(equipped->IsLocked());
  EXPECT_EQ(equipment->Inventory().size(), entries);
  side->_lockToggle->SetIsOn(false);
  EXPECT_EQ(equipment->Inventory().size(), entries);

  // On the selected side a stack of 3 splits into 2 + a locked 1 and merges back.
  auto stack = Add(EquipmentType::Boots, EquipmentRarity::Common, 3);
  screen->ShowComparisonPanel(stack);
  game::EquipmentInfoDisplay* selected = screen->_selectedItemDisplay.Get();
  selected->_lockToggle->SetIsOn(true);
  EXPECT_EQ(stack->quantity, 2);
  EXPECT_TRUE(selected->CurrentEquipment()->IsLocked());
  EXPECT_EQ(selected->CurrentEquipment()->quantity, 1);
  selected->_lockToggle->SetIsOn(false);
  EXPECT_EQ(selected->CurrentEquipment(), stack);
  EXPECT_EQ(stack->quantity, 3);
}

TEST_F(EquipmentScreen, EveryPowerChangeCountsUpInAToastAndEndsOnTheRoundedValue) {
  game::EquipmentPopup* screen = Open();
  auto weapon = equipment->EquippedItems().at(EquipmentType::Weapon);
  const float rest = damage->BaseAttackPower() - weapon->attackPower;
  struct Case {
    float from, to;
    bool toast;
  };
  for (const Case& c : {Case{69.5f, 70.0f, true}, Case{70.5f, 71.0f, true}, Case{71.0f, 72.4f, true}}) {
    weapon->attackPower = c.from - rest;
    screen->UpdateHeroPower();
    RunFrames(30);
    game::ToastManager::ClearAllToasts();
    RunFrames(2);
    weapon->attackPower = c.to - rest;
    screen->UpdateHeroPower();
    RunFrames(1);
    EXPECT_EQ(!LastToast().empty(), c.toast) << c.from << " -> " << c.to;
    RunFrames(30);
    EXPECT_EQ(screen->_heroPowerText->text(), std::to_string(static_cast<int32_t>(std::nearbyint(c.to))));
  }
}

// The power figure is never a bare number: a caption in the game's language stands over it.
TEST_F(EquipmentScreen, TheHerosPowerFigureStandsUnderItsCaption) {
  game::EquipmentPopup* screen = Open();
  engine::Transform* caption = screen->_heroPowerText->transform()->parent()->Find("HeroPowerCaption");
  ASSERT_NE(caption, nullptr);
  auto* text = caption->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), game::LocalizationManager::GetLocalizedText("equipment_hero_power"));
  EXPECT_FALSE(text->text().empty());
  const auto* figure = screen->_heroPowerText->GetComponent<engine::RectTransform>();
  const auto* over = caption->gameObject()->GetComponent<engine::RectTransform>();
  EXPECT_GE(over->anchoredPosition().y - over->sizeDelta().y / 2.0f,
            figure->anchoredPosition().y + figure->sizeDelta().y / 2.0f - 0.01f);
}

// The detail popup closes by its X only: the dim behind its panel takes no tap of its own.
TEST_F(EquipmentScreen, TheDetailPopupsDimIsNoCloseButton) {
  auto* popup = ui().Show<game::EquipmentDetailPopup>({EquipmentType::Shield});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  engine::Transform* dim = popup->transform()->Find("Background");
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->gameObject()->GetComponent<engine::Button>(), nullptr);
  Click(popup->_closeButton.Get());
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::EquipmentDetailPopup>(), nullptr);
}

TEST_F(EquipmentScreen, TheSixthChipSlotIsBoughtForGemsOnlyWhenTheyAreThere) {
  auto* popup = ui().Show<game::EquipmentDetailPopup>({EquipmentType::Shield});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_chipSlotDisplays.size(), 6u);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(popup->_chipSlotDisplays[i]->CurrentState(), game::EChipSlotState::Empty) << i;
  game::ChipSlotDisplay* sixth = popup->_chipSlotDisplays[5].Get();
  EXPECT_EQ(sixth->CurrentState(), game::EChipSlotState::Unlockable);
  EXPECT_EQ(sixth->_unlockCostText->text(), game::LocalizationManager::GetLocalizedText("chip_slot_unlock_desc"));

  Click(sixth->_unlockButton.Get());
  RunFrames(10);
  EXPECT_EQ(sixth->CurrentState(), game::EChipSlotState::Unlockable);
  EXPECT_FALSE(sixth->_unlockEffect->activeSelf());

  wallet->SetCurrency(ECurrencyType::Gem, game::ChipManager::SLOT_UNLOCK_COST);
  Click(sixth->_unlockButton.Get());
  RunFrames(10);
  EXPECT_EQ(sixth->CurrentState(), game::EChipSlotState::Empty);
  EXPECT_TRUE(sixth->_unlockEffect->activeSelf());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  EXPECT_TRUE(chips->IsSlotUnlocked(EquipmentType::Shield, 5));
}

TEST_F(EquipmentScreen, ARewardListsEquipmentCellOpensTheRewardDetailOfItsItem) {
  auto* claim = ui().Show<game::RewardClaimPopupUI>();
  ASSERT_NE(claim, nullptr);
  auto item = equipment->CreateEquipment(EquipmentRarity::Rare, EquipmentType::Boots, EquipmentTier::Tier2);
  claim->ShowAlreadyClaimedRewards(game::RewardMap{{ECurrencyType::Gold, 1}}, {}, {*item}, "Rewards");
  RunFrames(2);
  auto* cell = claim->gameObject()->GetComponentInChildren<game::EquipmentInventoryItem>(true);
  ASSERT_NE(cell, nullptr);
  // Beside the gold tile it looks like one: the same size, its rarity frame over the whole of it
  // (no bare fill around a smaller frame), the icon as large as the gold's.
  ASSERT_EQ(claim->ItemDisplays().size(), 1u);
  const auto sizeOf = [](engine::Component* part) { return part->GetComponent<engine::RectTransform>()->size(); };
  game::ItemDisplayComponent* gold = claim->ItemDisplays()[0].Get();
  EXPECT_EQ(sizeOf(cell), sizeOf(gold));
  EXPECT_EQ(sizeOf(cell->_rarityBackground.Get()), sizeOf(cell));
  EXPECT_NE(cell->_rarityBackground->sprite(), nullptr);
  EXPECT_EQ(cell->GetComponent<engine::Image>()->color().a, 0.0f);
  // A named tile gives its name room under the icon: the icons match where both tiles are named
  // alike, and a named icon keeps a good share of its tile.
  const engine::Transform* name = cell->transform()->Find("Name");
  const bool cellNamed = name != nullptr && name->gameObject()->activeSelf();
  if (cellNamed == gold->IsNameShown()) {
    EXPECT_EQ(sizeOf(cell->_itemIcon.Get()), sizeOf(gold->_itemIcon.Get()));
  } else {
    EXPECT_GE(sizeOf(cell->_itemIcon.Get()).y, 0.3f * sizeOf(cell).y - 0.01f);
  }
  Click(cell->_itemButton.Get());
  RunFrames(2);
  auto* detail = dynamic_cast<game::EquipmentResultDetailPopup*>(ui().IsOpened<game::EquipmentResultDetailPopup>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->_equipmentTierText->text(), "Tier 2") << "the cell's item, not another";
  // The detail is the game's framed panel, and its attack figure reads after a caption on its row.
  engine::Transform* body = detail->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetComponent<engine::Image>()->sprite(),
            game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE));
  engine::Transform* caption = detail->_baseStatsValueText->transform()->parent()->Find("BaseStatsNameText");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("equipment_hero_power"));
  EXPECT_FALSE(detail->_baseStatsValueText->text().empty());
  // The attack row and the two bonus rows under it stand at one even pitch, no wide gap under the attack.
  const auto rowY = [](engine::GameObject* row) { return row->GetComponent<engine::RectTransform>()->WorldRect().CenterY(); };
  const float baseY = rowY(detail->_baseStatsValueText->transform()->parent()->gameObject());
  const float firstY = rowY(detail->_bonusFirstStatSlot.Get());
  const float secondY = rowY(detail->_bonusSecondStatSlot.Get());
  EXPECT_NEAR(std::abs(baseY - firstY), std::abs(firstY - secondY), 0.5f);
  // The detail stands in the reward list's place, not over it with the list's frame around it.
  engine::Ref<game::CoverScreenBelow> cover(detail->GetComponent<game::CoverScreenBelow>());
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->Covered(), std::vector<game::UIBase*>{claim});
  detail->ClosePopup();
  RunFrames(2);
  EXPECT_TRUE(!cover || cover->Covered().empty());
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr) << "closing the detail goes back to the list";
}

TEST_F(EquipmentScreen, AReadOnlySlotOpensTheReadOnlyDetailOfItsItemAndItsChips) {
  game::SocialScreenTemplates::RegisterAll();
  engine::GameObject* go = engine::GameObject::Create("LoadoutSlot");
  auto* slot = go->AddComponent<game::EquipmentSlot>();
  for (int32_t i = 0; i < 6; ++i)
    slot->_chipSlotIndicators.emplace_back(engine::GameObject::Create("Marker", go->transform())->AddComponent<game::ChipSlotIndicator>());
  slot->Initialize(EquipmentType::Weapon);
  slot->SetReadOnly(true);
  engine::PointerEventData tap;
  slot->OnPointerClick(tap);  // an empty slot has nothing to show
  EXPECT_EQ(ui().IsOpened<game::RankingEquipmentDetailPopup>(), nullptr);
  auto weapon = Add(EquipmentType::Weapon, EquipmentRarity::Epic);
  slot->SetEquipment(weapon, 0);
  slot->OnPointerClick(tap);
  RunFrames(2);
  auto* popup = dynamic_cast<game::RankingEquipmentDetailPopup*>(ui().IsOpened<game::RankingEquipmentDetailPopup>());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShownEquipment(), weapon);
  EXPECT_EQ(ui().IsOpened<game::EquipmentDetailPopup>(), nullptr) << "not the equip detail";
  engine::Object::DestroyImmediate(go);
}

TEST_F(EquipmentScreen, ARankingSlotRebuildsItsItemAndThreeChipsWithoutTouchingTheInventory) {
  engine::GameObject* go = engine::GameObject::Create("RankingSlot");
  auto* slot = go->AddComponent<game::RankingEquipmentSlot>();
  std::vector<game::ChipSlotIndicator*> markers;
  for (int32_t i = 0; i < 6; ++i) {
    auto* marker = engine::GameObject::Create("Marker", go->transform())->AddComponent<game::ChipSlotIndicator>();
    slot->_chipSlotIndicators.emplace_back(marker);
    markers.push_back(marker);
  }
  slot->_enhancementLevelText = engine::GameObject::Create("Attack", go->transform())->AddComponent<engine::Text>();
  slot->Initialize(EquipmentType::Armor);
  game::SocialScreenTemplates::RegisterAll();
  engine::PointerEventData tap;
  slot->OnPointerClick(tap);  // nothing to show yet
  EXPECT_EQ(ui().IsOpened<game::RankingEquipmentDetailPopup>(), nullptr);
  const int32_t knownId = chips->GetEffectDataCache().begin()->second.front().chipID;
  const auto payload = engine::json::FromJsonText<game::RankingEquippedEquipmentPayload>(
      R"({"equipmentType":2,"equipment":{"equipmentId":"other","rarity":3,"equipmentType":2,"tier":4,"attackPower":120,
          "bonusType":1,"bonusValue":5}})");
  ASSERT_TRUE(payload);
  std::vector<game::RankingEquippedChipPayload> chipEntries;
  for (const auto& [index, id, rarity] : {std::tuple{0, knownId, 1}, std::tuple{2, 999999, 5}, std::tuple{4, knownId, 0}}) {
    game::RankingEquippedChipPayload entry;
    entry.equipmentType = 2;
    entry.slotIndex = index;
    entry.chip = game::RankingChipPayload{"c" + std::to_string(index), id, rarity};
    chipEntries.push_back(entry);
  }
  const size_t inventory = equipment->Inventory().size() + chips->ChipInventory().size();
  slot->SetEquipmentData(&*payload, 0, &chipEntries);
  ASSERT_TRUE(slot->GetEquipment());
  EXPECT_EQ(slot->GetEquipment()->equipmentId, "other");
  EXPECT_EQ(slot->GetEquipment()->rarity, EquipmentRarity::Epic);
  EXPECT_EQ(slot->EquippedChips().size(), 3u);
  EXPECT_EQ(slot->EquippedChips().at(2)->effectType, game::EChipEffectType::None);  // unknown row: no values
  EXPECT_EQ(slot->EquippedChips().at(0)->effectType, chips->GetChipEffectData(knownId)->effectType);
  EXPECT_NE(slot->_enhancementLevelText->text().find("120"), std::string::npos);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(markers[i]->CurrentState(), i % 2 == 0 && i < 5 ? game::EChipSlotState::Equipped : game::EChipSlotState::Empty) << i;
  EXPECT_EQ(equipment->Inventory().size() + chips->ChipInventory().size(), inventory);

  // A tap opens the read-only detail of that item (an empty slot opens nothing, above).
  slot->OnPointerClick(tap);
  auto* detail = static_cast<game::RankingEquipmentDetailPopup*>(ui().IsOpened<game::RankingEquipmentDetailPopup>());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ShownEquipment()->equipmentId, "other");
  detail->OnCloseClicked();

  slot->SetEquipmentData(nullptr, 0, nullptr);
  EXPECT_FALSE(slot->GetEquipment());
  EXPECT_FALSE(slot->_enhancementLevelText->gameObject()->activeSelf());
}

// A slot cell takes taps only in swap mode: an empty cell asks for a chip, a locked-in one for
// its chip; an equipped or buyable cell ignores the tap.
TEST_F(EquipmentScreen, AChipSlotCellTakesTapsOnlyInSwapMode) {
  using game::EChipSlotState;
  engine::GameObject* go = engine::GameObject::Create("ChipSlotDisplay");
  auto* cell = go->AddComponent<game::ChipSlotDisplay>();
  int32_t empty = 0, equipped = 0;
  cell->OnEmptySlotClicked = [&empty] { ++empty; };
  cell->OnEquippedChipClicked = [&equipped] { ++equipped; };
  auto chip = std::make_shared<game::Chip>();
  struct Case {
    bool swap;
    EChipSlotState state;
    int32_t empty;
    int32_t equipped;
  };
  const Case cases[] = {{false, EChipSlotState::Empty, 0, 0},       {true, EChipSlotState::Empty, 1, 0},
                        {true, EChipSlotState::CantUnequip, 0, 1}, {false, EChipSlotState::CantUnequip, 0, 0},
                        {true, EChipSlotState::Equipped, 0, 0},    {true, EChipSlotState::Unlockable, 0, 0}};
  engine::PointerEventData tap;
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.state) + (c.swap ? " in swap mode" : ""));
    empty = equipped = 0;
    cell->IsSwapMode = c.swap;
    cell->SetState(c.state, c.state == EChipSlotState::Empty ? nullptr : chip);
    cell->OnPointerClick(tap);
    EXPECT_EQ(empty, c.empty);
    EXPECT_EQ(equipped, c.equipped);
  }
  engine::Object::DestroyImmediate(go);
}

// A slot marker shows the socketed chip's rarity (Common outside Uncommon to Transcend); the stay
// animation goes back to the Common marker, an empty or buyable slot shows the plain one.
TEST_F(EquipmentScreen, AChipSlotMarkerShowsTheRarityOfItsChip) {
  using game::EChipRarityType;
  using game::EChipSlotState;
  engine::GameObject* go = engine::GameObject::Create("ChipSlotIndicator");
  auto* marker = go->AddComponent<game::ChipSlotIndicator>();
  marker->_slotIcon = go->AddComponent<engine::Image>();
  int32_t id = 0;
  for (EChipRarityType rarity : engine::EnumValues<EChipRarityType>())
    marker->SpriteFieldOf(rarity) = std::make_shared<engine::Sprite>(++id, 8, 8);
  marker->_originalSprite = std::make_shared<engine::Sprite>(++id, 8, 8);
  auto chipOf = [](EChipRarityType rarity) {
    auto chip = std::make_shared<game::Chip>();
    chip->rarity = rarity;
    return chip;
  };
  marker->SetState(EChipSlotState::Equipped, chipOf(EChipRarityType::Mythic));
  EXPECT_EQ(marker->_slotIcon->sprite(), marker->_equippedMythicSprite);
  marker->PlayStayAnimation();
  EXPECT_EQ(marker->_slotIcon->sprite(), marker->_equippedCommonSprite);
  marker->PlaySuccessAnimation(chipOf(EChipRarityType::Transcend));
  EXPECT_EQ(marker->_slotIcon->sprite(), marker->_equippedTranscendSprite);
  marker->SetState(EChipSlotState::Equipped, chipOf(static_cast<EChipRarityType>(9)));
  EXPECT_EQ(marker->_slotIcon->sprite(), marker->_equippedCommonSprite);
  for (EChipSlotState state : {EChipSlotState::Empty, EChipSlotState::Unlockable}) {
    marker->SetState(state, nullptr);
    EXPECT_EQ(marker->_slotIcon->sprite(), marker->_originalSprite);
  }
  engine::Object::DestroyImmediate(go);
}

// Only a chip the player may take off offers the remove button, whatever the socket showed before;
// a socket without a chip shows neither its rarity frame nor a bare icon box.
TEST_F(EquipmentScreen, AChipSocketOffersRemoveOnlyForARemovableChip) {
  using game::EChipSlotState;
  auto* popup = ui().Show<game::EquipmentDetailPopup>({EquipmentType::Shield});
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  game::ChipSlotDisplay* cell = popup->_chipSlotDisplays[0].Get();
  auto chip = std::make_shared<game::Chip>();
  struct Step {
    EChipSlotState state;
    bool withChip, remove, frame;
  };
  const Step steps[] = {{EChipSlotState::Equipped, true, true, true},
                        {EChipSlotState::Unlockable, false, false, false},
                        {EChipSlotState::Equipped, true, true, true},
                        {EChipSlotState::CantUnequip, true, false, true},
                        {EChipSlotState::Equipped, true, true, true},
                        {EChipSlotState::Empty, false, false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(engine::EnumToString(step.state));
    cell->SetState(step.state, step.withChip ? chip : nullptr);
    EXPECT_EQ(cell->_unequipButton->gameObject()->activeSelf(), step.remove);
    EXPECT_EQ(cell->_chiprarityBG->enabled(), step.frame);
    if (!step.withChip) {
      // An empty socket hides its icon; a buyable one keeps the greyed socket picture.
      EXPECT_EQ(cell->_chipIcon->gameObject()->activeSelf(), step.state == EChipSlotState::Unlockable);
    }
  }
  EXPECT_EQ(cell->_unequipButton->GetComponentInChildren<engine::Text>(true)->text(),
            game::LocalizationManager::GetLocalizedText("ui_unequip"));
}

// The loadout shows each slot's number picture: the shown slot's in the header, the chosen and
// unchosen looks on the unlocked slot buttons. A number picture the game has no art for is not
// shown as a bare square, neither in the header nor on a slot.
TEST_F(EquipmentScreen, TheLoadoutShowsTheSlotNumbersAndNoNumberSquareWithoutItsArt) {
  game::LoadoutTemplates::RegisterAll();
  auto* popup = dynamic_cast<game::LoadoutPopupUI*>(ui().Show<game::LoadoutPopupUI>());
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_headerNumberImage.Get(), nullptr);
  ASSERT_EQ(popup->_slotNumberSprites.size(), static_cast<size_t>(game::PresetManager::MAX_SLOT_COUNT));
  for (size_t i = 0; i < popup->_slotNumberSprites.size(); ++i) {
    EXPECT_NE(popup->_slotNumberSprites[i], nullptr) << i;
    EXPECT_NE(popup->_slotNumberOnSprites[i], nullptr) << i;
    EXPECT_NE(popup->_slotNumberOffSprites[i], nullptr) << i;
    EXPECT_NE(popup->_slotNumberOnSprites[i], popup->_slotNumberOffSprites[i]) << i;
  }
  EXPECT_TRUE(popup->_headerNumberImage->gameObject()->activeSelf());
  EXPECT_EQ(popup->_headerNumberImage->sprite(), popup->_slotNumberSprites[0]);
  ASSERT_FALSE(popup->_slotButtons.empty());
  bool sawUnlocked = false;
  for (size_t i = 0; i < popup->_slotButtons.size(); ++i) {
    game::LoadoutSlotButton* slot = popup->_slotButtons[i].Get();
    ASSERT_NE(slot, nullptr);
    engine::Image* number = slot->_numberImage.Get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->gameObject()->activeSelf(), slot->IsUnlocked()) << slot->gameObject()->name();
    if (!slot->IsUnlocked()) continue;
    sawUnlocked = true;
    EXPECT_EQ(number->sprite(), slot->IsSelected() ? popup->_slotNumberOnSprites[i] : popup->_slotNumberOffSprites[i]) << i;
  }
  EXPECT_TRUE(sawUnlocked);

  // Without the art: no bare squares.
  popup->_slotNumberSprites.clear();
  popup->RefreshHeader();
  EXPECT_FALSE(popup->_headerNumberImage->gameObject()->activeSelf());
  game::LoadoutSlotButton* first = popup->_slotButtons.front().Get();
  first->SetNumberSprites(nullptr, nullptr);
  EXPECT_FALSE(first->_numberImage->gameObject()->activeSelf());
}

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

engine::Rect WorldRectOf(const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); }

}  // namespace

// Every slot of the loadout holds its name at a size a player reads, a longer one on two lines,
// with no slot over another or over the panels under them; the character panel's pieces keep their
// tier above the picture, not over it.
TEST_F(EquipmentScreen, TheLoadoutLettersItsSlotsAndPiecesWhereTheyRead) {
  game::LoadoutTemplates::RegisterAll();
  auto* popup = dynamic_cast<game::LoadoutPopupUI*>(ui().Show<game::LoadoutPopupUI>());
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_slotButtons.size(), static_cast<size_t>(game::PresetManager::MAX_SLOT_COUNT));
  const engine::Rect body = WorldRectOf(*popup->_heroSkillModule->transform()->parent());
  const engine::Rect firstPanel = WorldRectOf(*popup->_heroSkillModule.Get());
  std::vector<engine::Rect> slots;
  for (const auto& ref : popup->_slotButtons) {
    game::LoadoutSlotButton* slot = ref.Get();
    ASSERT_NE(slot, nullptr);
    const engine::Rect r = WorldRectOf(*slot);
    EXPECT_TRUE(r.xMin() >= body.xMin() && r.xMax() <= body.xMax()) << slot->gameObject()->name() << " leaves the popup";
    EXPECT_GT(r.yMin(), firstPanel.yMax()) << slot->gameObject()->name() << " lies over the first panel";
    for (const engine::Rect& other : slots) EXPECT_FALSE(Overlap(r, other)) << slot->gameObject()->name();
    slots.push_back(r);
  }
  game::LoadoutSlotButton* slot = popup->_slotButtons.back().Get();
  for (const char* name : {"Loadout 10", "Raid loadout"}) {
    slot->SetPresetName(name);
    RunFrames(1);
    EXPECT_GE(slot->_nameText->EffectiveFontSize(), 0.92f * game::UITemplates::MIN_FONT_SIZE) << name;
  }

  game::LoadoutCharacterModule* character = popup->_characterModule.Get();
  ASSERT_NE(character, nullptr);
  for (const auto& ref : character->_equipmentSlots) {
    game::EquipmentSlot* piece = ref.Get();
    ASSERT_NE(piece, nullptr);
    const engine::Rect tier = WorldRectOf(*piece->_tierText.Get());
    const engine::Rect attack = WorldRectOf(*piece->_enhancementLevelText.Get());
    for (const engine::Rect& picture : {WorldRectOf(*piece->_rarityBackground.Get()), WorldRectOf(*piece->_equipmentIcon.Get())}) {
      EXPECT_FALSE(Overlap(tier, picture)) << piece->gameObject()->name();
      EXPECT_FALSE(Overlap(attack, picture)) << piece->gameObject()->name();
    }
  }
}

// A chip put on with the character screen showing its cell flies to its slot's marker; with the
// loadout screen open over it nothing flies and the marker shows the chip at once.
TEST_F(EquipmentScreen, AChipPutOnFliesToItsSlotUnlessTheLoadoutIsOpen) {
  game::LoadoutTemplates::RegisterAll();
  for (const bool loadout : {false, true}) {
    SCOPED_TRACE(loadout ? "loadout open" : "character screen alone");
    auto chip = chips->CreateChipByID(chips->GetEffectDataCache().begin()->second.front().chipID, 2);
    ASSERT_TRUE(chip);
    chips->AddToInventory(chip, false, false, game::EChipAcquireSource::None);
    game::EquipmentPopup* screen = Open();
    if (loadout) {
      ASSERT_NE(ui().Show<game::LoadoutPopupUI>(), nullptr);
      RunFrames(2);
    }
    game::EquipmentSlot* slot = screen->_equipmentSlots[static_cast<size_t>(chip->slotType)].Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(chips->EquipChip(chip, 0, true), game::ChipEquipResult::Success);
    EXPECT_EQ(slot->IsChipFlying(), !loadout);
    if (loadout) {
      EXPECT_EQ(slot->_chipSlotIndicators[0]->CurrentState(), game::EChipSlotState::Equipped);
    }
    RunFrames(60);
    EXPECT_EQ(slot->_chipSlotIndicators[0]->CurrentState(), game::EChipSlotState::Equipped);
    chips->UnequipChip(chip->slotType, 0, true);
    ui().HideAllPopups().Forget();
    RunFrames(2);
  }
}

TEST_F(EquipmentScreen, AQuantityDisplayDrawsTheCountAndLeavesTheBoundItemAlone) {
  auto cellObject = engine::Object::Instantiate(game::EquipmentScreenTemplates::EquipmentCellPath(), nullptr);
  auto* cell = cellObject->GetComponent<game::EquipmentInventoryItem>();
  auto item = equipment->CreateEquipment(EquipmentRarity::Common, EquipmentType::Helmet, EquipmentTier::Tier1);
  cell->Initialize(item, false);
  EXPECT_FALSE(cell->_quantityText->gameObject()->activeSelf());
  cell->UpdateQuantityDisplay(2);
  EXPECT_EQ(cell->_quantityText->text(), "2");
  EXPECT_EQ(item->quantity, 1);
  cell->UpdateQuantity(2);
  EXPECT_EQ(item->quantity, 2);

  auto chipObject = engine::Object::Instantiate(game::EquipmentScreenTemplates::ChipCellPath(), nullptr);
  auto* chipCell = chipObject->GetComponent<game::ChipInventoryItem>();
  auto chip = chips->CreateChipByID(chips->GetEffectDataCache().begin()->second.front().chipID, 12);
  chipCell->Initialize(chip, true);
  EXPECT_EQ(chipCell->_quantityText->text(), "12");
  chipCell->UpdateQuantityDisplay(24);
  EXPECT_EQ(chipCell->_quantityText->text(), "24");
  EXPECT_EQ(chip->quantity, 12);
  chipCell->UpdateQuantity(24);
  EXPECT_EQ(chip->quantity, 24);
}

// The shipped cell is a button (it answers a press with its tint), and a tap, dispatched as the
// event system does to every click handler on the cell, raises its item once, not once per handler.
TEST_F(EquipmentScreen, ATapOnAShippedCellRaisesItsItemOnce) {
  auto cellObject = engine::Object::Instantiate(game::EquipmentScreenTemplates::EquipmentCellPath(), nullptr);
  auto* cell = cellObject->GetComponent<game::EquipmentInventoryItem>();
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->_itemButton.Get(), nullptr);
  RunFrames(1);
  auto item = equipment->CreateEquipment(EquipmentRarity::Common, EquipmentType::Helmet, EquipmentTier::Tier1);
  cell->Initialize(item, false);
  std::vector<std::shared_ptr<game::Equipment>> raised;
  cell->OnItemClicked.Add([&raised](std::shared_ptr<game::Equipment> e) { raised.push_back(std::move(e)); });
  engine::PointerEventData tap;
  ASSERT_TRUE(engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
      cellObject, [&tap](engine::IPointerClickHandler& handler) { handler.OnPointerClick(tap); }));
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], item);
  engine::Object::Destroy(cellObject);
}

TEST_F(EquipmentScreen, TheDeveloperItemButtonsExistInDebugBuildsOnly) {
  game::EquipmentPopup* screen = Open();
#ifdef NDEBUG
  EXPECT_FALSE(screen->_testButton);
  EXPECT_FALSE(screen->_testRemoveChipsButton);
  EXPECT_EQ(screen->transform()->Find("MainPanel/TestButton"), nullptr);
#else
  ASSERT_TRUE(screen->_testButton);
  const size_t before = equipment->Inventory().size();
  Click(screen->_testButton.Get());
  EXPECT_GT(equipment->Inventory().size(), before);
#endif
}

TEST_F(EquipmentScreen, TheTypeFilterKeepsItsLastChoiceAndTheDimClosesWithoutOne) {
  game::EquipmentPopup* screen = Open();
  screen->SwitchTab(ECharacterTabType::Equipment);
  Add(EquipmentType::Weapon);
  Add(EquipmentType::Boots);
  screen->RefreshInventory();
  screen->OnFilterButtonClick();
  RunFrames(30);
  auto* popup = dynamic_cast<game::EquipmentTypeFilterPopupLiteUI*>(ui().IsOpened<game::EquipmentTypeFilterPopupLiteUI>());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->FilterButtons().size(), 6u);
  EXPECT_TRUE(popup->AllButton()->gameObject()->GetComponent<engine::Image>()->enabled());
  popup->FilterButtons()[static_cast<size_t>(EquipmentType::Weapon)]->OnClicked();
  RunFrames(30);
  EXPECT_EQ(ui().IsOpened<game::EquipmentTypeFilterPopupLiteUI>(), nullptr);
  EXPECT_EQ(screen->CurrentEquipmentFilter().EquipmentTypes, std::set<EquipmentType>{EquipmentType::Weapon});
  EXPECT_EQ(ActiveCells(*screen), 1);

  screen->OnFilterButtonClick();
  RunFrames(30);
  popup = dynamic_cast<game::EquipmentTypeFilterPopupLiteUI*>(ui().IsOpened<game::EquipmentTypeFilterPopupLiteUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->FilterButtons()[static_cast<size_t>(EquipmentType::Weapon)]->IsSelected());
  EXPECT_FALSE(popup->AllButton()->gameObject()->GetComponent<engine::Image>()->enabled());
  Click(popup->_backgroundButton.Get());
  RunFrames(30);
  EXPECT_EQ(ui().IsOpened<game::EquipmentTypeFilterPopupLiteUI>(), nullptr);
  EXPECT_EQ(popup->CurrentFilter(), EquipmentType::Weapon);
  EXPECT_EQ(ActiveCells(*screen), 1);
}

TEST_F(EquipmentScreen, RemovingACellSlidesOnlyItsRowAndRestoresTheOrder) {
  engine::GameObject* grid = engine::GameObject::Create("Grid", Canvas(game::eUIPosition::UI));
  grid->AddComponent<engine::RectTransform>()->SetSizeDelta({960.0f, 600.0f});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 6;
  auto* animator = grid->AddComponent<game::GridCollapseAnimator>();
  std::vector<engine::RectTransform*> cells;
  for (int32_t i = 0; i < 14; ++i) {
    engine::GameObject* cell = engine::GameObject::Create("Cell" + std::to_string(i), grid->transform());
    cells.push_back(cell->AddComponent<engine::RectTransform>());
  }
  RunFrames(1);
  std::vector<engine::Vector2> start;
  for (auto* cell : cells) start.push_back(cell->anchoredPosition());
  int32_t completions = 0;
  animator->PlayShiftRowsAfterAnimation(7, cells[7]->gameObject(), [&] { ++completions; });
  animator->PlayShiftRowsAfterAnimation(3, nullptr, [&] { completions += 10; });  // refused while running
  animator->PlayCollapseAnimation(20, nullptr, [&] { completions += 100; });
  RunFrames(20);  // 0.33 s
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(cells[7]->transform()->GetSiblingIndex(), 13);
  EXPECT_EQ(cells[8]->transform()->GetSiblingIndex(), 7);
  RunFrames(1);
  EXPECT_EQ(cells[8]->anchoredPosition(), start[7]);
  EXPECT_EQ(cells[12]->anchoredPosition(), start[11]);
  EXPECT_FALSE(animator->IsAnimating());
}

}  // namespace

namespace {

TEST_F(EquipmentScreen, TheAttackOverviewListsOnlyTheBonusesThatExist) {
  auto* plain = ui().Show<game::AtkOverviewPopup>();
  RunFrames(2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->StatItemCount(), 0u);  // the attack line alone
  ui().Hide<game::AtkOverviewPopup>();
  RunFrames(3);

  auto weapon = Add(EquipmentType::Weapon, EquipmentRarity::Epic);
  weapon->bonusType = game::EquipmentBonusType::MarineAttack;
  weapon->bonusValue = 3.0f;
  weapon->secondaryBonusType = game::EquipmentBonusType::None;
  ASSERT_TRUE(equipment->EquipItem(weapon));
  auto* popup = ui().Show<game::AtkOverviewPopup>();
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->StatItemCount(), 1u);  // the Marine line
  EXPECT_EQ(TextAt(popup->gameObject(), "Body/StatContent"),
            game::LocalizationManager::GetLocalizedText("ui_attack"));
  // The panel ends a small margin under its last line, with its lines from the top of the list.
  auto* list = popup->_statContentParent->GetComponent<engine::RectTransform>();
  const engine::Rect panel = list->parent()->GetComponent<engine::RectTransform>()->WorldRect();
  ASSERT_EQ(list->childCount(), 2);
  const engine::Rect last = list->GetChild(1)->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect first = list->GetChild(0)->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GT(first.yMin(), last.yMin()) << "the lines stand one under the other";
  EXPECT_GE(last.yMin(), panel.yMin());
  EXPECT_LT(last.yMin() - panel.yMin(), 0.2f * panel.height) << "an empty band under the lines";
}

TEST_F(EquipmentScreen, ATierTapSelectsEveryTierUpToItAndOnlyConfirmReachesTheCaller) {
  std::vector<game::EquipmentFilterOptions> confirmed;
  std::function<void(game::EquipmentFilterOptions)> callback = [&](game::EquipmentFilterOptions o) { confirmed.push_back(o); };
  game::EquipmentFilterOptions caller;
  caller.EquipmentTiers.insert(EquipmentTier::Tier2);
  auto* popup = ui().Show<game::EquipmentFilterPopupUI>({callback, caller});
  RunFrames(30);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->TierButton(EquipmentTier::Tier30), nullptr);
  EXPECT_TRUE(popup->RarityButtons().size() == 5u);
  popup->TierButton(EquipmentTier::Tier30)->_toggle->SetIsOn(true);
  EXPECT_EQ(popup->Options().EquipmentTiers.size(), 31u);
  popup->TierButton(EquipmentTier::Tier10)->_toggle->SetIsOn(false);  // a tap either way selects 0..10
  EXPECT_EQ(popup->Options().EquipmentTiers.size(), 11u);
  EXPECT_TRUE(popup->TierButton(EquipmentTier::Tier10)->_toggle->isOn());
  EXPECT_FALSE(popup->TierButton(EquipmentTier::Tier11)->_toggle->isOn());
  popup->OnCloseClicked();
  RunFrames(30);
  EXPECT_TRUE(confirmed.empty());

  popup = ui().Show<game::EquipmentFilterPopupUI>({callback, caller});
  RunFrames(30);
  EXPECT_EQ(popup->Options().EquipmentTiers, caller.EquipmentTiers);
  popup->RarityButtons()[3]->_toggle->SetIsOn(true);
  popup->OnConfirmClicked();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].EquipmentRarities, std::set<EquipmentRarity>{EquipmentRarity::Epic});
  EXPECT_EQ(confirmed[0].EquipmentTiers, caller.EquipmentTiers);
  EXPECT_TRUE(confirmed[0].EquipmentTypes.empty());
}

}  // namespace
