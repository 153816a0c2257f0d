#pragma once
// The Ark purse in the Ark record: ArkGem (1000) in arkGem, ArkGold (1001) in arkGold, the rare
// (1002) and epic (1003) gacha keys in arkRareKey / arkEpicKey. The exchange-shop currency
// ArkCurrency (1004) lives in the general purse and every operation here refuses it with an
// error log. Amounts never fall below zero; a gain that would pass the 32-bit range stops at it.

#include <cstdint>
#include <map>

#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

using ArkCurrencyMap = std::map<ECurrencyType, int32_t>;

class ArkCurrencyService {
 public:
  ArkCurrencyService(ArkSaveGetter getSaveData, ArkSaveRequest save);

  // The record's field of one of the four purse codes; none for any other code.
  static int32_t* FieldOf(ArkSaveDataType& record, ECurrencyType type);

  void AddCurrency(ECurrencyType type, int32_t amount);
  void AddCurrencies(const ArkCurrencyMap& rewards);
  bool SpendCurrency(ECurrencyType type, int32_t amount);
  int32_t GetCurrency(ECurrencyType type) const;

 private:
  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
};

}  // namespace game
