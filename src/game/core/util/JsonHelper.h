#pragma once
// Reader of the {"datas":[...]} table texts (fallback tables and balance tables): each record of
// "datas" is an object whose member names are the field names of the record type.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace game {

class JsonHelper {
 public:
  template <class T>
  using Wrapper = engine::json::DatasWrapper<T>;

  // The records of a table text. An empty text, an object without "datas", a null "datas",
  // malformed text or records of the wrong shape all give an empty list, silently.
  template <class T>
  static std::vector<T> FromJson(std::string_view text) {
    std::optional<std::vector<T>> rows = TryFromJson<T>(text, nullptr);
    if (!rows) return {};
    return std::move(*rows);
  }

  // The same, telling malformed text or records of the wrong shape apart (nullopt, with the
  // reader's message in `error`), for a caller that logs that failure in its own words.
  template <class T>
  static std::optional<std::vector<T>> TryFromJson(std::string_view text, std::string* error) {
    if (text.empty()) return std::vector<T>{};
    engine::json::JsonError readError;
    auto wrapper = engine::json::FromJsonText<Wrapper<T>>(text, &readError);
    if (!wrapper) {
      if (error != nullptr) *error = readError.ToString();
      return std::nullopt;
    }
    return std::move(wrapper->datas);
  }
};

}  // namespace game
