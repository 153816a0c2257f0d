#pragma once
// The skin box table ("SkinDropData"): the text row `SkinDropDataJsonData` and the runtime record
// `SkinDropDataSO` (made by SkinDropDataSOParser). A box (`skinboxType`) draws one of eight skin
// slots by weight; a slot with weight below 1 gives nothing (-1).

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct SkinDropDataJsonData {
  int32_t index = 0;
  int32_t skinboxType = 0;
  int32_t randomskin1 = 0;
  int32_t randomskin2 = 0;
  int32_t randomskin3 = 0;
  int32_t randomskin4 = 0;
  int32_t randomskin5 = 0;
  int32_t randomskin6 = 0;
  int32_t randomskin7 = 0;
  int32_t randomskin8 = 0;
  int32_t weight1 = 0;
  int32_t weight2 = 0;
  int32_t weight3 = 0;
  int32_t weight4 = 0;
  int32_t weight5 = 0;
  int32_t weight6 = 0;
  int32_t weight7 = 0;
  int32_t weight8 = 0;
  VORDAN_JSON_FIELDS(SkinDropDataJsonData, index, skinboxType, randomskin1, randomskin2, randomskin3, randomskin4, randomskin5, randomskin6, randomskin7, randomskin8, weight1, weight2, weight3, weight4, weight5, weight6, weight7, weight8)
};

struct SkinDropDataListWrapper {
  std::vector<SkinDropDataJsonData> datas;
  VORDAN_JSON_FIELDS(SkinDropDataListWrapper, datas)
};

struct SkinDropDataSO : engine::DataAsset {
  int32_t index = 0;
  ECurrencyType skinboxType = ECurrencyType::None;
  ECurrencyType randomskin1 = ECurrencyType::None;
  ECurrencyType randomskin2 = ECurrencyType::None;
  ECurrencyType randomskin3 = ECurrencyType::None;
  ECurrencyType randomskin4 = ECurrencyType::None;
  ECurrencyType randomskin5 = ECurrencyType::None;
  ECurrencyType randomskin6 = ECurrencyType::None;
  ECurrencyType randomskin7 = ECurrencyType::None;
  ECurrencyType randomskin8 = ECurrencyType::None;
  int32_t weight1 = 0;
  int32_t weight2 = 0;
  int32_t weight3 = 0;
  int32_t weight4 = 0;
  int32_t weight5 = 0;
  int32_t weight6 = 0;
  int32_t weight7 = 0;
  int32_t weight8 = 0;

  // Slot 1 to 8 as (skin, weight); slot outside 1..8 gives (None, 0).
  ECurrencyType RandomSkin(int32_t slot) const;
  int32_t Weight(int32_t slot) const;
};

}  // namespace game
