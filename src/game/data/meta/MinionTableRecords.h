/*
 * Holds each server table in two forms: a plain row that mirrors the JSON text, with enumerations
 * as integers, and a DataAsset record with typed enumerations for use at run time. List wrappers
 * describe a whole text, with its rows under "datas". The parsers turn rows into records, and a
 * macro produces the grade rows, which differ only in the name of their cost field.
 */
#pragma once
// The minion tables that come from the server with shipped text copies: skills
// ("MinionSkillData"), per-level upgrade costs ("MinionUpgradeData") and the per-rank grade values
// of each rarity ("UncommonMinionGradeData", "RareMinionGradeData", "EpicMinionGradeData"; the
// same shape, with the rank's piece cost under a name of each table). Text rows and runtime
// records; the parsers copy every field, enumerations unchecked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/minions/EMinionSkillType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct MinionSkillDataJsonData {
  int32_t id = 0;
  // Kept as a raw integer here; MinionSkillDataSOParser::FromJson casts it to EMinionSkillType,
  // and skillRarity to EMinionRarity.
  int32_t skillType = 0;
  bool isBaseAttack = false;
  std::string iconPath;
  std::string skillName;
  std::string skllDesc;  // spelled as in the table
  int32_t skillRarity = 0;
  float arg1 = 0.0f;
  float arg2 = 0.0f;
  float arg3 = 0.0f;
  float arg4 = 0.0f;
  float arg5 = 0.0f;
  float arg6 = 0.0f;
  float arg7 = 0.0f;
  // A new column needs a member, an entry in this list and a copy line in
  // MinionSkillDataSOParser::FromJson; without the last, the record silently keeps its default.
  VORDAN_JSON_FIELDS(MinionSkillDataJsonData, id, skillType, isBaseAttack, iconPath, skillName, skllDesc, skillRarity,
                     arg1, arg2, arg3, arg4, arg5, arg6, arg7)
};

struct MinionSkillDataListWrapper {
  std::vector<MinionSkillDataJsonData> datas;
  VORDAN_JSON_FIELDS(MinionSkillDataListWrapper, datas)
};

// The parser overwrites every default here, so a row left at its own defaults gives skillType the
// enumerator value 0, whatever None is.
struct MinionSkillDataSO : engine::DataAsset {
  int32_t id = 0;
  EMinionSkillType skillType = EMinionSkillType::None;
  bool isBaseAttack = false;
  std::string iconPath;
  std::string skillName;
  std::string skllDesc;
  EMinionRarity skillRarity = EMinionRarity::Uncommon;
  float arg1 = 0.0f;
  float arg2 = 0.0f;
  float arg3 = 0.0f;
  float arg4 = 0.0f;
  float arg5 = 0.0f;
  float arg6 = 0.0f;
  float arg7 = 0.0f;
};

// What one upgrade level gives and costs. The price has two parts, an amount of the fragment
// currency and an amount of a second currency.
struct MinionUpgradeDataJsonData {
  int32_t level = 0;
  int32_t atkInc = 0;
  int32_t fragment = 0;  // the piece currency
  int32_t fragmentAmount = 0;
  int32_t currencyType = 0;
  int32_t currencyAmount = 0;
  VORDAN_JSON_FIELDS(MinionUpgradeDataJsonData, level, atkInc, fragment, fragmentAmount, currencyType, currencyAmount)
};

struct MinionUpgradeDataListWrapper {
  std::vector<MinionUpgradeDataJsonData> datas;
  VORDAN_JSON_FIELDS(MinionUpgradeDataListWrapper, datas)
};

// The Gold defaults only show on a record built without the parser, which replaces both currency
// types with the row's codes.
struct MinionUpgradeDataSO : engine::DataAsset {
  int32_t level = 0;
  int32_t atkInc = 0;
  ECurrencyType fragment = ECurrencyType::Gold;
  int32_t fragmentAmount = 0;
  ECurrencyType currencyType = ECurrencyType::Gold;
  int32_t currencyAmount = 0;
};

// One rank of a rarity; `FragmentCost` is the table's own cost field.
struct MinionGradeDataSO : engine::DataAsset {
  int32_t id = 0;
  EMinionRarity minionRarity = EMinionRarity::Uncommon;
  int32_t rank = 0;
  int32_t atkInheritance = 0;
  float eliteBossDmgBonus = 0.0f;
  // Filled from the row's FragmentCost() method, so the record has one cost name although each
  // table spells its own.
  int32_t FragmentCost = 0;
};
// These add no members. They keep the rarities apart as types, while code that takes a
// MinionGradeDataSO can work with any of the three.
struct UncommonMinionGradeDataSO : MinionGradeDataSO {};
struct RareMinionGradeDataSO : MinionGradeDataSO {};
struct EpicMinionGradeDataSO : MinionGradeDataSO {};

// Defines a grade row and its list wrapper. costField becomes the real member name and the entry
// in the JSON field list, so it must match the table's spelling, including case. FragmentCost()
// hides that difference, which lets the single MinionGradeParser template read all three rows.
#define VORDAN_MINION_GRADE_ROW_(Name, costField)                                                       \
  struct Name {                                                                                         \
    int32_t id = 0;                                                                                     \
    int32_t minionRarity = 0;                                                                           \
    int32_t rank = 0;                                                                                   \
    int32_t atkInheritance = 0;                                                                         \
    float eliteBossDmgBonus = 0.0f;                                                                     \
    int32_t costField = 0;                                                                              \
    int32_t FragmentCost() const { return costField; }                                                  \
    VORDAN_JSON_FIELDS(Name, id, minionRarity, rank, atkInheritance, eliteBossDmgBonus, costField)      \
  };                                                                                                    \
  struct Name##ListWrapper {                                                                            \
    std::vector<Name> datas;                                                                            \
    VORDAN_JSON_FIELDS(Name##ListWrapper, datas)                                                        \
  };

// For example, an uncommon row with uncommonFragmentCost 20 returns 20 from FragmentCost(), and
// the parser stores 20 in the record's FragmentCost. The epic table's field starts with a capital
// E.
VORDAN_MINION_GRADE_ROW_(UncommonMinionGradeDataJsonData, uncommonFragmentCost)
VORDAN_MINION_GRADE_ROW_(RareMinionGradeDataJsonData, rareFragmentCost)
VORDAN_MINION_GRADE_ROW_(EpicMinionGradeDataJsonData, EpicFragmentCost)

#undef VORDAN_MINION_GRADE_ROW_

}  // namespace game
