#pragma once
// The currency operations that features call through the bound service; CurrencyManager
// implements it and the root object binds it.

#include <cstdint>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ICurrencyService {
 public:
  virtual ~ICurrencyService() = 0;
  // True when at least `amount` is owned; otherwise false, and with isShowItemDisplay the popup
  // that offers the missing currency opens.
  virtual bool CanAfford(ECurrencyType currencyType, int32_t amount, bool isShowItemDisplay) = 0;
};

inline ICurrencyService::~ICurrencyService() = default;

}  // namespace game
