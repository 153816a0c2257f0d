#pragma once
// Conversions of free-reward ids to and from the text ids the server and the tables use.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/meta/packages/EFreeRewardId.h"

namespace game {

class EFreeRewardIdExtensions {
 public:
  // Id to text id. Ids without an entry have no text id.
  static const std::map<EFreeRewardId, std::string>& EnumToString();
  // Text id to id, matched by ordinal comparison ignoring case. Several texts name one id.
  static const std::vector<std::pair<std::string, EFreeRewardId>>& StringToEnum();

  // The text id of `id`; the empty text for an id without an entry.
  static std::string ToStringId(EFreeRewardId id);
  // The id of a text id; `None` for an empty text or a text without an entry.
  static EFreeRewardId Parse(std::string_view stringId);
};

}  // namespace game
