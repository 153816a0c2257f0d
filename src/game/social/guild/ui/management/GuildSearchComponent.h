#pragma once
// The search field of the join popup: a keyword of a signed 32-bit decimal number looks a guild
// up by its number, any other keyword by name; the result (or none) is raised on OnSearchResult.
// An empty keyword shows "guild_search_empty". One search at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class GuildSearchComponent : public engine::Component {
 public:
  engine::Ref<engine::InputField> _searchInput;
  engine::Ref<engine::Button> _searchButton;
  engine::Event<const std::optional<GuildDoc>&> OnSearchResult;

  void ClearInput();
  void OnSearchClicked();
  engine::Task<> DoSearchAsync(std::string keyword);
  bool IsSearching() const { return _isSearching; }
  // The keyword as a guild number: an optional sign and decimal digits within 32 bits, nothing else.
  static std::optional<int32_t> ParseGuildNumber(std::string_view keyword);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isSearching = false;
};

}  // namespace game
