// The ranking profile snapshot built from the player's managers: what each neighbour adds, the six
// enhancement entries, the owned-skin lists with and without repeats, and the save operations that
// rebuild it.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/meta/GearFixture.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/meta/skins/SkinManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/rankings/RankingProfileSaveManager.h"

namespace {

using game::EquipmentType;
using game::RankingProfileSaveManager;

// The snapshot of a manager started against the neighbours present now (it looks them up once,
// when it initialises).
std::shared_ptr<game::RankingProfileSnapshotData> SnapshotOfStarted() {
  // A new manager for each call, because one started earlier would not notice neighbours added or
  // removed since.
  RankingProfileSaveManager snapshots;
  engine::Task<> init = snapshots.InitializeAsync();
  // Initialising has to finish at once: no frames are run here to move it along.
  EXPECT_TRUE(init.IsCompleted());
  // The snapshot is shared, so it stays valid after the local manager is gone.
  auto snapshot = snapshots.BuildSnapshot();
  snapshots.Cleanup();
  return snapshot;
}

// Adds player data and a skin manager to the gear fixture, the two neighbours without which no
// snapshot is built. The equipment manager is left to the test that needs it.
class RankingProfileSnapshotTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    player = &Give<game::PlayerDataManager>();
    // Only created and registered, with no start call here; its presence is enough for a snapshot.
    skins = engine::GameObject::Create("SkinManager")->AddComponent<game::SkinManager>();
    locator.Put<game::SkinManager>(skins);
  }
  game::PlayerDataManager* player = nullptr;
  game::SkinManager* skins = nullptr;
};

// Begins with both neighbours present to show that a snapshot can be built, then takes each away
// in turn.
TEST_F(RankingProfileSnapshotTest, WithoutPlayerDataOrSkinsThereIsNoSnapshot) {
  EXPECT_TRUE(SnapshotOfStarted());
  locator.Remove<game::SkinManager>();
  EXPECT_FALSE(SnapshotOfStarted());
  // Put back first, so that the next missing snapshot can be due only to the player data.
  locator.Put<game::SkinManager>(skins);
  locator.Remove<game::PlayerDataManager>();
  EXPECT_FALSE(SnapshotOfStarted());
}

TEST_F(RankingProfileSnapshotTest, EquipmentListsTheOccupiedSlotsAndSixEnhancementsAlways) {
  player->SetCurrentLevel(14);
  player->SetCurrentExp(230);
  auto without = SnapshotOfStarted();
  ASSERT_TRUE(without);
  EXPECT_TRUE(without->equipped_equipments.empty());
  EXPECT_TRUE(without->equipment_enhancements.empty()) << "no equipment manager: no enhancement entries";
  EXPECT_EQ(without->level, 14);
  EXPECT_EQ(without->exp, 230);

  // From here on an equipment manager is present, so the next snapshot gains its enhancement
  // entries although nothing is equipped.
  auto& equipment = StartEquipment();
  const auto snapshot = SnapshotOfStarted();
  ASSERT_TRUE(snapshot);
  const game::RankingProfileSnapshotData& text = *snapshot;
  EXPECT_TRUE(text.equipped_equipments.empty());
  // Fatal, since the loop below indexes six entries.
  ASSERT_EQ(text.equipment_enhancements.size(), 6u) << "one per equipment type, nothing equipped";
  for (size_t i = 0; i < 6; ++i) {
    // The entries stand in the order of the type's number, so the index and the type agree. The
    // check on the boots further down relies on this.
    EXPECT_EQ(text.equipment_enhancements[i].equipmentType, static_cast<int32_t>(i));
    EXPECT_EQ(text.equipment_enhancements[i].enhancementLevel, 0);
  }

  auto weapon = equipment.CreateEquipment(game::EquipmentRarity::Epic, EquipmentType::Weapon, game::EquipmentTier::Tier3);
  game::EquipmentManager::EquippedMap equipped{{EquipmentType::Weapon, weapon}};
  equipment.LoadFromSaveData(&equipped, nullptr, std::nullopt);
  // Boots are enhanced while only a weapon is equipped: the level belongs to the type, not to a
  // worn item, and is listed either way.
  equipment.EnhancementData().SetEnhancementLevel(EquipmentType::Boots, 5);
  auto built = SnapshotOfStarted();
  ASSERT_EQ(built->equipped_equipments.size(), 1u);
  const auto& entry = built->equipped_equipments[0];
  // This 3 is the number of the weapon type; the 3 expected for the rarity below is that of Epic.
  EXPECT_EQ(entry.equipmentType, 3);
  ASSERT_TRUE(entry.equipment);
  EXPECT_EQ(entry.equipment->equipmentId, weapon->equipmentId);
  EXPECT_EQ(entry.equipment->rarity, 3);
  EXPECT_EQ(entry.equipment->attackPower, weapon->attackPower);
  EXPECT_EQ(built->equipment_enhancements.at(5).enhancementLevel, 5);
  // Nothing here adds chips, yet the key must hold an empty array rather than be left out.
  EXPECT_EQ(engine::json::ToJson(*built)["equipped_chips"], engine::json::Json::array()) << "every list is written";
}

// Each pair is a skin id and a rank. Skin 7 comes twice, with ranks 1 and 3: the plain list keeps
// its first place and gives 7, 9, while the detailed list keeps all three pairs in order.
TEST_F(RankingProfileSnapshotTest, OwnedSkinIdsHaveNoRepeatsWhileTheDetailedListKeepsThem) {
  std::vector<int32_t> ids;
  std::vector<game::RankingOwnedSkinPayload> detailed;
  RankingProfileSaveManager::AppendOwnedSkins({{7, 1}, {9, 2}, {7, 3}}, ids, detailed);
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 9}));
  ASSERT_EQ(detailed.size(), 3u);
  EXPECT_EQ(detailed[2].skinId, 7);
  EXPECT_EQ(detailed[2].rank, 3);
}

// The whole operation name counts: "Progress" without its prefix and "Save_Batch" with it are both
// turned down, and so is an empty name. Saving the ranking profile itself does not trigger a
// rebuild either.
TEST_F(RankingProfileSnapshotTest, OnlyTheShownRecordsRebuildTheSnapshotWhenSaved) {
  for (const char* operation : {"Save_Progress", "Save_Equipment", "Save_Chips", "Save_Skins", "Save_UnitSkin",
                                "Save_VordanSkin"})
    EXPECT_TRUE(RankingProfileSaveManager::IsSnapshotTrigger(operation)) << operation;
  for (const char* operation : {"Save_Currency", "Save_RankingProfile", "", "Save_Batch", "Progress"})
    EXPECT_FALSE(RankingProfileSaveManager::IsSnapshotTrigger(operation)) << operation;
}

// The shipped skins started: an unlocked hero skin and an unlocked unit skin are listed.
class RankingProfileSkinsTest : public test_meta::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // Needed for any snapshot at all; without player data the tests would get null.
    Give<game::PlayerDataManager>();
    StartSkins();
    StartUnitSkins();
  }
};

TEST_F(RankingProfileSkinsTest, TheSnapshotListsTheUnlockedHeroAndUnitSkinsWithTheirRanks) {
  // Taken before any unlock, so the entries found later can come only from the two unlocks below.
  auto before = SnapshotOfStarted();
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->owned_hero_skins.empty());
  EXPECT_TRUE(before->owned_unit_skins.empty());
  // One unit of the skin's own currency is granted before each unlock.
  Grant(game::ECurrencyType::marine_legendary_a, 1);
  ASSERT_TRUE(UnlockHero(test_meta::kHeroA));
  Grant(game::ECurrencyType::archon_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(test_meta::kArchonSkin)));
  // A second snapshot has to be built, as the first one was made before the unlocks.
  auto after = SnapshotOfStarted();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->owned_hero_skins, std::vector<int32_t>{test_meta::kHeroA});
  ASSERT_EQ(after->owned_hero_skins_detailed.size(), 1u);
  // A skin that has just been unlocked is listed at rank 1, not 0.
  EXPECT_EQ(after->owned_hero_skins_detailed[0].rank, 1);
  EXPECT_EQ(after->owned_unit_skins, std::vector<int32_t>{3001});
  ASSERT_EQ(after->owned_unit_skins_detailed.size(), 1u);
  EXPECT_EQ(after->owned_unit_skins_detailed[0].rank, 1);
}

}  // namespace
