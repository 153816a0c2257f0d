/*
 * Finds a currency's row by scanning the table in order, skipping null rows.
 */
#include "game/meta/CurrencyManager.h"

namespace game {

std::shared_ptr<const CurrencyDataSO> CurrencyManager::GetCurrencyData(ECurrencyType currencyType) const {
  for (const auto& row : _currencyDataTable) {
    if (row && row->currencyType == currencyType) return row;
  }
  return nullptr;
}

}  // namespace game
