#pragma once
// What the battle needs of the guild's minion rental: one minion of a lender's loadout as the
// server sends it, the reply to a rental confirmation, and the rental module's contract (the
// lender the player picked before the battle, the confirmation over "/guild/rental/confirm", and
// clearing the pick). The guild feature binds its module with Bind; until it does, Current() is
// null and nothing is rented.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/ServerResponse.h"

namespace game {

struct GuildRentalMinionLoadoutEntry {
  int32_t minion_id = 0;
  int32_t level = 0;
  int32_t rank = 0;
  int32_t rarity = 0;
  int64_t attack = 0;
  VORDAN_JSON_FIELDS(GuildRentalMinionLoadoutEntry, minion_id, level, rank, rarity, attack)
};

struct GuildRentalConfirmResponse {
  bool leveledUp = false;
  engine::json::Json guild;  // the guild document; the rental module applies it
  std::vector<GuildRentalMinionLoadoutEntry> lender_minions;
  VORDAN_JSON_FIELDS(GuildRentalConfirmResponse, leveledUp, guild, lender_minions)
};

class IGuildRentalModule {
 public:
  static constexpr const char* CONFIRM_PATH = "/guild/rental/confirm";

  virtual ~IGuildRentalModule() = default;
  virtual bool HasSelectedLender() const = 0;
  virtual std::string SelectedLenderGamerId() const = 0;
  // The server's reply to the confirmation; nothing when no reply came.
  virtual engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ConfirmAsync(
      std::string lenderGamerId) = 0;
  virtual void ClearSelection() = 0;

  static IGuildRentalModule* Current() { return Slot(); }
  static void Bind(IGuildRentalModule* module) { Slot() = module; }

 private:
  static IGuildRentalModule*& Slot() {
    static IGuildRentalModule* current = nullptr;
    return current;
  }
};

// The text shown for a refused guild reply: its localisation key, else its message, else
// "UNKNOWN_ERROR" (also for no reply).
struct GuildErrorMessage {
  template <class T>
  static std::string Resolve(const std::optional<ServerResponse<T>>& reply) {
    if (!reply) return "UNKNOWN_ERROR";
    if (!reply->localizeKey.empty()) return reply->localizeKey;
    if (!reply->message.empty()) return reply->message;
    return "UNKNOWN_ERROR";
  }
};

}  // namespace game
