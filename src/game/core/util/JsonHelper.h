#pragma once
// Reader of the {"datas":[...]} table texts (fallback tables and balance tables): each record of
// "datas" is an object whose member names are the field names of the record type.

#include <string_view>
#include <vector>

#include "engine/util/Json.h"
#include "game/core/util/RLog.h"

namespace game {

class JsonHelper {
 public:
  template <class T>
  using Wrapper = engine::json::DatasWrapper<T>;

  // The records of a table text. An empty text, an object without "datas" or a null "datas" give
  // an empty list; malformed text or records of the wrong shape are logged and give an empty list.
  template <class T>
  static std::vector<T> FromJson(std::string_view text) {
    if (text.empty()) return {};
    engine::json::JsonError error;
    auto wrapper = engine::json::FromJsonText<Wrapper<T>>(text, &error);
    if (!wrapper) {
      RLog::LogError("[JsonHelper] 테이블 JSON 읽기 실패: " + error.ToString());
      return {};
    }
    return std::move(wrapper->datas);
  }
};

}  // namespace game
