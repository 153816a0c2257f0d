/*
 * Turns the typed keyword into one guild lookup and raises its outcome on OnSearchResult. The
 * button and the input's submit both lead to OnSearchClicked, which trims the text and starts
 * DoSearchAsync; _isSearching spans the request and blocks a second one. The listeners live only
 * between OnEnable and OnDisable.
 */
#include "game/social/guild/ui/management/GuildSearchComponent.h"

#include <charconv>
#include <exception>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/social/SocialUi.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

// One sign at most: from_chars reads its own minus, so a plus is taken off only before a digit.
std::optional<int32_t> GuildSearchComponent::ParseGuildNumber(std::string_view keyword) {
  const char* first = keyword.data();
  const char* last = first + keyword.size();
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // The whole keyword must be used up: "12a" stops at the "a" and "2147483648" overflows, so both
  // yield nothing and are searched as names, while "+7" gives 7.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

void GuildSearchComponent::OnEnable() {
  if (engine::Button* button = _searchButton.Get()) {
    // Clearing first keeps repeated enabling from stacking handlers, and also drops listeners
    // added elsewhere.
    button->onClick.Clear();
    button->onClick.Add([this] { OnSearchClicked(); });
  }
  if (engine::InputField* input = _searchInput.Get()) {
    input->onSubmit.Clear();
    input->onSubmit.Add([this](const std::string&) { OnSearchClicked(); });
  }
}

void GuildSearchComponent::OnDisable() {
  if (engine::Button* button = _searchButton.Get()) button->onClick.Clear();
  if (engine::InputField* input = _searchInput.Get()) input->onSubmit.Clear();
}

void GuildSearchComponent::ClearInput() {
  if (engine::InputField* input = _searchInput.Get()) input->SetText({});
}

void GuildSearchComponent::OnSearchClicked() {
  if (_isSearching) return;
  engine::InputField* input = _searchInput.Get();
  const std::string keyword = input != nullptr ? social_ui::Trimmed(input->text()) : std::string();
  if (keyword.empty()) {
    GuildUtils::Toast("guild_search_empty");
    return;
  }
  DoSearchAsync(keyword).Forget();
}

engine::Task<> GuildSearchComponent::DoSearchAsync(std::string keyword) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  // Leaves before the flag is set, so a missing manager neither blocks later searches nor raises a
  // result.
  if (server == nullptr) co_return;
  _isSearching = true;
  std::optional<GuildDoc> result;
  try {
    if (std::optional<int32_t> number = ParseGuildNumber(keyword)) {
      auto reply = co_await server->GetGuildByUidAsync(*number);
      if (GuildUtils::Succeeded(reply)) result = reply->data->guild;
    } else {
      auto reply = co_await server->SearchGuildAsync(keyword);
      if (GuildUtils::Succeeded(reply)) result = reply->data->guild;
    }
  } catch (...) {
    // An exception is logged and leaves the result empty, so listeners still hear of the finished
    // search.
    RLog::LogException(std::current_exception());
  }
  _isSearching = false;
  if (IsDestroyed()) co_return;
  OnSearchResult.Invoke(result);
}

}  // namespace game
