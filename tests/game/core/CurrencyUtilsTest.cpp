/*
 * Checks which kit currency each equipment slot maps to, that a value outside the mapping throws,
 * and which currency values count as random chip or random equipment, mostly from small tables of
 * inputs and expected results.
 */
#include "game/meta/currency/CurrencyUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

TEST(CurrencyUtilsTest, MapsEverySlotToItsKit) {
  const struct {
    EquipmentType slot;
    ECurrencyType kit;
  } cases[] = {
      {EquipmentType::Shield, ECurrencyType::ShieldKit},   {EquipmentType::Helmet, ECurrencyType::HelmetKit},
      {EquipmentType::Armor, ECurrencyType::ArmorKit},     {EquipmentType::Weapon, ECurrencyType::WeaponKit},
      {EquipmentType::EnergyCore, ECurrencyType::CoreKit}, {EquipmentType::Boots, ECurrencyType::ShoesKit},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyUtils::MapEquipmentToCurrency(c.slot), c.kit);
  // Pins the number itself: the table above compares enum members only and would still pass if
  // they were renumbered.
  EXPECT_EQ(static_cast<int32_t>(ECurrencyType::ShieldKit), 48);
}

TEST(CurrencyUtilsTest, UnknownSlotIsOutOfRangeNamingTheArgument) {
  try {
    CurrencyUtils::MapEquipmentToCurrency(static_cast<EquipmentType>(6));
    // Reached only when the call returned normally. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("equipmentType"), std::string::npos);
  }
}

TEST(CurrencyUtilsTest, RandomBoxTestsGoByMemberName) {
  const struct {
    int32_t value;
    bool chip;
    bool equipment;
  } cases[] = {
      {31, true, false},    // RandomChip0_1
      {343, true, false},   // RandomChip2_0
      {34, false, true},    // RandomEquipment0_1
      {300, false, true},   // RandomEquipment1_1
      {153, false, false},  // RandomEquipmentKit: a kit box
      {154, false, false},  // LuckRandomEquipment
      {37, false, false},   // RandomCommon
      {0, false, false},    // Gold
      {99999, false, false} // names no member
  };
  // Both predicates run on each row, so 153 must be refused by both although its name begins like
  // that of 34.
  for (const auto& c : cases) {
    const auto type = static_cast<ECurrencyType>(c.value);
    EXPECT_EQ(CurrencyUtils::IsRandomChip(type), c.chip) << c.value;
    EXPECT_EQ(CurrencyUtils::IsRandomEquipment(type), c.equipment) << c.value;
  }
}

}  // namespace
}  // namespace game
