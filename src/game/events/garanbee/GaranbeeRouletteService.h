#pragma once
// The garanbee board's tables and its draw. Loads the jackpot, price and season-kind tables once
// (the synced balance copy, else the shipped "JsonFiles/" text), keeps the rows of the current
// season's kind (ApplyTargetFilter), groups them by (startLevel, endLevel) in order of first
// occurrence (a level in several ranges uses the first group), takes each group's rarest
// positive-weight row as its target (the first of equal weights) and caches the weight sums.
//
// The draw (SelectByWeightForLevel) is over the open slots: weight above 0, not the target, not
// claimed. With the guard (excludeTarget) it is a plain weighted draw over them; without it the
// target keeps its full-board share W / S whatever is claimed and the open slots share the rest
// by weight (WeightedPicker's fixed-share draw). Once nothing is open the target is the result,
// guard or not. A level without a group draws the first filtered row's index (0 without rows).
//
// Rows are shared and read-only; lists handed out belong to the service. Main thread only.

#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/Random.h"
#include "game/data/meta/JackpotTableRecords.h"
#include "game/events/kit/ETargetItemType.h"

namespace game {

class BalanceDataManager;

class GaranbeeRouletteService {
 public:
  static constexpr const char* TABLE_NAME = "JackpotTable";
  static constexpr const char* PRICE_TABLE_NAME = "JackpotPriceData";
  static constexpr const char* TARGET_TABLE_NAME = "JackpotTargetData";
  static constexpr const char* FALLBACK_TABLE_PATH = "JsonFiles/JackpotTable";
  static constexpr const char* FALLBACK_PRICE_PATH = "JsonFiles/JackpotPriceData";
  static constexpr const char* FALLBACK_TARGET_PATH = "JsonFiles/JackpotTargetData";

  using Row = std::shared_ptr<const JackpotTableData>;
  using PriceRow = std::shared_ptr<const JackpotPriceDataData>;
  using LevelKey = std::pair<int32_t, int32_t>;

  void LoadTableData(BalanceDataManager* balanceDataManager);
  // Tests and tools: the three tables from texts (an empty text loads no rows).
  void LoadTableTexts(std::string_view targetText, std::string_view tableText, std::string_view priceText);

  void ApplyTargetFilter(int32_t seasonNumber);
  ETargetItemType GetTargetForSeason(int32_t seasonNumber) const;

  const std::vector<Row>& GetSlotDataForLevel(int32_t level) const;
  const std::vector<Row>* FindGroupForLevel(int32_t level) const;
  std::optional<LevelKey> FindKeyForLevel(int32_t level) const;
  Row GetTargetItemForLevel(int32_t level) const;
  Row GetDataByIndex(int32_t index) const;

  int32_t SelectByWeightForLevel(int32_t level, bool excludeTarget, const std::vector<int32_t>* claimedIndexes);
  int64_t GetTotalWeightForLevel(int32_t level, bool excludeTarget, const std::vector<int32_t>* claimedIndexes) const;
  PriceRow GetNextPriceData(int32_t purchaseIndex) const;

  bool IsDataLoaded() const { return _isDataLoaded; }
  bool IsPriceDataLoaded() const { return _isPriceDataLoaded; }
  bool IsTargetFilterApplied() const { return _isTargetFilterApplied; }
  ETargetItemType CurrentTarget() const { return _currentTarget; }
  const std::vector<PriceRow>& AllPriceData() const { return _allPriceData; }
  const std::vector<PriceRow>& PriceData() const { return _priceData; }

  // The draw's source (the shared seeded one unless set).
  void SetRandom(engine::Random* random) { _random = random; }

 private:
  struct LevelGroup {
    LevelKey key;
    std::vector<Row> rows;
    Row target;
    int64_t total = 0;
    int64_t totalExcludingTarget = 0;
  };

  void ClearFilteredCaches();
  const LevelGroup* FindGroup(int32_t level) const;
  void LoadTargetText(std::string_view text);
  void LoadJackpotText(std::string_view text);
  void LoadPriceText(std::string_view text);
  engine::Random& RandomSource() { return _random != nullptr ? *_random : engine::Random::Shared(); }

  std::vector<Row> _allTableData;
  std::vector<PriceRow> _allPriceData;
  std::map<int32_t, ETargetItemType> _targetDataMap;
  std::vector<Row> _tableData;
  std::vector<PriceRow> _priceData;
  std::vector<LevelGroup> _levelGroupCaches;
  std::map<int32_t, Row> _dataByIndex;
  ETargetItemType _currentTarget = ETargetItemType::Currency;
  bool _isDataLoaded = false;
  bool _isPriceDataLoaded = false;
  bool _isTargetFilterApplied = false;
  engine::Random* _random = nullptr;
};

}  // namespace game
