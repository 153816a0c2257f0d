/*
 * Holds a compile-time table of server operations and two ways to find a row by name. ServerFacade
 * resolves a name while compiling, and RequestOptions::Of turns the resulting row into a request's
 * options, as NoticeService does. FindServerFacade takes names known only at run time and can come
 * back empty. Both compare the operation field, so that field is the key; paths and service names
 * repeat between rows. The table is constant, so lookups need no lock and no set-up order.
 */
#pragma once
// The facade operations of ServerManager, one row each: the operation game code awaits, its reply
// record, the service operation behind it, the path, the loading popup and the request options.
// ServerManager's facades read their popup timing from here, and the services send with the
// options of their row, so the table is the one place these values live.
//
// A facade refuses with "Server not initialized" before start-up and after clean-up. A loading
// facade (timeoutSeconds > 0) runs its call behind the delayed server loading popup
// (ExecuteWithDelayedLoadingAsync with delaySeconds and timeoutSeconds); a plain facade awaits
// the service directly. A row joins ServerManager when its feature's service is built; the
// account calls are plain facades of their own (AuthService) and are not listed here.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Rows are filled by position, so the field order is part of the table's format. Swapping two
// neighbours of one type, such as the two floats or two of the text fields, still compiles and
// silently changes what the rows mean. The members are views, numbers and enums, which lets a row
// be built and returned during compilation. The views point at string literals, so a copied row
// stays valid for the whole run.
struct ServerFacadeRow {
  // skipQueueWait of the request.
  enum class Skip : uint8_t { Never, Always, WhenSeveralBatches };
  // silentMode of the request.
  enum class Silent : uint8_t { Never, Always, AsCallerAsks };

  // The lookup key, compared exactly and with case. It must stay unique, since both lookups stop
  // at the first match and a second row of the same name would never be found.
  std::string_view operation;      // ServerManager's operation
  // A text label, not a type: the compiler does not compare it with the reply type a service
  // really uses, so a changed reply record means changing this text by hand as well.
  std::string_view reply;          // T of ServerResponse<T> ("object": data the client does not read)
  // May differ from the operation's name and may repeat. GetHordeRankAsync stands for
  // HordeServerService.GetRankAsync, while SaveGameDataAsync and SilentSaveGameDataAsync share one
  // service operation and differ in their popup times. Searching the table with the method part of
  // this field can therefore miss.
  std::string_view service;        // "Class.Operation"
  // Not a key either: four rows send to "/gameData/save", and the notice and alert lists both use
  // "/notice/list". Code that starts from a path cannot tell from it which row, and so which
  // options, apply.
  std::string_view path;           // empty: the operation sends no request
  // Empty in rows with a single path. Besides the two lucky roll rows, the store and gacha calls
  // keep their second path here, for example "/dev/store/pending" next to "/dev/store/purchase".
  // The row does not say which of the two a call uses; that is decided outside the table.
  std::string_view alternatePath;  // the second event's path, where a flag chooses it
  // In seconds, and read together with the time limit. The loading rows use two pairs: a delay of
  // 2 with a limit of 30 for HordeEnterAsync and EnterPunchKingAsync, and 15 with 10 for the
  // others. A delay alone does not make a row a loading one, because IsLoading does not look at
  // it.
  float delaySeconds;              // the loading popup's delay (plain facade: 0)
  // Doubles as the switch between the two kinds of facade: setting it to 0 turns a loading row
  // into a plain one, whatever the delay says. It belongs to the popup and is separate from the
  // number of tries below.
  float timeoutSeconds;            // the loading popup's time limit (plain facade: 0)
  // Counts the first send too, despite the name: 3 means one send and up to two repeats, and 1
  // means no repeat at all. The ranking profile snapshot and the gacha draw have 1, and
  // GetUpdateRequiredTablesAsync, which has no path, has 0.
  int32_t maxRetriesCount;         // tries of the request (0: no request)
  // Three values rather than a bool, because GetBalanceDataAsync's choice depends on how many
  // batches a call has, which a fixed row cannot know. Never and Always can be read straight from
  // the row; WhenSeveralBatches needs the call's own facts.
  Skip skipQueueWait;
  // Independent of the operation's name and of the popup: SilentSaveGameDataAsync has Never here
  // and is quiet only in having no loading popup. AsCallerAsks, used by
  // GetRankingProfileSnapshotAsync, leaves the choice to an argument of the call, so the row alone
  // does not settle it.
  Silent silentMode;

  // Tests the time limit alone. SaveGameDataAsync, with a limit of 10, gives true;
  // SilentSaveGameDataAsync, with 0, gives false.
  constexpr bool IsLoading() const { return timeoutSeconds > 0.0f; }
};

namespace facade_rows {
using Skip = ServerFacadeRow::Skip;
using Silent = ServerFacadeRow::Silent;

// In the order ServerManager declares them.
inline constexpr std::array<ServerFacadeRow, 63> SERVER_FACADES = {{
    {"SaveGameDataAsync", "object", "GameDataService.SaveGameDataAsync", "/gameData/save", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"SaveGameDataParallelAsync", "object", "GameDataService.SaveGameDataParallelAsync", "/gameData/save", "", 15.0f, 10.0f, 3, Skip::Always, Silent::Never},
    {"SilentSaveGameDataAsync", "object", "GameDataService.SaveGameDataAsync", "/gameData/save", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SilentSaveGameDataParallelAsync", "object", "GameDataService.SaveGameDataParallelAsync", "/gameData/save", "", 0.0f, 0.0f, 3, Skip::Always, Silent::Never},
    {"SaveGameDataBatchAsync", "object", "GameDataService.SaveGameDataBatchAsync", "/gameData/saveAll", "", 0.0f, 0.0f, 3, Skip::Always, Silent::Never},
    {"LoadAllGameDataAsync", "GameDataItem[]", "GameDataService.LoadAllGameDataAsync", "/gameData/loadAll", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"RefreshGameDataAsync", "GameRefreshData", "GameDataService.RefreshGameDataAsync", "/game/refresh", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendStageClearDataAsync", "object", "StageService.SendStageClearDataAsync", "/stage/clear", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"SendInfinityStageResultAsync", "object", "StageService.SendInfinityStageResultAsync", "/infinityStage/clear", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"HordeEnterAsync", "HordeEnterResponse", "HordeServerService.HordeEnterAsync", "/infinityRanking/enter", "", 2.0f, 30.0f, 3, Skip::Never, Silent::Never},
    {"GetHordeRankAsync", "HordeRankResponse", "HordeServerService.GetRankAsync", "/infinityRanking/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetHordeMyTierInfoAsync", "HordeMyTierInfoResponse", "HordeServerService.GetMyTierInfoAsync", "/infinityRanking/getMyTierInfo", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ClaimHordeSeasonRewardAsync", "object", "HordeServerService.ClaimSeasonRewardAsync", "/infinityRanking/claimSeasonReward", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetRaceTowerRankAsync", "RaceTowerRankResponse", "RaceTowerServerService.GetRankAsync", "/raceTower/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"RaceTowerClearAsync", "object", "RaceTowerServerService.ClearAsync", "/raceTower/clear", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetRaceTowerServerPrizeAsync", "RaceTowerServerPrizeResponse", "RaceTowerServerService.GetServerPrizeAsync", "/raceTower/getServerPrize", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetRaceAllMyRankAsync", "RaceMyRankItem[]", "RaceTowerServerService.GetAllMyRankAsync", "/raceTower/getRaceAllMyRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"EnterPunchKingAsync", "PunchKingEnterResponse", "PunchKingService.EnterAsync", "/punchKing/enter", "", 2.0f, 30.0f, 3, Skip::Never, Silent::Never},
    {"ClearPunchKingAsync", "object", "PunchKingService.ClearAsync", "/punchKing/clear", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ResetPunchKingLastSeasonDataAsync", "object", "PunchKingService.ResetLastSeasonDataAsync", "/punchKing/resetLastSeasonData", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetPunchKingRankingAsync", "PunchKingGetRankResponse", "PunchKingService.GetRankingAsync", "/punchKing/getRank", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetStageClearListAsync", "ClearListItem[]", "StageService.GetStageClearListAsync", "/stage/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetStageRankingAsync", "RankingResponse", "RankingService.GetStageRankingAsync", "/ranking/getStageRanking", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"LikeRankingUserAsync", "RankingLikeResponse", "RankingService.LikeRankingUserAsync", "/ranking/likeRankingUser", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetArkRankingAsync", "ArkRankingResponse", "RankingService.GetArkRankingAsync", "/ark/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetRankingProfileSnapshotAsync", "RankingProfileSnapshotData", "RankingService.GetRankingProfileSnapshotAsync", "/gameData/getOtherGamerData", "", 0.0f, 0.0f, 1, Skip::Always, Silent::AsCallerAsks},
    {"SendArkResultAsync", "object", "StageService.SendArkResultAsync", "/ark/clear", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"EnterArkAsync", "ArkEnterResponse", "ArkService.EnterArkAsync", "/ark/enter", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ResetArkLastSeasonDataAsync", "object", "ArkService.ResetArkLastSeasonDataAsync", "/ark/resetLastSeasonData", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetMailListAsync", "MailListResponse", "MailService.GetMailListAsync", "/post/find", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ReadMailAsync", "MailData", "MailService.ReadMailAsync", "/post/read", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ReceiveMailAsync", "MailReceiveResponse", "MailService.ReceiveMailAsync", "/post/receive", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ReceiveAllMailAsync", "MailReceiveResponse", "MailService.ReceiveAllMailAsync", "/post/receiveAll", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"HasUnreadMailAsync", "HasUnreadMailResponse", "MailService.HasUnreadMailAsync", "/post/hasUnreadMail", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetNoticeListAsync", "NoticeListResponse", "NoticeService.GetNoticeListAsync", "/notice/list", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetAlertListAsync", "AlertListResponse", "NoticeService.GetAlertListAsync", "/notice/list", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Always},
    {"UseCouponAsync", "CouponResponse", "CouponService.UseCouponAsync", "/coupon/useCoupon", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendLogAsync", "object", "LogService.SendLogAsync", "/log/insert", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Always},
    {"LoadSingleGameDataAsync", "GameDataLoadResponse", "CouponService.LoadGameDataAsync", "/gameData/load", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetServerTimeAsync", "object", "ServerInfoService.GetServerTimeAsync", "/server-v2/getServerTime", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetServerTimeDirectAsync", "object", "ServerInfoService.GetServerTimeAsync", "/server-v2/getServerTime", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetConnectionInfoAsync", "ConnectionInfoData", "ServerInfoService.GetConnectionInfoAsync", "/server-v2/connInfo", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetBalanceHashAsync", "BalanceHashData[]", "BalanceDataService.GetBalanceHashAsync", "/server-v2/getBalanceHash", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetBalanceDataAsync", "BalanceData[]", "BalanceDataService.GetBalanceDataAsync", "/server-v2/getBalanceData", "", 0.0f, 0.0f, 3, Skip::WhenSeveralBatches, Silent::Never},
    {"GetUpdateRequiredTablesAsync", "string[] (no envelope)", "BalanceDataService.GetUpdateRequiredTables", "", "", 0.0f, 0.0f, 0, Skip::Never, Silent::Never},
    {"SendEventZerglingRewardDataAsync", "EventZerglingRewardListItem[]", "EventZerglingService.SendZerglingDrawRecordDataAsync", "/luckydraw/record", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetEventZerglingRewardListAsync", "EventZerglingRewardListItem[]", "EventZerglingService.GetZerglingDrawRecordListAsync", "/luckydraw/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"EnterCurtainCallAsync", "CurtainCallEnterResponse", "CurtainCallService.EnterAsync", "/curtaincall/enter", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"AddCurtainCallPointAsync", "object", "CurtainCallService.AddPointAsync", "/curtaincall/addPoint", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ResetCurtainCallLastSeasonDataAsync", "CurtainCallResetResponse", "CurtainCallService.ResetLastSeasonDataAsync", "/curtaincall/resetLastSeasonData", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetCurtainCallRankAsync", "CurtainCallRankData", "CurtainCallService.GetRankAsync", "/curtaincall/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"LuckyRollRecordAsync", "LuckyRollRecordListItem[]", "EventLuckyRollService.SendLuckyRollRecordAsync", "/luckyroll/record", "/luckyshot/record", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetLuckyRollRecordListAsync", "LuckyRollRecordListItem[]", "EventLuckyRollService.GetLuckyRollRecordListAsync", "/luckyroll/getRank", "/luckyshot/getRank", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"BurgerPyramidRecordAsync", "BurgerPyramidRecordListItem[]", "EventBurgerPyramidService.SendBurgerPyramidRecordAsync", "/burgerpyramid/record", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetBurgerPyramidRecordListAsync", "BurgerPyramidRecordListItem[]", "EventBurgerPyramidService.GetBurgerPyramidRecordListAsync", "/burgerpyramid/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"LuckyCapsuleRecordAsync", "LuckyRollRecordListItem[]", "EventLuckyCapsuleService.SendRecordAsync", "/luckycapsule/record", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetLuckyCapsuleRecordListAsync", "LuckyRollRecordListItem[]", "EventLuckyCapsuleService.GetRecordListAsync", "/luckycapsule/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"VerifyPurchaseAsync", "PurchaseGrantData", "PurchaseService.VerifyPurchaseAsync", "/iap/verifyPurchase", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetPendingGrantsAsync", "PendingGrantsData", "PurchaseService.GetPendingGrantsAsync", "/grants/pending", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendStoreCallAsync", "object", "PurchaseService.SendStoreCallAsync", "/dev/store/purchase", "/dev/store/pending", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendGachaCallAsync", "object", "PurchaseService.SendGachaCallAsync", "/gacha/draw", "/relicGacha/draw", 0.0f, 0.0f, 1, Skip::Never, Silent::Never},
    {"LuckyMinionRecordAsync", "LuckyMinionRecordListItem[]", "EventLuckyMinionService.SendLuckyMinionRecordAsync", "/luckyminion/record", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetLuckyMinionRecordListAsync", "LuckyMinionRecordListItem[]", "EventLuckyMinionService.GetLuckyMinionRecordListAsync", "/luckyminion/getRank", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
}};
}  // namespace facade_rows

using facade_rows::SERVER_FACADES;

// The row of a facade operation; nothing for a name the table does not hold.
constexpr std::optional<ServerFacadeRow> FindServerFacade(std::string_view operation) {
  // A plain scan in table order, short enough at 63 rows to need no index. The match is returned
  // as a copy, so the caller holds no reference into the table.
  for (const ServerFacadeRow& row : SERVER_FACADES)
    if (row.operation == operation) return row;
  // An unknown name is an ordinary result here, so callers must test the optional before reading
  // it. "GetRankAsync" ends up here, for instance, because it appears only inside service names
  // and is no operation.
  return std::nullopt;
}

// The row of a facade operation the code names; a name missing from the table does not compile
// where it is used in a constant expression.
consteval ServerFacadeRow ServerFacade(std::string_view operation) {
  // The same scan as above, but consteval forces it to run in the compiler. The argument must
  // therefore be a constant such as a literal, and a name built at run time has to go through
  // FindServerFacade.
  for (const ServerFacadeRow& row : SERVER_FACADES)
    if (row.operation == operation) return row;
  // Never thrown in a running program. Reaching a throw during constant evaluation is an error, so
  // a misspelt or removed operation stops the build at the place that names it.
  throw "no such facade row";
}

}  // namespace game
