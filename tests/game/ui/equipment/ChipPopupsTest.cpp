// The chip popups on the shipped chip tables: equipping from the chip detail (empty slot, the
// swap mode, a better chip in place, the fifth slot's purchase), chip refinement (price, draw,
// a table with nothing to draw), the claim popup after a synthesis handing on the owned entry,
// the synthesis check, the stat summary and the option preview.

#include <gtest/gtest.h>

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/text/TextUtility.h"
#include "game/meta/chips/ui/ChipAllStatPopupUI.h"
#include "game/meta/chips/ui/ChipClaimPopupUI.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/chips/ui/ChipFilterPopupUI.h"
#include "game/meta/chips/ui/ChipInfoDisplay.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "engine/ui/Toggle.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/chips/ui/ChipEffectDescSlot.h"
#include "game/meta/chips/ui/ChipOptionChangePreviewPopup.h"
#include "game/meta/chips/ui/ChipRefinementPopup.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/chips/ui/CompositionCheckPopup.h"
#include "game/ui/equipment/GearScreenFixture.h"
#include "game/ui/widgets/units/UnitIconComponent.h"

namespace {

using game::Chip;
using game::EChipRarityType;
using test_ui::ECurrencyType;
using test_ui::EquipmentType;

// Drives the chip popups by calling their handlers directly, then reads back popup state, sockets,
// inventory and wallet. The helpers form a chain: EffectRows picks rows of the loaded effect
// tables, Own turns one into an inventory entry, Detail opens the popup on it and EquipAction
// presses its equip button. Frames are run after a show, a hide or an equip, before the outcome is
// read. Own hands back the inventory's entry and not the chip it built, since the tests compare
// pointers and watch that entry's quantity.
class ChipPopups : public test_ui::GearScreenTest {
 protected:
  // The effect rows of one rarity and slot type, in table order.
  std::vector<game::ChipEffectData> EffectRows(EChipRarityType rarity, EquipmentType slot) const {
    // Rows are copied, so a list stays valid after a test replaces a table through SetEffectTable.
    std::vector<game::ChipEffectData> rows;
    // A rarity without a table makes at() throw, while a table without rows for the slot just
    // gives an empty list.
    for (const auto& row : chips->GetEffectDataCache().at(rarity))
      if (row.slotType == slot) rows.push_back(row);
    return rows;
  }
  // An owned inventory entry of the row's kind.
  std::shared_ptr<Chip> Own(const game::ChipEffectData& row, EChipRarityType rarity, int32_t quantity = 1) {
    chips->AddToInventory(game::ChipManager::MakeChip(row, rarity, quantity), false, false, game::EChipAcquireSource::None);
    // Looked up through a fresh chip of the same kind, because the added one may have joined an
    // existing stack. The temporary lives until the call returns, which is long enough for the raw
    // pointer.
    return chips->FindOwnedChip(game::ChipManager::MakeChip(row, rarity, 1).get());
  }
  game::ChipDetailPopup* Detail(const std::shared_ptr<Chip>& chip) {
    auto* popup = ui().Show<game::ChipDetailPopup>({chip});
    RunFrames(2);
    return popup;
  }
  void EquipAction(game::ChipDetailPopup& popup) {
    // The payload carries the popup's own selection, not the chip the test passed in, so a popup
    // that settled on another entry acts on that one.
    popup.OnEquipAction(std::make_shared<game::ChipPayload>(popup.SelectedChip()));
    RunFrames(2);
  }
  // Socketed chips of slot type `slot` in slots 0..count-1, each with an effect of its own
  // (made-up rows, so no two share an effect with each other or with the shipped rows).
  void FillSlots(EquipmentType slot, int32_t count) {
    // Five effects are listed, so count may be at most 5; effects[i] would read past the array
    // beyond that.
    const game::EChipEffectType effects[] = {game::EChipEffectType::AttackPowerFlat, game::EChipEffectType::CriticalRatePercent,
                                             game::EChipEffectType::ProcCriticalDamage, game::EChipEffectType::AllDamageRandomRange,
                                             game::EChipEffectType::NatureRaceDamagePercent};
    for (int32_t i = 0; i < count; ++i) {
      game::ChipEffectData row;
      row.chipID = 990001 + i;
      row.slotType = slot;
      row.targetUnits = {game::EUnitType::Carrier};
      row.effectType = effects[i];
      row.effectValue = 1.0f;
      auto chip = Own(row, EChipRarityType::Common);
      // A failed ASSERT leaves only this helper, not the test that called it. A caller that
      // depends on full slots has to check them itself, as the swap test does with slot 4.
      ASSERT_EQ(chips->EquipChip(chip, i, true), game::ChipEquipResult::Success);
      RunFrames(1);
    }
  }

};

// The detail's info panel shows one unit card per target unit of the chip, in list order, and hides
// the unit box for a chip that applies to every unit; its buyable slot shows the greyed socket.
TEST_F(ChipPopups, TheDetailShowsTheChipsUnitCardsAndTheBuyableSocket) {
  std::optional<game::ChipEffectData> targeted, everyone;
  for (EChipRarityType rarity : {EChipRarityType::Common, EChipRarityType::Rare, EChipRarityType::Epic})
    for (EquipmentType slot : engine::EnumValues<EquipmentType>())
      for (const auto& row : EffectRows(rarity, slot)) {
        // Only the first match is kept for either kind; later rows leave the optionals alone.
        if (!targeted && !row.targetUnits.empty()) targeted = row;
        if (!everyone && row.targetUnits.empty()) everyone = row;
      }
  ASSERT_TRUE(targeted.has_value());
  ASSERT_TRUE(everyone.has_value());
  // The row may come from the Rare or Epic table although the chip is made Common. That does no
  // harm here, as the cards are compared with the chip's own unit list.
  auto chip = Own(*targeted, EChipRarityType::Common);
  game::ChipDetailPopup* popup = Detail(chip);
  ASSERT_NE(popup, nullptr);
  game::ChipInfoDisplay& info = *popup->_chipInfoDisplay.Get();
  ASSERT_NE(info._unitContainer.Get(), nullptr);
  EXPECT_TRUE(info._unitCardBox->activeInHierarchy());
  // Fatal on a mismatch, because the loop below takes a child for each index of the unit list.
  ASSERT_EQ(static_cast<size_t>(info._unitContainer->childCount()), chip->targetUnits.size());
  for (size_t i = 0; i < chip->targetUnits.size(); ++i) {
    auto* card = info._unitContainer->GetChild(static_cast<int32_t>(i))->GetComponent<game::UnitIconComponent>();
    ASSERT_NE(card, nullptr) << i;
    EXPECT_EQ(card->_unitType, chip->targetUnits[i]) << i;
  }
  // The same panel is filled a second time, so this also proves that the cards of the previous
  // chip are removed.
  info.SetChip(game::ChipManager::MakeChip(*everyone, EChipRarityType::Common, 1), {});
  // activeSelf reads the box's own flag, so a hidden parent could not make this check pass by
  // accident.
  EXPECT_FALSE(info._unitCardBox->activeSelf()) << "a chip for every unit hides the box";
  EXPECT_EQ(info._unitContainer->childCount(), 0);

  // Slots count from 0, so index 5 is the sixth socket, the one that is bought.
  game::ChipSlotDisplay& buyable = *popup->_chipSlotDisplays[5].Get();
  ASSERT_EQ(buyable.CurrentState(), game::EChipSlotState::Unlockable);
  ASSERT_NE(buyable._emptySlotSprite, nullptr);
  EXPECT_TRUE(buyable._chipIcon->gameObject()->activeInHierarchy()) << "a buyable socket keeps its icon";
  EXPECT_EQ(buyable._chipIcon->sprite(), buyable._emptySlotSprite);
  EXPECT_EQ(buyable._chipIcon->color(), buyable._emptySlotColor);
  EXPECT_NE(buyable._defaultChipIcon, nullptr);
}

TEST_F(ChipPopups, TheEquipActionTakesAnEmptySlotOrEntersTheSwapMode) {
  const auto row = EffectRows(EChipRarityType::Rare, EquipmentType::Weapon).front();
  auto chip = Own(row, EChipRarityType::Rare, 2);
  game::ChipDetailPopup* popup = Detail(chip);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_chipInfoDisplay->_actionButtons.size(), 2u);
  EXPECT_FALSE(popup->_chipInfoDisplay->_actionButtons[1].button->gameObject()->activeSelf());  // no refine below Legendary
  EXPECT_EQ(popup->_chipSlotDisplays[5]->CurrentState(), game::EChipSlotState::Unlockable);
  EquipAction(*popup);
  ASSERT_NE(chips->GetEquippedChip(EquipmentType::Weapon, 0), nullptr);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Weapon, 0)->chipEffectDataId, row.chipID);
  EXPECT_EQ(ui().IsOpened<game::ChipDetailPopup>(), nullptr);

  // Every open slot taken by other effects: the swap mode, with slot 5 offered for purchase.
  chips->UnequipChip(EquipmentType::Weapon, 0, true);
  RunFrames(2);
  // Fills slots 0 to 4. Slot 5 is still unbought, so no socket is left that could take the chip
  // directly.
  FillSlots(EquipmentType::Weapon, 5);
  ASSERT_NE(chips->GetEquippedChip(EquipmentType::Weapon, 4), nullptr);
  // The entry is looked up again, since after an equip and an unequip the pointer held from the
  // start need not be the one in the inventory.
  popup = Detail(chips->FindOwnedChip(chip.get()));
  EquipAction(*popup);
  // With no free socket the popup stays open and waits for a pick, where the equip into an empty
  // slot closed it.
  EXPECT_TRUE(popup->IsInSwapMode());
  EXPECT_TRUE(popup->_chipSlotDisplays[2]->IsSwapMode);
  // Read before the pick, so the last check can tell that the socket holds another chip object
  // afterwards.
  auto replaced = chips->GetEquippedChip(EquipmentType::Weapon, 2);
  popup->OnSwapPick(2);
  RunFrames(2);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Weapon, 2)->chipEffectDataId, row.chipID);
  EXPECT_NE(chips->GetEquippedChip(EquipmentType::Weapon, 2), replaced);
}

TEST_F(ChipPopups, ABetterSocketedChipRefusesTheEquipAndTheFifthSlotCostsAThousandGems) {
  const auto row = EffectRows(EChipRarityType::Epic, EquipmentType::Armor).front();
  auto better = Own(row, EChipRarityType::Epic);
  // Slot 3 is used while 0, 1, 2 and 4 stay empty. The refusal below therefore cannot come from a
  // lack of room, only from the better chip with the same effect.
  ASSERT_EQ(chips->EquipChip(better, 3, true), game::ChipEquipResult::Success);
  RunFrames(2);
  game::ChipEffectData weaker;
  for (const auto& candidate : EffectRows(EChipRarityType::Rare, EquipmentType::Armor))
    if (candidate.effectType == row.effectType && candidate.targetUnits == row.targetUnits) weaker = candidate;
  // chipID is still 0 when the loop found no match. The skip ends the whole test, so the slot
  // purchase below is not exercised either.
  if (weaker.chipID == 0) GTEST_SKIP() << "no Rare row shares the Epic row's effect";
  auto chip = Own(weaker, EChipRarityType::Rare);
  game::ChipDetailPopup* popup = Detail(chip);
  EquipAction(*popup);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Armor, 3)->rarity, EChipRarityType::Epic);
  // A refused equip leaves the popup open, and the purchase below goes on using it.
  EXPECT_NE(ui().IsOpened<game::ChipDetailPopup>(), nullptr);

  // The short balance has to come first, because a bought slot stays unlocked. With 999 gems the
  // slot remains locked; with 1000 it opens and the balance ends at 0.
  for (int32_t gems : {999, 1000}) {
    wallet->SetCurrency(ECurrencyType::Gem, gems);
    Await(popup->UnlockSlotAsync());
    EXPECT_EQ(chips->IsSlotUnlocked(EquipmentType::Armor, 5), gems == 1000) << gems;
  }
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  EXPECT_EQ(popup->_chipSlotDisplays[5]->CurrentState(), game::EChipSlotState::Empty);
}

TEST_F(ChipPopups, RefiningDrawsBeforePayingAndKeepsThePriceWhenNothingCanBeDrawn) {
  const auto rows = EffectRows(EChipRarityType::Legendary, EquipmentType::Shield);
  ASSERT_FALSE(rows.empty());
  auto chip = Own(rows.front(), EChipRarityType::Legendary, 3);
  EXPECT_EQ(game::ChipRefinementPopup::GetRefinePrice(EChipRarityType::Legendary), 6);
  EXPECT_EQ(game::ChipRefinementPopup::GetRefinePrice(EChipRarityType::Mythic), 12);
  EXPECT_EQ(game::ChipRefinementPopup::GetRefinePrice(EChipRarityType::Epic), -1);
  // One short of the price of 6, so the cost text turns red and the button is disabled.
  wallet->SetCurrency(ECurrencyType::RefineCurrency, 5);
  auto* popup = ui().Show<game::ChipRefinementPopup>({chip});
  RunFrames(2);
  EXPECT_EQ(popup->_refinementCostText->text(), "<color=#FF0000>5</color> / 6");
  EXPECT_FALSE(popup->_refineButton->interactable());
  // Calling the handler directly goes round the disabled button, so this shows that the handler
  // checks the price itself.
  popup->OnRefineButtonClicked();
  EXPECT_EQ(chip->quantity, 3);

  wallet->SetCurrency(ECurrencyType::RefineCurrency, 1500);
  // The wallet was changed while the popup was open; the redraw brings the cost text up to date
  // before it is read.
  popup->Redraw();
  // The owned amount is abbreviated, 1500 becoming 1.5K, while the price is written out.
  EXPECT_EQ(popup->_refinementCostText->text(), "<color=#00FF00>1.5K</color> / 6");
  popup->OnRefineButtonClicked();
  // One refinement at the Legendary price: 1500 - 6 = 1494.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RefineCurrency), 1494);
  EXPECT_EQ(chip->quantity, 1);  // the refined chip left its stack
  // A table with a single row has no other effect to offer, so a changed effect is expected only
  // from two rows on.
  if (rows.size() > 1) {
    EXPECT_NE(chip->chipEffectDataId, rows.front().chipID);
  }

  // Nothing to draw for the chip's rarity and slot: no payment, no message, the chip stays as it is.
  const int32_t effect = chip->chipEffectDataId;
  const std::string toastBefore = LastToast();
  // The table is emptied while the popup is open and 1494 is still in the wallet, so the missing
  // draw is what stops the refinement, not the price.
  chips->SetEffectTable(EChipRarityType::Legendary, {});
  popup->OnRefineButtonClicked();
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RefineCurrency), 1494);
  EXPECT_EQ(chip->chipEffectDataId, effect);
  const std::string toastAfter = LastToast();
  // The toast seen before the click may still be up or may have gone by now. Either is accepted;
  // only a new message fails.
  EXPECT_TRUE(toastAfter.empty() || toastAfter == toastBefore) << toastAfter;
}

TEST_F(ChipPopups, AChipShownAfterASynthesisIsTheOwnedEntryItJoined) {
  const auto row = EffectRows(EChipRarityType::Legendary, EquipmentType::Boots).front();
  auto owned = Own(row, EChipRarityType::Legendary, 2);
  // The synthesis hands out its own object; the inventory merged it into the existing stack.
  auto handedOut = game::ChipManager::MakeChip(row, EChipRarityType::Legendary, 1);
  // Ownership goes by object, not by kind: a stack of the same kind exists, yet this copy does not
  // count as owned.
  ASSERT_FALSE(chips->IsOwnedChip(handedOut.get()));
  auto* claim = ui().Show<game::ChipClaimPopupUI>({game::ChipClaimPopupUI::ChipList{handedOut}});
  RunFrames(2);
  ASSERT_EQ(claim->Cells().size(), 1u);
  claim->OnChipClicked(claim->Cells()[0].Get());
  RunFrames(2);
  auto* detail = dynamic_cast<game::ChipDetailPopup*>(ui().IsOpened<game::ChipDetailPopup>());
  ASSERT_NE(detail, nullptr);
  // The pointers must match. An equal copy would not do, since equipping or refining it would not
  // act on the stack.
  EXPECT_EQ(detail->SelectedChip(), owned);
  ui().Hide(detail);
  RunFrames(2);

  // A copy that stands for nothing owned is refused before any payment.
  wallet->SetCurrency(ECurrencyType::RefineCurrency, 100);
  auto* refine = ui().Show<game::ChipRefinementPopup>({handedOut});
  RunFrames(2);
  refine->OnRefineButtonClicked();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RefineCurrency), 100);
  ui().Hide(refine);
  RunFrames(2);
  // Opened on the copy directly, without the claim popup's click that led to the owned entry
  // above. The equip then leaves the socket empty and the stack at 2.
  detail = Detail(handedOut);
  EquipAction(*detail);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Boots, 0), nullptr);
  EXPECT_EQ(owned->quantity, 2);
}

TEST_F(ChipPopups, TheSynthesisCheckConsumesNothingUntilAcceptedAndSaysSoWhenNothingIsLeft) {
  auto* popup = ui().Show<game::CompositionCheckPopup>({chips->GetCompositionAvailableChipsDTO()});
  RunFrames(2);
  // The opening forgets its "show" sequence once played; a forgotten one still plays to the end.
  ASSERT_TRUE(popup->IsShowing());
  // After 2 frames the opening is still running; 30 more take it past its end.
  RunFrames(30);
  EXPECT_FALSE(popup->IsShowing());
  ui().Hide(popup);
  RunFrames(2);
  popup = ui().Show<game::CompositionCheckPopup>({chips->GetCompositionAvailableChipsDTO()});
  RunFrames(2);
  ASSERT_TRUE(popup->IsShowing());
  // Removing the sequence by its key ends the popup's record of it at once, but not the animation.
  // The alpha of 1 after 30 frames shows that the fade still finished.
  popup->RemoveSequence(game::CompositionCheckPopup::SHOW_SEQUENCE);
  EXPECT_FALSE(popup->IsShowing());
  RunFrames(30);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 1.0f);
  // This test adds no chips, so nothing can be merged; accepting must then leave the popup open,
  // show no claim popup and raise the toast.
  ASSERT_TRUE(chips->GetCompositionAvailableChipsDTO().empty());
  popup->OnAcceptClicked();
  RunFrames(2);
  EXPECT_NE(ui().IsOpened<game::CompositionCheckPopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<game::ChipClaimPopupUI>(), nullptr);
  EXPECT_NE(LastToast().find(game::LocalizationManager::GetLocalizedText("toast_nomerge")), std::string::npos);
}

// With no chip worn the summary lists no row and has no other word to say; with one it lists its
// row alone.
TEST_F(ChipPopups, TheStatSummaryListsNoRowWhileNoChipIsWorn) {
  auto open = [this] {
    auto* popup = ui().Show<game::ChipAllStatPopupUI>();
    RunFrames(2);
    return popup;
  };
  // Counts the row objects under the content, so the displayed rows are checked apart from the
  // list RowTexts gives.
  const auto rowsUnder = [](game::ChipAllStatPopupUI* popup) {
    return popup->_statContentParent->GetComponentsInChildren<game::ChipEffectDescSlot>(true).size();
  };
  game::ChipAllStatPopupUI* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->RowTexts().empty());
  EXPECT_EQ(rowsUnder(popup), 0u);
  ui().Hide(popup);
  RunFrames(2);

  const auto rows = EffectRows(EChipRarityType::Common, EquipmentType::Helmet);
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(chips->EquipChip(Own(rows.front(), EChipRarityType::Common, 1), 0, true), game::ChipEquipResult::Success);
  RunFrames(2);
  popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RowTexts().size(), 1u);
  EXPECT_EQ(rowsUnder(popup), 1u);
}

TEST_F(ChipPopups, TheStatSummarySumsOneKindAndThePreviewListsEveryDrawWithItsChance) {
  const auto rows = EffectRows(EChipRarityType::Common, EquipmentType::Helmet);
  ASSERT_FALSE(rows.empty());
  // Two socketed chips of one effect make one summed row.
  const auto& row = rows.front();
  // The stack of 2 supplies both sockets: one copy goes into slot 0 here, and the next equip looks
  // up the remaining copy for slot 1.
  ASSERT_EQ(chips->EquipChip(Own(row, EChipRarityType::Common, 2), 0, true), game::ChipEquipResult::Success);
  RunFrames(2);
  ASSERT_EQ(chips->EquipChip(chips->FindOwnedChip(game::ChipManager::MakeChip(row, EChipRarityType::Common, 1).get()), 1, true),
            game::ChipEquipResult::Success);
  RunFrames(2);
  const auto texts = game::ChipAllStatPopupUI::BuildRowTexts(*chips, nullptr);
  ASSERT_EQ(texts.size(), 1u);
  // The main and the secondary value are both doubled before formatting, so a row worth 3 reads as
  // 6 on one line, not as two lines of 3.
  EXPECT_EQ(texts[0], game::TextUtility::GetFormattedEffectText(row.description, row.effectType, row.effectValue * 2.0f,
                                                                row.subEffectValue * 2.0f));
  // Only the relative order of the priorities is fixed here, not their numbers.
  EXPECT_LT(game::ChipAllStatPopupUI::EffectPriority(game::EChipEffectType::AttackPowerFlat),
            game::ChipAllStatPopupUI::EffectPriority(game::EChipEffectType::AllDamagePercent));
  EXPECT_LT(game::ChipAllStatPopupUI::EffectPriority(game::EChipEffectType::NatureRaceDamagePercent),
            game::ChipAllStatPopupUI::EffectPriority(game::EChipEffectType::MarineDamagePercent));

  // A weight of 25 out of 200 is 0.125, shown as 12.50%. A total of 0 gives 0.00% instead of a
  // division by zero.
  EXPECT_EQ(game::ChipOptionChangePreviewPopup::ChanceText(25, 200), "12.50%");
  EXPECT_EQ(game::ChipOptionChangePreviewPopup::ChanceText(5, 0), "0.00%");
  auto* preview = ui().Show<game::ChipOptionChangePreviewPopup>({EChipRarityType::Common, EquipmentType::Helmet});
  RunFrames(2);
  int32_t weighted = 0;
  for (const auto& r : rows)
    if (r.weight > 0) ++weighted;
  EXPECT_EQ(static_cast<int32_t>(preview->Rows().size()), weighted);
  // The lines are items of the recycling grid, filled with the row of their index.
  game::LoopGridView* grid = preview->_loopGridView.Get();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->ItemTotalCount(), weighted);
  const auto shown = grid->ShownItems();
  ASSERT_FALSE(shown.empty());
  // The grid may hold items for just part of the rows, so the shown count is bounded by the total
  // and need not equal it.
  EXPECT_LE(static_cast<int32_t>(shown.size()), weighted);
  auto* first = grid->GetShownItemByItemIndex(0)->GetComponent<game::ChipEffectDescSlot>();
  ASSERT_NE(first, nullptr);
  // Compared with the preview's own first row, not the table's, so the check does not depend on
  // both having the same order.
  const auto& top = preview->Rows().front();
  EXPECT_EQ(first->descText->text(),
            game::TextUtility::GetFormattedEffectText(top.description, top.effectType, top.effectValue, top.subEffectValue));
  EXPECT_EQ(first->gachaProbabilityText->text(),
            game::ChipOptionChangePreviewPopup::ChanceText(top.weight, preview->TotalWeight()));
  EXPECT_EQ(grid->GetShownItemByItemIndex(weighted), nullptr);  // past the rows: no item
}

TEST_F(ChipPopups, TheFilterEditsACopyAndOnlyConfirmHandsItOver) {
  int32_t calls = 0;
  game::ChipFilterOptions received;
  // The callback captures calls and received by reference, so both must outlive the popups that
  // hold it.
  game::ChipFilterPopupUI::Callback confirm = [&](game::ChipFilterOptions options) {
    ++calls;
    received = options;
  };
  game::ChipFilterOptions given;
  given.EquipmentTypes = {EquipmentType::Weapon};
  auto* popup = ui().Show<game::ChipFilterPopupUI>({confirm, given});
  RunFrames(30);
  ASSERT_EQ(popup->EquipmentButtons().size(), 6u);
  ASSERT_EQ(popup->UnitButtons().size(), 13u);  // every unit, Vordan included, None left out
  bool vordan = false;
  for (const auto& button : popup->UnitButtons()) vordan = vordan || button->Data() == game::EUnitType::Vordan;
  EXPECT_TRUE(vordan);
  // The buttons are indexed by the enum's value, so they have to stand in enum order.
  EXPECT_TRUE(popup->EquipmentButtons()[static_cast<size_t>(EquipmentType::Weapon)]->_toggle->isOn());
  // The "all" button is lit only while its group has no choice: off for equipment, where Weapon
  // was given, and on for units, where nothing was.
  EXPECT_FALSE(popup->EquipmentAllButton()->_toggle->isOn());
  EXPECT_TRUE(popup->UnitAllButton()->_toggle->isOn());

  popup->EquipmentButtons()[static_cast<size_t>(EquipmentType::Helmet)]->SetToggleState(true, true);
  // The edit shows up in the popup's options at once, but closing without confirming must neither
  // call back nor alter the caller's set.
  EXPECT_TRUE(popup->Options().EquipmentTypes.contains(EquipmentType::Helmet));
  popup->OnCloseClicked();
  RunFrames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(given.EquipmentTypes, (std::set<EquipmentType>{EquipmentType::Weapon}));

  // Reopened with empty options, so a Helmet choice left over from the discarded edit would show
  // up in what confirm hands back.
  popup = ui().Show<game::ChipFilterPopupUI>({confirm, game::ChipFilterOptions{}});
  RunFrames(30);
  popup->OnConfirmClicked();
  RunFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(received.IsEmpty());
}

}  // namespace
