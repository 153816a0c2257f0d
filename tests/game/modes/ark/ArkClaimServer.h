#pragma once
// A server that answers "/ark/enter" and "/ark/resetLastSeasonData" as the test sets them and
// counts the closes it was asked for.

#include <cstdint>
#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/ServerManager.h"

namespace test_ark {

class ClaimScriptedArkServer final : public game::ServerManager {
 public:
  engine::Task<std::optional<game::ServerResponse<game::ArkEnterResponse>>> EnterArkAsync() override {
    return engine::FromResult(enter);
  }
  engine::Task<std::optional<game::ServerObjectResponse>> ResetArkLastSeasonDataAsync() override {
    ++closes;
    return engine::FromResult(reset);
  }
  std::optional<game::ServerResponse<game::ArkEnterResponse>> enter;
  std::optional<game::ServerObjectResponse> reset = game::ServerObjectResponse{};
  int32_t closes = 0;
};

}  // namespace test_ark
