#pragma once
// The character screen and the gear popups on the shipped tables: the equipment, chip and damage
// managers in the test's locator beside the upgrade screens' wallet and UI core, with a seeded
// random source. Helpers add inventory items and read the screen's grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"

namespace test_ui {

using game::ECharacterTabType;
using game::ECurrencyType;
using game::Equipment;
using game::EquipmentRarity;
using game::EquipmentTier;
using game::EquipmentType;

class GearScreenTest : public UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::EquipmentScreenTemplates::RegisterAll();
    equipment = Own<game::EquipmentManager>();
    equipment->UseRandom(&random);
    ASSERT_TRUE(Init(*equipment));
    chips = engine::GameObject::Create("ChipManager")->AddComponent<game::ChipManager>();
    chips->UseRandom(&random);
    locator.Put<game::ChipManager>(chips);
    ASSERT_TRUE(Init(*chips));
    damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
    locator.Put<game::DamageCalculationManager>(damage);
  }

  // An inventory entry of the rarity and type at tier 1 (a stack of `quantity`).
  std::shared_ptr<Equipment> Add(EquipmentType type, EquipmentRarity rarity = EquipmentRarity::Common, int32_t quantity = 1,
                                 EquipmentTier tier = EquipmentTier::Tier1) {
    auto item = equipment->CreateEquipment(rarity, type, tier);
    item->quantity = quantity;
    equipment->AddToInventory(item, false);
    return item;
  }
  game::EquipmentPopup* Open() {
    auto* screen = ui().Show<game::EquipmentPopup>();
    RunFrames(2);
    return screen;
  }
  template <class Cell>
  static std::vector<Cell*> Cells(game::EquipmentPopup& screen) {
    std::vector<Cell*> cells;
    for (const auto& entry : screen.InventoryItems())
      if (engine::GameObject* go = entry.Get())
        if (auto* cell = go->GetComponent<Cell>()) cells.push_back(cell);
    return cells;
  }
  static int32_t ActiveCells(game::EquipmentPopup& screen) {
    int32_t n = 0;
    for (const auto& entry : screen.InventoryItems())
      if (engine::GameObject* go = entry.Get(); go != nullptr && go->activeSelf()) ++n;
    return n;
  }
  static void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }
  int32_t StackOf(const Equipment& like) const {
    int32_t total = 0;
    for (const auto& entry : equipment->Inventory())
      if (entry->CanStackWith(&like) || entry.get() == &like) total += entry->quantity;
    return total;
  }

  game::EquipmentManager* equipment = nullptr;
  game::ChipManager* chips = nullptr;
  game::DamageCalculationManager* damage = nullptr;
  engine::Random random{7};
};

}  // namespace test_ui
