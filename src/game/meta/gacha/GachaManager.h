#pragma once
// The chip gacha (a scene component of the lobby, priority 329): the configuration rows of
// "ScriptableObjects/GachaConfigData" (one per gacha type), the price of a draw, the progress
// towards the guaranteed draw of each type, the daily ad draw and its countdown, and the save
// record "gacha".
//
// The draw itself is the game server's: a draw sends the queued saves, asks the server, and
// applies the grant it answers once (ApplyGrant): the price the server checked is spent, each
// drawn chip is built from its rarity's effect row and goes into the chip inventory (source
// Gacha), the server's counters replace the progress and ad counts, and the grant is reported
// with the next save of "currency", "chips" and "gacha". Pending grants of an earlier run are
// applied at start-up. A refused draw changes nothing. A paid draw sends "gacha_pull_<type>" as
// it asks the server; a drawn chip of Legendary or higher arms the store review prompt.
//
// The ad draw (one a type a server day) shows the rewarded ad "gacha_rare" or "gacha_epic" and
// asks the server for one draw paid by the ad only once the ad was watched; without the ad
// service, or with the ad refused, nothing is drawn and the day's draw stays unused.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "engine/util/Json.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/gacha/EGachaType.h"
#include "game/save/SaveRecords.h"

namespace game {

class GachaManager : public BaseManager {
 public:
  static constexpr int32_t GUARANTEED_GACHA_COUNT = 10;
  static constexpr int32_t DAILY_AD_GACHA_LIMIT = 1;
  static constexpr float COUNTDOWN_UPDATE_INTERVAL = 1.0f;
  static constexpr const char* GRANT_KIND = "chipGacha";

  using ChipList = std::vector<std::shared_ptr<Chip>>;

  GachaManager();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- configuration (SetGachaConfigs is also the test seam) ----
  const std::map<EGachaType, std::shared_ptr<const GachaConfigDataSO>>& GachaConfigs() const { return _gachaConfigs; }
  void SetGachaConfigs(std::vector<std::shared_ptr<const GachaConfigDataSO>> rows);
  const std::map<EGachaType, int32_t>& GachaProgressCounts() const { return _gachaProgressCounts; }

  // ---- price and counters ----
  // One key per draw when the player holds `count` keys, else the row's currency for every draw.
  std::pair<ECurrencyType, int32_t> CalculateGachaCost(EGachaType type, int32_t count) const;
  bool CanDrawGacha(EGachaType type, int32_t count) const;
  int32_t GetRemainingCountForGuaranteed(EGachaType type) const;
  static EChipRarityType GetGuaranteedRarity(EGachaType type);
  std::string GetGuaranteedRarityName(EGachaType type) const;
  // The displayName of the rarity's configuration asset, else the rarity's enumeration name.
  static std::string GetRarityConfigDisplayName(EChipRarityType rarity);
  bool CanUseAdGacha(EGachaType type);
  int32_t GetTimeToNextAdGacha(EGachaType type);

  // ---- draws (the server's) ----
  engine::Task<bool> DrawSingleGachaAsync(EGachaType type) { return DrawGachaAsync(type, 1); }
  engine::Task<bool> DrawTenGachaAsync(EGachaType type) { return DrawGachaAsync(type, 10); }
  engine::Task<bool> DrawAdGachaAsync(EGachaType type);
  // Applies a grant of the server once; the drawn chips, or none when it was applied before.
  std::optional<ChipList> ApplyGrant(const std::string& grantId, const std::string& kind, const engine::json::Json& results,
                                     const engine::json::Json& price, const engine::json::Json& counters);
  engine::Task<> ApplyPendingGrantsAsync();

  // ---- record ----
  std::shared_ptr<GachaSaveDataType> GetGachaSaveData() const { return CreateGachaSaveData(); }
  void LoadFromSaveData(const GachaSaveDataType* record);

  // Raised after every draw with the drawn chips.
  engine::Event<EGachaType, const ChipList&> OnGachaResult;

 private:
  engine::Task<bool> DrawGachaAsync(EGachaType type, int32_t count);
  engine::Task<std::optional<ChipList>> RequestDrawAsync(EGachaType type, int32_t count, const char* payment);
  void FinishDraw(EGachaType type, int32_t count, const ChipList& chips);
  void CheckAndUpdateDailyAdGachaReset();
  engine::DateTime Now() const;
  void InitializeDefaultData();
  std::shared_ptr<GachaSaveDataType> CreateGachaSaveData() const;
  void StartSave();
  engine::Task<> SaveGachaDataAsync();
  void StartCountdownUpdate();
  engine::Task<> UpdateCountdownAsync(engine::CancellationToken token);

  std::map<EGachaType, std::shared_ptr<const GachaConfigDataSO>> _gachaConfigs;
  std::map<EGachaType, int32_t> _gachaProgressCounts;
  std::map<EGachaType, int32_t> _dailyAdGachaCounts;
  engine::DateTime _lastAdGachaResetDate;
  std::unique_ptr<engine::CancellationTokenSource> _countdownCancellation;
};

}  // namespace game
