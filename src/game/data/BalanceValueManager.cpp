/*
 * Loads the balance rows as one JSON text, from the table store or the shipped asset, and answers
 * lookups from two indexes over the same row objects. Start-up and reload both go through
 * LoadBalanceDataAsync, which hands its text to ApplyBalanceText and from there to
 * ParseBalanceData. The value and text getters all rest on GetData and GetDataByName, where the
 * _dataLoaded check sits.
 */
#include "game/data/BalanceValueManager.h"

#include <exception>

#include "engine/assets/Asset.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"

namespace game {

REGISTER_MANAGER(BalanceValueManager);

// A stored value of 0 looks the same as a missing row here; HasData tells them apart.
float BalanceValueManager::GetValue(int32_t id) const {
  auto row = GetData(id);
  return row ? row->value : DEFAULT_VALUE;
}

float BalanceValueManager::GetValueByName(std::string_view name) const {
  auto row = GetDataByName(name);
  return row ? row->value : DEFAULT_VALUE;
}

// The shared pointer keeps the row alive for a caller that still holds it after a reload or
// Cleanup has emptied the indexes.
std::shared_ptr<const BalanceValueData> BalanceValueManager::GetData(int32_t id) const {
  if (!_dataLoaded) return nullptr;
  auto it = _balanceValueDataById.find(id);
  return it == _balanceValueDataById.end() ? nullptr : it->second;
}

std::shared_ptr<const BalanceValueData> BalanceValueManager::GetDataByName(std::string_view name) const {
  // Rows without a name are not indexed by name, so an empty name has nothing to match.
  if (!_dataLoaded || name.empty()) return nullptr;
  auto it = _balanceValueDataByName.find(name);
  return it == _balanceValueDataByName.end() ? nullptr : it->second;
}

std::string BalanceValueManager::GetStringValue(int32_t id) const {
  auto row = GetData(id);
  return row && row->stringValue ? *row->stringValue : std::string();
}

std::string BalanceValueManager::GetStringValueByName(std::string_view name) const {
  auto row = GetDataByName(name);
  return row && row->stringValue ? *row->stringValue : std::string();
}

engine::Task<> BalanceValueManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  _balanceDataManager = GetManager<BalanceDataManager>();
  if (_balanceDataManager == nullptr) {
    RLog::LogError("[BalanceValueManager] BalanceDataManager를 찾을 수 없습니다.");
    co_return;
  }
  // The load catches standard exceptions and logs them, so the base initialisation still follows
  // when no rows could be read.
  co_await LoadBalanceDataAsync();
  co_await BaseService::InitializeAsync();
}

// The rows go before the new text is read: lookups made while the load is suspended, or after it
// found no text, answer as for missing rows.
engine::Task<> BalanceValueManager::ReloadBalanceDataAsync() {
  _balanceValueDataById.clear();
  _balanceValueDataByName.clear();
  _dataLoaded = false;
  co_await LoadBalanceDataAsync();
}

engine::Task<> BalanceValueManager::LoadBalanceDataAsync() {
  try {
    std::string text;
    // A server copy counts only while its hash is stored, i.e. it came from a completed sync.
    if (_balanceDataManager != nullptr && _balanceDataManager->IsInitialized() &&
        !_balanceDataManager->GetBalanceHash(BALANCE_TABLE_NAME).empty()) {
      text = _balanceDataManager->LoadBalanceData(BALANCE_TABLE_NAME).value_or(std::string());
    }
    // Also reached when a hash is stored but the store gave no text, so the shipped copy steps in
    // then too.
    if (text.empty()) {
      auto* resources = GetManager<ResourceManager>();
      if (resources == nullptr) {
        RLog::LogError("[BalanceValueManager] ResourceManager를 찾을 수 없습니다.");
        co_return;
      }
      std::shared_ptr<const engine::TextAsset> asset =
          co_await resources->LoadResourceAsync<engine::TextAsset>(std::string(LOCAL_BALANCE_PATH));
      if (!asset) {
        RLog::LogError("[BalanceValueManager] 로컬 밸런스 데이터 파일을 찾을 수 없습니다: " + std::string(LOCAL_BALANCE_PATH));
        co_return;
      }
      // Copied because the asset pointer is released at the end of this block, while the text is
      // parsed after it.
      text = std::string(asset->textWithoutBom());
    }
    ApplyBalanceText(text);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[BalanceValueManager] 밸런스 데이터 로드 실패: ") + e.what());
  }
}

void BalanceValueManager::ApplyBalanceText(std::string_view jsonText) {
  if (jsonText.empty()) return;
  ParseBalanceData(jsonText);
  _dataLoaded = true;
}

void BalanceValueManager::ParseBalanceData(std::string_view jsonText) {
  engine::json::JsonError error;
  std::optional<BalanceValueDataWrapper> wrapper = engine::json::FromJsonText<BalanceValueDataWrapper>(jsonText, &error);
  if (!wrapper) {
    RLog::LogError("[BalanceValueManager] JSON 파싱 오류: " + error.ToString());
    return;
  }
  if (!wrapper->datas) {
    RLog::LogError("[BalanceValueManager] JSON 파싱 실패: 데이터가 비어있습니다.");
    return;
  }
  _balanceValueDataById.clear();
  _balanceValueDataByName.clear();
  for (const std::optional<BalanceValueData>& row : *wrapper->datas) {
    if (!row) continue;
    auto shared = std::make_shared<const BalanceValueData>(*row);
    // Each index keeps its first row separately: with id 5 "A" followed by id 5 "B", id 5 gives
    // "A", yet the name "B" still finds the second row.
    _balanceValueDataById.try_emplace(shared->id, shared);
    if (!shared->name.empty()) _balanceValueDataByName.try_emplace(shared->name, shared);
  }
}

void BalanceValueManager::Cleanup() {
  if (!IsInitialized()) return;
  _balanceValueDataById.clear();
  _balanceValueDataByName.clear();
  _balanceDataManager = nullptr;
  _dataLoaded = false;
  BaseService::Cleanup();
}

}  // namespace game
