// The skins and the loadout presets over real HTTP against the loopback peer: a fresh account is
// granted the currencies of a hero skin, its paired weapon skin and the Archon skin, unlocks and
// wears them and ranks the hero skin up once (the unlock times come from the server clock synced
// with the peer); the loadout (a weapon, a chip, both skill sets) is saved into preset slot 1,
// everything is taken off and slot 1 is loaded. A new client runtime then logs in again and reads
// the skins back from the peer.

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/object/GameObject.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/presets/PresetCheck.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;

class SkinsAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    game::AudioUtils::ResetForTests();
  }
  void TearDown() override {
    StopComponents();
    game::AudioUtils::ResetForTests();
    PeerAccountTest::TearDown();
  }
  struct Worn {
    int32_t heroRank = 0;
    int32_t hero = 0;
    int32_t weapon = 0;
    int32_t unit = 0;
  };

  template <class T>
  T* AddComponent(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    objects.push_back(object);
    T* component = object->AddComponent<T>();
    locator.Put<T>(component);
    return component;
  }
  // A fresh start of the client: the clock syncs with the peer, the save store loads the account,
  // then the wallet, the equipment, the chips, both skin managers and the presets.
  void StartRuntime() {
    StopComponents();
    StopRuntime();
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    ASSERT_TRUE(clock->IsServerTimeSynced());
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
    chips = AddComponent<game::ChipManager>("ChipManager");
    Init(*chips);
    skins = AddComponent<game::SkinManager>("SkinManager");
    Init(*skins);
    unitSkins = AddComponent<game::UnitSkinManager>("UnitSkinManager");
    Init(*unitSkins);
    presets = Make<game::PresetManager>();
    Init(*presets);
    damage = AddComponent<game::DamageCalculationManager>("DamageCalculationManager");
  }
  void StopComponents() {
    if (presets) presets->Cleanup();
    locator.Remove<game::ChipManager>();
    locator.Remove<game::SkinManager>();
    locator.Remove<game::UnitSkinManager>();
    locator.Remove<game::DamageCalculationManager>();
    for (engine::GameObject* object : objects) engine::Object::DestroyImmediate(object);
    objects.clear();
  }
  Worn Read() const {
    Worn w;
    w.hero = skins->EquippedHeroSkinID();
    w.heroRank = skins->GetSkinRank(1002);  // the worn skin's rank-two row, which the rank-up unlocked
    w.weapon = skins->EquippedWeaponSkinID();
    w.unit = unitSkins->GetEquippedSkinNumericId(EUnitType::Archon);
    return w;
  }

  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::EquipmentManager> equipment;
  std::shared_ptr<game::PresetManager> presets;
  std::vector<engine::GameObject*> objects;
  game::ChipManager* chips = nullptr;
  game::SkinManager* skins = nullptr;
  game::UnitSkinManager* unitSkins = nullptr;
  game::DamageCalculationManager* damage = nullptr;
};

TEST_F(SkinsAgainstPeer, SkinsAndAPresetSurviveTakingEverythingOffAndARestartOfTheClient) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());

  // The currencies of the hero skin (unlock + one rank-up), its paired weapon skin and the Archon skin.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::marine_legendary_a, 2, false, true, "Test"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::weapon_legendary_a, 1, false, true, "Test"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::archon_legendary_a, 1, false, true, "Test"));
  const int32_t hero = 1001;
  const int32_t weapon = hero + 1000;
  ASSERT_TRUE(Await(skins->UnlockSkinAsync(hero)));
  ASSERT_TRUE(Await(skins->UnlockSkinAsync(weapon)));
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync("archon_legendary_a")));  // worn as the Archon's first skin
  ASSERT_TRUE(Await(skins->EquipSkinAsync(hero)));
  ASSERT_TRUE(Await(skins->EquipSkinAsync(weapon)));
  ASSERT_TRUE(Await(skins->RankUpSkinAsync(hero, ECurrencyType::marine_legendary_a)));

  auto item = equipment->CreateEquipment(game::EquipmentRarity::Legendary, game::EquipmentType::Weapon, game::EquipmentTier::Tier3);
  equipment->AddToInventory(item, true);
  ASSERT_TRUE(equipment->EquipItem(item));
  ASSERT_TRUE(chips->GrantChipByID(50201, 1, true));
  ASSERT_EQ(chips->EquipChip(chips->ChipInventory().front(), 0, false), game::ChipEquipResult::Success);
  PumpFrames(2);

  const Worn before = Read();
  const float multiplier = damage->GetSkinFinalDamageMultiplier(EUnitType::Marine, false);
  const size_t archonSkills = skins->GetEquippedSkillsForUnit(EUnitType::Archon).size();

  ASSERT_TRUE(Await(presets->SavePresetAsync(1, "")));
  const game::PresetSlot saved = *presets->GetPresetSlot(1);
  ASSERT_TRUE(Await(presets->UnequipAllAsync(presets->ActivePresetIndex())));
  EXPECT_TRUE(skins->EquippedSkills().empty());
  EXPECT_TRUE(unitSkins->GetEquippedSkills().empty());
  const game::PresetApplyResult loaded = Await(presets->LoadPresetAsync(1));
  ASSERT_TRUE(loaded.success) << loaded.errorMessage;
  ASSERT_TRUE(Await(presets->SavePresetAsync(2, "")));
  const auto [restored, total] = test_meta::PartsRestored(saved, *presets->GetPresetSlot(2));
  ASSERT_TRUE(Pump([&] { return !chips->IsSaving(); }));
  ASSERT_TRUE(QueueSent(*store));
  PumpFrames(3);

  // A new client on the same device: the records come back from the peer.
  StopComponents();
  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  const Worn after = Read();

  EXPECT_EQ(before.heroRank, 2);
  EXPECT_EQ(before.hero, hero);  // a rank-up leaves what is worn alone
  EXPECT_EQ(before.weapon, weapon);
  EXPECT_EQ(before.unit, 3001);
  EXPECT_GT(multiplier, 1.0f);
  EXPECT_GE(archonSkills, 1u);
  EXPECT_GE(total, 3);
  EXPECT_EQ(restored, total);
  EXPECT_EQ(after.heroRank, 2);
  EXPECT_EQ(after.hero, before.hero);
  EXPECT_EQ(after.weapon, before.weapon);
  EXPECT_EQ(after.unit, before.unit);
  EXPECT_EQ(presets->ActivePresetIndex(), 1);
  std::ostringstream line;
  line << "skins: hero rank " << before.heroRank << " worn " << before.hero << " weapon " << before.weapon << " unit "
       << before.unit << " multiplier " << multiplier << " archon skills " << archonSkills << "; preset restored "
       << restored << " of " << total << "; read back hero rank " << after.heroRank << " worn " << after.hero
       << " weapon " << after.weapon << " unit " << after.unit;
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
