#pragma once
// A server-time connection whose sync answers at once with 2026-01-01 12:00:00 UTC (the server
// clock then follows the manual clock from there); every popup answers at once.

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/server/time/IServerTimeConnection.h"

namespace support {

class FixedTimeConnection final : public game::IServerTimeConnection {
 public:
  bool HasConnectedNetwork() override { return true; }
  engine::Task<std::optional<game::ServerObjectResponse>> GetServerTimeDirectAsync() override {
    game::ServerObjectResponse reply;
    reply.utcTimeString = "2026-01-01T12:00:00Z";
    return engine::FromResult(std::optional<game::ServerObjectResponse>(reply));
  }
  engine::Task<bool> ShowNetworkErrorPopupAndWaitAsync() override { return engine::FromResult(true); }
  void ShowLoadingPopup(const std::string&) override {}
  void HideLoadingPopup() override {}
};

}  // namespace support
