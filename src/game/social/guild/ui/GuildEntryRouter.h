#pragma once
// The one way into the guild area. EnterAsync gates the area behind its content unlock (toast
// "guild_require_level_25"), refreshes a stale guild behind the loading popup ("guild_loading";
// hidden again on every path out, a refresh that throws opens nothing), then shows the guild
// lobby for a player in a live guild and the join popup otherwise. Callers start it and go on.
// OpenLobbyDirect shows the lobby at once from the cached guild (selecting the Guild tab when
// the bottom bar is open) and falls back to EnterAsync without one. No state of its own.

#include "engine/tasks/Task.h"

namespace game {

struct GuildEntryRouter {
  static engine::Task<> EnterAsync();
  static void OpenLobbyDirect();
  static void OpenJoinedFlow();
  static void OpenUnjoinedFlow();
};

}  // namespace game
