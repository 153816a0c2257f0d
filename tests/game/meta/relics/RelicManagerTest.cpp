// The relics: the shipped tables, unlock / enhance / rank-up payments and their refusals, the equip
// plan, the bonuses by grade with their caches, and the relic skills the heroes read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/data/TableSource.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/RelicMessages.h"

namespace test_meta {
namespace {

using game::ERelicGrade;
using game::ERelicSkillType;
using game::EUnitRaceType;
using game::EUnitType;
using game::RelicManager;

// Relic() uses this currency unless a test passes another, so the relics built in this file all
// draw on one piece balance.
constexpr ECurrencyType kPieces = ECurrencyType::RelicEpic_piece1001;
constexpr ECurrencyType kAlternative = ECurrencyType::RelicRankupCurrency_Epic;

// Puts a RelicManager on the base fixture's wallet and broker. The tests feed it their own rows,
// or the shipped ones, and read payments back from the wallet and announcements from the counters.
class RelicManagerTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    wallet->MarkServerDataApplied();
    relics = &Give<RelicManager>();
    Count<game::RelicAcquiredMessage>(acquired);
    Count<game::RelicEquippedMessage>(equipped);
    Count<game::RelicUnequippedMessage>(unequipped);
  }

  // Adds one to the counter for each message of type M. The counter is captured by reference, so
  // it has to live as long as the subscription; the fixture's own members do.
  template <class M>
  void Count(int32_t& counter) {
    broker.Subscribe<M>(this, std::function<void(const M&)>([&counter](const M&) { ++counter; }));
  }

  // Builds a relic whose unit damage is easy to work out: the base 0.1 plus 0.01 per rank gives
  // 0.11 at rank 1 and 0.12 at rank 2. The skill defaults to None, so a test of relic skills has
  // to name one.
  static game::RelicData Relic(int32_t id, ERelicGrade grade, EUnitRaceType race, EUnitType unit,
                               ERelicSkillType skill = ERelicSkillType::None, ECurrencyType pieces = kPieces) {
    game::RelicData relic;
    relic.id = id;
    relic.grade = grade;
    relic.raceType = race;
    relic.unitType = unit;
    relic.unitDmgBase = 0.1f;
    relic.unitDmgPerRank = 0.01f;
    relic.skillType = skill;
    relic.rankupCurrency = pieces;
    return relic;
  }

  // Rank-up rows of every grade for ranks 1 to 10 (atk 10 x rank; pieces 10 to unlock, 5 per rank;
  // else 30 of the alternative), upgrade rows 1 to 100 (typeATK 2 x level; 3 upgrade currency and 100 gold).
  void GiveRows() {
    // The first field repeats from grade to grade, so a row is told apart by its grade and rank
    // together. The rank 1 row is the unlock price and asks nothing of the alternative; the rows
    // from rank 2 on are the price of reaching that rank.
    std::vector<game::RelicRankupDataData> ranks;
    for (ERelicGrade grade : {ERelicGrade::Rare, ERelicGrade::Epic, ERelicGrade::Legendary, ERelicGrade::Mythic})
      for (int32_t r = 1; r <= RelicManager::MAX_RANK; ++r)
        ranks.push_back({r, grade, r, 10 * r, r == 1 ? 10 : 5, kAlternative, r == 1 ? 0 : 30});
    relics->SetRankupData(ranks);
    // A row belongs to the level it leads to: going from level 1 to 2 pays the row of level 2. The
    // level 1 row is still needed, because a freshly unlocked relic takes its race bonus of 2 from
    // it.
    std::vector<game::RelicUpgradeDataData> levels;
    for (int32_t l = 1; l <= RelicManager::MAX_ENHANCE_LEVEL; ++l)
      levels.push_back({l, 2 * l, ECurrencyType::RelicUpgradeCurrency, 3, ECurrencyType::Gold, 100});
    relics->SetUpgradeData(levels);
  }

  RelicManager* relics = nullptr;
  // The counts run on through a whole test and are not reset between steps, so an expectation on
  // them covers everything sent since SetUp.
  int32_t acquired = 0, equipped = 0, unequipped = 0;
};

TEST_F(RelicManagerTest, TheShippedTablesGiveOneRelicPerGradeAndRaceWithCostsForEveryStep) {
  engine::AssetDatabase database(VORDAN_ASSETS_DIR);
  for (const char* name : {"RelicData", "RelicUpgradeData", "RelicRankupData", "RelicSkillData"}) {
    const auto text = game::TableSource::LoadText(nullptr, name, database);
    // The assertion ends the test here, so the lines below never read an empty optional.
    ASSERT_TRUE(text.has_value()) << name;
    // The name is a plain character pointer, so it is made a std::string first; comparing two
    // pointers with == would compare addresses and not the text.
    if (std::string(name) == "RelicData") relics->ApplyRelicDataText(text->text);
    if (std::string(name) == "RelicUpgradeData") relics->ApplyUpgradeDataText(text->text);
    if (std::string(name) == "RelicRankupData") relics->ApplyRankupDataText(text->text);
    if (std::string(name) == "RelicSkillData") relics->ApplySkillDataText(text->text);
  }
  const auto all = relics->GetAllRelicData();
  // The exact count makes an added or dropped relic row show up. The same number is expected again
  // at the end, after the empty table was turned down.
  ASSERT_EQ(all.size(), 16u);
  for (const auto& relic : all) {
    SCOPED_TRACE(relic.id);
    // Looking a relic up by its own piece currency has to lead back to it. If two relics shared a
    // currency, the lookup could give just one of them and the other would fail here.
    EXPECT_EQ(relics->GetRelicDataByPieceCurrency(relic.rankupCurrency)->id, relic.id);  // one piece currency each
    for (int32_t r = 1; r <= RelicManager::MAX_RANK; ++r) EXPECT_NE(relics->GetRankupData(relic.grade, r), nullptr);
    if (relic.grade == ERelicGrade::Mythic) {
      // The skill type is asserted and not merely expected, since the two list lookups below are
      // made with it.
      ASSERT_NE(relic.skillType, ERelicSkillType::None);
      // The heroes key their base effect on rank 0, so an unlocked relic already has it.
      EXPECT_EQ(relics->GetRelicSkillDataList(relic.skillType, 1).size(), 1u);
      // By rank 10 two more rows have joined the one that is there at rank 1, so a Mythic relic
      // has two further skill steps to gain by ranking up.
      EXPECT_EQ(relics->GetRelicSkillDataList(relic.skillType, 10).size(), 3u);
    } else {
      EXPECT_EQ(relic.skillType, ERelicSkillType::None);
    }
  }
  // Starts at 2 because a relic is unlocked at level 1 and a row is looked up by the level being
  // reached, so there is no step that pays for level 1.
  for (int32_t l = 2; l <= RelicManager::MAX_ENHANCE_LEVEL; ++l) EXPECT_NE(relics->GetUpgradeData(l), nullptr) << l;

  // A table text without rows is logged and keeps what was loaded.
  relics->ApplyRelicDataText(R"({"datas":[]})");
  // One message serves both a failed parse and an empty table. Its text is matched here, so a
  // change of wording in the manager has to be made here too.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RelicManager] RelicData JSON 파싱 실패 또는 데이터가 비어있습니다."));
  EXPECT_EQ(relics->GetAllRelicData().size(), 16u);
}

// A relic piece is a currency the reward tiles show like any other: each has its row, in the text
// table and in the data assets alike, in its relic's grade (the tile's frame), named in both
// languages and drawn (by hand or by the art build).
TEST_F(RelicManagerTest, EveryRelicPieceIsAShippedCurrencyOfItsRelicsGradeNamedAndDrawn) {
  const std::filesystem::path assets(VORDAN_ASSETS_DIR);
  // Reads a JSON file below the assets folder. A file that can't be opened fails an expectation
  // and yields an empty object, so the parser is never run on a dead stream.
  const auto read = [&](const std::filesystem::path& path) {
    std::ifstream in(assets / path);
    EXPECT_TRUE(in.good()) << path;
    return in.good() ? nlohmann::ordered_json::parse(in) : nlohmann::ordered_json::object();
  };
  // Keyed by the currency's number, as the table stores it. If two rows carried the same number,
  // the later one would replace the earlier.
  std::map<int32_t, nlohmann::ordered_json> rows;
  const auto table = read("JsonFiles/CurrencyData.json");
  for (const auto& row : table["datas"]) rows[row["currencyType"].get<int32_t>()] = row;
  const auto en = read("Localization/LocalizationTables/en.json")["entries"];
  const auto ko = read("Localization/LocalizationTables/ko.json")["entries"];
  engine::AssetDatabase database(VORDAN_ASSETS_DIR);
  relics->ApplyRelicDataText(game::TableSource::LoadText(nullptr, "RelicData", database)->text);
  // The grade a piece's name gives, as the frame's rarity.
  const std::pair<const char*, game::EChipRarityType> grades[] = {{"RelicRare_piece", game::EChipRarityType::Rare},
                                                                  {"RelicEpic_piece", game::EChipRarityType::Epic},
                                                                  {"RelicLegend_piece", game::EChipRarityType::Legendary},
                                                                  {"RelicMythic_piece", game::EChipRarityType::Mythic}};
  int32_t pieces = 0;
  // Walks the enum and not the table, so a piece added to the enum without a shipped row fails
  // instead of going unseen.
  for (const auto& [type, name] : engine::EnumEntries<ECurrencyType>()) {
    std::optional<game::EChipRarityType> grade;
    // RelicEpic_piece1001 begins with RelicEpic_piece and becomes Epic. RelicRankupCurrency_Epic
    // begins with none of the four prefixes, keeps an empty grade and is skipped below.
    for (const auto& [prefix, rarity] : grades)
      if (name.starts_with(prefix)) grade = rarity;
    if (!grade) continue;
    ++pieces;
    SCOPED_TRACE(std::string(name));
    const int32_t code = static_cast<int32_t>(type);
    // Asked before the lookup because operator[] on a std::map would insert an empty row for a
    // missing code.
    ASSERT_TRUE(rows.contains(code));
    const auto& row = rows[code];
    EXPECT_EQ(row["rarity"].get<int32_t>(), static_cast<int32_t>(*grade));
    // A piece may have no relic: the shipped table has 16 relics against the 52 pieces counted
    // below. For those the check on the relic's grade is left out and the rest still applies.
    if (const game::RelicData* relic = relics->GetRelicDataByPieceCurrency(type)) {
      // The two enums number their grades three apart, so 3 is added to the relic's grade before
      // it is compared with the row's rarity. Renumbering either enum breaks this sum.
      EXPECT_EQ(static_cast<int32_t>(relic->grade) + 3, row["rarity"].get<int32_t>()) << "the piece's relic is of another grade";
    }
    const std::string key = row["currencyName"].get<std::string>();
    // The && stops at a missing key, so the text is read only when its entry exists. A name must
    // be present and not empty in both languages; a description, below, has only to be present.
    EXPECT_TRUE(en.contains(key) && !en[key].get<std::string>().empty()) << key;
    EXPECT_TRUE(ko.contains(key) && !ko[key].get<std::string>().empty()) << key;
    EXPECT_TRUE(en.contains(row["description"].get<std::string>()) && ko.contains(row["description"].get<std::string>()));
    const std::string icon = row["iconPath"].get<std::string>();
    EXPECT_NE(database.Load<engine::Sprite>(icon), nullptr) << icon << " is not drawn";
    // The asset file is named after the enum entry, so renaming a currency means renaming its
    // file. A field absent from the asset reads as the default given to value() and so shows up as
    // a mismatch.
    const auto asset = read("ScriptableObjects/CurrencyData/" + std::string(name) + ".json");
    EXPECT_EQ(asset.value("iconPath", ""), icon);
    EXPECT_EQ(asset.value("rarity", -1), row["rarity"].get<int32_t>());
    EXPECT_EQ(asset.value("currencyName", ""), key);
  }
  // Keeps the loop from passing without having checked anything: if the names no longer matched
  // the prefixes, each entry would be skipped and this count would be 0.
  EXPECT_EQ(pieces, 52);
}

TEST_F(RelicManagerTest, UnlockEnhanceAndRankUpPayAsTheirRowsSayAndStopAtTheTop) {
  relics->SetRelicData({Relic(1, ERelicGrade::Epic, EUnitRaceType::Human, EUnitType::Marauder)});
  GiveRows();
  EXPECT_FALSE(relics->AcquireRelic(1));  // no pieces
  // Exactly the unlock price of the rank 1 row, so the balance of 0 below shows that the full 10
  // were taken.
  wallet->SetCurrency(kPieces, 10);
  ASSERT_TRUE(relics->AcquireRelic(1));
  EXPECT_EQ(wallet->GetCurrency(kPieces), 0);
  EXPECT_EQ(acquired, 1);
  // This is the manager's live record and not a snapshot: the later steps read their new level and
  // rank through it, and the last part writes to it to jump to the tops.
  const auto record = relics->GetSaveData(1);
  EXPECT_EQ(record->currentRank, 1);
  EXPECT_EQ(record->enhanceLevel, 1);

  // An owned relic is not unlocked (nor charged) again.
  wallet->SetCurrency(kPieces, 10);
  EXPECT_FALSE(relics->CanAffordUnlock(1));
  EXPECT_FALSE(relics->AcquireRelic(1));
  EXPECT_EQ(wallet->GetCurrency(kPieces), 10);
  EXPECT_EQ(acquired, 1);

  // Enhancing needs both costs.
  wallet->SetCurrency(ECurrencyType::RelicUpgradeCurrency, 3);
  // There is no gold yet. The refusal must leave the 3 upgrade currency alone, or the second try,
  // which adds only the gold, could not pay.
  EXPECT_FALSE(relics->EnhanceRelic(1));
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  ASSERT_TRUE(relics->EnhanceRelic(1));
  EXPECT_EQ(record->enhanceLevel, 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RelicUpgradeCurrency), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);

  // Rank-up takes the pieces when it can, else the alternative alone.
  wallet->SetCurrency(kPieces, 5);
  wallet->SetCurrency(kAlternative, 100);
  // Both ways of paying are open here. The pieces go first, 5 to 0, and the alternative stays at
  // 100.
  ASSERT_TRUE(relics->RankUpRelic(1));  // rank 2: 5 pieces, or 30 of the alternative
  EXPECT_EQ(wallet->GetCurrency(kPieces), 0);
  EXPECT_EQ(wallet->GetCurrency(kAlternative), 100);
  // With no pieces left, the step to rank 3 takes 30 of the alternative, 100 to 70. The two are
  // not mixed within one payment.
  ASSERT_TRUE(relics->RankUpRelic(1));
  EXPECT_EQ(wallet->GetCurrency(kAlternative), 70);
  EXPECT_EQ(record->currentRank, 3);

  // The tops: level 100 and rank 10.
  record->enhanceLevel = 100;
  record->currentRank = 10;
  // Plenty of both enhance costs, and the 70 alternative left from above would cover a rank-up of
  // 30, so the refusals below can't come from a lack of money.
  wallet->SetCurrency(ECurrencyType::RelicUpgradeCurrency, 1000);
  wallet->SetCurrency(ECurrencyType::Gold, 100000);
  EXPECT_FALSE(relics->CanEnhance(1));
  EXPECT_FALSE(relics->CanRankUp(1));
  EXPECT_TRUE(relics->IsMaxEnhance(1));
  EXPECT_TRUE(relics->IsMaxRank(1));
}

TEST_F(RelicManagerTest, AStepWithoutItsCostRowIsRefusedAndLoggedNotFree) {
  relics->SetRelicData({Relic(1, ERelicGrade::Epic, EUnitRaceType::Human, EUnitType::Marauder),
                        Relic(2, ERelicGrade::Legendary, EUnitRaceType::Human, EUnitType::Marauder)});
  // The row asks 0 pieces and 0 of the alternative. With it the Epic relic can be unlocked from an
  // empty wallet, while rank 2, every Legendary rank and all upgrade levels have no row.
  relics->SetRankupData({{1, ERelicGrade::Epic, 1, 10, 0, kAlternative, 0}});  // unlock only
  relics->SetUpgradeData({});
  EXPECT_FALSE(relics->AcquireRelic(2));  // no (Legendary, 1) row
  EXPECT_FALSE(relics->IsOwned(2));
  ASSERT_TRUE(relics->AcquireRelic(1));  // a row asking no pieces is free by its own word
  EXPECT_FALSE(relics->EnhanceRelic(1));
  // The log names the level being reached, 2, and not the current level 1. The rank-up message
  // below does the same with its rank.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RelicManager] 강화 데이터가 없습니다: 레벨 2"));
  EXPECT_FALSE(relics->RankUpRelic(1));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[RelicManager] 승급 데이터가 없습니다: 랭크 2"));
  // A refused step leaves the record as the unlock made it, at level 1 and rank 1.
  EXPECT_EQ(relics->GetSaveData(1)->enhanceLevel, 1);
  EXPECT_EQ(relics->GetSaveData(1)->currentRank, 1);
}

TEST_F(RelicManagerTest, TheEquipPlanPlacesEachOwnedRelicOnce) {
  relics->SetRelicData({Relic(1, ERelicGrade::Legendary, EUnitRaceType::Human, EUnitType::Marauder),
                        Relic(2, ERelicGrade::Legendary, EUnitRaceType::Machine, EUnitType::Turret),
                        Relic(3, ERelicGrade::Legendary, EUnitRaceType::Machine, EUnitType::Turret)});
  GiveRows();
  // Grants the relic at the given rank without a payment, which keeps the wallet out of this test.
  // Relic 3 is left out on purpose, so that a plan can name a relic that is not owned.
  relics->SetOwned(1, 1);
  relics->SetOwned(2, 1);
  // The position is the slot and the value the relic's id, with -1 for an empty slot. Here relic 1
  // goes to slot 0 and relic 2 to slot 1.
  relics->ApplyEquipPlan({1, 2, -1, -1});
  EXPECT_EQ(equipped, 2);
  const float one = relics->GetUnitDamageBonus(EUnitType::Marauder);
  // Rank 1 gives 0.1 + 0.01 x 1. Relic 2 is equipped as well but belongs to the Turret, so it adds
  // nothing for the Marauder.
  EXPECT_FLOAT_EQ(one, 0.11f);

  // The same relic named twice sits in its first slot only and counts once.
  relics->ApplyEquipPlan({1, 1, -1, 3});  // 3 is not owned
  auto slots = relics->GetEquippedRelics();
  ASSERT_TRUE(slots[0]);
  EXPECT_EQ(slots[0]->relicId, 1);
  EXPECT_EQ(slots[0]->slotIndex, 0);
  EXPECT_FALSE(slots[1]);
  EXPECT_FALSE(slots[3]);
  EXPECT_EQ(unequipped, 1);  // relic 2 left slot 1
  // Counting the repeated relic twice would give 0.22 instead of 0.11.
  EXPECT_FLOAT_EQ(relics->GetUnitDamageBonus(EUnitType::Marauder), one);
  EXPECT_FALSE(relics->GetSaveData(2)->isEquipped);

  // The array is a copy; a reload puts each record back into its slot.
  slots[0].reset();
  EXPECT_TRUE(relics->GetEquippedRelics()[0]);
  // Feeds the manager its own saved state. Relic 2's record is no longer marked as equipped, so
  // slot 1 has to stay empty after the reload.
  relics->LoadFromSaveData(*relics->GetRelicSystemSaveData());
  EXPECT_EQ(relics->GetEquippedRelics()[0]->relicId, 1);
  EXPECT_FALSE(relics->GetEquippedRelics()[1]);
}

TEST_F(RelicManagerTest, EachGradeGivesItsOwnBonusesAndOnlyAnEquippedMythicGivesTheSkill) {
  // The Legendary relic below carries this skill too, so when it is refused the reason is its
  // grade and not a missing skill type.
  const auto skill = ERelicSkillType::TurretDelayedExplosion;
  relics->SetRelicData({Relic(1, ERelicGrade::Rare, EUnitRaceType::Machine, EUnitType::Turret),
                        Relic(2, ERelicGrade::Epic, EUnitRaceType::Machine, EUnitType::Turret),
                        Relic(3, ERelicGrade::Legendary, EUnitRaceType::Machine, EUnitType::Turret, skill),
                        Relic(4, ERelicGrade::Mythic, EUnitRaceType::Machine, EUnitType::Turret, skill)});
  GiveRows();
  // What one relic alone, owned at rank 2 and level 1, is expected to give.
  struct Case {
    int32_t id;
    int32_t totalAtk;  // rank 2: 20
    float raceBonus;   // level 1: typeATK 2 unless Rare
    float unitBonus;   // equipped, Legendary and up: 0.1 + 0.01 x 2
    bool skill;
  };
  for (const Case& c : {Case{1, 20, 0.0f, 0.0f, false}, Case{2, 20, 2.0f, 0.0f, false}, Case{3, 20, 2.0f, 0.12f, false},
                        Case{4, 20, 2.0f, 0.12f, true}}) {
    SCOPED_TRACE(c.id);
    // Drops the relic of the case before. Otherwise the bonuses would add up, and the second case
    // would find an attack total of 40 instead of 20.
    relics->LoadFromSaveData({});
    relics->SetOwned(c.id, 2);
    EXPECT_EQ(relics->GetTotalRelicAtkBonus(), c.totalAtk);
    EXPECT_FLOAT_EQ(relics->GetTypeDamageBonus(EUnitRaceType::Machine), c.raceBonus);
    EXPECT_FLOAT_EQ(relics->GetUnitDamageBonus(EUnitType::Turret), 0.0f);  // not equipped
    EXPECT_EQ(relics->CanUseRelicSkill(skill), nullptr);
    // The unit bonus was already asked for above and came out as 0, so a Legendary or Mythic relic
    // gets its 0.12 below only if equipping drops that cached answer.
    relics->ApplyEquipPlan({c.id, -1, -1, -1});
    EXPECT_FLOAT_EQ(relics->GetUnitDamageBonus(EUnitType::Turret), c.unitBonus);
    EXPECT_EQ(relics->CanUseRelicSkill(skill) != nullptr, c.skill);
  }

  // Every change clears the caches: an enhance raises the race bonus at once.
  EXPECT_GT(relics->CachedBonusCount(), 0u);
  wallet->SetCurrency(ECurrencyType::RelicUpgradeCurrency, 3);
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  ASSERT_TRUE(relics->EnhanceRelic(4));
  // Has to come before the next bonus is read, since reading one fills the cache again.
  EXPECT_EQ(relics->CachedBonusCount(), 0u);
  // Relic 4 went from level 1 to 2, and the typeATK of a row is twice its level: 2 x 2 = 4.
  EXPECT_FLOAT_EQ(relics->GetTypeDamageBonus(EUnitRaceType::Machine), 4.0f);
}

TEST_F(RelicManagerTest, SkillRowsApplyFromTheirRankOn) {
  const auto skill = ERelicSkillType::ThorElectricPull;
  // A skill row with just its key fields set; the id equals the rank.
  auto row = [=](int32_t rank) {
    game::RelicSkillDataData data;
    data.id = rank;
    data.skillType = skill;
    data.rank = rank;
    return data;
  };
  // Handed over out of order, so the ascending list below is the manager's own sorting and not the
  // order of the input.
  relics->SetSkillData({row(5), row(1), row(3)});
  // There is no row for rank 4, so the lookup falls back to the highest row at or below it, rank
  // 3. The row of rank 5 is not reached yet.
  ASSERT_NE(relics->GetRelicSkillData(skill, 4), nullptr);
  EXPECT_EQ(relics->GetRelicSkillData(skill, 4)->rank, 3);
  // The list holds every row reached so far, lowest first: ranks 1 and 3 for rank 4.
  const auto list = relics->GetRelicSkillDataList(skill, 4);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].rank, 1);
  EXPECT_EQ(list[1].rank, 3);
  // Rank 0 lies below the first row, so there is nothing to fall back to: the single lookup gives
  // null and the list is empty.
  EXPECT_EQ(relics->GetRelicSkillData(skill, 0), nullptr);
  EXPECT_TRUE(relics->GetRelicSkillDataList(skill, 0).empty());
  EXPECT_TRUE(relics->GetRelicSkillDataList(ERelicSkillType::NinjaMythic, 10).empty());
}

}  // namespace
}  // namespace test_meta
