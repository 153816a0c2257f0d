#pragma once
// Gem packages (a scene-component manager): paid offers on sale for a few hours of server time.
// One current package at a time, chosen in index order among the packages not sold out; the offer
// first appears when the newbie-training screen closes on training day 7 or later, and afterwards
// each close of the gem shop rolls the package's respawn chance (the engine's seeded generator) to
// show the popup again, opening a new sale window when none is open. Purchases go through
// IAPManager; the grant by product type calls HandlePurchaseComplete, which answers false (and
// counts nothing) when the wallet is missing. The record "gempackage" goes through the batched
// save queue.
//
// Now is ServerTimeManager.NowUnscaled, or the device's UTC clock without it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/TimeSpan.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/save/SaveRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct GemShopUIClosedMessage;
struct NewbieTrainingUIClosedMessage;

class GemPackageManager : public BaseManager {
 public:
  using Row = std::shared_ptr<const GemPackageSO>;
  static constexpr int32_t FIRST_APPEARANCE_DAY = 7;
  static constexpr const char* SO_RESOURCE_PATH = GemPackageSO::FOLDER;
  static constexpr int32_t DEFAULT_ACTIVE_HOURS = 24;
  static constexpr int32_t DEFAULT_COOLDOWN_HOURS = 12;
  static constexpr float DEFAULT_RESPAWN_CHANCE = 0.3f;

  engine::Event<const GemPackageSO*> OnPackageChanged;
  engine::Event<std::string> OnPackagePurchased;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void SetPackageRows(std::vector<Row> rows);
  const GemPackageSaveData& Record() const { return *_saveData; }
  void LoadRecord(const GemPackageSaveData& record);

  const GemPackageSO* GetCurrentPackage();
  bool IsIconActive();
  bool HasPurchasablePackage();
  bool CanPurchase(const GemPackageSO* row) const;
  bool IsPurchaseLimitReached(const std::string& productId) const;
  engine::TimeSpan GetRemainingTime() const;
  bool IsWithinActiveWindow() const;
  int32_t GetActiveHours() const;
  int32_t GetCooldownHours() const;
  float GetRespawnChance() const;
  std::vector<std::string> GetAllProductIds() const;
  const GemPackageSO* GetPackage(const std::string& productId) const;
  const GemPackageSO* GetPackageData(const std::string& productId) const { return GetPackage(productId); }
  int32_t GetPurchaseCount(const std::string& productId) const { return _saveData->GetPurchaseCount(productId); }

  void Purchase(const std::string& productId);
  // Grants a bought package; false (nothing counted) for an unknown id or without the wallet.
  bool HandlePurchaseComplete(const std::string& productId);
  void RefreshWindow() {}

  void HandleNewbieTrainingClosed(const NewbieTrainingUIClosedMessage& message);
  void HandleGemShopClosed(const GemShopUIClosedMessage& message);

 protected:
  // The newbie training's current day; none while the training is not in the build.
  // The newbie training's day; none without the training.
  virtual std::optional<int32_t> CurrentTrainingDay() const;
  virtual engine::DateTime Now() const;

 private:
  void EnsureCurrentPackageSelected();
  const GemPackageSO* FirstPurchasable(const std::string& skipProductId) const;
  void ActivateFirstWindow();
  void OpenNewWindow();
  void ShowPopup();
  void SaveAsync();

  std::vector<Row> _rows;
  std::shared_ptr<GemPackageSaveData> _saveData = std::make_shared<GemPackageSaveData>();
  const GemPackageSO* _currentPackage = nullptr;
};

}  // namespace game
