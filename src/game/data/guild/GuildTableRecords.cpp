/*
 * Converts guild discount rows to their runtime form, sorts a level's described effects into
 * numbered slots, and finds gift sprites by relic grade. The list conversion runs the single-row
 * one on each row, and the slot filling relies on the key parser to tell which arguments count.
 * The sprite getters share one grade lookup and hand out pointers into the config's own entries.
 */
#include "game/data/guild/GuildTableRecords.h"

#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void ClanGiftIconConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ClanGiftIconConfigSO, ClanGiftIconConfigData>();
}

ClanDiscountDataData GuildTableRules::FromJson(const ClanDiscountDataJsonData& row) {
  ClanDiscountDataData record;
  record.index = row.index;
  // The -1 placeholder keeps later names level with their counts: an unknown name then Gold, with
  // counts 5 and 100, still gives Gold 100, where dropping the name would give Gold 5.
  record.rewardTypes = TableParsing::NamesOrMinusOne<ECurrencyType>(row.rewardTypes, true, TableParsing::Numbers::AnyValue);
  record.rewardCounts = row.rewardCounts;
  record.touchRewardType = TableParsing::ValidOr(row.touchRewardType, static_cast<ECurrencyType>(-1));
  record.touchRewardAmount = row.touchRewardAmount;
  record.targetGemPrice = row.targetGemPrice;
  record.minDiscountRate = row.minDiscountRate;
  record.maxDiscountRate = row.maxDiscountRate;
  record.target = row.target;
  return record;
}

std::vector<ClanDiscountDataData> GuildTableRules::FromJsonList(const std::vector<ClanDiscountDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, [](const ClanDiscountDataJsonData& row) { return FromJson(row); });
}

// The match is exact, letter case included.
EGuildLevelEffect GuildTableRules::ParseLevelEffect(std::string_view key) {
  if (key == "ClanLevelEffect_EXP") return EGuildLevelEffect::Exp;
  if (key == "ClanLevelEffect_MEMBER") return EGuildLevelEffect::Member;
  if (key == "ClanLevelEffect_CONTRIBUTION") return EGuildLevelEffect::Contribution;
  if (key == "ClanLevelEffect_FINAL_ATK") return EGuildLevelEffect::FinalAtk;
  return EGuildLevelEffect::None;
}

std::array<float, 5> GuildTableRules::LevelEffects(const ClanLevelDataData& row) {
  std::array<float, 5> values{};
  const std::pair<const std::string*, float> effects[] = {
      {&row.clanLevelDesc, row.arg1}, {&row.clanLevelDesc2, row.arg2}, {&row.clanLevelDesc3, row.arg3},
      {&row.clanLevelDesc4, row.arg4}};
  for (const auto& [key, value] : effects) {
    const EGuildLevelEffect effect = ParseLevelEffect(*key);
    // The key picks the slot, not the column, so effects may be described in any order; if two
    // columns name the same effect, the later argument wins.
    if (effect != EGuildLevelEffect::None) values[static_cast<size_t>(effect)] = value;
  }
  return values;
}

const GradeEntry* ClanGiftIconConfigSO::GetEntry(ERelicGrade grade) const {
  for (const std::shared_ptr<GradeEntry>& entry : _grades) {
    if (entry && entry->grade == grade) return entry.get();
  }
  return nullptr;
}

// Null means no entry has this grade; an entry with an unset sprite gives a pointer to an empty
// string.
const std::string* ClanGiftIconConfigSO::GetClosedSprite(ERelicGrade grade) const {
  const GradeEntry* entry = GetEntry(grade);
  return entry ? &entry->closedSprite : nullptr;
}

const std::string* ClanGiftIconConfigSO::GetSentSprite(ERelicGrade grade) const {
  const GradeEntry* entry = GetEntry(grade);
  return entry ? &entry->sentSprite : nullptr;
}

}  // namespace game
