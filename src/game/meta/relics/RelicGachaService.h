#pragma once
// The relic gacha (owned by RelicManager): its five tables, the price of a draw, the counters of
// the save record "relicgacha" (pity, Legendary guarantee, total), the rotation windows and the
// probability lists the popups show.
//
// The draws and the pity claims are the game server's: DrawRelicsAsync sends the queued saves,
// asks the server, and applies the grant it answers once (ApplyGrant): it spends the price the
// server checked, credits each result through the wallet, takes the server's counters into the
// record and reports the grant with the next save of "currency" and "relicgacha". A grant the
// client has not applied yet (a stop between the reply and the save) is applied at start-up
// (ApplyPendingGrantsAsync). The server refuses, before charging, a draw its tables cannot yield
// and a pity claim without pity rewards; the client then changes nothing.
//
// Main thread only; the server time service (when there is one) is the clock of the rotations.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/data/meta/RelicGachaRecords.h"
#include "game/data/meta/RelicTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"
#include "game/ui/widgets/popups/GachaProbabilityPopups.h"

namespace game {

class BalanceDataManager;
class ServerTimeManager;

class RelicGachaService {
 public:
  static constexpr int32_t DEFAULT_TICKET_GEM_PRICE = 250;
  static constexpr int32_t DEFAULT_PITY_COUNT = 50;
  static constexpr int32_t DEFAULT_LEGENDARY_GUARANTEE_INTERVAL = 10;
  static constexpr const char* LOC_GRADE_RARE = "relic_grade_rare";
  static constexpr const char* LOC_GRADE_EPIC = "relic_grade_epic";
  static constexpr const char* LOC_GRADE_LEGENDARY = "relic_grade_legendary";
  static constexpr const char* LOC_GRADE_MYTHIC = "relic_grade_mythic";
  static constexpr const char* GRANT_KIND_DRAW = "relicGacha";
  static constexpr const char* GRANT_KIND_PITY = "relicPity";

  using Results = std::vector<RelicGachaResult>;

  // ---- tables and record ----
  void LoadTableData(BalanceDataManager* balanceDataManager, ServerTimeManager* serverTimeManager);
  // One table's text by its name (the test seam of LoadTableData); unknown names are ignored.
  void ApplyTableText(std::string_view tableName, std::string_view text);
  engine::Task<> LoadSaveDataAsync();
  void Cleanup();
  bool IsDataLoaded() const { return _isDataLoaded; }
  const RelicGachaSaveData& SaveData() const { return _saveData; }
  // Replaces the record in memory (test seam; nothing is saved).
  void SetSaveData(const RelicGachaSaveData& record) { _saveData = record; }
  // The clock of the rotations in Unix seconds (test seam; none: the server time service).
  void SetNowOverride(std::optional<int64_t> unixSeconds) { _nowOverride = unixSeconds; }

  // ---- price ----
  int32_t TicketGemPrice() const;
  // count tickets when the player holds that many, else count x TicketGemPrice gems.
  std::pair<ECurrencyType, int32_t> CalculateGachaCost(int32_t count) const;
  bool CanRelicGacha(int32_t count) const;

  // ---- draws (the server's) ----
  // The results, or none (refused, unaffordable or no server; nothing changed).
  engine::Task<std::optional<Results>> DrawRelicsAsync(int32_t count);
  engine::Task<std::optional<Results>> ClaimPityRewardsAsync();
  // Applies a grant of the server once; the results, or none when it was applied before.
  std::optional<Results> ApplyGrant(const std::string& grantId, const std::string& kind, const engine::json::Json& results,
                                    const engine::json::Json& price, const engine::json::Json& counters);
  // The relic grants the server holds pending that this run has not applied.
  engine::Task<> ApplyPendingGrantsAsync();

  // ---- counters ----
  int32_t GetCurrentPityCount() const { return _saveData.pityCount; }
  int32_t GetPityMaxCount() const;
  bool IsPityClaimable() const;
  int32_t GetLegendaryGuaranteeRemaining() const;

  // ---- rotations ----
  std::vector<RelicRotateTableData> GetActiveRotateItems() const;
  // Seconds until the earliest active rotation ends; -1 when none is active.
  int64_t GetActiveRotateRemainingSeconds() const;
  // Reward-row index -> added weight, at this moment.
  std::map<int32_t, int32_t> BuildActiveBoostMap() const;

  // ---- probability lists ----
  std::shared_ptr<RelicGachaProbabilityDataSource> GetProbabilityDataSource() const;
  std::vector<GachaProbabilitySlotData> BuildGradeSlots() const;
  std::map<int32_t, std::vector<GachaProbabilitySlotData>> BuildDetailMap() const;
  static std::string GetGradeLabel(ERelicGrade grade);

 private:
  int64_t NowSeconds() const;
  void RecomputeTotals();
  void StartSave();
  engine::Task<> SaveDataAsync();
  // Re-runs the pity badge rule once a draw or the pity claim moved the count.
  static void RefreshPityRedDot();
  engine::Task<std::optional<Results>> RequestGrantAsync(const char* path, engine::json::Json body);

  std::optional<RelicGachaConfigDataData> _config;
  std::vector<RelicDropTableData> _dropTable;
  std::vector<RelicWeightDataData> _weightTable;
  std::vector<RelicRotateTableData> _rotateTable;
  std::vector<RelicPityDataData> _pityTable;
  int32_t _totalDropWeight = 0;
  std::map<ERelicGrade, int32_t> _gradeTotalWeights;
  std::map<ERelicGrade, std::vector<RelicWeightDataData>> _weightsByGrade;
  RelicGachaSaveData _saveData;
  ServerTimeManager* _serverTimeManager = nullptr;
  std::optional<int64_t> _nowOverride;
  bool _isDataLoaded = false;
};

}  // namespace game
