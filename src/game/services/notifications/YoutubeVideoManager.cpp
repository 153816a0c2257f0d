/*
 * Loads the table of playable videos, checks its rows and serves them by index or as a sorted
 * list. InitializeAsync fills the list before it binds the service, and Cleanup takes the binding
 * back before it empties the list. The same records are held twice, in a map for lookup and in a
 * vector for order, so both must be filled and cleared together. A table text that cannot be used
 * is logged or passed over, and does not reach the caller as an exception.
 */
#include "game/services/notifications/YoutubeVideoManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"

namespace game {

REGISTER_MANAGER(YoutubeVideoManager);

namespace {

// A field by its exact key; a missing or mistyped value keeps the default.
template <class T>
void ReadVideoField(const nlohmann::ordered_json& row, const char* key, T& field) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return;
  // The kind of the value is tested before it is read. A mismatch such as "index": "3" or 3.0
  // leaves the default, where a throwing read would end the caller's loop and lose the rows that
  // follow.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) field = it->get<std::string>();
  } else {
    if (it->is_number_integer()) field = it->get<T>();
  }
}

}  // namespace

engine::Task<> YoutubeVideoManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  _balanceDataManager = GetManager<BalanceDataManager>();
  LoadVideoData();
  pellum::MainInstaller::Bind<IYoutubeVideoService>(this);
  _bound = true;
}

void YoutubeVideoManager::Cleanup() {
  if (_bound) {
    IYoutubeVideoService* bound = nullptr;
    // The binding is removed only while it still points at this object. Another instance may have
    // bound itself since, and must keep its place.
    if (pellum::MainInstaller::TryResolve<IYoutubeVideoService>(bound) && bound == this)
      pellum::MainInstaller::Clean<IYoutubeVideoService>();
    _bound = false;
  }
  _byIndex.clear();
  _ordered.clear();
  _balanceDataManager = nullptr;
  BaseService::Cleanup();
}

std::optional<YoutubeVideoData> YoutubeVideoManager::GetByIndex(int32_t index) const {
  auto it = _byIndex.find(index);
  if (it == _byIndex.end()) return std::nullopt;
  return it->second;
}

bool YoutubeVideoManager::TryGetByIndex(int32_t index, YoutubeVideoData& out) const {
  auto it = _byIndex.find(index);
  if (it == _byIndex.end()) return false;
  out = it->second;
  return true;
}

bool YoutubeVideoManager::IsValidVideoId(const std::string& videoId) {
  if (videoId.size() != static_cast<size_t>(YoutubeIdLength)) return false;
  return std::all_of(videoId.begin(), videoId.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

void YoutubeVideoManager::LoadVideoData() {
  _byIndex.clear();
  _ordered.clear();
  std::string text;
  if (_balanceDataManager != nullptr) {
    if (auto table = _balanceDataManager->LoadBalanceData(TABLE_NAME)) text = *table;
  }
  // The shipped table stands in when the balance table is missing or empty. The choice rests on
  // the text alone, not on how many rows it yields, and the two tables are not merged.
  if (text.empty()) {
    if (auto* resources = GetManager<ResourceManager>()) {
      if (auto asset = resources->LoadResource<engine::TextAsset>(SHIPPED_TABLE)) text = std::string(asset->textWithoutBom());
    }
  }
  if (text.empty()) return;
  LoadVideoDataFromText(text);
}

void YoutubeVideoManager::LoadVideoDataFromText(const std::string& text) {
  _byIndex.clear();
  _ordered.clear();
  try {
    const auto wrapper = nlohmann::ordered_json::parse(text);
    if (!wrapper.is_object()) return;
    auto datas = wrapper.find("datas");
    if (datas == wrapper.end() || !datas->is_array() || datas->empty()) return;
    for (const auto& row : *datas) {
      if (!row.is_object()) continue;
      YoutubeVideoData video;
      // A row without an index keeps 0, so a second such row is dropped below as a duplicate. A
      // row without a videoId has an empty one and fails the length test.
      ReadVideoField(row, "index", video.index);
      ReadVideoField(row, "videoId", video.videoId);
      ReadVideoField(row, "title", video.title);
      ReadVideoField(row, "autoPlay", video.autoPlay);
      ReadVideoField(row, "loop", video.loop);
      if (!IsValidVideoId(video.videoId)) {
        RLog::LogError("[YoutubeVideoManager] 비정상 videoId: '" + video.videoId + "' (index=" +
                       std::to_string(video.index) + "). 11자 YouTube ID 필요 — 제외");
        continue;
      }
      // The first row with an index wins; the log names both titles so that the table can be
      // corrected.
      if (auto taken = _byIndex.find(video.index); taken != _byIndex.end()) {
        RLog::LogError("[YoutubeVideoManager] 중복 index: " + std::to_string(video.index) + " ('" + video.title +
                       "' / '" + taken->second.title + "')");
        continue;
      }
      // The map takes its copy first, because the move into the vector empties the record's
      // strings.
      _byIndex.emplace(video.index, video);
      _ordered.push_back(std::move(video));
    }
    // Indexes are unique by now, so rows read as 5, 1, 3 come out as 1, 3, 5.
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [](const YoutubeVideoData& a, const YoutubeVideoData& b) { return a.index < b.index; });
  } catch (...) {
    RLog::LogError("[YoutubeVideoManager] YoutubeVideoData 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
