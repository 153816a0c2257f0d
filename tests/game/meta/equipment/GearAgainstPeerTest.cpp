// The gear over real HTTP against the loopback peer: a fresh account gets a Legendary weapon and
// two Rare helmets of the shipped tables, wears the weapon and one helmet, enhances the weapon
// slot with granted gold and kits, gets ten Common chips of one row, sockets one and synthesizes
// the rest; the save queue sends "equipment" and "chips". A new client runtime then logs in again
// and reads everything back from the peer.

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/object/GameObject.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/services/audio/AudioUtils.h"

namespace {

using game::ECurrencyType;
using game::EquipmentRarity;
using game::EquipmentTier;
using game::EquipmentType;

class GearAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    game::AudioUtils::ResetForTests();
  }
  void TearDown() override {
    StopChips();
    game::AudioUtils::ResetForTests();
    PeerAccountTest::TearDown();
  }
  struct Figures {
    float attack = 0.0f;
    int32_t level = 0;
    int32_t inventory = 0;
    int32_t chips = 0;
    int32_t socketed = 0;
  };

  // A fresh start of the client: the save store loads the account, then the wallet, the
  // equipment (its record applied as the profile loader does), the chips and their effects.
  void StartRuntime() {
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    equipment = Make<game::EquipmentManager>();
    Init(*equipment);
    if (auto record = Stored<game::EquipmentSaveDataType>(*store, game::ESaveDataType::Equipment))
      equipment->LoadFromSaveRecord(*record);
    chipObject = engine::GameObject::Create("ChipManager");
    chips = chipObject->AddComponent<game::ChipManager>();
    locator.Put<game::ChipManager>(chips);
    Init(*chips);
    effects = Make<game::ChipEffectManager>();
    Init(*effects);
    damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
  }
  void StopChips() {
    if (chipObject != nullptr) engine::Object::DestroyImmediate(chipObject);
    chipObject = nullptr;
    chips = nullptr;
  }
  Figures Read() {
    Figures f;
    f.attack = damage->BaseAttackPower();
    f.level = equipment->GetEnhancementLevel(EquipmentType::Weapon);
    for (const auto& item : equipment->Inventory()) f.inventory += item->quantity;
    for (const auto& chip : chips->ChipInventory()) f.chips += chip->quantity;
    for (const auto& [type, slots] : chips->EquippedChips()) f.socketed += static_cast<int32_t>(slots.size());
    return f;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::EquipmentManager> equipment;
  std::shared_ptr<game::ChipEffectManager> effects;
  engine::GameObject* chipObject = nullptr;
  game::ChipManager* chips = nullptr;
  game::DamageCalculationManager* damage = nullptr;
};

TEST_F(GearAgainstPeer, EquipmentEnhancementAndChipsSurviveARestartOfTheClient) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());

  auto weapon = equipment->CreateEquipment(EquipmentRarity::Legendary, EquipmentType::Weapon, EquipmentTier::Tier3);
  equipment->AddToInventory(weapon, true);
  for (int i = 0; i < 2; ++i)
    equipment->AddToInventory(equipment->CreateEquipment(EquipmentRarity::Rare, EquipmentType::Helmet, EquipmentTier::Tier2), true);
  ASSERT_EQ(equipment->Inventory().size(), 2u);  // the two helmets stack
  ASSERT_TRUE(equipment->EquipItem(weapon));
  ASSERT_TRUE(equipment->EquipItem(equipment->Inventory().back()));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gold, 2000, false, true, "Test"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::WeaponKit, 10, false, true, "Test"));
  ASSERT_TRUE(Await(equipment->EnhanceEquipmentAsync(EquipmentType::Weapon, false)));

  ASSERT_TRUE(chips->GrantChipByID(50201, 10, true));
  ASSERT_EQ(chips->EquipChip(chips->ChipInventory().front(), 0, false), game::ChipEquipResult::Success);
  PumpFrames(2);
  ASSERT_TRUE(chips->CheckCompositionAvailableChips());
  const int32_t synthesized = static_cast<int32_t>(chips->ExecuteSynthesis().size());
  const Figures before = Read();
  ASSERT_TRUE(Pump([&] { return !chips->IsSaving(); }));
  ASSERT_TRUE(QueueSent(*store));
  PumpFrames(3);

  // A new client on the same device: the records come back from the peer.
  StopChips();
  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  const Figures after = Read();

  EXPECT_GT(before.attack, 70.0f);
  EXPECT_GE(before.level, 1);
  EXPECT_GE(before.socketed, 1);
  EXPECT_GE(synthesized, 1);
  EXPECT_FLOAT_EQ(after.attack, before.attack);
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.inventory, before.inventory);
  EXPECT_EQ(after.chips, before.chips);
  EXPECT_EQ(after.socketed, before.socketed);
  std::ostringstream line;
  line << "gear: attack " << before.attack << " level " << before.level << " inventory " << before.inventory << " chips "
       << before.chips << " socketed " << before.socketed << " synthesized " << synthesized << "; read back attack "
       << after.attack << " level " << after.level << " inventory " << after.inventory << " chips " << after.chips
       << " socketed " << after.socketed;
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
