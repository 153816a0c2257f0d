#pragma once
// What the battle needs of the guild's minion rental: one minion of a lender's loadout as the
// server sends it, the reply to a rental confirmation, and the rental module's contract (the
// lender the player picked before the battle, the confirmation over "/guild/rental/confirm", and
// clearing the pick), and the picked candidate's record that the lobby's rental flag draws. The
// guild feature binds its module with Bind; until it does, Current() is null and nothing is
// rented.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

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
  // The picked lender as the candidate list gave it; nothing while none is picked.
  virtual std::optional<GuildRentalCandidateDoc> SelectedCandidate() const { return std::nullopt; }

  static IGuildRentalModule* Current() { return Slot(); }
  static void Bind(IGuildRentalModule* module) { Slot() = module; }

 private:
  static IGuildRentalModule*& Slot() {
    static IGuildRentalModule* current = nullptr;
    return current;
  }
};

}  // namespace game
