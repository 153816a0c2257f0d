#pragma once
// The Ark mode (a plain-object manager). So far only what the battle set-up and end ask of it:
// whether a stage is an Ark stage, entering and leaving Ark mode, starting an Ark battle and
// the record of a cleared Ark stage (kept by the Ark mode itself once it is built).
// It also keeps the Ark currencies that the wallet routes to it.

#include <cstdint>
#include <map>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ArkManager : public BaseService {
 public:
  static constexpr int32_t ARK_STAGE_ID_MIN = 6001;
  static constexpr int32_t ARK_STAGE_ID_MAX = 6999;

  static bool IsArkStageID(int32_t stageID) { return stageID >= ARK_STAGE_ID_MIN && stageID <= ARK_STAGE_ID_MAX; }

  virtual void EnterArkMode() { _isArkMode = true; }
  virtual void ExitArkMode() { _isArkMode = false; }
  virtual void RecordStageClear(int32_t stageID) { (void)stageID; }
  bool IsArkMode() const { return _isArkMode; }
  // The stored automatic mode ("Ark_AutoMode_Enabled" = 1) in an Ark battle; off until the Ark's
  // settings exist.
  bool IsAutoSelectEnabled = false;
  // What the Ark's modules do to enemies; each is neutral until the modules set it.
  struct EnemyModifiers {
    float eliteHealthReductionPercent = 0.0f;  // a fraction of an elite's starting health
    float enemyHealReductionMultiplier = 1.0f;
    float eliteEnemyDamageReduction = 1.0f;
    float suicideEnemyDamageReduction = 1.0f;
    float spawnYOffset = 0.0f;
  };
  void SetEnemyModifiers(const EnemyModifiers& modifiers) { _enemyModifiers = modifiers; }
  float GetEliteHealthReductionPercent() const { return _enemyModifiers.eliteHealthReductionPercent; }
  float GetEnemyHealReductionMultiplier() const { return _enemyModifiers.enemyHealReductionMultiplier; }
  float GetEliteEnemyDamageReduction() const { return _enemyModifiers.eliteEnemyDamageReduction; }
  float GetSuicideEnemyDamageReduction() const { return _enemyModifiers.suicideEnemyDamageReduction; }
  float GetSpawnYOffset() const { return _enemyModifiers.spawnYOffset; }
  // Starts the Ark battle of the stage.
  virtual engine::Task<> StartArkGame(int32_t stageID) {
    (void)stageID;
    return engine::CompletedTask();
  }

  // The Ark currencies (ArkGem, ArkGold and the two Ark gacha keys) are kept here, not in the wallet.
  int32_t GetCurrency(ECurrencyType currencyType) const {
    const auto it = _arkCurrencies.find(currencyType);
    return it == _arkCurrencies.end() ? 0 : it->second;
  }
  void AddCurrency(ECurrencyType currencyType, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(GetCurrency(currencyType)) + amount;
    _arkCurrencies[currencyType] = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum < 0 ? 0 : sum);
  }
  // False (nothing spent) for a negative amount or too few.
  bool SpendCurrency(ECurrencyType currencyType, int32_t amount) {
    if (amount < 0 || GetCurrency(currencyType) < amount) return false;
    _arkCurrencies[currencyType] = GetCurrency(currencyType) - amount;
    return true;
  }

 protected:
  bool _isArkMode = false;
  EnemyModifiers _enemyModifiers;
  std::map<ECurrencyType, int32_t> _arkCurrencies;
};

}  // namespace game
