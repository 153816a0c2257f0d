// The loadout presets: a real round trip through equipment, chips and both skin-skill sets, and
// the manager's own rules over stand-in parts: rollback in reverse order when one part fails,
// copy and paste, names, deleting the active slot, buying slots, the stored record and the 500 ms
// upkeep of the active slot on the manual clock.

#include <gtest/gtest.h>

#include <optional>

#include "engine/tasks/TaskCompletionSource.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/presets/PresetCheck.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;
using game::PresetManager;

// A stand-in part under one of the known keys: its state is one number, captured as a minion
// payload; it logs its applies and rollbacks and can be told to report a failure.
class FakePart final : public game::IPresetCapable {
 public:
  // The parts of a test share one log, so it records the order of calls across parts. It is held
  // by reference and must outlive them.
  FakePart(std::string key, std::vector<std::string>& log) : _key(std::move(key)), _log(log) {}
  std::string PresetTypeKey() const override { return _key; }
  engine::Event<>& OnEquipmentStateChanged() override { return changed; }
  std::shared_ptr<game::PresetData> CapturePresetData() override {
    auto payload = std::make_shared<game::MinionPresetData>();
    // State 0 means nothing worn and is captured as an empty list, which IsPresetDataEmpty below
    // recognises. State 7 becomes the list {7}.
    if (state != 0) payload->equippedMinionIds = {state};
    return payload;
  }
  // Finishes at once and takes over the new state even when told to fail, so a failed part also
  // has something for the rollback to undo.
  engine::Task<game::PresetPartialResult> ApplyPresetDataAsync(std::shared_ptr<game::PresetData> data) override {
    _log.push_back("apply " + _key);
    game::PresetPartialResult result;
    result.success = !failApply;
    // The message carries the key, so a test can see which part's failure reached the final
    // result.
    if (failApply) result.errorMessage = _key + " refused";
    auto minion = std::dynamic_pointer_cast<game::MinionPresetData>(data);
    // A missing payload, one of another type and an empty list all come out as 0, the state of
    // nothing worn.
    state = minion && !minion->equippedMinionIds.empty() ? minion->equippedMinionIds.front() : 0;
    return engine::FromResult(result);
  }
  // Takes the backup's state just as an apply would but logs it differently, so the two can be
  // told apart in the order of calls.
  engine::Task<> RollbackAsync(std::shared_ptr<game::PresetData> backup) override {
    _log.push_back("rollback " + _key);
    auto minion = std::dynamic_pointer_cast<game::MinionPresetData>(backup);
    state = minion && !minion->equippedMinionIds.empty() ? minion->equippedMinionIds.front() : 0;
    return engine::CompletedTask();
  }
  bool IsPresetDataEmpty(const std::shared_ptr<game::PresetData>& data) const override {
    auto minion = std::dynamic_pointer_cast<game::MinionPresetData>(data);
    return !minion || minion->equippedMinionIds.empty();
  }

  // Tests raise this by hand to play a change made by the player; setting `state` alone tells the
  // manager nothing.
  engine::Event<> changed;
  int32_t state = 0;
  bool failApply = false;

 private:
  std::string _key;
  std::vector<std::string>& _log;
};

class PresetManagerTest : public test_meta::SkinTest {
 protected:
  // The managers whose loadout is to be stored have to be running already, since the preset
  // manager finds them through the locator.
  PresetManager& StartPresets() {
    presets = std::make_shared<PresetManager>();
    owned.push_back(presets);
    locator.Put<PresetManager>(presets.get());
    EXPECT_TRUE(Start(*presets));
    return *presets;
  }
  // Presets over stand-in parts only (no real manager is found by the locator).
  PresetManager& StartWithFakes(std::initializer_list<const char*> keys) {
    for (const char* key : keys) fakes.push_back(std::make_unique<FakePart>(key, log));
    presets = std::make_shared<PresetManager>();
    owned.push_back(presets);
    // The parts are registered before the start, so the manager knows them from its first capture.
    // It gets bare pointers, which stay valid as `fakes` grows because each part is allocated on
    // its own.
    for (auto& fake : fakes) presets->RegisterPresetCapable(fake.get());
    EXPECT_TRUE(Start(*presets));
    return *presets;
  }
  FakePart& Fake(const std::string& key) {
    for (auto& fake : fakes)
      if (fake->PresetTypeKey() == key) return *fake;
    // A mistyped key ends the test with its name in the message; the function returns a reference
    // and has no empty answer to give.
    throw std::runtime_error("no fake " + key);
  }

  std::shared_ptr<PresetManager> presets;
  std::vector<std::unique_ptr<FakePart>> fakes;
  std::vector<std::string> log;
};

// Wears one thing of each kind, saves it in slot 1, takes everything off, loads slot 1 and saves
// the outcome in slot 2, so that two captures can be compared.
TEST_F(PresetManagerTest, SaveTakeEverythingOffAndLoadRestoresEquipmentChipsAndBothSkillSets) {
  auto& equipment = StartEquipment();
  auto& chips = StartChips();
  StartSkins();
  StartUnitSkins();
  auto weapon = equipment.CreateEquipment(game::EquipmentRarity::Legendary, game::EquipmentType::Weapon, game::EquipmentTier::Tier3);
  equipment.AddToInventory(weapon, false);
  ASSERT_TRUE(equipment.EquipItem(weapon));
  ASSERT_TRUE(chips.GrantChipByID(50201, 1, false));
  ASSERT_EQ(chips.EquipChip(chips.ChipInventory().front(), 0, false), game::ChipEquipResult::Success);
  Grant(ECurrencyType::marine_legendary_a, 1);
  Grant(ECurrencyType::archon_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(test_meta::kArchonSkin)));

  auto& manager = StartPresets();
  // Equipment, chips and the two skill sets. No minion manager is running here, so there is no
  // fifth part.
  ASSERT_EQ(manager.RegisteredManagers().size(), 4u);
  ASSERT_TRUE(Await(manager.SavePresetAsync(1, "")));
  // A copy, so that later writes to the slots cannot change what the end result is compared with.
  const game::PresetSlot saved = *manager.GetPresetSlot(1);
  EXPECT_EQ(saved.presetDataMap.size(), 4u);

  ASSERT_TRUE(Await(manager.UnequipAllAsync(manager.ActivePresetIndex())));
  // Counts the filled sockets over all equipment types.
  auto socketed = [&chips] {
    size_t n = 0;
    for (const auto& [type, slots] : chips.EquippedChips()) n += slots.size();
    return n;
  };
  EXPECT_EQ(socketed(), 0u);
  EXPECT_TRUE(skins->EquippedSkills().empty());
  EXPECT_TRUE(unitSkins->GetEquippedSkills().empty());
  // The weapon place is never left bare: another weapon takes it, so the check is for a different
  // item and not for a missing one.
  EXPECT_NE(equipment.EquippedItems().at(game::EquipmentType::Weapon), weapon);

  const game::PresetApplyResult result = Await(manager.LoadPresetAsync(1));
  ASSERT_TRUE(result.success) << result.errorMessage;
  EXPECT_EQ(result.appliedEquipmentCount, 1);
  EXPECT_EQ(result.appliedChipCount, 1);
  EXPECT_EQ(manager.ActivePresetIndex(), 1);
  // Captures what is worn after the load, so the comparison covers the managers' real state and
  // not the stored text of slot 1.
  ASSERT_TRUE(Await(manager.SavePresetAsync(2, "")));
  // All four stored parts match. Chip ids are left out of the comparison, since a restored chip is
  // a fresh copy under a new id.
  EXPECT_EQ(test_meta::PartsRestored(saved, *manager.GetPresetSlot(2)), std::make_pair(4, 4));
  EXPECT_EQ(equipment.EquippedItems().at(game::EquipmentType::Weapon), weapon);
  EXPECT_EQ(socketed(), 1u);
  // Slot 0 was written with the empty loadout before the switch.
  EXPECT_EQ(manager.GetPresetSlot(0)->presetDataMap.size(), 0u);
}

TEST_F(PresetManagerTest, TheWornMinionsAreCapturedTakenOffAndRestoredWithTheLoadout) {
  auto& minions = Give<game::MinionManager>();
  ASSERT_TRUE(Start(minions));
  game::MinionData row;
  row.id = 1001;
  row.name = "Minion1001";
  // The minion's row and a save record are supplied by hand before it is unlocked and equipped.
  minions.SetMinionData({row});
  minions.SetSaveData(std::make_shared<game::MinionSystemSaveData>());
  minions.ForceUnlockMinion(1001);
  ASSERT_TRUE(minions.EquipMinion(1001, 1));

  auto& manager = StartPresets();
  ASSERT_TRUE(Await(manager.SavePresetAsync(1, "")));
  const std::string* payload = manager.GetPresetSlot(1)->presetDataMap.Find("minion");
  ASSERT_NE(payload, nullptr);
  // The place in the list is the equip slot: slot 0 is empty and written as 0, slot 1 holds 1001.
  // Dropping the zero would put the minion back in the wrong slot.
  EXPECT_EQ(*payload, R"({"equippedMinionIds":[0,1001]})");

  ASSERT_TRUE(Await(manager.UnequipAllAsync(0)));
  EXPECT_TRUE(minions.GetEquippedMinions().empty());
  ASSERT_TRUE(Await(manager.LoadPresetAsync(1)).success);
  const auto worn = minions.GetEquippedMinions();
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn.front().minionId, 1001);
  // Back in slot 1, which the leading zero in the payload made possible.
  EXPECT_EQ(worn.front().equipSlot, 1);
}

// Loads a preset in which the third of four parts fails and checks which calls are made, in which
// order, and that nothing of the preset remains.
TEST_F(PresetManagerTest, APartThatReportsAFailureRollsEveryPartBackLastFirst) {
  auto& manager = StartWithFakes({"equipment", "chip", "minion", "vordanSkill"});
  Fake("equipment").state = 1;
  Fake("chip").state = 2;
  Fake("minion").state = 3;
  Fake("vordanSkill").state = 4;
  ASSERT_TRUE(Await(manager.SavePresetAsync(1, "")));
  // These zeros are what the parts hold when the load begins, so they are the backup that a
  // rollback must bring back in place of 1 to 4.
  for (auto& fake : fakes) fake->state = 0;
  Fake("minion").failApply = true;
  log.clear();
  const game::PresetApplyResult result = Await(manager.LoadPresetAsync(1));
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorMessage, "minion refused");
  // The failure does not stop the round: the part after the failing one is applied too, and the
  // rollback covers all four. It runs from the last part back, except that equipment is restored
  // before chip.
  EXPECT_EQ(log, (std::vector<std::string>{"apply equipment", "apply chip", "apply minion", "apply vordanSkill",
                                           "rollback vordanSkill", "rollback minion", "rollback equipment", "rollback chip"}));
  for (auto& fake : fakes) EXPECT_EQ(fake->state, 0) << fake->PresetTypeKey();
  // A failed load leaves the slot active that was active before it.
  EXPECT_EQ(manager.ActivePresetIndex(), 0);
}

TEST_F(PresetManagerTest, CopyPasteNamesDeleteAndBuyingSlots) {
  auto& manager = StartWithFakes({"minion"});
  // First start: three slots, the first holding the loadout.
  ASSERT_EQ(manager.GetAllPresetSlots().size(), 3u);
  // Generated names count from one, so slot index 0 is Preset 1.
  EXPECT_EQ(manager.GetPresetSlot(0)->presetName, "Preset 1");
  EXPECT_EQ(manager.LastUsedSlotIndex(), 0);

  Fake("minion").state = 7;
  ASSERT_TRUE(Await(manager.SavePresetAsync(0, "")));
  // Named before the paste, to show that a paste takes the loadout but leaves the target its own
  // name.
  ASSERT_TRUE(Await(manager.RenamePresetAsync(2, "둘째")));
  ASSERT_TRUE(manager.CopyPreset(0));
  EXPECT_FALSE(manager.CopyPreset(3));  // nothing stored there
  // Cleared so that the 7 expected after the paste can only come from the copied slot.
  Fake("minion").state = 0;
  const game::PresetApplyResult pasted = Await(manager.PastePresetAsync(2));
  ASSERT_TRUE(pasted.success);
  // Pasting also puts the loadout on, and the checks below show that the target becomes the active
  // slot.
  EXPECT_EQ(Fake("minion").state, 7);
  EXPECT_EQ(manager.GetPresetSlot(2)->presetName, "둘째");
  EXPECT_EQ(*manager.GetPresetSlot(2)->presetDataMap.Find("minion"), *manager.GetPresetSlot(0)->presetDataMap.Find("minion"));
  EXPECT_EQ(manager.ActivePresetIndex(), 2);

  // The manager takes a name as given (the loadout screen limits its length); an empty one gives
  // the slot its generated name, and a slot never stored cannot be renamed.
  const std::string twentyOne = "가나다라마바사아자차카타파하가나다라마바사";
  // One character, twenty-one characters and a name with outer spaces are all stored unchanged, so
  // the manager neither limits nor trims.
  for (const std::string& name : {std::string("가"), twentyOne, std::string(" ab ")}) {
    ASSERT_TRUE(Await(manager.RenamePresetAsync(1, name)));
    EXPECT_EQ(manager.GetPresetSlot(1)->presetName, name);
  }
  EXPECT_FALSE(Await(manager.RenamePresetAsync(5, "Boss run")));
  ASSERT_TRUE(Await(manager.RenamePresetAsync(1, "")));
  EXPECT_EQ(manager.GetPresetSlot(1)->presetName, "Preset 2");

  // Index 3 exists but is locked, while 10 is outside the range, and each has its own message. The
  // texts must match exactly, slot number included.
  EXPECT_EQ(Await(manager.LoadPresetAsync(3)).errorMessage, "해금되지 않은 슬롯입니다: 3");
  EXPECT_EQ(Await(manager.LoadPresetAsync(10)).errorMessage, "잘못된 슬롯 인덱스: 10");

  // Unlocking records a slot (the screen pays for it): the list stays ascending, a slot never
  // stored gets the default preset, a second unlock of it and an index past 9 answer false.
  ASSERT_TRUE(Await(manager.UnlockSlotAsync(4)));
  EXPECT_EQ(manager.UnlockedSlotIndices(), (std::vector<int32_t>{0, 1, 2, 4}));
  ASSERT_NE(manager.GetPresetSlot(4), nullptr);
  EXPECT_FALSE(manager.IsSlotEmpty(4));
  // The lowest locked slot is offered next, so the gap at 3 comes before 5 although 4 is already
  // unlocked.
  EXPECT_EQ(manager.GetNextUnlockableSlotIndex(), 3);
  EXPECT_FALSE(Await(manager.UnlockSlotAsync(4)));
  EXPECT_FALSE(Await(manager.UnlockSlotAsync(10)));
  for (int32_t slot : {3, 5}) ASSERT_TRUE(Await(manager.UnlockSlotAsync(slot)));
  // With slots 0 to 5 all unlocked no more are on offer, and -1 says so.
  EXPECT_EQ(manager.GetNextUnlockableSlotIndex(), -1);
}

// The save store refuses the record before its data has loaded: the unlock would be gone at the
// next start, so it is undone and answers false (the screen then gives the gems back).
TEST_F(PresetManagerTest, ASlotWhoseUnlockTheSaveStoreRefusesStaysLocked) {
  auto& manager = StartWithFakes({"minion"});
  // Supplied only after the presets have started, so it is the unlock below that meets the
  // refusal.
  Give<game::SaveDataManager>();  // never initialised
  std::vector<int32_t> unlocked;
  auto sub = manager.OnSlotUnlocked.Subscribe([&](int32_t slot) { unlocked.push_back(slot); });
  EXPECT_FALSE(Await(manager.UnlockSlotAsync(3)));
  EXPECT_FALSE(manager.IsSlotUnlocked(3));
  // The default preset that an unlock puts into a new slot must be gone as well, not only the
  // entry in the unlocked list.
  EXPECT_EQ(manager.GetPresetSlot(3), nullptr);
  EXPECT_EQ(manager.GetNextUnlockableSlotIndex(), 3);
  // The event must not fire for an unlock that was undone, or its listeners would show a slot that
  // is still locked.
  EXPECT_TRUE(unlocked.empty());
}

// Hand changes are written to the active slot after a delay, so once that slot is deleted they
// must not bring it back.
TEST_F(PresetManagerTest, DeletingTheActiveSlotLeavesNoSlotForHandChangesToOverwrite) {
  auto& manager = StartWithFakes({"minion"});
  std::vector<int32_t> active;
  auto sub = manager.OnActivePresetChanged.Subscribe([&](int32_t slot) { active.push_back(slot); });
  ASSERT_TRUE(Await(manager.DeletePresetAsync(0)));
  EXPECT_EQ(manager.ActivePresetIndex(), -1);
  // Listeners are told once, with -1 for no active slot.
  EXPECT_EQ(active, std::vector<int32_t>{-1});
  Fake("minion").state = 5;
  Fake("minion").changed.Invoke();
  // Twice the half second an update waits, so a pending one would have run by now.
  RunFor(1.0f);
  EXPECT_EQ(manager.GetPresetSlot(0), nullptr);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 0);
  // Loading a slot makes it active again, and hand changes follow it.
  ASSERT_TRUE(Await(manager.LoadPresetAsync(1)).success);
  Fake("minion").state = 6;
  Fake("minion").changed.Invoke();
  RunFor(1.0f);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 1);
  EXPECT_FALSE(manager.IsSlotEmpty(1));
}

TEST_F(PresetManagerTest, HandChangesUpdateTheActiveSlotOnceAfterHalfASecondAndAgainAfterARunningUpdate) {
  auto& manager = StartWithFakes({"minion"});
  FakePart& part = Fake("minion");
  part.state = 1;
  part.changed.Invoke();
  RunFor(0.1f);
  part.changed.Invoke();
  // The clock is at 0.4 s, still less than half a second after the first change, so nothing is
  // written yet. At 0.6 s both changes have been answered by one update.
  RunFor(0.3f);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 0);
  RunFor(0.2f);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 1);
  // Another second without changes shows that the second event left no update of its own behind.
  RunFor(1.0f);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 1);

  // A save that takes a while: a change while the update waits for it schedules one more.
  std::optional<engine::TaskCompletionSource<>> gate;
  // The save waits only while the gate is set; without one it finishes at once. The gate is
  // captured by reference, so the test can open and close it between saves.
  manager.UseSaveForTests([&gate](std::shared_ptr<game::PresetSaveDataType>) -> engine::Task<> {
    if (gate) co_await gate->GetTask();
  });
  gate.emplace();
  part.state = 2;
  part.changed.Invoke();
  RunFor(0.6f);
  ASSERT_TRUE(manager.IsUpdatingActivePreset());
  // The count has already risen while the save is still waiting, so it counts updates begun, not
  // updates finished.
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 2);
  // A change that arrives while the update is held. It has to be remembered, or the slot would
  // keep the older 2.
  part.state = 3;
  part.changed.Invoke();
  RunFor(0.6f);
  // The copy completes the same task as the original. The gate is emptied before that, because
  // completing it lets the waiting update go on, and the save that follows must not find a gate to
  // wait at.
  const engine::TaskCompletionSource<> held = *gate;
  gate.reset();
  held.TrySetResult();
  RunFor(0.6f);
  EXPECT_EQ(manager.ActiveSlotUpdateCount(), 3);
  // The extra update captured the later state 3, not the 2 the held update began with.
  EXPECT_NE(manager.GetPresetSlot(0)->presetDataMap.Find("minion")->find("3"), std::string::npos);
  // The save function refers to the local gate, so it is removed before the gate goes out of
  // scope.
  manager.UseSaveForTests(nullptr);
}

TEST(PresetRecordsTest, StoredFormKeepsTheUnlockedListAndFloatsExactly) {
  // A record without these fields gets their defaults: the first three slots unlocked, no slot
  // last used, slot 0 active.
  const auto fresh = engine::json::FromJsonText<game::PresetSaveDataType>(R"({"presetSlots":[]})");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->unlockedSlotIndices, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(fresh->lastUsedSlotIndex, -1);
  EXPECT_EQ(fresh->activePresetIndex, 0);
  const auto four = engine::json::FromJsonText<game::PresetSaveDataType>(R"({"unlockedSlotIndices":[0,1,2,3]})");
  ASSERT_TRUE(four);
  // A stored list replaces the default one and is not added to it, which would give 0, 1, 2, 0, 1,
  // 2, 3.
  EXPECT_EQ(four->unlockedSlotIndices, (std::vector<int32_t>{0, 1, 2, 3}));

  game::ChipPresetData chips;
  game::EquippedChipSaveData entry;
  entry.chip = std::make_shared<game::ChipItemSaveData>();
  // 0.1 has no exact binary form, so the text must carry enough digits to give back the same
  // float. The check at the end is for equality, not nearness.
  entry.chip->effectValue = 0.1f;
  chips.equippedChips.push_back(entry);
  const auto back = engine::json::FromJsonText<game::ChipPresetData>(engine::json::ToJsonText(chips));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->equippedChips.at(0).chip->effectValue, 0.1f);

  game::PresetSlot slot;
  slot.presetDataMap.Set("chip", "");
  EXPECT_TRUE(slot.IsEmpty());
  slot.presetDataMap.Set("chip", R"({"equippedChips":[]})");
  // A slot counts as filled once a part has text, even if that text describes an empty chip list.
  EXPECT_FALSE(slot.IsEmpty());
  const auto read = engine::json::FromJsonText<game::PresetSlot>(
      R"({"slotIndex":1,"presetName":null,"presetDataMap":{"keys":["a","b","c"],"values":["1","2"],"nulls":[]}})");
  ASSERT_TRUE(read);
  // Three keys but two values: a and b are paired, c has no value and is dropped, and the record
  // still loads.
  EXPECT_EQ(read->presetDataMap.size(), 2u);
}

}  // namespace
