#pragma once
// Limited packages (a scene-component manager): paid offers that unlock after enough counted stage
// failures, stay on offer for their hours and then expire, and may unlock again after further
// failures. Failures count on GameOverEventData for normal stages 2005-2999 and elite stages
// 3005-3999 (a voluntary exit only from wave 9 on); one counter serves every package and is never
// reset. The remote switch "limited_package_enabled" (default on) gates unlocks, the offer and the
// purchase button; counting and a completed purchase's grant ignore it. The record
// "limitedpackage" keeps unlocks, purchases, the popup marks, the counter, the counter at each
// package's last expiry and the deferred-popup flag of the lobby's arrival chain.
//
// The grant by product type calls PurchasePackage, which grants the contents all or nothing
// (PackageGrant), records the purchase and queues contents and record in one batch; it answers
// false (nothing granted, the receipt left undelivered for a refund) for an id without a product,
// a package already bought, or contents that cannot be granted. An expiry clean-up leaves a bought
// package alone. Now is ServerTimeManager.NowUnscaled, or the device's UTC clock without it.
// Main thread only; events are raised after the state changed and the active list was marked.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/packages/LimitedPackageRecords.h"

namespace game {

struct GameOverEventData;

class LimitedPackageManager : public BaseManager {
 public:
  static constexpr const char* JSON_PATH = "JsonFiles/LimitedPackage";
  static constexpr const char* LIMITED_PACK_1 = "tq_limited_pack_1";
  static constexpr const char* LIMITED_PACK_2 = "tq_limited_pack_2";
  static constexpr int32_t NORMAL_STAGE_FAIL_COUNT_MIN = 2005;
  static constexpr int32_t NORMAL_STAGE_FAIL_COUNT_MAX = 2999;
  static constexpr int32_t ELITE_STAGE_FAIL_COUNT_MIN = 3005;
  static constexpr int32_t ELITE_STAGE_FAIL_COUNT_MAX = 3999;
  static constexpr int32_t WAVE_CLEAR_THRESHOLD_FOR_VOLUNTARY_EXIT = 9;

  engine::Event<std::string> OnPackageUnlocked;
  engine::Event<std::string> OnPackagePurchased;
  engine::Event<std::string> OnPackageExpired;
  engine::Event<> OnPackageStateChanged;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Replaces the products with those of a table text (logged and empty when it does not read).
  void LoadPackageData(std::string_view text);

  bool IsFeatureEnabled() const;
  const std::vector<std::string>& GetAllProductIds();
  const LimitedPackageProductData* GetProductData(const std::string& productId) const;
  const std::vector<LimitedPackageData>& GetRewards(const std::string& productId) const;
  bool IsUnlocked(const std::string& productId) { return _saveData->IsUnlocked(productId); }
  bool IsPurchased(const std::string& productId) { return _saveData->IsPurchased(productId); }
  bool IsExpired(const std::string& productId);
  bool CanPurchase(const std::string& productId);
  bool ShouldShowPackage(const std::string& productId) { return CanPurchase(productId); }
  bool ShouldHidePackage(const std::string& productId) { return !ShouldShowPackage(productId); }
  std::optional<engine::DateTime> GetExpirationTime(const std::string& productId);
  std::optional<engine::TimeSpan> GetRemainingTime(const std::string& productId);
  const std::vector<std::string>& GetActiveProductIds();

  bool HasNewlyUnlockedPackage();
  std::vector<std::string> GetNewlyUnlockedProductIds();
  void MarkUnlockPopupShown(const std::string& productId);
  bool IsDeferredPopup() const { return _saveData->IsDeferredPopup(); }
  void SetDeferredPopup(bool value);

  // Counts one lost battle by its stage, exit kind and completed waves (true when counted).
  bool CountStageFailure(int32_t stageId, bool isVoluntaryExit, int32_t waveIndex);
  void CheckAndUnlockByStageFailCount(int32_t failCount);
  bool CheckUnlockCondition(const LimitedPackageProductData* product, int32_t value) const;
  bool CanUnlock(const std::string& productId);
  void UnlockPackage(const std::string& productId);
  void ClearUnlockState(const std::string& productId);
  void CleanupExpiredPackages();

  // Grants a bought package; true when it was granted and recorded now.
  bool PurchasePackage(const std::string& productId, bool showRewardPopup);

  const std::shared_ptr<LimitedPackageSaveData>& GetSaveData() const { return _saveData; }
  void LoadFromSaveData(const LimitedPackageSaveData* record);
  int32_t GetStageFailCount() const { return _saveData->GetTotalFailCount(); }
  void SetStageFailCount(int32_t value) { _saveData->SetTotalFailCount(value); }

  void HandleGameOver(const GameOverEventData& message);

  static bool IsStageEligibleForFailCount(int32_t stageId);
  static bool ShouldCountAsFailure(bool isVoluntaryExit, int32_t waveIndex);

 protected:
  virtual engine::DateTime Now() const;
  virtual bool IsStageCleared(int32_t stageId) const;
  virtual bool HasLegendaryOrHigherChip() const;

 private:
  void ShowRewardPopup(const RewardMap& rewards, const std::vector<Chip>& grantedChips);
  void SaveDataFireAndForget();

  std::vector<std::string> _productOrder;
  std::map<std::string, LimitedPackageProductData> _productDataMap;
  std::shared_ptr<LimitedPackageSaveData> _saveData = std::make_shared<LimitedPackageSaveData>();
  std::optional<std::vector<std::string>> _cachedAllProductIds;
  std::vector<std::string> _cachedActiveProductIds;
  bool _activeProductIdsDirty = true;
};

}  // namespace game
