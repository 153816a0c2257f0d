#pragma once
// Two small rules the guild screens share: the byte limit of a guild text (the name, notice and
// intro limits are counted in bytes of UTF-8, so a Hangul syllable takes 3), and the text a toast
// shows for a failed guild call: the reply's localisation key, else its message, else
// "UNKNOWN_ERROR" (also for no reply at all).

#include <optional>
#include <string>
#include <string_view>

#include "game/server/records/ServerResponse.h"

namespace game {

struct TextByteValidator {
  // True for an empty text whatever the limit; else the text's UTF-8 length is at most maxBytes.
  static bool IsWithinBytes(std::string_view text, int maxBytes) {
    if (text.empty()) return true;
    return maxBytes >= 0 && text.size() <= static_cast<size_t>(maxBytes);
  }
};

struct GuildErrorMessage {
  static constexpr const char* UNKNOWN_ERROR = "UNKNOWN_ERROR";

  template <class T>
  static std::string Resolve(const std::optional<ServerResponse<T>>& response) {
    if (!response) return UNKNOWN_ERROR;
    if (!response->localizeKey.empty()) return response->localizeKey;
    if (!response->message.empty()) return response->message;
    return UNKNOWN_ERROR;
  }
  static std::string Resolve() { return UNKNOWN_ERROR; }
  static std::string ResolveByCode(std::string_view code) { return code.empty() ? UNKNOWN_ERROR : std::string(code); }
};

}  // namespace game
