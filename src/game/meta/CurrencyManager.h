#pragma once
// The currency manager (a plain-object manager). Only what start-up reads of it so far.

#include <memory>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/data/CurrencyDataSO.h"
#include "game/meta/ECurrencyType.h"
#include "game/meta/ICurrencyService.h"

namespace game {

class CurrencyManager : public BaseService, public ICurrencyService {
 public:
  // True once the server's currency data has been applied to the local currencies.
  bool IsServerDataApplied() const { return _isServerDataApplied; }
  // Counts the server's currency data as applied (a new account starts from its defaults).
  void MarkServerDataApplied() { _isServerDataApplied = true; }

  // The first row of that type in the loaded currency table, or nothing when the table is not
  // loaded or has no such row.
  std::shared_ptr<const CurrencyDataSO> GetCurrencyData(ECurrencyType currencyType) const;
  // Takes the rows of the loaded currency table, in table order.
  void SetCurrencyData(std::vector<std::shared_ptr<const CurrencyDataSO>> rows) { _currencyDataTable = std::move(rows); }

 protected:
  bool _isServerDataApplied = false;
  std::vector<std::shared_ptr<const CurrencyDataSO>> _currencyDataTable;  // empty until loaded
};

}  // namespace game
