#pragma once
// The relic tables read as text: enhancement costs ("RelicUpgradeData"), the gacha's settings
// ("RelicGachaConfigData"), grade weights ("RelicDropData"), the items of a grade
// ("RelicWeightData"), timed weight boosts ("RelicRotateTable"), pity rewards ("RelicPityData")
// and relic boxes ("RelicBoxData"). Text rows (…JsonData, keys as written: "relicGrade",
// "ECurrencyType") and runtime records; the parsers copy every field, except that a relic box's
// currencies are validated and its weight kept non-negative.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/relics/ERelicGrade.h"

namespace game {

struct RelicUpgradeDataJsonData {
  int32_t level = 0;
  int32_t typeATK = 0;
  int32_t fragment = 0;
  int32_t fragmentAmount = 0;
  int32_t currencyType = 0;
  int32_t currencyAmount = 0;
  VORDAN_JSON_FIELDS(RelicUpgradeDataJsonData, level, typeATK, fragment, fragmentAmount, currencyType, currencyAmount)
};

struct RelicUpgradeDataData {
  int32_t level = 0;
  int32_t typeATK = 0;
  ECurrencyType fragment = ECurrencyType::Gold;
  int32_t fragmentAmount = 0;
  ECurrencyType currencyType = ECurrencyType::Gold;
  int32_t currencyAmount = 0;
};

// Only the first row is used; without one the gacha uses 250, 50 and 10.
struct RelicGachaConfigDataJsonData {
  int32_t index = 0;
  int32_t ticketGemPrice = 0;
  int32_t pityCount = 0;
  int32_t legendaryGuaranteeInterval = 0;
  VORDAN_JSON_FIELDS(RelicGachaConfigDataJsonData, index, ticketGemPrice, pityCount, legendaryGuaranteeInterval)
};

struct RelicGachaConfigDataData {
  int32_t index = 0;
  int32_t ticketGemPrice = 0;
  int32_t pityCount = 0;
  int32_t legendaryGuaranteeInterval = 0;
};

struct RelicDropTableJsonData {
  int32_t index = 0;
  int32_t relicGrade = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(RelicDropTableJsonData, index, relicGrade, weight)
};

struct RelicDropTableData {
  int32_t index = 0;
  ::game::ERelicGrade ERelicGrade = ::game::ERelicGrade::Epic;
  int32_t weight = 0;
};

// An item of a grade (a currency code and an amount) with its weight: the rows of the weight table
// and of the pity rewards, which share this shape.
struct RelicGradeItemJsonData {
  int32_t index = 0;
  int32_t relicGrade = 0;
  int32_t ECurrencyType = 0;
  int32_t amount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(RelicGradeItemJsonData, index, relicGrade, ECurrencyType, amount, weight)
};

struct RelicGradeItemData {
  int32_t index = 0;
  ERelicGrade relicGrade = ERelicGrade::Epic;
  ::game::ECurrencyType ECurrencyType = ::game::ECurrencyType::Gold;
  int32_t amount = 0;
  int32_t weight = 0;
};

using RelicWeightDataJsonData = RelicGradeItemJsonData;
using RelicPityDataJsonData = RelicGradeItemJsonData;
struct RelicWeightDataData : RelicGradeItemData {};
struct RelicPityDataData : RelicGradeItemData {};

// While the server time (Unix seconds) lies in [startTimestamp, endTimestamp], addWeight is added
// to the weight row whose index is weightTableIndex.
struct RelicRotateTableJsonData {
  int32_t index = 0;
  int32_t ECurrencyType = 0;
  int32_t weightTableIndex = 0;
  int32_t addWeight = 0;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
  VORDAN_JSON_FIELDS(RelicRotateTableJsonData, index, ECurrencyType, weightTableIndex, addWeight, startTimestamp,
                     endTimestamp)
};

struct RelicRotateTableData {
  int32_t index = 0;
  int32_t seasonNumber = 0;  // not in the text form
  ::game::ECurrencyType ECurrencyType = ::game::ECurrencyType::Gold;
  int32_t weightTableIndex = 0;
  int32_t addWeight = 0;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
};

// One possible content of a box.
struct RelicBoxDataJsonData {
  int32_t id = 0;
  bool isSelectBox = false;  // the player chooses instead of a random draw
  int32_t boxCurrency = 0;   // the box item itself
  int32_t currencyType = 0;  // the content
  int32_t relicId = 0;
  int32_t amount = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(RelicBoxDataJsonData, id, isSelectBox, boxCurrency, currencyType, relicId, amount, weight)
};

struct RelicBoxDataSO : engine::DataAsset {
  int32_t id = 0;
  bool isSelectBox = false;
  ECurrencyType boxCurrency = ECurrencyType::None;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t relicId = 0;
  int32_t amount = 0;
  int32_t weight = 0;
};

}  // namespace game
