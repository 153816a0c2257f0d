/*
 * Keeps no amounts of its own: each operation fetches the record through the getter, lets FieldOf
 * turn the currency code into a field, changes that field in place and then requests a save. A
 * null record makes additions do nothing, spending fail and reading give 0. The save request is
 * optional, while the getter is called unchecked and has to be set.
 */
#include "game/modes/ark/ArkCurrencyService.h"

#include <algorithm>
#include <climits>

#include "game/core/util/RLog.h"

namespace game {

namespace {

constexpr const char* ADD_REFUSED =
    "[ArkCurrencyService] ArkCurrency는 CurrencyManager를 통해 관리해야 합니다. ArkManager.AddCurrency 사용 금지!";
constexpr const char* SPEND_REFUSED =
    "[ArkCurrencyService] ArkCurrency는 CurrencyManager를 통해 관리해야 합니다. ArkManager.SpendCurrency 사용 금지!";
constexpr const char* GET_REFUSED =
    "[ArkCurrencyService] ArkCurrency는 CurrencyManager를 통해 관리해야 합니다. ArkManager.GetCurrency 사용 금지!";

// Adds in 64 bits, since a 32-bit sum could overflow before the clamp sees it: 2147483000 + 1000
// stops at 2147483647, and 5 + (-8) ends at 0.
void AddClamped(int32_t& field, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(field) + amount;
  field = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

}  // namespace

ArkCurrencyService::ArkCurrencyService(ArkSaveGetter getSaveData, ArkSaveRequest save)
    : _getSaveData(std::move(getSaveData)), _save(std::move(save)) {}

// The pointer leads into the record itself, so a write through it changes the save data, and it is
// valid only as long as that record is.
int32_t* ArkCurrencyService::FieldOf(ArkSaveDataType& record, ECurrencyType type) {
  switch (type) {
    case ECurrencyType::ArkGem:
      return &record.arkGem;
    case ECurrencyType::ArkGold:
      return &record.arkGold;
    case ECurrencyType::ArkRareGachaKey:
      return &record.arkRareKey;
    case ECurrencyType::ArkEpicGachaKey:
      return &record.arkEpicKey;
    default:
      return nullptr;
  }
}

void ArkCurrencyService::AddCurrency(ECurrencyType type, int32_t amount) {
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError(ADD_REFUSED);
    return;
  }
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return;
  if (int32_t* field = FieldOf(*record, type)) AddClamped(*field, amount);
  if (_save) _save();
}

void ArkCurrencyService::AddCurrencies(const ArkCurrencyMap& rewards) {
  if (rewards.empty()) return;
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return;
  for (const auto& [type, amount] : rewards) {
    if (type == ECurrencyType::ArkCurrency) {
      RLog::LogError(ADD_REFUSED);
      continue;
    }
    // Zero and negative entries are skipped, so a reward map can only raise balances.
    if (amount < 1) continue;
    if (int32_t* field = FieldOf(*record, type)) AddClamped(*field, amount);
  }
  // One save request covers the whole map.
  if (_save) _save();
}

bool ArkCurrencyService::SpendCurrency(ECurrencyType type, int32_t amount) {
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError(SPEND_REFUSED);
    return false;
  }
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || amount < 0) return false;
  int32_t* field = FieldOf(*record, type);
  // The full price must be there before anything is subtracted, so a refused spend leaves the
  // balance untouched and requests no save. A price of 0 succeeds.
  if (field == nullptr || *field < amount) return false;
  *field -= amount;
  if (_save) _save();
  return true;
}

int32_t ArkCurrencyService::GetCurrency(ECurrencyType type) const {
  if (type == ECurrencyType::ArkCurrency) {
    RLog::LogError(GET_REFUSED);
    return 0;
  }
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return 0;
  const int32_t* field = FieldOf(*record, type);
  return field != nullptr ? *field : 0;
}

}  // namespace game
