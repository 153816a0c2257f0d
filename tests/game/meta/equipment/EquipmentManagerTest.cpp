// The equipment manager on the shipped tables: items and stacks, equipping with item identity,
// dismantling, slot enhancement, the bonus draw, refinement, the attack totals, the save record
// and the preset round trip.

#include <gtest/gtest.h>

#include <set>

#include "game/meta/GearFixture.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using game::Equipment;
using game::EquipmentBonusType;
using game::EquipmentManager;
using game::EquipmentRarity;
using game::EquipmentTier;
using game::EquipmentType;
using game::ECurrencyType;
using game::EUnitType;

// Tests build a running manager with StartEquipment, change it through its public calls, and read
// the result back from the equipped map, the inventory and the wallet. Items are held by shared
// pointer, so a test can tell the same object from another object with the same equipmentId. The
// badge tests also need a red-dot tree: StartEquipmentDots puts one in the locator and DropDots
// takes it out again, so the two are called as a pair. The model test needs no manager and uses
// plain items from the free Item helper.
class EquipmentManagerTest : public test_meta::GearTest {
 protected:
  // A started red-dot tree in the locator, holding the character screen's equipment nodes down to
  // the weapon slot; DropDots releases it.
  game::RedDotManager* StartEquipmentDots() {
    _dotsObject = engine::GameObject::Create("RedDotManager");
    auto* dots = _dotsObject->AddComponent<game::RedDotManager>();
    // From here on, code that looks the tree up through the locator finds it; before this call the
    // lookup gives null.
    locator.Put<game::RedDotManager>(dots);
    EXPECT_TRUE(Start(*dots));
    // The parent goes in before its child, since the weapon node below names this one as its
    // parent.
    dots->AddNode("Lobby.Character.Equipment", "Equipment", "Lobby.Character");
    dots->AddNode("Lobby.Character.Equipment.Weapon", "Weapon", "Lobby.Character.Equipment");
    return dots;
  }
  // Ends a test that called StartEquipmentDots. The locator entry is set to null before the object
  // is destroyed, so a lookup made during the destruction finds no tree instead of a dying
  // component.
  void DropDots() {
    locator.Put<game::RedDotManager>(nullptr);
    engine::Object::DestroyImmediate(_dotsObject);
  }
  // A common weapon equipped and a legendary one, which beats it, in the inventory.
  static std::shared_ptr<Equipment> LoadBetterWeapon(EquipmentManager& equipment) {
    // The map names the weapon slot alone. The weapon in it is the weakest used here, so that the
    // Tier5 Legendary clearly beats it.
    game::EquipmentManager::EquippedMap equipped{
        {EquipmentType::Weapon, equipment.CreateEquipment(EquipmentRarity::Common, EquipmentType::Weapon, EquipmentTier::Tier1)}};
    auto better = equipment.CreateEquipment(EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier5);
    std::vector<std::shared_ptr<Equipment>> inventory{better};
    // Both items arrive through the load path and not through EquipItem, because the badge tests
    // depend on what a load triggers. The third argument is left empty.
    equipment.LoadFromSaveData(&equipped, &inventory, std::nullopt);
    return better;
  }

 private:
  // Holder of the red-dot manager, kept from StartEquipmentDots so that DropDots can destroy it.
  engine::GameObject* _dotsObject = nullptr;
};

// Makes an item directly, without a manager or its tables, and with no bonus type. The dismantling
// test relies on this to get items whose rarity, tier and refine cost are exactly what it sets.
std::shared_ptr<Equipment> Item(EquipmentRarity rarity, EquipmentType type, EquipmentTier tier, bool locked = false) {
  auto item = std::make_shared<Equipment>(rarity, type, tier, EquipmentBonusType::None);
  item->SetLocked(locked);
  return item;
}

// Checks the item class by itself: the stacking rule, the lock event, what a clone keeps, and the
// bounds of an enhancement level.
TEST(EquipmentModelTest, StackingFollowsRarityTypeTierAndLockAndCloneTakesANewId) {
  struct Case {
    EquipmentRarity a, b;
    EquipmentTier tierB;
    bool lockA, lockB, stacks;
  };
  // Both items are helmets and the first is Tier2. The first row is the matching pair; the next
  // ones change the lock, the rarity or the tier. Two locked items still stack, so it is a
  // difference in lock that parts them. The last row matches in everything and still does not
  // stack, because Epic items stay single.
  const Case cases[] = {
      {EquipmentRarity::Rare, EquipmentRarity::Rare, EquipmentTier::Tier2, false, false, true},
      {EquipmentRarity::Rare, EquipmentRarity::Rare, EquipmentTier::Tier2, true, false, false},
      {EquipmentRarity::Rare, EquipmentRarity::Rare, EquipmentTier::Tier2, true, true, true},
      {EquipmentRarity::Rare, EquipmentRarity::Common, EquipmentTier::Tier2, false, false, false},
      {EquipmentRarity::Common, EquipmentRarity::Common, EquipmentTier::Tier3, false, false, false},
      {EquipmentRarity::Epic, EquipmentRarity::Epic, EquipmentTier::Tier2, false, false, false},
  };
  for (const Case& c : cases) {
    auto a = Item(c.a, EquipmentType::Helmet, EquipmentTier::Tier2, c.lockA);
    auto b = Item(c.b, EquipmentType::Helmet, c.tierB, c.lockB);
    EXPECT_EQ(a->CanStackWith(b.get()), c.stacks) << engine::EnumToString(c.a) << c.lockA << c.lockB;
  }
  auto stack = Item(EquipmentRarity::Common, EquipmentType::Boots, EquipmentTier::Tier1, true);
  stack->quantity = 5;
  int32_t events = 0;
  stack->OnLockStateChanged.Add([&](bool) { ++events; });
  // The item is already locked, so setting the same state again must not raise the event.
  stack->SetLocked(true);
  EXPECT_EQ(events, 0);
  // A clone copies the quantity and the lock but gets its own id and none of the listeners.
  // Copying listeners would make a lock change on the clone call handlers meant for the source.
  auto clone = stack->Clone();
  EXPECT_NE(clone->equipmentId, stack->equipmentId);
  EXPECT_EQ(clone->equipmentId.size(), 36u);
  EXPECT_EQ(clone->quantity, 5);
  EXPECT_TRUE(clone->IsLocked());
  EXPECT_EQ(clone->OnLockStateChanged.Count(), 0u);
  // A value without a bonus type adds nothing: 12 is stored, but the type is None, so the total
  // stays 0.
  stack->bonusValue = 12.0f;
  EXPECT_EQ(stack->GetTotalBonusValue(), 0.0f);
  // The constructor holds a level within 0 to 99, so 150 becomes 99 and -3 becomes 0. Loading a
  // save record has its own upper bound, checked in the round-trip test.
  EXPECT_EQ(game::EquipmentEnhancement(EquipmentType::Weapon, 150).enhancementLevel, 99);
  EXPECT_EQ(game::EquipmentEnhancement(EquipmentType::Weapon, -3).enhancementLevel, 0);
}

TEST_F(EquipmentManagerTest, CreationFillsSlotsAndBonusesFromTheTables) {
  auto& equipment = StartEquipment();
  // A slot with nothing equipped holds a placeholder item, not a null or a missing key. The other
  // tests count on this when they call at() for a slot or walk the whole map.
  ASSERT_EQ(equipment.EquippedItems().size(), 6u);
  for (const auto& [type, item] : equipment.EquippedItems()) EXPECT_TRUE(item->IsPlaceholder());
  // Rare is below the rarities that carry bonuses, so both bonus types stay None while attack
  // power is still filled in.
  auto rare = equipment.CreateEquipment(EquipmentRarity::Rare, EquipmentType::Armor, EquipmentTier::Tier3);
  EXPECT_EQ(rare->bonusType, EquipmentBonusType::None);
  EXPECT_EQ(rare->secondaryBonusType, EquipmentBonusType::None);
  EXPECT_GT(rare->attackPower, 0.0f);
  auto legendary = equipment.CreateEquipment(EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier5);
  EXPECT_NE(legendary->bonusType, EquipmentBonusType::None);
  EXPECT_NE(legendary->secondaryBonusType, EquipmentBonusType::None);
  EXPECT_GT(legendary->bonusValue, 0.0f);
  // The two stats of one item share a single value; the refinement test uses this when it expects
  // twice the value.
  EXPECT_EQ(legendary->bonusValue, legendary->secondaryBonusValue);
  EXPECT_EQ(legendary->iconPath, "Sprites/UI/Equipment/item_Gear_Weapon");
  EXPECT_EQ(legendary->rarityFramePath, "Sprites/UI/ItemFrame/UI_frame_item_Legendary");
  EXPECT_EQ(equipment.CreateEquipment(EquipmentRarity::Epic, EquipmentType::Boots, EquipmentTier::Tier40)->attackPower, 0.0f);
  EXPECT_EQ(equipment.GetEquipmentTypeDisplayName(EquipmentType::EnergyCore), "에너지 코어");
}

TEST_F(EquipmentManagerTest, ABonusTypeListedTwiceKeepsTheLaterWeightAndTheTotalCountsBothRows) {
  auto& equipment = StartEquipment();
  // Replaces the weight rows, then returns the fraction of 4000 draws that gave AllUnitsAttack.
  // For a true share of 0.25 the standard deviation is about 0.007, so the 0.03 tolerance is more
  // than four deviations wide.
  auto share = [&](std::vector<game::EquipmentBonusData> rows) {
    equipment.ApplyBonusWeightRows(rows);
    int32_t allUnits = 0;
    for (int i = 0; i < 4000; ++i) allUnits += equipment.GetRandomBonusType() == EquipmentBonusType::AllUnitsAttack;
    return allUnits / 4000.0;
  };
  // Plain case with no repeated type: 10 out of 30 + 10 gives 0.25.
  EXPECT_NEAR(share({{EquipmentBonusType::HumanAttack, 30, ""}, {EquipmentBonusType::AllUnitsAttack, 10, ""}}), 0.25, 0.03);
  // Human 10 replaced by 20 with a total of 40: rolls 0-19 Human, 20-29 AllUnits, and 30-39 fall
  // through the walk to the first type, so AllUnits keeps a quarter (not a third).
  EXPECT_NEAR(share({{EquipmentBonusType::HumanAttack, 10, ""}, {EquipmentBonusType::AllUnitsAttack, 10, ""},
                     {EquipmentBonusType::HumanAttack, 20, ""}}),
              0.25, 0.03);
  // With no rows the draw still works and reaches 18 types, never None. If they are equally
  // likely, missing any one of them in 400 draws is far below one in a million.
  equipment.ApplyBonusWeightRows({});
  std::set<EquipmentBonusType> seen;
  for (int i = 0; i < 400; ++i) seen.insert(equipment.GetRandomBonusType());
  EXPECT_EQ(seen.size(), 18u);
  EXPECT_FALSE(seen.contains(EquipmentBonusType::None));
}

TEST_F(EquipmentManagerTest, EquippingFromAStackGivesTheSlotAnItemOfItsOwnAndItStacksBack) {
  auto& equipment = StartEquipment();
  auto stack = equipment.CreateEquipment(EquipmentRarity::Common, EquipmentType::Helmet, EquipmentTier::Tier1);
  stack->quantity = 3;
  equipment.AddToInventory(stack, false);
  // The slot takes one helmet out of the stack of three, so the stack stays in the inventory with
  // two.
  ASSERT_TRUE(equipment.EquipItem(stack));
  ASSERT_EQ(equipment.Inventory().size(), 1u);
  EXPECT_EQ(stack->quantity, 2);
  auto worn = equipment.EquippedItems().at(EquipmentType::Helmet);
  EXPECT_NE(worn, stack);
  EXPECT_EQ(worn->equipmentId, stack->equipmentId);  // the same item, taken out of its stack
  // The worn helmet never merges into the inventory's stack (its lock toggle on a panel).
  EXPECT_EQ(equipment.TryMergeIntoStack(worn), worn);
  EXPECT_EQ(stack->quantity, 2);

  auto other = equipment.CreateEquipment(EquipmentRarity::Rare, EquipmentType::Helmet, EquipmentTier::Tier2);
  equipment.AddToInventory(other, false);
  // The rare helmet leaves the inventory as it is equipped and the common one comes back. It joins
  // the stack, 2 + 1 = 3, so one entry remains.
  ASSERT_TRUE(equipment.EquipItem(other));
  EXPECT_EQ(stack->quantity, 3);  // the returning helmet stacks
  ASSERT_EQ(equipment.Inventory().size(), 1u);

  // Removing one picked entry acts on that entry, even when another shares its id.
  auto twin = std::make_shared<Equipment>(*stack);
  // The copy constructor keeps the id, unlike Clone. The lock is what keeps the twin apart: an
  // unlocked twin would merge into the stack on being added, and there would be no second entry to
  // pick.
  twin->SetLocked(true);
  twin->quantity = 1;
  equipment.AddToInventory(twin, false);
  ASSERT_EQ(equipment.Inventory().size(), 2u);
  EXPECT_TRUE(equipment.RemoveFromInventory(twin, 1, true, false));
  ASSERT_EQ(equipment.Inventory().size(), 1u);
  EXPECT_EQ(equipment.Inventory()[0], stack);
  // A removal of zero items is refused and reported as false.
  EXPECT_FALSE(equipment.RemoveFromInventory(stack, 0, true, false));
}

TEST_F(EquipmentManagerTest, DismantleYieldsRefundSeventyPercentAndALockedPickRefusesTheList) {
  auto& equipment = StartEquipment();
  // The sums below are built on this table value of 10, so the test stops here if the shipped
  // table changes.
  ASSERT_EQ(equipment.GetDismantleValue(EquipmentRarity::Common, EquipmentTier::Tier0), 10);
  auto three = Item(EquipmentRarity::Common, EquipmentType::Shield, EquipmentTier::Tier0);
  three->quantity = 3;
  three->accumulatedRefineCost = 5;
  auto one = Item(EquipmentRarity::Common, EquipmentType::Boots, EquipmentTier::Tier0);
  one->accumulatedRefineCost = 1;
  // The refine cost counts for each item of the stack: 3 x 10 = 30, plus 70% of 3 x 5, which is
  // 10.5 and counts as 10, gives 40. For the single item, 10 plus 0.7 gives 11, so the refund is
  // rounded and not simply cut off.
  EXPECT_EQ(equipment.GetDismantleResult({three}), 40);
  EXPECT_EQ(equipment.GetDismantleResult({one}), 11);
  equipment.AddToInventory(three, false);
  equipment.AddToInventory(one, false);
  auto locked = Item(EquipmentRarity::Common, EquipmentType::Armor, EquipmentTier::Tier1, true);
  equipment.AddToInventory(locked, false);
  // One locked item refuses the whole call before anything is removed, so the unlocked stack in
  // the same list survives too.
  EXPECT_FALSE(equipment.DismantleEquipments({three, locked}));
  EXPECT_EQ(equipment.Inventory().size(), 3u);
  // The stack goes as a whole, all three helpings of it, and the wallet receives 40 + 11 = 51.
  EXPECT_TRUE(equipment.DismantleEquipments({three, one}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ReforgeCurrency), 51);
  ASSERT_EQ(equipment.Inventory().size(), 1u);
  EXPECT_EQ(equipment.Inventory()[0], locked);
}

TEST_F(EquipmentManagerTest, EnhancementBuysEveryAffordableLevelAndStopsAtTheTablesTop) {
  auto& equipment = StartEquipment();
  std::vector<std::pair<std::string, game::EquipmentUpgradeData>> rows;
  // Each row holds the level, an attack bonus of twice the level, a price of 300 gold and a price
  // of 4 kits. The flat prices keep the sums below easy to follow.
  for (int32_t level = 0; level <= 5; ++level) rows.push_back({"Level" + std::to_string(level), {level, level * 2, 300, 4}});
  equipment.ApplyUpgradeRows(rows);
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  wallet->SetCurrency(ECurrencyType::WeaponKit, 10);
  // Gold would pay for three levels (1000 / 300) but kits for two (10 / 4), so two are bought: 600
  // gold and 8 kits go, leaving 400 and 2. No weapon is equipped, since the level belongs to the
  // slot and not to the item.
  EXPECT_EQ(Await(equipment.EnhanceEquipmentToMaxAsync(EquipmentType::Weapon, false, true)), 2);
  EXPECT_EQ(equipment.GetEnhancementLevel(EquipmentType::Weapon), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 400);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::WeaponKit), 2);
  // A purchase of several levels is reported once, with the number gained.
  EXPECT_EQ(levelsGained, std::vector<int32_t>{2});

  // One kit short of the next level: nothing.
  wallet->SetCurrency(ECurrencyType::Gold, 5000);
  // Three kits against a price of four: gold is plentiful, yet none may be taken when the other
  // price cannot be met.
  wallet->SetCurrency(ECurrencyType::WeaponKit, 3);
  EXPECT_EQ(Await(equipment.EnhanceEquipmentToMaxAsync(EquipmentType::Weapon, false, true)), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 5000);

  // To the top (level 5) and no further, with the test dark there.
  wallet->SetCurrency(ECurrencyType::WeaponKit, 100);
  // The wallet could pay for more than the three levels left, so it is the end of the table that
  // stops the purchase at level 5.
  EXPECT_TRUE(Await(equipment.EnhanceEquipmentAsync(EquipmentType::Weapon, false)));
  EXPECT_EQ(equipment.GetEnhancementLevel(EquipmentType::Weapon), 5);
  EXPECT_EQ(Await(equipment.EnhanceEquipmentToMaxAsync(EquipmentType::Weapon, false, true)), 0);
  EXPECT_FALSE(equipment.CheckAvailableEnhancementsType(equipment.EquippedItems().at(EquipmentType::Weapon)));
  // Reset here so that the count covers the two calls below. Its 12 is two passes over the six
  // slots, so the second pass goes on after finding the helmet affordable.
  enhanceChecks = 0;
  EXPECT_FALSE(equipment.CheckAvailableEnhancements());  // no helmet kits yet
  wallet->SetCurrency(ECurrencyType::HelmetKit, 4);
  EXPECT_TRUE(equipment.CheckAvailableEnhancements());
  EXPECT_EQ(enhanceChecks, 12);
  // Level 5 with a bonus of twice the level gives 10.
  EXPECT_EQ(equipment.GetEnhancementAttackBonus(EquipmentType::Weapon), 10.0f);
}

TEST_F(EquipmentManagerTest, TheSaveRecordRoundTripsAndAStoredLevelIsHeldWithinBounds) {
  auto& equipment = StartEquipment();
  auto weapon = equipment.CreateEquipment(EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier3);
  weapon->accumulatedRefineCost = 7;
  equipment.AddToInventory(weapon, false);
  equipment.EquipItem(weapon);
  auto boots = equipment.CreateEquipment(EquipmentRarity::Uncommon, EquipmentType::Boots, EquipmentTier::Tier2);
  boots->quantity = 4;
  boots->SetLocked(true);
  equipment.AddToInventory(boots, false);
  auto record = equipment.CreateEquipmentSaveData();
  // The record writes all six slots, placeholders included, whereas a preset leaves the
  // placeholders out.
  ASSERT_EQ(record->equippedEquipments.size(), 6u);
  ASSERT_EQ(record->enhancementData.size(), 6u);
  record->enhancementData[3].enhancementLevel = 150;  // the loader holds it at 100
  record->enhancementData[0].enhancementLevel = -3;

  // The load runs with a stat lock already set on the weapon slot; the weapon's id and bonus type
  // must still come back as saved.
  equipment.SetStatLockState(EquipmentType::Weapon, true, false);
  // The record passes through JSON text and back, so a field lost in serialization shows up here.
  // It is loaded into the same manager that wrote it, and the single inventory entry below shows
  // that a load replaces the inventory instead of adding to it.
  equipment.LoadFromSaveRecord(engine::json::FromJsonText<game::EquipmentSaveDataType>(engine::json::ToJsonText(*record)).value());
  auto worn = equipment.EquippedItems().at(EquipmentType::Weapon);
  EXPECT_EQ(worn->equipmentId, weapon->equipmentId);
  EXPECT_EQ(worn->bonusType, weapon->bonusType);
  EXPECT_EQ(worn->accumulatedRefineCost, 7);
  ASSERT_EQ(equipment.Inventory().size(), 1u);
  EXPECT_EQ(equipment.Inventory()[0]->quantity, 4);
  EXPECT_TRUE(equipment.Inventory()[0]->IsLocked());
  EXPECT_EQ(equipment.GetEnhancementLevel(EquipmentType::Weapon), 100);
  EXPECT_EQ(equipment.GetEnhancementLevel(EquipmentType::Shield), 0);
  EXPECT_TRUE(equipment.EquippedItems().at(EquipmentType::Helmet)->IsPlaceholder());
}

TEST_F(EquipmentManagerTest, RefinementAndUnitBonusesCountBothStatsOfTheItem) {
  auto& equipment = StartEquipment();
  auto weapon = equipment.CreateEquipment(EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier2);
  equipment.AddToInventory(weapon, false);
  equipment.EquipItem(weapon);
  const int32_t cost = equipment.CalculateRefinementCost(EquipmentRarity::Legendary, EquipmentTier::Tier2);
  ASSERT_GT(cost, 0);
  // With both stats locked there is nothing left to change, so the call is refused. The item is
  // not charged either: after the next call its accumulated cost equals one refinement, not two.
  EXPECT_FALSE(Await(equipment.RefineEquipmentAsync(EquipmentType::Weapon, true, true, EquipmentBonusType::None,
                                                    EquipmentBonusType::None)));
  ASSERT_TRUE(Await(equipment.RefineEquipmentAsync(EquipmentType::Weapon, false, false, EquipmentBonusType::HumanAttack,
                                                   EquipmentBonusType::MarineAttack)));
  EXPECT_EQ(weapon->accumulatedRefineCost, cost);
  // Read after the refinement, so the comparisons hold whatever value the weapon now carries.
  const float value = weapon->bonusValue;
  // The Marine matches both stats, HumanAttack through its race and MarineAttack through its type,
  // and so gets the value twice. The Turret matches neither, and asking by race leaves the
  // MarineAttack stat out.
  EXPECT_FLOAT_EQ(equipment.GetUnitSpecificAttackBonus(EUnitType::Marine), 2 * value);
  EXPECT_FLOAT_EQ(equipment.GetUnitSpecificAttackBonus(EUnitType::Marauder), value);  // Human by its asset
  EXPECT_FLOAT_EQ(equipment.GetUnitSpecificAttackBonus(EUnitType::Turret), 0.0f);
  EXPECT_FLOAT_EQ(equipment.GetUnitSpecificAttackBonus(game::EUnitRaceType::Human), value);
  float expected = 0.0f;
  for (const auto& [type, item] : equipment.EquippedItems()) expected += item->attackPower;
  EXPECT_FLOAT_EQ(equipment.GetTotalEquipmentAttackPower(), expected);
}

TEST_F(EquipmentManagerTest, PresetCaptureApplyAndRollBack) {
  auto& equipment = StartEquipment();
  auto weapon = equipment.CreateEquipment(EquipmentRarity::Epic, EquipmentType::Weapon, EquipmentTier::Tier2);
  auto helmet = equipment.CreateEquipment(EquipmentRarity::Common, EquipmentType::Helmet, EquipmentTier::Tier1);
  // Two helmets, so that equipping one leaves its stack in the inventory. This sets up the shared
  // id that the final count has to deal with.
  helmet->quantity = 2;
  equipment.AddToInventory(weapon, false);
  equipment.AddToInventory(helmet, false);
  equipment.EquipItem(weapon);
  equipment.EquipItem(helmet);
  auto captured = std::dynamic_pointer_cast<game::EquipmentPresetData>(equipment.CapturePresetData());
  ASSERT_EQ(captured->equippedEquipments.size(), 2u);

  // Another set, then the captured one back; a record no item matches is skipped by name.
  auto other = equipment.CreateEquipment(EquipmentRarity::Rare, EquipmentType::Weapon, EquipmentTier::Tier4);
  equipment.AddToInventory(other, false);
  equipment.EquipItem(other);
  // The unmatched record is added to a deep copy, which leaves the captured preset as it was.
  auto payload = captured->DeepCopy();
  game::EquippedEquipmentSaveData missing;
  missing.equipmentType = static_cast<int32_t>(EquipmentType::Boots);
  missing.equipment = std::make_shared<game::EquipmentItemSaveData>();
  missing.equipment->rarity = static_cast<int32_t>(EquipmentRarity::Legendary);
  missing.equipment->equipmentType = static_cast<int32_t>(EquipmentType::Boots);
  payload->equippedEquipments.push_back(missing);
  game::PresetPartialResult result = Await(equipment.ApplyPresetDataAsync(payload));
  EXPECT_TRUE(result.success);
  // The helmet was never taken off, yet it counts as applied along with the weapon. The Legendary
  // boots match nothing owned and are counted as skipped, without making the result a failure.
  EXPECT_EQ(result.appliedCount, 2);
  EXPECT_EQ(result.skippedCount, 1);
  EXPECT_EQ(result.skippedItemNames, std::vector<std::string>{"Boots 장비"});
  EXPECT_EQ(equipment.EquippedItems().at(EquipmentType::Weapon)->equipmentId, weapon->equipmentId);
  EXPECT_EQ(equipment.EquippedItems().at(EquipmentType::Helmet)->rarity, EquipmentRarity::Common);

  // The backup holds the set worn just before the preset was applied, so the Rare weapon returns
  // to its slot.
  Await(equipment.RollbackAsync(result.backupData));
  EXPECT_EQ(equipment.EquippedItems().at(EquipmentType::Weapon)->equipmentId, other->equipmentId);
  // Every item is in one place only (a worn helmet shares its stack's id, not its object), and
  // the two helmets are still two.
  std::set<const Equipment*> objects;
  size_t places = 0;
  int32_t helmets = 0;
  // Records the address of an item and counts the place it was found in. An object both worn and
  // in the inventory would add two places but one address, and the two totals would differ.
  auto count = [&](const game::EquipmentManager::EquipmentPtr& item) {
    objects.insert(item.get());
    ++places;
    if (item->equipmentType == EquipmentType::Helmet) helmets += item->quantity;
  };
  for (const auto& [type, item] : equipment.EquippedItems())
    if (!item->IsPlaceholder()) count(item);
  for (const auto& item : equipment.Inventory()) count(item);
  EXPECT_EQ(objects.size(), places);
  EXPECT_EQ(helmets, 2);
  // A preset of another kind counts as empty instead of causing an error.
  EXPECT_TRUE(equipment.IsPresetDataEmpty(std::make_shared<game::ChipPresetData>()));
}

TEST_F(EquipmentManagerTest, LoadingTheSaveRecordReEvaluatesTheEquipmentBadges) {
  auto& equipment = StartEquipment();
  game::RedDotManager* dots = StartEquipmentDots();
  // The tree must be running before this load, because the load itself is what evaluates the
  // badges. The weapon node lights and its parent lights with it.
  LoadBetterWeapon(equipment);
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Character.Equipment.Weapon"));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Character.Equipment"));
  // A type no badge or catalogue named stays out of the tree.
  EXPECT_EQ(dots->GetAllNodes().count("Lobby.Character.Equipment.Helmet"), 0u);
  DropDots();
}

TEST_F(EquipmentManagerTest, AnInventoryCellLightsItsBadgeThroughTheRedDotTreeOnly) {
  auto& equipment = StartEquipment();
  // The cell's template has to be registered before Instantiate can find it by path.
  game::EquipmentScreenTemplates::RegisterAll();
  const std::shared_ptr<Equipment> better = LoadBetterWeapon(equipment);
  engine::GameObject* cellObject = engine::Object::Instantiate(game::EquipmentScreenTemplates::EquipmentCellPath());
  ASSERT_NE(cellObject, nullptr);
  auto* cell = cellObject->GetComponent<game::EquipmentInventoryItem>();
  // Without the red-dot tree the badge is bound to its node and nothing lights it.
  cell->Initialize(better, true);
  auto* dot = cellObject->GetComponent<game::RedDotComponent>();
  ASSERT_NE(dot, nullptr);
  // The badge has a node of its own under the weapon slot, named after the item's id, so two
  // weapons do not share one.
  const std::string node = "Lobby.Character.Equipment.Weapon.Item_" + better->equipmentId;
  EXPECT_EQ(dot->NodeID(), node);
  EXPECT_FALSE(dot->IsActive());
  // With the tree, an item that beats the equipped one lights its node.
  game::RedDotManager* dots = StartEquipmentDots();
  dots->AddNode(node, "Item", "Lobby.Character.Equipment.Weapon");
  // The tree came up after the first Initialize, so the cell is initialized again to have its item
  // compared and its node lit.
  cell->Initialize(better, true);
  EXPECT_TRUE(dots->IsRedDotActive(node));
  DropDots();
  engine::Object::DestroyImmediate(cellObject);
}

}  // namespace
