#pragma once
// The stage result paths, kept per signed-in account in SQLite:
//  - "/stage/clear": a cleared stage of the stage table ("StageData" among the balance tables);
//    one record per account and stage, the best one: a clear with a lower attack power than the
//    kept one replaces it ("__v" counts the replacements). The reply's "firstClear" tells whether
//    this was the account's first clear of the stage; a clear sent again with its request id is
//    answered with its first reply (RequestOutcomes.h).
//  - "/infinityStage/clear": a horde run's score; the account's best score is kept.
//  - "/ark/clear": a cleared stage of the Ark stage table ("ArkStageData"); the latest record per
//    account and stage.
//  - "/stage/getRank" {"stage_id"}: the kept clears of that stage, lowest attack power first (the
//    earlier clear first on a tie), at most MAX_CLEAR_LIST of them.
// A stage id outside its table, a missing or non-integer field, or a list that is no list of
// objects (or is longer than MAX_LIST_ENTRIES) is refused with BAD_REQUEST and nothing is stored.

#include <cstddef>
#include <filesystem>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr size_t MAX_CLEAR_LIST = 100;
inline constexpr size_t MAX_LIST_ENTRIES = 32;

void RegisterStageRoutes(RouteTable& routes, std::filesystem::path tablesFolder);

}  // namespace devserver
