#include "game/meta/packages/ClearPackageRecords.h"

#include <optional>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

int32_t ClearPackageRewardData::GetCurrencyTypeValue() const {
  if (currencyType.empty()) return -1;
  const std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(currencyType);
  return parsed ? static_cast<int32_t>(*parsed) : -1;
}

}  // namespace game
