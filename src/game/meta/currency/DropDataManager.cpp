/*
 * Loads two weight tables into maps keyed by row id and draws random rarities from them. Each load
 * takes its text from the balance data or, failing that, from a text asset, then parses it and
 * replaces the matching map. The draws look a row up by id, lay its weights beside a rarity list
 * of the same order and pass both to one shared weighted pick. Initialisation has to finish before
 * the draws can see loaded rows; until then they give the defaults.
 */
#include "game/meta/currency/DropDataManager.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Json.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"

namespace game {

REGISTER_MANAGER(DropDataManager);

namespace {

constexpr const char* kDropDataLog = "[DropDataManager] ";

// The outer optional tells a missing "datas" list from an empty one, and the inner optional lets a
// single element be null without losing the rest.
template <class Row>
struct DropRows {
  std::optional<std::vector<std::optional<Row>>> datas;
  VORDAN_JSON_FIELDS(DropRows, datas)
};

// Refuses a text without object or "datas" list (logged); otherwise replaces the map.
template <class Row>
bool ApplyRows(std::string_view text, const char* table, std::map<std::string, Row, std::less<>>& cache) {
  auto parsed = engine::json::FromJsonText<DropRows<Row>>(text);
  if (!parsed || !parsed->datas) {
    RLog::LogError(std::string(kDropDataLog) + table + " 파싱 실패!");
    return false;
  }
  // Cleared only after the parse has succeeded, so a refused text leaves the earlier rows in
  // place.
  cache.clear();
  for (const auto& row : *parsed->datas) {
    // Null rows and rows without an id are skipped; when an id occurs twice, the later row wins.
    if (row && !row->id.empty()) cache[row->id] = *row;
  }
  return true;
}

}  // namespace

engine::Task<> DropDataManager::InitializeAsync() {
  // A repeated call returns here and does not read the tables again.
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  // The pointer is not tested here: with null, each loader logs the error thrown by ReadTableText
  // and initialisation carries on.
  BalanceDataManager* balance = GetManager<BalanceDataManager>();
  co_await LoadChipDropDataAsync(balance);
  co_await LoadEquipmentDropDataAsync(balance);
}

void DropDataManager::Cleanup() {
  _chipDropDataCache.clear();
  _equipmentDropDataCache.clear();
  BaseService::Cleanup();
}

// Tries the balance data first and the text asset second. An empty result means that neither had
// text, and the loaders then leave their map untouched.
engine::Task<std::string> DropDataManager::ReadTableText(BalanceDataManager* balance, const char* table) {
  if (balance == nullptr) throw std::runtime_error("BalanceDataManager를 찾을 수 없습니다.");
  std::string text = balance->LoadBalanceData(table).value_or(std::string());
  // Empty balance text counts as missing, so it also leads to the asset.
  if (!text.empty()) co_return text;
  auto* resources = GetManager<ResourceManager>();
  std::shared_ptr<const engine::TextAsset> asset;
  if (resources != nullptr) {
    asset = co_await resources->LoadResourceAsync<engine::TextAsset>(std::string("JsonFiles/") + table);
  }
  if (!asset) {
    RLog::LogError(std::string(kDropDataLog) + table + ".json 파일을 찾을 수 없습니다!");
    co_return std::string();
  }
  // The text is copied into a string of its own because the asset handle is released when this
  // coroutine ends. The byte order mark is dropped before the text reaches the JSON parser.
  co_return std::string(asset->textWithoutBom());
}

// The catch keeps a failure within this table, so the equipment table is still loaded afterwards.
engine::Task<> DropDataManager::LoadChipDropDataAsync(BalanceDataManager* balance) {
  try {
    const std::string text = co_await ReadTableText(balance, CHIP_TABLE);
    if (!text.empty()) ApplyChipDropText(text);
    co_await engine::NextFrame();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kDropDataLog) + "칩 드롭 데이터 로드 실패: " + e.what());
  }
}

engine::Task<> DropDataManager::LoadEquipmentDropDataAsync(BalanceDataManager* balance) {
  try {
    const std::string text = co_await ReadTableText(balance, EQUIPMENT_TABLE);
    if (!text.empty()) ApplyEquipmentDropText(text);
    co_await engine::NextFrame();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kDropDataLog) + "장비 드롭 데이터 로드 실패: " + e.what());
  }
}

bool DropDataManager::ApplyChipDropText(std::string_view text) { return ApplyRows(text, CHIP_TABLE, _chipDropDataCache); }

bool DropDataManager::ApplyEquipmentDropText(std::string_view text) {
  return ApplyRows(text, EQUIPMENT_TABLE, _equipmentDropDataCache);
}

// The pointer leads into the map and stays valid only until the rows are replaced or cleaned up,
// so callers should not keep it. The map's transparent comparator allows the lookup without
// building a string.
const ChipDropDataData* DropDataManager::GetChipDropData(std::string_view dropDataId) const {
  const auto it = _chipDropDataCache.find(dropDataId);
  return it == _chipDropDataCache.end() ? nullptr : &it->second;
}

const EquipmentDropDataData* DropDataManager::GetEquipmentDropData(std::string_view dropDataId) const {
  const auto it = _equipmentDropDataCache.find(dropDataId);
  return it == _equipmentDropDataCache.end() ? nullptr : &it->second;
}

// Walks the running sum until it passes the draw. With weights 50, 30, 20 the total is 100; a draw
// of 50 does not count as passed by the first sum, 50, but is by the second, 80, so index 1 is
// returned. An entry of weight 0 never raises the sum and so is never the one that passes the
// draw.
size_t DropDataManager::SelectIndexByWeight(std::span<const int32_t> weights, size_t itemCount) {
  // With no items there is no valid index to return, hence a throw instead of a fallback.
  if (itemCount == 0) throw std::invalid_argument("items");
  if (weights.size() != itemCount) {
    RLog::LogError(std::string(kDropDataLog) + "가중치와 아이템 배열 길이가 다릅니다!");
    return 0;
  }
  // Summed in 64 bits so that large weights cannot overflow; the bound is capped below because the
  // random source takes 32-bit values.
  int64_t total = 0;
  for (int32_t weight : weights) total += weight;
  if (total <= 0) return 0;  // a table is expected to hold no negative weights
  const int64_t draw = RandomSource().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > draw) return i;
  }
  return itemCount - 1;
}

EChipRarityType DropDataManager::SelectRandomChipRarity(std::string_view dropDataId) {
  const ChipDropDataData* row = GetChipDropData(dropDataId);
  if (row == nullptr) return EChipRarityType::Common;
  // Weights and rarities are paired by position, so both arrays must keep the same order and
  // length. The names differ at the end: mysticWeight belongs to Mythic and specialWeight to
  // Transcend.
  const std::array<int32_t, 7> weights{row->commonWeight, row->uncommonWeight, row->rareWeight, row->epicWeight,
                                       row->legendaryWeight, row->mysticWeight, row->specialWeight};
  static constexpr std::array<EChipRarityType, 7> kRarities{
      EChipRarityType::Common, EChipRarityType::Uncommon,  EChipRarityType::Rare,     EChipRarityType::Epic,
      EChipRarityType::Legendary, EChipRarityType::Mythic, EChipRarityType::Transcend};
  // The type is spelled out because the compiler cannot deduce it from a std::array passed as a
  // span.
  return SelectRandomByWeight<EChipRarityType>(weights, kRarities);
}

// Works like the chip draw but with five weights, ending at Legendary. An unknown id gives Common
// without using a random number.
EquipmentRarity DropDataManager::SelectRandomEquipmentRarity(std::string_view dropDataId) {
  const EquipmentDropDataData* row = GetEquipmentDropData(dropDataId);
  if (row == nullptr) return EquipmentRarity::Common;
  const std::array<int32_t, 5> weights{row->commonWeight, row->uncommonWeight, row->rareWeight, row->epicWeight,
                                       row->legendaryWeight};
  static constexpr std::array<EquipmentRarity, 5> kRarities{EquipmentRarity::Common, EquipmentRarity::Uncommon,
                                                            EquipmentRarity::Rare, EquipmentRarity::Epic,
                                                            EquipmentRarity::Legendary};
  return SelectRandomByWeight<EquipmentRarity>(weights, kRarities);
}

int32_t DropDataManager::GetEquipmentTier(std::string_view dropDataId) const {
  const EquipmentDropDataData* row = GetEquipmentDropData(dropDataId);
  return row ? row->tier : 1;
}

}  // namespace game
