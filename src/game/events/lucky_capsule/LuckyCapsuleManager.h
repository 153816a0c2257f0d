#pragma once
// The lucky-capsule event's manager: the lucky-event kit's manager with the lucky-capsule row:
// two services (roulette and shop), no pending flag (claimable from 200 spins), the chosen skin
// kept in the local key-value store under "luckycapsule_guaranteed_selection" ("-1": none),
// prepared only by its panel. Its record's shop fields serve the exchange shop (bound into the
// event kind table from initialisation to clean-up).

#include "engine/tasks/Task.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/LuckyRouletteService.h"

namespace game {

using LuckyCapsuleSpinResult = LuckySpinResult;
using LuckyCapsuleProgressRewardInfo = LuckyProgressRewardInfo;

class LuckyCapsuleRouletteService : public LuckyRouletteService {};
class LuckyCapsuleShopService : public LuckyShopService {};

class LuckyCapsuleManager : public LuckyEventManagerOf<LuckyCapsuleSaveData> {
 public:
  static constexpr int32_t GuaranteedCapsuleSpinsThreshold = 200;
  static constexpr const char* GUARANTEED_SELECTION_KEY = "luckycapsule_guaranteed_selection";

  LuckyCapsuleManager() : LuckyEventManagerOf(EEventType::LuckyCapsule) {}
  ~LuckyCapsuleManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  engine::Task<> PrepareForSeasonAsync(int32_t seasonNumber);
  bool IsJackpotReward(int32_t rewardBoxId) { return IsHeroSkinBox(rewardBoxId); }
  int32_t GetGuaranteedSkinSelection() override;
  void SetGuaranteedSkinSelection(int32_t skinType) override;
  engine::Task<> SendGuaranteedRewardRecordAsync(ECurrencyType rewardType) {
    return LuckyEventManager::SendGuaranteedRewardRecordAsync(rewardType, 1);
  }

 protected:
  void CreateServices() override;

 private:
  bool _bound = false;
};

}  // namespace game
