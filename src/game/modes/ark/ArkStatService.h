#pragma once
// The two upgradable Ark stats: the heroes' base attack power (100 + 20 per upgrade bought) and
// the Vordan's health (1000 + 20 per upgrade bought), both over the shared total level, plus the
// module bonuses; and the price of the next upgrade from the second option table (rows 1 to 4)
// with the 100L+100 / 10L+10 fallbacks and the module gold cost cap on the normal price.

#include <cstdint>
#include <functional>

#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

class ArkDataService;

class ArkStatService {
 public:
  ArkStatService(ArkSaveGetter getSaveData, ArkSaveRequest save, ArkDataService* dataService);

  void SetModuleAttackBonusCalculator(std::function<float()> calculator) { _getModuleAttackBonus = std::move(calculator); }
  void SetModuleHealthBonusCalculator(std::function<float()> calculator) { _getModuleHealthBonus = std::move(calculator); }
  void SetStatUpgradeGoldCostCapCalculator(std::function<int32_t()> calculator) {
    _getStatUpgradeGoldCostCap = std::move(calculator);
  }

  void UpgradeStat(bool isAtk, bool isPremium);
  int32_t GetCurrentTotalLevel() const;
  int32_t GetCurrentAtkTotalLevel() const { return GetCurrentTotalLevel(); }
  int32_t GetCurrentHpTotalLevel() const { return GetCurrentTotalLevel(); }
  float GetArkBaseAttackPower() const;
  float GetArkVordanHP() const;
  float GetModuleAttackBonus() const { return _getModuleAttackBonus ? _getModuleAttackBonus() : 0.0f; }
  float GetModuleHealthBonus() const { return _getModuleHealthBonus ? _getModuleHealthBonus() : 0.0f; }
  int32_t GetUpgradeCost(bool isAtk, bool isPremium) const;

 private:
  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
  ArkDataService* _dataService = nullptr;  // owned by the manager, lives as long as this service
  std::function<float()> _getModuleAttackBonus;
  std::function<float()> _getModuleHealthBonus;
  std::function<int32_t()> _getStatUpgradeGoldCostCap;
};

}  // namespace game
