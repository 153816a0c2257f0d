// The Vordan skin manager over the shipped table (four skins of five ranks: vordan_legendary_a rows
// 4001-4005 MagicCircleSlow, _b 4011-4015 KnockbackPush, _c 4021-4025 PeriodicShield, _d 4031-4035
// CounterAttackAOE; each unlocked with its own currency, ranked up with it or the shared material):
// unlock and rank-up costs, the rank-5 conversion, wearing and the look id, the health bonus, the
// save load, the skill slots and the "vordanSkill" preset part.

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/meta/GearFixture.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/modes/ark/ArkManager.h"
#include "pellum/services/Installer.h"
#include "support/TempDir.h"

namespace {

using game::ECurrencyType;
using game::EVordanSkinSkillType;

constexpr const char* kSkinA = "vordan_legendary_a";
constexpr const char* kSkinB = "vordan_legendary_b";
constexpr const char* kSkinC = "vordan_legendary_c";
constexpr ECurrencyType kCurrencyA = ECurrencyType::vordan_legendary_a;
constexpr ECurrencyType kMaterial = ECurrencyType::rankup_vordan_legendary;

class VordanSkinManagerTest : public test_meta::GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    engine::Prefs::Default().DeleteKey(game::VordanSkinManager::FIRST_UNLOCK_KEY);
    object = engine::GameObject::Create("VordanSkinManager");
    skins = object->AddComponent<game::VordanSkinManager>();
    skins->UseClockForTests([] { return engine::DateTime(2026, 12, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc); });
    locator.Put<game::VordanSkinManager>(skins);
    ASSERT_TRUE(Start(*skins));
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(object);
    engine::Prefs::Default().DeleteKey(game::VordanSkinManager::FIRST_UNLOCK_KEY);
    GearTest::TearDown();
  }
  void Grant(ECurrencyType type, int32_t amount) { ASSERT_TRUE(wallet->ModifyCurrency(type, amount, false, false, "Test")); }
  bool Unlock(const char* id) { return Await(skins->UnlockSkinAsync(std::string(id))); }
  bool RankUp(const char* id, ECurrencyType pay) { return Await(skins->RankUpSkinAsync(std::string(id), pay)); }
  // Unlocks a skin and raises it to `rank` with its own currency.
  void Own(const char* id, ECurrencyType currency, int32_t rank) {
    Grant(currency, rank);
    ASSERT_TRUE(Unlock(id));
    for (int32_t r = 2; r <= rank; ++r) ASSERT_TRUE(RankUp(id, currency)) << id << " " << r;
  }

  engine::GameObject* object = nullptr;
  game::VordanSkinManager* skins = nullptr;
};

TEST_F(VordanSkinManagerTest, UnlockAndRankUpCostOneUnitEachAndRankFiveConvertsTheSkinCurrency) {
  EXPECT_EQ(skins->GetSkinRank(kSkinA), 1);
  EXPECT_EQ(skins->GetCurrentUnlockedRank(kSkinA), 0);
  EXPECT_EQ(skins->GetMaxRank(kSkinA), 5);
  EXPECT_FALSE(skins->CanUnlockSkin(kSkinA));
  EXPECT_FALSE(Unlock(kSkinA));  // nothing held
  Grant(kCurrencyA, 3);
  ASSERT_TRUE(Unlock(kSkinA));
  EXPECT_EQ(wallet->GetCurrency(kCurrencyA), 2);
  EXPECT_FALSE(Unlock(kSkinA));  // already unlocked, nothing spent
  EXPECT_EQ(wallet->GetCurrency(kCurrencyA), 2);
  // A currency that is neither cost of the next row is refused and nothing is spent.
  Grant(ECurrencyType::vordan_legendary_b, 1);
  EXPECT_FALSE(RankUp(kSkinA, ECurrencyType::vordan_legendary_b));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 재화 타입 선택: vordan_legendary_b"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::vordan_legendary_b), 1);
  EXPECT_EQ(skins->GetCurrentUnlockedRank(kSkinA), 1);
  // Either currency pays one rank.
  ASSERT_TRUE(RankUp(kSkinA, kCurrencyA));
  EXPECT_EQ(wallet->GetCurrency(kCurrencyA), 1);
  EXPECT_TRUE(skins->CanRankUpSkin(kSkinA));  // one of its own currency is enough
  Grant(kMaterial, 2);
  ASSERT_TRUE(RankUp(kSkinA, kMaterial));
  ASSERT_TRUE(RankUp(kSkinA, kMaterial));
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 0);
  EXPECT_EQ(skins->GetCurrentUnlockedRank(kSkinA), 4);
  Grant(kCurrencyA, 6);  // 7 held
  ASSERT_TRUE(RankUp(kSkinA, kCurrencyA));
  // Rank 5: the 6 left of the skin's currency moved into the material, later gains go there too.
  EXPECT_EQ(wallet->GetCurrency(kCurrencyA), 0);
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 6);
  Grant(kCurrencyA, 2);
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 8);
  EXPECT_FALSE(skins->HasNextRank(kSkinA));
  EXPECT_FALSE(skins->CanRankUpSkin(kSkinA));
  EXPECT_FALSE(RankUp(kSkinA, kMaterial));
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 8);
}

// The unlocked skins are listed in the order they were unlocked, a rank-up keeping a skin's place.
TEST_F(VordanSkinManagerTest, UnlockedSkinsKeepTheOrderTheyCameIn) {
  Own(kSkinC, ECurrencyType::vordan_legendary_c, 1);
  Own(kSkinA, kCurrencyA, 2);
  Own(kSkinB, ECurrencyType::vordan_legendary_b, 1);
  Grant(ECurrencyType::vordan_legendary_c, 1);
  ASSERT_TRUE(RankUp(kSkinC, ECurrencyType::vordan_legendary_c));
  std::vector<std::pair<std::string, int32_t>> listed;
  for (const auto& skin : skins->GetUnlockedSkins()) listed.emplace_back(skin.groupKey, skin.rank);
  const std::vector<std::pair<std::string, int32_t>> expected = {{kSkinC, 2}, {kSkinA, 2}, {kSkinB, 1}};
  EXPECT_EQ(listed, expected);
}

// Every row, by skin id in the reader's text order (case set aside), then by rank.
TEST_F(VordanSkinManagerTest, AllSkinRowsGoBySkinIdInTheReadersOrderThenRank) {
  support::TempDir dir;
  int32_t id = 1;
  for (const auto& [skin, rank] : std::vector<std::pair<std::string, int32_t>>{{"vordan_b", 2}, {"Vordan_c", 1}, {"vordan_b", 1}, {"vordan_a", 1}})
    dir.Write("ScriptableObjects/VordanSkinData/" + skin + "_" + std::to_string(rank) + ".json",
              "{\"id\": " + std::to_string(id++) + ", \"skinId\": \"" + skin + "\", \"rank\": " + std::to_string(rank) + "}");
  engine::AssetDatabase own(dir.Path());
  engine::GameObject* holder = engine::GameObject::Create("OwnResources");
  auto* ownResources = holder->AddComponent<game::ResourceManager>();
  ownResources->UseAssetDatabase(&own);
  locator.Put<game::ResourceManager>(ownResources);
  skins->Cleanup();
  ASSERT_TRUE(Start(*skins));
  std::vector<std::pair<std::string, int32_t>> listed;
  for (const auto& row : skins->GetAllSkinsData()) listed.emplace_back(row->skinId, row->rank);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"vordan_a", 1}, {"vordan_b", 1}, {"vordan_b", 2}, {"Vordan_c", 1}};
  EXPECT_EQ(listed, expected);
  locator.Put<game::ResourceManager>(resources);
  engine::Object::DestroyImmediate(holder);
}

TEST_F(VordanSkinManagerTest, TheConversionOfASkinSavedAtRankFiveRunsAgainAtStart) {
  game::VordanSkinSaveDataType record;
  record.unlockedSkins.push_back({kSkinA, 4005, 5, 0});
  wallet->SetCurrency(kCurrencyA, 4);
  skins->LoadFromSaveRecord(record);
  EXPECT_EQ(wallet->GetCurrency(kCurrencyA), 0);
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 4);
  skins->LoadFromSaveRecord(record);  // nothing held: nothing moves
  EXPECT_EQ(wallet->GetCurrency(kMaterial), 4);
}

TEST_F(VordanSkinManagerTest, TheFirstUnlockIsWornAndTheWornSkinTogglesAndFollowsItsRankUp) {
  std::vector<int32_t> worn;
  auto sub = skins->OnSkinEquipped.Subscribe([&](int32_t id) { worn.push_back(id); });
  EXPECT_EQ(skins->GetEquippedVordanId(), 1);  // nothing worn
  Own(kSkinB, ECurrencyType::vordan_legendary_b, 1);
  EXPECT_EQ(worn, std::vector<int32_t>{4011});
  EXPECT_EQ(engine::Prefs::Default().GetInt(game::VordanSkinManager::FIRST_UNLOCK_KEY, 0), 1);
  EXPECT_EQ(skins->GetEquippedVordanId(), 2);
  Own(kSkinA, kCurrencyA, 1);  // a second unlock leaves the worn skin
  EXPECT_EQ(skins->GetEquippedSkinId(), 4011);
  EXPECT_EQ(worn.size(), 1u);
  // A row whose look is 1 reads 1.
  ASSERT_TRUE(Await(skins->EquipSkinAsync(std::string(kSkinA))));
  EXPECT_EQ(skins->GetEquippedVordanId(), 1);
  EXPECT_TRUE(skins->IsEquipped(std::string(kSkinA)));
  // The worn skin keeps being worn across its rank-up, by skin id and by its new row id.
  Grant(kCurrencyA, 1);
  ASSERT_TRUE(RankUp(kSkinA, kCurrencyA));
  EXPECT_TRUE(skins->IsEquipped(std::string(kSkinA)));
  EXPECT_TRUE(skins->IsEquipped(4002));
  EXPECT_EQ(skins->GetEquippedSkinStringId(), std::optional<std::string>(kSkinA));
  // Wearing the worn skin takes it off; a locked skin cannot be worn.
  int unequipped = 0;
  auto off = skins->OnSkinUnequipped.Subscribe([&] { ++unequipped; });
  EXPECT_TRUE(Await(skins->EquipSkinAsync(std::string(kSkinA))));
  EXPECT_EQ(unequipped, 1);
  EXPECT_EQ(skins->GetEquippedSkinId(), 0);
  EXPECT_FALSE(Await(skins->EquipSkinAsync(std::string(kSkinC))));
  // In the Ark mode nothing is worn and the look is the default.
  ASSERT_TRUE(Await(skins->EquipSkinAsync(std::string(kSkinB))));
  Give<game::ArkManager>().EnterArkMode();
  EXPECT_EQ(skins->GetEquippedVordanId(), 1);
  EXPECT_EQ(skins->GetEquippedSkinId(), 0);
  EXPECT_FALSE(skins->IsEquipped(std::string(kSkinB)));
}

TEST_F(VordanSkinManagerTest, RowsHealthAndTheBattlesSource) {
  Own(kSkinA, kCurrencyA, 3);
  // A lower rank's row id names the skin at its current rank.
  ASSERT_NE(skins->GetSkinData(4001), nullptr);
  EXPECT_EQ(skins->GetSkinData(4001)->id, 4003);
  EXPECT_EQ(skins->GetNextSkinData(4001)->id, 4002);  // the row's own next rank
  EXPECT_EQ(skins->GetNextSkinData(std::string(kSkinA))->id, 4004);
  EXPECT_EQ(skins->GetNextSkinData(std::string(kSkinB))->id, 4012);  // a locked skin's is rank 2
  Own(kSkinB, ECurrencyType::vordan_legendary_b, 1);
  // Max health: a at rank 3 (200) and b at rank 1 (120); the locked ones add nothing.
  EXPECT_FLOAT_EQ(skins->GetTotalMaxHpBonus(), 200.0f + 120.0f);
  // The manager is the battle's skin source once started.
  game::IVordanSkinSource* source = game::IVordanSkinSource::Find();
  ASSERT_EQ(source, static_cast<game::IVordanSkinSource*>(skins));
  EXPECT_FLOAT_EQ(source->GetTotalMaxHpBonus(), 320.0f);
  // Picked rows: unlocked first, higher rank first, then the locked ones in table order.
  std::vector<int32_t> picked;
  for (const auto& row : skins->GetPickedSkinsFromGroups()) picked.push_back(row->id);
  EXPECT_EQ(picked, (std::vector<int32_t>{4003, 4011, 4021, 4031}));
  Give<game::ArkManager>().EnterArkMode();
  EXPECT_FLOAT_EQ(skins->GetTotalMaxHpBonus(), 0.0f);
}

TEST_F(VordanSkinManagerTest, TheEffectTextWritesTheValueAndPushesShowFiftyTimesTheirValue) {
  struct Case {
    EVordanSkinSkillType type;
    float value;
    const char* shown;
  };
  for (const Case& c : {Case{EVordanSkinSkillType::KnockbackPush, 0.3f, "x 15 y 15"},
                        Case{EVordanSkinSkillType::PeriodicShield, 12.5f, "x 12.5 y 12.5"},
                        Case{EVordanSkinSkillType::MagicCircleSlow, 10.0f, "x 10 y 10"}}) {
    game::VordanSkinDataSO row;
    row.desc = "x {value} y {value}";
    row.skillType = c.type;
    row.skillValue = c.value;
    EXPECT_EQ(skins->GetEffectDescription(&row), c.shown);
  }
  EXPECT_EQ(skins->GetEffectDescription(nullptr), "");
}

TEST_F(VordanSkinManagerTest, ASavedSkinWhoseRowIsGoneIsDroppedWithItsSkillsAndSkillsMoveToTheCurrentRank) {
  game::VordanSkinSaveDataType record;
  record.unlockedSkins.push_back({kSkinA, 4003, 3, 0});
  record.unlockedSkins.push_back({"vordan_retired", 9999, 2, 0});
  record.equippedSkills.push_back({4001, 0});  // an earlier rank's row of a
  record.equippedSkills.push_back({9999, 1});  // the retired skin
  record.equippedSkills.push_back({4011, 2});  // a known row of a skin not owned
  record.equippedSkinId = 9999;
  skins->LoadFromSaveRecord(record);
  EXPECT_TRUE(skins->IsSkinUnlocked(kSkinA));
  EXPECT_FALSE(skins->IsSkinUnlocked("vordan_retired"));
  ASSERT_EQ(skins->GetEquippedSkills().size(), 1u);
  EXPECT_EQ(skins->GetEquippedSkills()[0].skinId, 4003);
  EXPECT_EQ(skins->GetEquippedSkills()[0].slotIndex, 0);
  EXPECT_EQ(skins->GetEquippedSkinId(), 0);
  EXPECT_FLOAT_EQ(skins->GetTotalMaxHpBonus(), 200.0f);
}

TEST_F(VordanSkinManagerTest, SlotsReplaceRefuseAPlacedRowAndBadIndexesAndSumAtTheCurrentRank) {
  Own(kSkinA, kCurrencyA, 1);
  Own(kSkinB, ECurrencyType::vordan_legendary_b, 1);
  std::vector<std::pair<int32_t, int32_t>> equipped;
  std::vector<int32_t> unequipped;
  int changes = 0;
  auto on = skins->OnSkillEquipped.Subscribe([&](int32_t id, int32_t slot) { equipped.emplace_back(id, slot); });
  auto off = skins->OnSkillUnequipped.Subscribe([&](int32_t slot) { unequipped.push_back(slot); });
  auto changed = skins->OnEquipmentStateChanged().Subscribe([&] { ++changes; });
  ASSERT_TRUE(Await(skins->EquipSkillAsync(4001, 0)));
  ASSERT_TRUE(Await(skins->EquipSkillAsync(4011, 1)));
  // The same row in another slot is refused; the slots stay.
  EXPECT_FALSE(Await(skins->EquipSkillAsync(4001, 2)));
  // Refilling slot 1 replaces its skill: one equip event, no unequip, the new entry last.
  Await(skins->UnequipSkillAsync(0));
  unequipped.clear();
  equipped.clear();
  ASSERT_TRUE(Await(skins->EquipSkillAsync(4001, 1)));
  EXPECT_EQ(equipped, (std::vector<std::pair<int32_t, int32_t>>{{4001, 1}}));
  EXPECT_TRUE(unequipped.empty());
  ASSERT_EQ(skins->GetEquippedSkills().size(), 1u);
  EXPECT_EQ(skins->GetEquippedSkill(1)->skinId, 4001);
  ASSERT_TRUE(Await(skins->EquipSkillAsync(4011, 0)));
  EXPECT_EQ(skins->GetEquippedSkills().back().skinId, 4011);
  // Slot indexes outside 0-2, a locked skin and an unknown row.
  ClearLogs();
  for (int32_t slot : {3, -1}) {
    EXPECT_FALSE(Await(skins->EquipSkillAsync(4001, slot))) << slot;
    EXPECT_FALSE(Await(skins->UnequipSkillAsync(slot))) << slot;
  }
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 4u);
  EXPECT_FALSE(Await(skins->EquipSkillAsync(4021, 2)));  // locked
  EXPECT_FALSE(Await(skins->EquipSkillAsync(7777, 2)));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "스킨 데이터를 찾을 수 없음 (id=7777)"));
  EXPECT_FALSE(Await(skins->UnequipSkillAsync(2)));  // empty
  EXPECT_GT(changes, 0);
  // The sum reads the current rank: a's slow 10 at rank 1, 13 after a rank-up.
  EXPECT_FLOAT_EQ(skins->GetSkillEffect(EVordanSkinSkillType::MagicCircleSlow), 10.0f);
  EXPECT_FLOAT_EQ(skins->GetSkillEffect(EVordanSkinSkillType::KnockbackPush), 0.2f);
  Grant(kCurrencyA, 1);
  ASSERT_TRUE(RankUp(kSkinA, kCurrencyA));
  EXPECT_EQ(skins->GetEquippedSkill(1)->skinId, 4002);
  EXPECT_FLOAT_EQ(skins->GetSkillEffect(EVordanSkinSkillType::MagicCircleSlow), 13.0f);
  // The Ark mode reads empty while the slots themselves stay.
  auto& ark = Give<game::ArkManager>();
  ark.EnterArkMode();
  EXPECT_TRUE(skins->GetEquippedSkills().empty());
  EXPECT_FALSE(skins->GetEquippedSkill(1).has_value());
  EXPECT_FLOAT_EQ(skins->GetSkillEffect(EVordanSkinSkillType::MagicCircleSlow), 0.0f);
  EXPECT_FLOAT_EQ(game::IVordanSkinSource::Find()->GetSkillEffect(EVordanSkinSkillType::KnockbackPush), 0.0f);
}

TEST_F(VordanSkinManagerTest, PresetApplySkipsBadEntriesAndKeepsTheSlotRules) {
  Own(kSkinA, kCurrencyA, 2);
  Own(kSkinB, ECurrencyType::vordan_legendary_b, 1);
  auto payload = std::make_shared<game::VordanSkillPresetData>();
  payload->equippedSkills = {
      {4001, 0},  // a, an earlier rank's row: applied at rank 2
      {4021, 1},  // c is locked
      {8888, 1},  // no such row
      {4011, 5},  // a slot that does not exist
      {4011, 0},  // slot 0 already filled
      {4002, 2},  // a already placed
      {4011, 2},
  };
  const game::PresetPartialResult result = Await(skins->ApplyPresetDataAsync(payload));
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.appliedCount, 2);
  EXPECT_EQ(result.skippedCount, 5);
  EXPECT_EQ(result.skippedItemNames,
            (std::vector<std::string>{"보르단 스킨 ID 4021 (미해금)", "보르단 스킨 ID 8888 (미해금)",
                                      "vordan_legendary_b (잘못된 슬롯)", "vordan_legendary_b (이미 채워진 슬롯)",
                                      "vordan_legendary_a (이미 장착된 스킨)"}));
  ASSERT_EQ(skins->GetEquippedSkills().size(), 2u);
  EXPECT_EQ(skins->GetEquippedSkill(0)->skinId, 4002);
  EXPECT_FALSE(skins->GetEquippedSkill(1).has_value());
  EXPECT_EQ(skins->GetEquippedSkill(2)->skinId, 4011);
  // The backup rolls back; an empty payload empties every slot with one unequip event for slot 0.
  auto backup = std::dynamic_pointer_cast<game::VordanSkillPresetData>(result.backupData);
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(backup->equippedSkills.empty());
  std::vector<int32_t> unequipped;
  auto off = skins->OnSkillUnequipped.Subscribe([&](int32_t slot) { unequipped.push_back(slot); });
  const auto emptied = Await(skins->ApplyPresetDataAsync(std::make_shared<game::VordanSkillPresetData>()));
  EXPECT_TRUE(emptied.success);
  EXPECT_TRUE(skins->GetEquippedSkills().empty());
  EXPECT_EQ(unequipped, std::vector<int32_t>{0});
  // Another payload type fails and changes nothing.
  auto wrong = Await(skins->ApplyPresetDataAsync(std::make_shared<game::UnitSkillPresetData>()));
  EXPECT_FALSE(wrong.success);
  EXPECT_EQ(wrong.errorMessage, "Invalid vordan skill preset data type");
  // Emptiness and copies.
  EXPECT_TRUE(skins->IsPresetDataEmpty(nullptr));
  EXPECT_TRUE(skins->IsPresetDataEmpty(std::make_shared<game::UnitSkillPresetData>()));
  EXPECT_TRUE(skins->IsPresetDataEmpty(std::make_shared<game::VordanSkillPresetData>()));
  EXPECT_FALSE(skins->IsPresetDataEmpty(payload));
  auto copy = std::dynamic_pointer_cast<game::VordanSkillPresetData>(skins->DeepCopyPresetData(payload));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->equippedSkills.size(), payload->equippedSkills.size());
  EXPECT_EQ(skins->PresetTypeKey(), "vordanSkill");
}

}  // namespace
