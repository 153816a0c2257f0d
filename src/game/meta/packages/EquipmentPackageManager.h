#pragma once
// Equipment packages (a scene-component manager): paid offers of fixed equipment pieces (and one
// optional currency), one package on offer at a time and only inside a recurring sale window. The
// first window opens once stage 2008 is cleared or attempted; windows then follow in a fixed
// rhythm of A hours on sale and C hours off, anchored at that first activation (a package's hours
// of 0 or less take 36 and 12; hours past a year are refused when the table is read and take
// them too). Packages chain by prevProductID, may have a purchase limit and are withheld while
// enough strong pieces are equipped. The record "equipmentpackage" keeps the
// window, the choice on offer, the popup mark and the purchase counts.
//
// Purchases go through IAPManager; the grant by product type calls HandlePurchaseComplete, which
// grants the pieces and the currency all or nothing, queues them with the record in one batch and
// answers false (nothing granted) for an unknown id or contents that cannot be granted; the grant
// ledger keys every delivery by its receipt, so a re-delivered purchase is granted once. Now is
// ServerTimeManager.NowUnscaled, or the device's UTC clock without it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/save/SaveRecords.h"

namespace game {

// A row of the table as written: the three piece lists as texts.
struct EquipmentPackageRaw {
  int32_t index = 0;
  std::string productId;
  std::string productName;
  std::string productDesc;
  std::vector<std::string> equipmentTypes;
  std::vector<std::string> equipmentRaritys;
  std::vector<std::string> equipmentTiers;
  int32_t currencyType = -1;
  int32_t amount = 0;
  std::string prevProductID;
  int32_t requiredStageId = 0;
  int32_t rarityRestriction = 0;
  int32_t tierRestriction = 0;
  int32_t countRestriction = 0;
  int32_t activeHours = 0;
  int32_t cooldownHours = 0;
  int32_t purchaseLimit = 0;
  int32_t labelValue = 0;
  VORDAN_JSON_FIELDS(EquipmentPackageRaw, index, productId, productName, productDesc, equipmentTypes, equipmentRaritys,
                     equipmentTiers, currencyType, amount, prevProductID, requiredStageId, rarityRestriction,
                     tierRestriction, countRestriction, activeHours, cooldownHours, purchaseLimit, labelValue)
};

class EquipmentPackageManager : public BaseManager {
 public:
  static constexpr const char* JSON_PATH = "JsonFiles/EquipmentPackage";
  static constexpr int32_t FIRST_ACTIVATION_STAGE_ID = 2008;
  static constexpr int32_t DEFAULT_ACTIVE_HOURS = 36;
  static constexpr int32_t DEFAULT_COOLDOWN_HOURS = 12;
  static constexpr float POPUP_CHANCE_AFTER_FAILURE = 0.4f;
  static constexpr const char* REMOTE_SWITCH = "equipmentpackage_ios";

  engine::Event<const EquipmentPackageData*> OnPackageChanged;
  engine::Event<std::string> OnPackagePurchased;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void LoadPackageData(std::string_view text);
  void LoadRecord(const EquipmentPackageSaveData& record);
  const EquipmentPackageSaveData& Record() const { return *_saveData; }
  void UseRandom(engine::Random* random) { _random = random; }

  std::vector<std::string> GetAllProductIds() const;
  const EquipmentPackageData* GetPackage(const std::string& productId) const;
  const EquipmentPackageData* GetPackageData(const std::string& productId) const { return GetPackage(productId); }
  const EquipmentPackageData* GetCurrentPackage();
  bool IsIconActive();
  bool IsWithinActiveWindow() const;
  bool CanPurchase(const EquipmentPackageData* package) const;
  bool HasPurchasablePackage();
  engine::TimeSpan GetRemainingTime() const;
  int32_t GetPurchaseCount(const std::string& productId) const;
  bool IsPurchaseLimitReached(const std::string& productId) const;
  bool IsStageConditionMet(const EquipmentPackageData* package) const;
  bool IsUnlocked(const EquipmentPackageData* package) const;
  bool IsBlockedByRestriction(const EquipmentPackageData* package) const;
  // The active and cooldown hours of the package on offer (else the first package), or the defaults.
  std::pair<int32_t, int32_t> GetWindowHours() const;
  int32_t GetActiveHours() const;
  int32_t GetCooldownHours() const;

  void ActivateIfEligible();
  // A development aid: opens the first window now, without the stage condition, and clears the
  // choice; nothing is saved. Nothing when the first window was already opened.
  void EnsureDevWindow();
  void RefreshWindow();
  bool ShouldShowPopup(bool isAfterFailure);
  void MarkPopupShown();
  // Grants a bought package; true when it was granted and counted now.
  bool HandlePurchaseComplete(const std::string& productId);

  virtual bool IsPlatformAllowed() const;

 protected:
  virtual engine::DateTime Now() const;
  virtual bool IsStageUnlocked(int32_t stageId) const;
  // Stage 2008 cleared or attempted.
  virtual bool HasReachedFirstActivationStage() const;

 private:
  void EnsureCurrentPackageSelected();
  // Marks the feature activated, opens a window of the active hours from now, clears the choice.
  void OpenFirstWindow();
  const EquipmentPackageData* FindNextAvailablePackage(const std::string& skipProductId) const;
  void SetWindow(engine::DateTime start, engine::DateTime end);
  void SaveAsync();

  std::vector<std::shared_ptr<const EquipmentPackageData>> _packages;
  const EquipmentPackageData* _currentPackage = nullptr;
  std::shared_ptr<EquipmentPackageSaveData> _saveData = std::make_shared<EquipmentPackageSaveData>();
  engine::Random* _random = nullptr;
};

}  // namespace game
