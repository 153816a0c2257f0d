// libFuzzer target for the JSON record reader: any input must either read or fail with a
// reported error, never crash; whatever reads must write text that reads back to the same text.
// The same input is then read as every reply the client reads from the game server, each through
// the envelope reader the game uses (ServerResponse<T>), and what reads is converted as the client
// converts it (the guild documents into their models, the horde season views): a reply the
// server may send must never reach undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/data/BalanceData.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/records/ArkRecords.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/server/records/EventRecordRecords.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/HordeSeasonScore.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/PurchaseRecords.h"
#include "game/server/records/RaceTowerRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/server/records/StageRecords.h"
#include "game/server/services/CouponService.h"
#include "game/server/services/GameDataService.h"
#include "game/server/services/MailService.h"
#include "game/server/services/NoticeService.h"
#include "game/server/services/RankingService.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace {

// Each entry pairs a name with its number. None is -1, so the underlying type has to be signed,
// and the value 0 is Gold, not a missing kind.
#define X_FUZZ_KIND(X) X(None, -1) X(Gold, 0) X(Gem, 1) X(Stamina, 2)
VORDAN_ENUM(FuzzKind, int32_t, X_FUZZ_KIND)

struct Leaf {
  int32_t currencyType = 0;
  int32_t amount = 0;
  std::string id;
  VORDAN_JSON_FIELDS(Leaf, currencyType, amount, id)
};

// Gathers many member shapes in one record, from narrow integers to nullable holders and raw JSON.
// level, ratio and kind start at non-zero values, so a field left untouched differs from one read
// as zero.
struct Row {
  int32_t level = 1;
  int64_t lastLoginDate = 0;
  uint64_t big = 0;
  // Holds -128 to 127 only, so an input number such as 300 puts the reader's range handling to
  // work.
  int8_t small = 0;
  float ratio = 0.5f;
  double precise = 0;
  bool active = false;
  std::string name;
  FuzzKind kind = FuzzKind::None;
  std::vector<int32_t> ids;
  std::vector<std::string> names;
  std::vector<Leaf> leaves;
  Leaf leaf;
  std::shared_ptr<Leaf> shared;
  std::optional<int64_t> stamp;
  // A std::map iterates in key order, so equal maps are visited in the same order at each write;
  // the text comparison of the round trip depends on that.
  std::map<std::string, float> weights;
  engine::json::Json raw;
  VORDAN_JSON_FIELDS(Row, level, lastLoginDate, big, small, ratio, precise, active, name, kind, ids, names, leaves,
                     leaf, shared, stamp, weights, raw)
};

// ---- server replies

// Every record a game-server reply carries as its "data" (ServerResponse<T>).
template <class... T>
struct ReplyList {};
using Replies = ReplyList<
    game::AlertListResponse,
    game::ArkEnterResponse,
    game::ArkRankingResponse,
    game::BalanceDataRows,
    game::BalanceHashRows,
    game::ConnectionInfoData,
    game::CouponResponse,
    game::CurtainCallEnterResponse,
    game::CurtainCallRankData,
    game::CurtainCallResetResponse,
    game::GameDataLoadResponse,
    game::GameRefreshData,
    game::GuildAcceptJoinRequestResponse,
    game::GuildCancelJoinRequestResponse,
    game::GuildChatListResponse,
    game::GuildClaimGiftMultiResponse,
    game::GuildClaimGiftResponse,
    game::GuildCombatPowerResponse,
    game::GuildCreateResponse,
    game::GuildDailyDonationResponse,
    game::GuildDiscountParticipateResponse,
    game::GuildDiscountPurchaseResponse,
    game::GuildDiscountTodayResponse,
    game::GuildDmListResponse,
    game::GuildDonateResponse,
    game::GuildGetByUidResponse,
    game::GuildGetMyResponse,
    game::GuildGiftInfoResponse,
    game::GuildGroupRankingResponse,
    game::GuildHistoryResponse,
    game::GuildJoinRequestListResponse,
    game::GuildJoinResponse,
    game::GuildKickMemberResponse,
    game::GuildLeaveResponse,
    game::GuildListServerResponse,
    game::GuildMainRedDotResponse,
    game::GuildMyJoinRequestListResponse,
    game::GuildQuestClaimMissionResponse,
    game::GuildQuestClaimProgressResponse,
    game::GuildQuestIncrementResponse,
    game::GuildQuestStatusResponse,
    game::GuildQuickJoinResponse,
    game::GuildRaidClearResponse,
    game::GuildRaidEnterResponse,
    game::GuildRaidQuestClaimMultiResponse,
    game::GuildRaidQuestClaimResponse,
    game::GuildRaidQuestStatusResponse,
    game::GuildRaidRankingResponse,
    game::GuildRaidStrengthenDoc,
    game::GuildRejectJoinRequestResponse,
    game::GuildRentalConfirmResponse,
    game::GuildRentalListCandidatesResponse,
    game::GuildRentalSetMinionInfoResponse,
    game::GuildRerollBuffResponse,
    game::GuildSearchResponse,
    game::GuildSendChatResponse,
    game::GuildSendDmResponse,
    game::GuildSendGiftResponse,
    game::GuildSetMemberRankResponse,
    game::GuildShopBuyResponse,
    game::GuildShopCatalogResponse,
    game::GuildTodayBuffResponse,
    game::GuildTransferLeaderResponse,
    game::GuildUpdateIconResponse,
    game::GuildUpdateIntroResponse,
    game::GuildUpdateJoinTypeResponse,
    game::GuildUpdateNameResponse,
    game::GuildUpdateNoticeResponse,
    game::HasUnreadMailResponse,
    game::HordeEnterResponse,
    game::HordeMyTierInfoResponse,
    game::HordeRankResponse,
    game::LinkAccountResponseData,
    game::MailData,
    game::MailListResponse,
    game::MailReceiveResponse,
    game::NoticeListResponse,
    game::PendingGrantsData,
    game::PlatformAccountData,
    game::PunchKingEnterResponse,
    game::PunchKingGetRankResponse,
    game::PurchaseGrantData,
    game::RaceTowerRankResponse,
    game::RaceTowerServerPrizeResponse,
    game::RankingLikeResponse,
    game::RankingProfileSnapshotData,
    game::RankingProfileSnapshotWrapper,
    game::RankingResponse,
    game::UserData,
    std::vector<game::ClearListItem>,
    std::vector<game::EventRecordListItem>,
    std::vector<game::GameDataItem>,
    std::vector<game::RaceMyRankItem>,
    engine::json::Json>;

// What the client derives from a reply: the conversions of the documents it holds, found by the
// members that hold them, through optionals, lists and shared pointers.
template <class T>
void Convert(const T& record);
// More specialised than the general form declared above, so overload resolution prefers it for an
// optional. That early declaration lets the call inside reach the general form, whose body comes
// further down.
template <class T>
void Convert(const std::optional<T>& value) {
  if (value) Convert(*value);
}
template <class T>
void Convert(const std::shared_ptr<T>& value) {
  if (value) Convert(*value);
}
// Stands after the other two wrappers so that its call can also pick them for the elements: a call
// inside a template finds the overloads declared above it, and beyond those only ones in the
// elements' own namespaces.
template <class T>
void Convert(const std::vector<T>& values) {
  for (const T& value : values) Convert(value);
}

// Expands to a whole statement, so its uses take no semicolon, and it relies on a parameter called
// record. It works only inside a template, where a member the type lacks makes the requires test
// false instead of a compile error.
#define VORDAN_FUZZ_CONVERT_MEMBER_(member) \
  if constexpr (requires { record.member; }) Convert(record.member);

// Runs the conversions a record offers, then descends into the members named below. With a list
// called guilds, for example, the vector overload hands each element back to this function. A
// record with none of these names compiles to an empty body, so a nested document under an
// unlisted name is passed over without any message.
template <class T>
void Convert(const T& record) {
  // The record is const here, so only a const ToModel satisfies the test. The result is dropped
  // because running the conversion is the whole check.
  if constexpr (requires { record.ToModel(); }) (void)record.ToModel();
  // Covers the form that takes a text argument, once with an empty one and once with a non-empty
  // one. A ToModel whose text argument has a default passes this test and the one above, and so
  // runs three times.
  if constexpr (requires { record.ToModel(std::string_view()); }) {
    (void)record.ToModel("");
    (void)record.ToModel("me");
  }
  if constexpr (requires { record.ToListEntry(); }) (void)record.ToListEntry();
  if constexpr (requires { record.ToListEntry(1); }) (void)record.ToListEntry(1);
  // For other types this branch is discarded at compile time, so they need none of the methods
  // called in it.
  if constexpr (std::is_same_v<T, game::HordeEnterResponse>) {
    (void)record.HasPreviousSeasonReward();
    (void)game::PrevSeasonScoreOf(record);
    (void)record.GetPrevRankingInfo();
    (void)record.GetPrevTierRankInfo();
  }
  VORDAN_FUZZ_CONVERT_MEMBER_(guild)
  VORDAN_FUZZ_CONVERT_MEMBER_(guilds)
  VORDAN_FUZZ_CONVERT_MEMBER_(members)
  VORDAN_FUZZ_CONVERT_MEMBER_(ranking)
  VORDAN_FUZZ_CONVERT_MEMBER_(requests)
  VORDAN_FUZZ_CONVERT_MEMBER_(chat)
  VORDAN_FUZZ_CONVERT_MEMBER_(chats)
  VORDAN_FUZZ_CONVERT_MEMBER_(dms)
  VORDAN_FUZZ_CONVERT_MEMBER_(gift)
  VORDAN_FUZZ_CONVERT_MEMBER_(results)
  VORDAN_FUZZ_CONVERT_MEMBER_(buff)
  VORDAN_FUZZ_CONVERT_MEMBER_(status)
  VORDAN_FUZZ_CONVERT_MEMBER_(strengthen)
  VORDAN_FUZZ_CONVERT_MEMBER_(top3)
  VORDAN_FUZZ_CONVERT_MEMBER_(clan)
  VORDAN_FUZZ_CONVERT_MEMBER_(server)
}

// Reads the parsed value as one kind of reply. Most inputs fit few kinds, so failure is an
// ordinary outcome: its message is still built, to exercise the error formatting, and the next
// kind is tried.
template <class T>
void ReadReply(const engine::json::Json& value) {
  engine::json::JsonError error;
  if (auto reply = engine::json::FromJson<game::ServerResponse<T>>(value, &error)) {
    // An envelope can read well and still carry no data, so this test has to come before the
    // dereference.
    if (reply->data) Convert(*reply->data);
  } else {
    (void)error.ToString();
  }
}

// The list object is empty and serves only to deduce the types. The fold over the comma operator
// calls ReadReply once for each of them, from left to right, all on the same parsed value.
template <class... T>
void ReadReplies(const engine::json::Json& value, ReplyList<T...>) {
  (ReadReply<T>(value), ...);
}

}  // namespace

// The parsers log every row they reject; the lines are dropped, not written per input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer calls this initializer once, ahead of the inputs, so the sink is in place before the
  // first row is rejected.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The view is not NUL-terminated and may hold NUL bytes, so size alone marks where the text
  // ends.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::json::JsonError error;
  if (auto row = engine::json::FromJsonText<Row>(text, &error)) {
    // The first written text is the reference, not the input, which may differ in spacing or key
    // order and still read to the same record.
    const std::string written = engine::json::ToJsonText(*row);
    auto again = engine::json::FromJsonText<Row>(written, &error);
    // The test for a failed second read comes first, so an empty result is never dereferenced.
    // Aborting is what makes libFuzzer report the input.
    if (!again || engine::json::ToJsonText(*again) != written) std::abort();
  } else {
    (void)error.ToString();
  }
  (void)engine::json::ReadDatas<Row>(text, &error);
  // A reply text is parsed once, as the game parses it, then read as each reply.
  if (auto value = engine::json::Parse(text)) ReadReplies(*value, Replies{});
  // Inputs that failed to read also return 0, which leaves libFuzzer free to keep them in its
  // corpus and mutate them further.
  return 0;
}
