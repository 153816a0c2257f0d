#pragma once
// Two small rules the guild screens share: the byte limit of a guild text (the name, notice and
// intro limits are counted in bytes of UTF-8, so a Hangul syllable takes 3), and the text a toast
// shows for a failed guild call: the reply's localisation key, else its message, else
// "UNKNOWN_ERROR" (also for no reply at all).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/server/records/ServerResponse.h"

namespace game {

// A text encoding as the byte limits see it: how many bytes a text (held as UTF-8, like every
// string of the game) takes once written in that encoding.
class TextEncoding {
 public:
  virtual ~TextEncoding() = default;
  virtual size_t GetByteCount(std::string_view utf8Text) const = 0;
  // The game's own encoding; its byte count is the stored length.
  static const TextEncoding& UTF8() {
    struct Utf8 final : TextEncoding {
      size_t GetByteCount(std::string_view utf8Text) const override { return utf8Text.size(); }
    };
    static const Utf8 utf8;
    return utf8;
  }
};

struct TextByteValidator {
  // True for an empty text whatever the limit; else the text's length in `encoding` (UTF-8 when
  // null) is at most maxBytes.
  static bool IsWithinBytes(std::string_view text, int maxBytes, const TextEncoding* encoding) {
    if (text.empty()) return true;
    const TextEncoding& counted = encoding != nullptr ? *encoding : TextEncoding::UTF8();
    return maxBytes >= 0 && counted.GetByteCount(text) <= static_cast<size_t>(maxBytes);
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
