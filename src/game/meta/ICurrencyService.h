#pragma once
// The currency operations that features call; CurrencyManager implements it and the root object
// binds it. The operations join as the currencies are built.

namespace game {

class ICurrencyService {
 public:
  virtual ~ICurrencyService() = 0;
};

inline ICurrencyService::~ICurrencyService() = default;

}  // namespace game
