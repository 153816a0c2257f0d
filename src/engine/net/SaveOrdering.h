#pragma once
// The rules that keep the player's writes in order and applied once, shared by the client's
// request pipeline and save store and by the loopback server, so both ends read them alike.
//
// Save writes ("/gameData/save", "/gameData/saveAll") carry the client's save sequence of the
// account ("saveSeq", higher for every later write, kept on the device across runs) and a batch
// id ("batchId"). The server applies a record only when the write's sequence is higher than that
// of the record's last applied write, answers a write whose batch id it applied before as a
// success without applying it again, and answers a write none of whose records is newer than the
// stored ones with STALE_SAVE_CODE: a newer state is already stored, and the client takes the
// write as done. A write without a sequence (an older client) is applied as it comes. Every save
// answer ("data": {"lastSaveSeq": N}) and every login reply tells the account's last applied
// sequence, so a device that lost its own count goes on above it.
//
// Requests whose effect may have happened when their reply was lost (clears, claims, purchases,
// spends) carry a request id ("requestId"); the client sends such a request again with the same
// id, and the server answers the first outcome again instead of applying it twice.
//
// Every new field is optional on the wire: an older client sends none of them and is served as
// before.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine::net {

inline constexpr std::string_view SAVE_SEQ_FIELD = "saveSeq";
inline constexpr std::string_view BATCH_ID_FIELD = "batchId";
inline constexpr std::string_view LAST_SAVE_SEQ_FIELD = "lastSaveSeq";
inline constexpr std::string_view REQUEST_ID_FIELD = "requestId";
// A save names the server grants applied into its records ("deliveredGrants": [id]) and, for each,
// the keys of that save's records that hold it ("deliveredGrantKeys": {id: [key]}). The server
// marks a grant delivered only when those records went in (every record of the save, for a grant
// without keys), and its answer lists the named grants that are delivered ("deliveredGrants"), so
// the client takes only those as delivered and reports the others with its next save.
inline constexpr std::string_view DELIVERED_GRANTS_FIELD = "deliveredGrants";
inline constexpr std::string_view DELIVERED_GRANT_KEYS_FIELD = "deliveredGrantKeys";

// The envelope code of a save write that is older than what the server holds.
inline constexpr int32_t STALE_SAVE_CODE = 412;

// The longest batch or request id the server keeps, in bytes.
inline constexpr size_t MAX_WRITE_ID_BYTES = 64;

// Paths whose effect may have happened although no reply arrived: sent again with the same
// request id (substring test on the URL, as ServerPaths.h does).
// The guild paths are those whose reward or cost the peer books into the stored wallet itself:
// the client applies what it is answered, so a lost reply must be answered again, or the client's
// next wallet save would overwrite the credit (or a resent purchase would be charged twice).
inline constexpr std::array<std::string_view, 25> RESENT_EFFECT_PATHS = {
    "/stage/clear",        "/infinityStage/clear",  "/ark/clear",
    "/raceTower/clear",    "/punchKing/clear",      "/post/receive",
    "/coupon/useCoupon",   "/curtaincall/addPoint", "/infinityRanking/claimSeasonReward",
    "/luckydraw/record",   "/luckyroll/record",     "/luckyshot/record",
    "/burgerpyramid/record", "/luckycapsule/record", "/luckyminion/record",
    "/guild/quest/claimMission", "/guild/quest/claimProgress", "/guild/discount/participate",
    "/guild/discount/purchase",  "/guild/raid/quest/claim",    "/guild/raid/quest/claim-all",
    "/guild/chat/claimGift",     "/guild/chat/claimGiftMulti", "/guild/donation/donate",
    "/guild/shop/buyShopItem",
};

constexpr bool IsResentEffectPath(std::string_view url) {
  for (std::string_view path : RESENT_EFFECT_PATHS)
    if (url.find(path) != std::string_view::npos) return true;
  return false;
}

}  // namespace engine::net
