#pragma once
// The list of videos the video popup can play (a start-up service bound as IYoutubeVideoService):
// the balance table "YoutubeVideoData", else the shipped "JsonFiles/YoutubeVideoData". A row whose
// id is not 11 letters, digits, "-" or "_" (the id is written into a page and a script), or whose
// index is taken, is logged and left out; the list is sorted by index.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/services/notifications/IYoutubeVideoService.h"

namespace game {

class BalanceDataManager;

class YoutubeVideoManager : public BaseService, public IYoutubeVideoService {
 public:
  static constexpr int32_t YoutubeIdLength = 11;
  static constexpr const char* TABLE_NAME = "YoutubeVideoData";
  static constexpr const char* SHIPPED_TABLE = "JsonFiles/YoutubeVideoData";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const std::vector<YoutubeVideoData>& All() const { return _ordered; }
  std::optional<YoutubeVideoData> GetByIndex(int32_t index) const;
  bool TryGetByIndex(int32_t index, YoutubeVideoData& out) const override;
  void LoadVideoData();
  // Loads the list from a table text (what LoadVideoData does with the text it found).
  void LoadVideoDataFromText(const std::string& text);
  static bool IsValidVideoId(const std::string& videoId);

 private:
  std::map<int32_t, YoutubeVideoData> _byIndex;
  std::vector<YoutubeVideoData> _ordered;
  BalanceDataManager* _balanceDataManager = nullptr;
  bool _bound = false;
};

}  // namespace game
