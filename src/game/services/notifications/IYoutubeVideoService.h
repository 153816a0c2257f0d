#pragma once
// The video list as screens see it: a video record by its small integer index.

#include <cstdint>
#include <string>

#include "engine/util/Json.h"

namespace game {

// One row of the "YoutubeVideoData" table (JSON keys are the field names).
struct YoutubeVideoData {
  int32_t index = 0;
  std::string videoId;  // the video site's id: 11 letters, digits, "-" or "_"
  std::string title;
  bool autoPlay = false;
  bool loop = false;
  VORDAN_JSON_FIELDS(YoutubeVideoData, index, videoId, title, autoPlay, loop)
};

class IYoutubeVideoService {
 public:
  virtual ~IYoutubeVideoService() = default;
  // The record of `index` into `out`; false when there is none.
  virtual bool TryGetByIndex(int32_t index, YoutubeVideoData& out) const = 0;
};

}  // namespace game
