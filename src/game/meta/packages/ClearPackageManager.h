#pragma once
// Stage-clear packages (a scene-component manager): one-time paid offers, each unlocked when the
// highest cleared normal stage reaches its required stage. The table "JsonFiles/ClearPackage"
// ships with the game; its rows are grouped into products in order of first appearance, and every
// listing of ids follows that order. Unlocks are never stored: they follow from the cleared stages
// whenever asked. The record "clearpackage" keeps the purchases and the two popup marks (the
// newly-unlocked popup, and the popup forced once for a package from stage 2060 when the player
// has cleared 10 stages beyond it).
//
// Purchases go through IAPManager; the grant by product type calls PurchasePackage, which grants
// the contents all or nothing (PackageGrant) and queues them with the record, and answers false
// (nothing granted, the receipt left undelivered for a refund) for an id that is not in the table,
// a package already bought, or contents that cannot be granted. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/packages/ClearPackageRecords.h"
#include "game/save/SaveRecords.h"

namespace game {

struct StageCompletedMessage;

class ClearPackageManager : public BaseManager {
 public:
  static constexpr const char* JSON_PATH = "JsonFiles/ClearPackage";
  static constexpr int32_t HIGH_TIER_START_STAGE_ID = 2060;
  static constexpr int32_t STAGE_OFFSET = 10;

  engine::Event<std::string> OnPackagePurchased;
  engine::Event<> OnPackageStateChanged;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Replaces the products with those of a table text (logged and empty when it does not read).
  void LoadPackageData(std::string_view text);

  std::vector<std::string> GetAllProductIds() const { return _productOrder; }
  const ClearPackageProductData* GetProductData(const std::string& productId) const;
  bool IsPurchased(const std::string& productId) const;
  bool IsStageConditionMet(const std::string& productId) const;
  bool CanPurchasePackage(const std::string& productId) const;
  std::vector<std::string> GetPurchasablePackages() const;
  bool IsAllPackagesPurchased() const;

  bool HasNewlyUnlockedPackage() const;
  void MarkUnlockPopupShown(const std::string& productId);
  void MarkAllNewlyUnlockedPopupsShown();
  std::optional<std::string> GetNextHighTierForcedProductId() const;
  bool HasNextHighTierForcedPackage() const { return GetNextHighTierForcedProductId().has_value(); }
  void MarkHighTierForcedPopupShown(const std::string& productId);

  // Grants a bought package; true when it was granted and recorded now.
  bool PurchasePackage(const std::string& productId, bool showRewardPopup);
  void ShowRewardPopup(const RewardMap& rewards, const std::vector<Chip>& grantedChips);

  const std::shared_ptr<ClearPackageSaveData>& GetSaveData() const { return _saveData; }
  void LoadFromSaveData(const ClearPackageSaveData* record);
  void SaveDataAsync();

  void HandleStageCompleted(const StageCompletedMessage& message);

 protected:
  virtual int32_t HighestClearedNormalStage() const;
  virtual engine::DateTime Now() const;

 private:
  bool IsNewlyUnlocked(const ClearPackageProductData& product, int32_t highest) const;

  std::vector<std::string> _productOrder;
  std::map<std::string, ClearPackageProductData> _productDataMap;
  std::shared_ptr<ClearPackageSaveData> _saveData = std::make_shared<ClearPackageSaveData>();
};

}  // namespace game
