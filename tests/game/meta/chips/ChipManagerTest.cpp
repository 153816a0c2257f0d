// The chip manager on the shipped chip tables: the chip rules, socketing with its refusals and
// one-frame moves, removal by kind, synthesis, the save record inside the one-frame window, the
// save loop, stored chips without a row, and the preset round trip.

#include <gtest/gtest.h>

#include <tuple>

#include "game/meta/GearFixture.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::Chip;
using game::ChipEquipResult;
using game::ChipManager;
using game::EChipAcquireSource;
using game::EChipEffectType;
using game::EChipRarityType;
using game::EquipmentType;
using game::EUnitType;

// Both helpers go through the fixture's chip manager and read its tables or inventory, so a test
// calls StartChips before it uses either of them.
class ChipManagerTest : public test_meta::GearTest {
 protected:
  // A chip of the shipped row `chipID` made in the given rarity, added to the inventory.
  ChipManager::ChipPtr Add(int32_t chipID, int32_t quantity, EChipRarityType rarity = EChipRarityType::Common) {
    const game::ChipEffectData* row = chips->GetChipEffectData(chipID);
    EXPECT_NE(row, nullptr) << chipID;
    // The rarity is passed apart from the row, so one row ID can exist in several rarities; the
    // removal test relies on this to own 50201 as both Legendary and Common.
    auto chip = ChipManager::MakeChip(*row, rarity, quantity);
    chips->AddToInventory(chip, false, false, EChipAcquireSource::None);
    return chip;
  }
  // Sums the quantity of every matching entry, so the result is the same for one stack of three or
  // three single chips. Socketed chips count only while the inventory still lists them.
  int32_t Owned(int32_t chipID, EChipRarityType rarity) const {
    int32_t count = 0;
    for (const auto& entry : chips->ChipInventory())
      if (entry->chipEffectDataId == chipID && entry->rarity == rarity) count += entry->quantity;
    return count;
  }
};

// Checks the comparison rules on bare Chip objects, without a manager or tables. Chips a and b
// differ in ID, rarity and the order of their target units, but share effect type and values.
TEST(ChipModelTest, SameEffectStackingAndRankingRules) {
  Chip a(1, EChipRarityType::Common, EquipmentType::Armor, {EUnitType::Marine, EUnitType::Archon},
         EChipEffectType::AllDamagePercent, 5.0f, 0.0f, "");
  Chip b(2, EChipRarityType::Legendary, EquipmentType::Armor, {EUnitType::Archon, EUnitType::Marine},
         EChipEffectType::AllDamagePercent, 5.0f, 0.0f, "");
  Chip global(3, EChipRarityType::Rare, EquipmentType::Armor, {}, EChipEffectType::AllDamagePercent, 5.0f, 0.0f, "");
  // Target units compare without regard to order, so {Marine, Archon} equals {Archon, Marine}. An
  // empty list is a different target, not a match for any named unit.
  EXPECT_TRUE(a.HasSameEffect(&b));
  EXPECT_FALSE(a.HasSameEffect(&global));
  // With both values at 5.0 the higher rarity wins, and the comparison is strict: a chip is not
  // better than itself. IsEqualTo still holds between a and b, so a rarity difference alone does
  // not make chips unequal there.
  EXPECT_TRUE(b.IsBetterThan(&a));
  EXPECT_FALSE(a.IsBetterThan(&a));
  EXPECT_TRUE(a.IsEqualTo(&b));
  Chip twin = a;
  twin.SetLocked(true);
  // The factor lands one float step above 1, which leaves the value a hair above 5.0. Stacking
  // must tolerate that much rounding and ignore the lock, while 5.1 is a real difference and keeps
  // the chips apart.
  twin.effectValue = 5.0f * (1.0f + 1e-7f);
  EXPECT_TRUE(a.CanStackWith(&twin));
  twin.effectValue = 5.1f;
  EXPECT_FALSE(a.CanStackWith(&twin));
  a.IsNew = true;
  // A clone is a separate chip: it receives its own chipId and does not inherit the IsNew mark set
  // just above.
  auto clone = a.Clone();
  EXPECT_NE(clone->chipId, a.chipId);
  EXPECT_FALSE(clone->IsNew);
}

TEST_F(ChipManagerTest, SocketingRefusalsAndTheOneFrameMoves) {
  StartChips();
  auto common = Add(50201, 3);  // Armor, AttackPowerFlat (targets none)
  // Valid slot indices run from 0 to 5. Values outside that range give Failed, while 5 exists but
  // is not open yet and gives SlotLocked, so callers can tell the two apart.
  EXPECT_EQ(chips->EquipChip(common, 6, false), ChipEquipResult::Failed);
  EXPECT_EQ(chips->EquipChip(common, -1, false), ChipEquipResult::Failed);
  EXPECT_EQ(chips->EquipChip(common, 5, false), ChipEquipResult::SlotLocked);
  // The slot is filled at once but the inventory is reduced on the next frame, so the count reads
  // 3 here and 2 after RunFrames(1).
  ASSERT_EQ(chips->EquipChip(common, 0, false), ChipEquipResult::Success);
  EXPECT_EQ(chipEquippedMessages, 1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 3);  // leaves next frame
  RunFrames(1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 2);

  // The same chip again: equal values are refused; a better one replaces it a frame later.
  EXPECT_EQ(chips->EquipChip(common, 1, false), ChipEquipResult::BetterChipExists);
  // Row 52201 carries the same effect as 50201, so the two compete even when they are aimed at
  // different slots.
  auto rare = Add(52201, 1, EChipRarityType::Rare);
  ASSERT_EQ(chips->EquipChip(rare, 2, false), ChipEquipResult::Success);
  // Socketing the rare chip in slot 2 empties slot 0 immediately. Both inventory moves wait for
  // the next frame: the common chip returns (2 + 1 = 3) and the rare one leaves (1 - 1 = 0).
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Armor, 0), nullptr);
  RunFrames(1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 3);
  EXPECT_EQ(Owned(52201, EChipRarityType::Rare), 0);
  // A worse chip is refused while the better one sits.
  EXPECT_EQ(chips->EquipChip(common, 3, false), ChipEquipResult::BetterChipExists);

  // An occupied slot: its chip returns a frame later.
  auto other = Add(50202, 1);  // Armor, AllDamagePercent
  // 50202 has another effect, so the better-chip rule does not apply and the chip in slot 2 is
  // simply swapped out.
  ASSERT_EQ(chips->EquipChip(other, 2, false), ChipEquipResult::Success);
  RunFrames(1);
  EXPECT_EQ(Owned(52201, EChipRarityType::Rare), 1);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Armor, 2)->chipEffectDataId, 50202);
}

TEST_F(ChipManagerTest, RemovalByKindLeavesAnotherRarityOfTheSameRowAlone) {
  StartChips();
  Add(50201, 1, EChipRarityType::Legendary);
  auto common = Add(50201, 1);
  // The Legendary entry must come first for this test to mean anything: a removal that matched on
  // the row ID alone would stop at it and take the wrong chip.
  ASSERT_EQ(chips->ChipInventory().front()->rarity, EChipRarityType::Legendary);  // sorted first
  ASSERT_EQ(chips->EquipChip(common, 0, true), ChipEquipResult::Success);
  RunFrames(1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Legendary), 1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 0);
}

TEST_F(ChipManagerTest, TwoSocketingsOfALastCopyInOneFrameKeepOneOwner) {
  StartChips();
  auto last = Add(50201, 1);
  ASSERT_EQ(chips->EquipChip(last, 0, true), ChipEquipResult::Success);
  // The single copy is still listed in the inventory during this frame, yet it is already promised
  // to slot 0. Passing true skips the same-effect check, so the refusal has to come from the
  // missing copy and reads Failed, not BetterChipExists.
  EXPECT_EQ(chips->EquipChip(last, 1, true), ChipEquipResult::Failed);
  RunFrames(2);
  EXPECT_EQ(chips->GetEquippedChipsInSlotType(EquipmentType::Armor).size(), 1u);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 0);
}

TEST_F(ChipManagerTest, ARecordBuiltInsideTheOneFrameWindowHoldsEveryChipOnce) {
  StartChips();
  auto stack = Add(50201, 2);
  ASSERT_EQ(chips->EquipChip(stack, 0, true), ChipEquipResult::Success);
  // Counts each socketed record as one chip and adds the stack quantities, which gives the total
  // number of chips a reload would bring back.
  auto count = [&](const game::ChipSaveDataType& record) {
    int32_t total = static_cast<int32_t>(record.equippedChips.size());
    for (const auto& item : record.inventoryChips) total += item.quantity;
    return total;
  };
  // The live inventory still shows 2 while one copy also sits in the slot. The record must
  // subtract the leaving copy: 1 socketed + 1 stored = 2, not 3.
  EXPECT_EQ(count(*chips->GetChipSaveData()), 2);  // socketing: the leaving copy is not written twice
  RunFrames(1);
  ASSERT_TRUE(chips->UnequipChip(EquipmentType::Armor, 0, true));
  // Now the slot is already empty and the inventory holds only 1, so a record built from those two
  // alone would lose a chip if the game stopped in this frame.
  auto between = chips->GetChipSaveData();
  EXPECT_EQ(count(*between), 2);  // unsocketing: the chip on its way back is written
  EXPECT_EQ(between->unlockedSlots.size(), 36u);
  RunFrames(1);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 2);
  EXPECT_EQ(count(*chips->GetChipSaveData()), 2);
}

TEST_F(ChipManagerTest, SynthesisWithExactAndShortSources) {
  StartChips();
  Add(52201, 7, EChipRarityType::Rare);
  Add(52202, 5, EChipRarityType::Rare);
  Add(52501, 4, EChipRarityType::Rare);  // Boots: four make nothing
  ASSERT_TRUE(chips->CheckCompositionAvailableChips());
  ASSERT_EQ(chips->GetCompositionAvailableChipsDTO().size(), 1u);
  // Five chips of one slot type and rarity make one, and different rows pool together: 7 + 5 = 12
  // Armor chips give 12 / 5 = 2 syntheses. Ten are used and 2 remain, which the count after the
  // synthesis confirms.
  EXPECT_EQ(chips->GetCompositionAvailableChipsDTO()[0].SynthCount, 2);
  auto made = chips->ExecuteSynthesis();
  ASSERT_EQ(made.size(), 2u);
  for (const auto& chip : made) {
    EXPECT_EQ(chip->rarity, EChipRarityType::Epic);
    EXPECT_EQ(chip->slotType, EquipmentType::Armor);
  }
  EXPECT_EQ(Owned(52201, EChipRarityType::Rare) + Owned(52202, EChipRarityType::Rare), 2);
  EXPECT_EQ(Owned(52501, EChipRarityType::Rare), 4);

  // Sources gone after the candidates were built: logged, and the whole synthesis stops there,
  // so the later (Uncommon) candidate is not run either.
  Add(52501, 1, EChipRarityType::Rare);
  // The Boots stack has just grown from 4 to 5, so there are two candidates, and the Rare one
  // comes before the Uncommon one.
  Add(51101, 5, EChipRarityType::Uncommon);
  ASSERT_EQ(chips->SetCompositionAvailableChipsDTO(), 2);
  ASSERT_EQ(chips->GetCompositionAvailableChipsDTO()[0].Rarity, EChipRarityType::Rare);
  // The probe was never added to the inventory. RemoveFromInventory finds the owned stack by the
  // chip's kind, not by object identity, and takes it from 5 to 3 while the candidate list still
  // expects five.
  auto probe = ChipManager::MakeChip(*chips->GetChipEffectData(52501), EChipRarityType::Rare, 1);
  ASSERT_TRUE(chips->RemoveFromInventory(probe.get(), 2, false, true));
  EXPECT_TRUE(chips->ExecuteSynthesis().empty());
  // Three left means the failed synthesis consumed nothing: sources are not partly spent when
  // there are too few.
  EXPECT_EQ(Owned(52501, EChipRarityType::Rare), 3);
  EXPECT_EQ(Owned(51101, EChipRarityType::Uncommon), 5);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "합성 중 칩 부족!"));
  EXPECT_EQ(Owned(52101, EChipRarityType::Rare) + Owned(52102, EChipRarityType::Rare), 0);
}

TEST_F(ChipManagerTest, AStoredChipWithoutItsRowStaysInTheRecordAndOldIdsMigrate) {
  StartChips();
  game::ChipSaveDataType record;
  game::ChipItemSaveData unknown;
  unknown.chipId = "kept";
  unknown.chipEffectDataId = 59999;
  unknown.quantity = 3;
  game::ChipItemSaveData known;
  known.chipEffectDataId = 50201;
  known.quantity = 2;
  record.inventoryChips = {unknown, known};
  chips->LoadFromSaveData(record);
  // Only the chip with a row becomes a live chip. The other is held aside and written after the
  // live ones, which is why it appears at index 1 below with its ID and quantity unchanged.
  ASSERT_EQ(chips->ChipInventory().size(), 1u);
  auto saved = chips->GetChipSaveData();
  ASSERT_EQ(saved->inventoryChips.size(), 2u);
  EXPECT_EQ(saved->inventoryChips[1].chipId, "kept");
  EXPECT_EQ(saved->inventoryChips[1].quantity, 3);
  // One ID moves down by 1000 while 55543, close by, maps to itself, so the migration is not a
  // shift of the whole range.
  EXPECT_EQ(ChipManager::MigrateChipEffectDataId(55540), 54540);
  EXPECT_EQ(ChipManager::MigrateChipEffectDataId(55543), 55543);
}

// A kept socketed chip (its row missing) leaves its slot empty on screen; a chip the player sockets
// there takes the slot in the record and the kept one is written as owned, not dropped or doubled.
TEST_F(ChipManagerTest, AChipSocketedOverAKeptSocketedChipKeepsBoth) {
  StartChips();
  game::ChipSaveDataType record;
  game::EquippedChipSaveData kept;
  kept.equipmentType = static_cast<int32_t>(EquipmentType::Armor);
  kept.slotIndex = 0;
  kept.chip = std::make_shared<game::ChipItemSaveData>();
  kept.chip->chipId = "kept";
  kept.chip->chipEffectDataId = 59999;
  kept.chip->quantity = 1;
  record.equippedChips = {kept};
  chips->LoadFromSaveData(record);
  ASSERT_EQ(chips->GetEquippedChip(EquipmentType::Armor, 0), nullptr);
  ASSERT_EQ(chips->GetChipSaveData()->equippedChips.size(), 1u) << "an empty slot keeps the stored chip";

  auto common = Add(50201, 1);  // Armor
  ASSERT_EQ(chips->EquipChip(common, 0, false), ChipEquipResult::Success);
  RunFrames(1);
  auto saved = chips->GetChipSaveData();
  ASSERT_EQ(saved->equippedChips.size(), 1u);
  EXPECT_EQ(saved->equippedChips[0].chip->chipEffectDataId, 50201);
  ASSERT_EQ(saved->inventoryChips.size(), 1u);
  EXPECT_EQ(saved->inventoryChips[0].chipId, "kept");

  // Loading the record just written checks that it is stable: the socketed chip returns to slot 0,
  // and the kept chip is neither put back there nor written a second time.
  chips->LoadFromSaveData(*saved);
  ASSERT_NE(chips->GetEquippedChip(EquipmentType::Armor, 0), nullptr);
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Armor, 0)->chipEffectDataId, 50201);
  EXPECT_EQ(chips->GetChipSaveData()->inventoryChips.size(), 1u) << "the kept chip is still owned";
}

TEST_F(ChipManagerTest, ASaveAskedWhileOneRunsEndsWithTheStateOfItsMoment) {
  auto store = std::make_shared<game::SaveDataManager>();
  locator.Put<game::SaveDataManager>(store.get());
  StartChips();
  engine::Task<> first = chips->SaveChipDataAsync();  // refused: the store is not started; it retries
  ASSERT_TRUE(chips->IsSaving());
  // Added after the first save began, so this stack tells which moment the final record describes.
  Add(50201, 4);
  engine::Task<> second = chips->SaveChipDataAsync();
  // A save asked for while another is running must stay pending until its own state is stored;
  // completing early would let the caller believe the four chips were saved.
  EXPECT_FALSE(second.IsCompleted());
  engine::Task<> init = store->InitializeAsync();
  RunUntil([&] { return second.IsCompleted(); }, 600);  // the retry comes 3 s later
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_TRUE(first.IsCompleted());
  auto queued = store->QueuedRecords();
  ASSERT_TRUE(queued.contains(game::ESaveDataType::Chips));
  // A quantity of 4 shows that the queued record was built after the Add, not from the empty
  // inventory the first save started with.
  EXPECT_EQ(queued[game::ESaveDataType::Chips].As<game::ChipSaveDataType>()->inventoryChips.at(0).quantity, 4);
  store->Cleanup();
}

TEST_F(ChipManagerTest, PresetCaptureApplyAndRollBack) {
  StartChips();
  auto armor = Add(50201, 2);
  auto boots = Add(50501, 1);
  ASSERT_EQ(chips->EquipChip(armor, 0, false), ChipEquipResult::Success);
  ASSERT_EQ(chips->EquipChip(boots, 3, false), ChipEquipResult::Success);
  RunFrames(1);
  auto captured = std::dynamic_pointer_cast<game::ChipPresetData>(chips->CapturePresetData());
  ASSERT_EQ(captured->equippedChips.size(), 2u);
  EXPECT_GT(captured->equippedChips[0].chip->effectValue, 0.0f);

  chips->UnequipChip(EquipmentType::Armor, 0, true);
  chips->UnequipChip(EquipmentType::Boots, 3, true);
  RunFrames(1);
  // The payload gets an extra entry below, so it has to be a deep copy. The chip records are held
  // by shared pointers, and a shallow copy would share them with the captured preset.
  auto payload = captured->DeepCopy();
  // The copy carries every member of each chip record, in records of its own.
  ASSERT_EQ(payload->equippedChips.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const game::ChipItemSaveData& from = *captured->equippedChips[i].chip;
    const game::ChipItemSaveData& to = *payload->equippedChips[i].chip;
    EXPECT_NE(&from, &to);
    EXPECT_EQ(to.effectValue, from.effectValue);
    EXPECT_EQ(std::tie(to.chipId, to.chipEffectDataId, to.rarity, to.quantity, to.isLocked),
              std::tie(from.chipId, from.chipEffectDataId, from.rarity, from.quantity, from.isLocked));
  }
  game::EquippedChipSaveData locked;
  locked.equipmentType = static_cast<int32_t>(EquipmentType::Armor);
  // Slot 5 is locked, as the refusals test shows, so this entry cannot be applied. It must be
  // skipped and named in the result without failing the other two.
  locked.slotIndex = 5;
  locked.chip = std::make_shared<game::ChipItemSaveData>();
  locked.chip->chipEffectDataId = 50201;
  payload->equippedChips.push_back(locked);
  game::PresetPartialResult result = Await(chips->ApplyPresetDataAsync(payload));
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.appliedCount, 2);
  EXPECT_EQ(result.skippedItemNames, std::vector<std::string>{"50201 칩 (장착 실패: SlotLocked)"});
  EXPECT_EQ(chips->GetEquippedChip(EquipmentType::Boots, 3)->chipEffectDataId, 50501);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 1);

  // The backup describes the state before the preset was applied, when both slots were empty.
  // Rolling back therefore returns the chips: 1 + 1 = 2 for 50201 and 0 + 1 = 1 for 50501.
  Await(chips->RollbackAsync(result.backupData));
  EXPECT_TRUE(chips->GetEquippedChipsInSlotType(EquipmentType::Armor).empty());
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 2);
  EXPECT_EQ(Owned(50501, EChipRarityType::Common), 1);
}

TEST_F(ChipManagerTest, APresetKeepsTheLockOfASocketedChipWithAnUnlockedTwin) {
  StartChips();
  auto stack = Add(50201, 2);
  ASSERT_EQ(chips->EquipChip(stack, 0, false), ChipEquipResult::Success);
  RunFrames(1);
  // The socketed chip is an object separate from the stack it came from, so locking it leaves the
  // remaining copy unlocked.
  chips->GetEquippedChip(EquipmentType::Armor, 0)->SetLocked(true);
  ASSERT_FALSE(stack->IsLocked());
  auto payload = chips->CapturePresetData();

  // Applying a preset has to choose between two copies that differ only in their lock.
  // CanStackWith ignores the lock, so merging or matching by kind alone could put the unlocked
  // twin in the slot.
  game::PresetPartialResult result = Await(chips->ApplyPresetDataAsync(payload));
  EXPECT_EQ(result.appliedCount, 1);
  ASSERT_NE(chips->GetEquippedChip(EquipmentType::Armor, 0), nullptr);
  EXPECT_TRUE(chips->GetEquippedChip(EquipmentType::Armor, 0)->IsLocked());
  Await(chips->RollbackAsync(result.backupData));
  ASSERT_NE(chips->GetEquippedChip(EquipmentType::Armor, 0), nullptr);
  EXPECT_TRUE(chips->GetEquippedChip(EquipmentType::Armor, 0)->IsLocked());
  // The lock must not spread either: the copy left in the inventory is still a single, unlocked
  // one after the rollback.
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 1);
  EXPECT_FALSE(chips->ChipInventory().at(0)->IsLocked());
}

TEST_F(ChipManagerTest, APresetAppliedWhileAChipIsOnItsWayBackReturnsItOnce) {
  StartChips();
  auto chip = Add(50201, 1);
  ASSERT_EQ(chips->EquipChip(chip, 0, false), ChipEquipResult::Success);
  RunFrames(1);
  ASSERT_TRUE(chips->UnequipChip(EquipmentType::Armor, 0, true));  // returns next frame
  // An empty preset is applied while the unsocketed chip still waits for its return frame. Both
  // paths could give it back, so a result of 2 would mean a duplicate and 0 a loss; the two extra
  // frames let a late return show up.
  Await(chips->ApplyPresetDataAsync(std::make_shared<game::ChipPresetData>()));
  RunFrames(2);
  EXPECT_EQ(Owned(50201, EChipRarityType::Common), 1);
}

}  // namespace
