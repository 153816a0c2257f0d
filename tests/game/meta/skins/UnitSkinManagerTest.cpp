// The unit skin manager over the shipped tables: unlock, wearing and its first-unlock flag, the
// rank-up to the top and no further, the worn entry keeping its row across rank-ups and loads, the skill slots and
// their preset part, the bonuses the damage formula reads, and the Spawn and Card skills.

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/meta/skins/SkinFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;
using test_meta::kArchonSkin;
using test_meta::kTurretSkin;

class UnitSkinManagerTest : public test_meta::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    engine::Prefs::Default().DeleteKey("RedDot.FirstUnlock.UnitSkin.Archon");
    StartUnitSkins();
  }
  void TearDown() override {
    engine::Prefs::Default().DeleteKey("RedDot.FirstUnlock.UnitSkin.Archon");
    SkinTest::TearDown();
  }
};

TEST_F(UnitSkinManagerTest, UnlockWearsTheFirstSkinAndRanksUpToFiveAndNoFurther) {
  EXPECT_EQ(unitSkins->GetSkinRank(kArchonSkin), 1);
  EXPECT_EQ(unitSkins->GetUnlockedSkinRank(kArchonSkin), 0);
  EXPECT_FALSE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));  // nothing held
  Grant(ECurrencyType::archon_legendary_a, 1 + 1 + 2 + 3 + 4 + 40);
  std::vector<int32_t> worn;
  auto sub = unitSkins->OnSkinEquipped.Subscribe([&](int32_t id) { worn.push_back(id); });
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));
  EXPECT_EQ(worn, std::vector<int32_t>{3001});
  EXPECT_EQ(engine::Prefs::Default().GetInt("RedDot.FirstUnlock.UnitSkin.Archon", 0), 1);
  for (int32_t rank = 2; rank <= 5; ++rank) {
    ASSERT_TRUE(Await(unitSkins->RankUpSkinAsync(kArchonSkin, ECurrencyType::archon_legendary_a))) << rank;
    // The worn entry keeps the row that was current when the skin was put on.
    EXPECT_EQ(unitSkins->GetEquippedSkinNumericId(EUnitType::Archon), 3001);
    EXPECT_FALSE(unitSkins->IsEquipped(kArchonSkin));
    EXPECT_EQ(unitSkins->GetEquippedSkinId(EUnitType::Archon), std::optional<std::string>(kArchonSkin));
  }
  EXPECT_FALSE(unitSkins->HasNextRank(kArchonSkin));
  EXPECT_FALSE(unitSkins->CanRankUpSkin(kArchonSkin));
  EXPECT_FALSE(Await(unitSkins->RankUpSkinAsync(kArchonSkin, ECurrencyType::archon_legendary_a)));
  EXPECT_EQ(unitSkins->GetUnlockedSkinRank(kArchonSkin), 5);
  // Rank 5 moved the skin's currency into the unit material, and later gains go there too.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::archon_legendary_a), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_unit_legendary), 40);
  Grant(ECurrencyType::archon_legendary_a, 3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::rankup_unit_legendary), 43);
  // Wearing the ranked-up skin puts on its current row; wearing it again takes it off.
  EXPECT_TRUE(Await(unitSkins->EquipSkinAsync(kArchonSkin)));
  EXPECT_EQ(unitSkins->GetEquippedSkinNumericId(EUnitType::Archon), 3005);
  EXPECT_TRUE(unitSkins->IsEquipped(kArchonSkin));
  EXPECT_TRUE(Await(unitSkins->EquipSkinAsync(kArchonSkin)));
  EXPECT_EQ(unitSkins->GetEquippedSkinNumericId(EUnitType::Archon), 0);
}

// A stored record: rows the table lacks are dropped, an equipped skill moves to its skin's current
// rank, and a worn skin is taken as saved.
TEST_F(UnitSkinManagerTest, ALoadedRecordDropsUnknownRowsMovesSkillsAndKeepsTheWornRow) {
  game::UnitSkinSaveDataType record;
  record.unlockedSkins = {{kArchonSkin, 3003, 3, 0}, {"gone_skin", 9999, 2, 0}};
  record.equippedSkills = {{3001, 0, 0}, {9999, 1, 0}};
  record.equippedSkins = {{static_cast<int32_t>(EUnitType::Archon), 3001}, {static_cast<int32_t>(EUnitType::Turret), 9999}};
  unitSkins->LoadFromSaveRecord(record);
  EXPECT_EQ(unitSkins->GetUnlockedSkinRank(kArchonSkin), 3);
  EXPECT_FALSE(unitSkins->IsSkinUnlocked("gone_skin"));
  ASSERT_EQ(unitSkins->GetEquippedSkills().size(), 1u);
  EXPECT_EQ(unitSkins->GetEquippedSkills()[0].skinId, 3003);
  EXPECT_EQ(unitSkins->GetEquippedSkinNumericId(EUnitType::Archon), 3001);
  EXPECT_FALSE(unitSkins->IsEquipped(kArchonSkin));
  EXPECT_EQ(unitSkins->GetEquippedSkinNumericId(EUnitType::Turret), 0);
}

TEST_F(UnitSkinManagerTest, TheFirstUnlockLightsTheSkillEquipBadgeAtOnce) {
  engine::GameObject* dotsObject = engine::GameObject::Create("RedDotManager");
  auto* dots = dotsObject->AddComponent<game::RedDotManager>();
  locator.Put<game::RedDotManager>(dots);
  Grant(ECurrencyType::archon_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Upgrade.Unit.Archon.Skin.SkillEquip"));
  locator.Put<game::RedDotManager>(nullptr);
  engine::Object::DestroyImmediate(dotsObject);
}

// Unit skins are stamped with the device's UTC clock: no server clock is needed to unlock or rank up.
TEST_F(UnitSkinManagerTest, UnlockAndRankUpNeedNoServerClock) {
  Grant(ECurrencyType::archon_legendary_a, 2);
  clockNow.reset();
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));
  ASSERT_TRUE(Await(unitSkins->RankUpSkinAsync(kArchonSkin, ECurrencyType::archon_legendary_a)));
  EXPECT_EQ(unitSkins->GetUnlockedSkinRank(kArchonSkin), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::archon_legendary_a), 0);
  EXPECT_EQ(unitSkins->GetUnlockedSkins().front().unlockTime.Kind(), engine::DateTimeKind::Utc);
}

TEST_F(UnitSkinManagerTest, SkillsAutoEquipAndPresetsApplyAsStoredAtTheCurrentRank) {
  Grant(ECurrencyType::archon_legendary_a, 2);
  Grant(ECurrencyType::turret_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kTurretSkin)));
  // One hero per slot: the Turret's skill takes the next empty slot.
  ASSERT_EQ(unitSkins->GetEquippedSkills().size(), 2u);
  EXPECT_EQ(unitSkins->GetSlotTargetUnit(0), EUnitType::Archon);
  EXPECT_EQ(unitSkins->GetSlotTargetUnit(1), EUnitType::Turret);
  EXPECT_FALSE(Await(unitSkins->EquipSkillAsync(3011, 0)));  // another hero's slot
  auto captured = unitSkins->CapturePresetData();
  ASSERT_TRUE(Await(unitSkins->RankUpSkinAsync(kArchonSkin, ECurrencyType::archon_legendary_a)));
  EXPECT_EQ(unitSkins->GetEquippedSkills()[0].skinId, 3002);

  auto preset = std::dynamic_pointer_cast<game::UnitSkillPresetData>(unitSkins->DeepCopyPresetData(captured));
  preset->equippedSkills.push_back({3021, 2, 0});  // no such row
  preset->equippedSkills.push_back({3011, 3, 0});  // no such slot
  const game::PresetPartialResult result = Await(unitSkins->ApplyPresetDataAsync(preset));
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.appliedCount, 2);
  EXPECT_EQ(result.skippedItemNames, (std::vector<std::string>{"유닛 스킨 ID 3021 (미해금)", "turret_legendary_a (잘못된 슬롯)"}));
  EXPECT_EQ(unitSkins->GetEquippedSkills()[0].skinId, 3002);  // the stored rank-1 row, applied at rank 2

  std::vector<int32_t> unequipped;
  auto sub = unitSkins->OnSkillUnequipped.Subscribe([&](int32_t slot) { unequipped.push_back(slot); });
  EXPECT_TRUE(Await(unitSkins->ApplyPresetDataAsync(std::make_shared<game::UnitSkillPresetData>())).success);
  EXPECT_TRUE(unitSkins->GetEquippedSkills().empty());
  EXPECT_EQ(unequipped, std::vector<int32_t>{0});
  EXPECT_TRUE(unitSkins->IsPresetDataEmpty(nullptr));
}

TEST_F(UnitSkinManagerTest, TheDamageFormulaReadsRaceCriticalAndSkillBonusesAsFractions) {
  auto* damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
  Grant(ECurrencyType::archon_legendary_a, 1);
  Grant(ECurrencyType::turret_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));  // critical 3, Nature 5, skill 5
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kTurretSkin)));  // critical 3, Machine 5, skill 4
  EXPECT_FLOAT_EQ(damage->GetUnitSkinGlobalCriticalDamageBonus(), 0.06f);
  // Enemy race r reads the skins' race damage type r - 1; race 0 reads nothing.
  struct Case {
    game::EUnitRaceType race;
    float bonus;
  };
  for (const Case& c : {Case{game::EUnitRaceType::None, 0.0f}, Case{game::EUnitRaceType::Human, 0.0f},
                        Case{game::EUnitRaceType::Machine, 0.05f}, Case{game::EUnitRaceType::Nature, 0.05f},
                        Case{game::EUnitRaceType::Alien, 0.0f}, Case{game::EUnitRaceType::Ancient, 0.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.race));
    EXPECT_FLOAT_EQ(damage->GetUnitSkinRaceDamageBonus(c.race), c.bonus);
  }
  EXPECT_FLOAT_EQ(damage->GetUnitSkinSkillDamageBonus(EUnitType::Turret), 0.04f);
  Give<game::ArkManager>().EnterArkMode();
  EXPECT_FLOAT_EQ(damage->GetUnitSkinSkillDamageBonus(EUnitType::Turret), 0.0f);
  EXPECT_TRUE(unitSkins->GetEquippedSkillRows(game::EUnitSkinSkillType::Spawn).empty());
}

TEST_F(UnitSkinManagerTest, SpawnAndCardSkillsAndTheSkillText) {
  Grant(ECurrencyType::archon_legendary_a, 1);
  Grant(ECurrencyType::turret_legendary_a, 1);
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kArchonSkin)));
  ASSERT_TRUE(Await(unitSkins->UnlockSkinAsync(kTurretSkin)));
  const auto spawns = unitSkins->GetEquippedSkillRows(game::EUnitSkinSkillType::Spawn);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0]->targetUnit, EUnitType::Archon);
  const auto cards = unitSkins->GetEquippedSkillRows(game::EUnitSkinSkillType::Card);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->cardID, 202102);
  // Without the card manager "{cardname}" stays; "{value}" is written "0.##".
  game::UnitSkinDataSO row;
  static_cast<game::UnitSkinData&>(row) = *cards[0];
  row.skillDescription = "{0} {cardname} +{value}%";
  for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{{12.5f, "12.5"}, {3.0f, "3"}, {0.333f, "0.33"}}) {
    row.skillValue = value;
    EXPECT_EQ(unitSkins->GetEffectDescription(row), game::UnitSkinManager::GetUnitName(EUnitType::Turret) + " {cardname} +" + text + "%");
  }
}

}  // namespace
