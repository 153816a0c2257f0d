/*
 * Stores and serves guild chat, direct messages, shared gifts, donations, the member's daily buff
 * and the published minion loadout, and seeds chat and gifts from fixtures. The rules come from
 * JSON tables read once at registration; they are shared read-only by the handlers, while the
 * state that changes lives in SQLite. A handler receives the caller's membership, makes its
 * refusal checks, writes its rows and mostly builds the reply by reading them back. The chat table
 * ties the parts together: a gift gets its own line, and guild history, including a level-up
 * caused by a donation, is copied in as SYSTEM lines when chat is next listed or a member sends
 * one.
 */
#include "devserver/routes/GuildChatRoutes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/GuildRouteParts.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"

namespace devserver {
// Named, so that the route files built together with this one keep their own helper names.
namespace guild_chat_store {

using namespace guild_routes;

// The two length limits and the line break limit are handed to the route table at registration, so
// the handlers read `message` without checking it again.
constexpr size_t CHAT_MAX_LEN = 200;
constexpr size_t DM_MAX_LEN = 300;
constexpr size_t CHAT_MAX_LINE_BREAKS = 4;  // the chat shows a line's breaks; a few, not a wall
// A sliding window: a sender with 20 stored messages from the last 60 seconds is refused until the
// oldest of them leaves the window. Chat lines and direct messages are counted apart, each against
// this same cap.
constexpr int64_t CHAT_SEND_CAP = 20;
constexpr int64_t CHAT_SEND_WINDOW_MS = 60'000;
constexpr int64_t CHAT_PAGE_MAX = 100;
constexpr int64_t CHAT_PAGE_DEFAULT = 50;
// Bounds the work of one request, since each entry runs its own claim with several queries and
// writes.
constexpr size_t GIFT_CLAIM_MULTI_MAX = 50;
constexpr int64_t GIFT_EXPIRES_MS = guild_routes::DAY_MS;
// Counts donations of every type together. A member can make one FREE, one AD and three GEM
// donations in a day, or five GEM donations, but not six of any mix.
constexpr int64_t DAILY_DONATION_LIMIT = 5;
constexpr int64_t DAILY_DONATION_GEM_COST = 100;
// Rerolls on top of the first buff of the day, so a member can see at most four picks: reroll 0 to
// reroll 3.
constexpr int64_t DAILY_BUFF_REROLL_LIMIT = 3;
constexpr size_t MINION_ENTRIES_MAX = 10;

// A ClanGiftData row: the box of a grade costs one of `currencyType`; its gift shares `amount` of
// `rewardType` among at most `amountCount` claims.
struct GiftRow {
  int64_t grade = 0, currencyType = 0;
  int64_t rewardType = 0, amount = 0, amountCount = 0;
};

// Donation arrays are indexed by kind: 0 is FREE, 1 is AD, 2 is GEM. The values given here apply
// when the contribution table has no row for that kind.
struct ChatRules {
  std::vector<GiftRow> gifts;
  std::array<int64_t, 3> donationCurrency{50, 100, 200};
  std::array<int64_t, 3> donationContribution{5, 10, 20};
  std::vector<std::pair<int64_t, int64_t>> levels;  // (level, required contribution), ascending
};

// Builds the rules once and returns them as const, so that handlers can share them without
// copying. Rows that would break later arithmetic or indexing are dropped here, which is why the
// handlers don't test for them.
std::shared_ptr<const ChatRules> LoadChatRules(const std::filesystem::path& tablesFolder) {
  auto rules = std::make_shared<ChatRules>();
  for (const Json& row : ReadTableDatas(tablesFolder / "ClanGiftData.json")) {
    GiftRow gift{RowInt(row, "grade"), RowInt(row, "currencyType"), RowInt(row, "rewardType"), RowInt(row, "amount"),
                 RowInt(row, "amountCount")};
    // A gift with no amount or no claims would count as depleted from the moment it was sent,
    // after its box had been paid for. Negative grades are dropped too, so the -1 that stands for
    // a missing grade in SendGift can't match a row.
    if (gift.grade >= 0 && gift.amount >= 1 && gift.amountCount >= 1) rules->gifts.push_back(gift);
  }
  for (const Json& row : ReadTableDatas(tablesFolder / "ClanContributionData.json")) {
    const int64_t id = RowInt(row, "contributionID");
    // The id becomes an array index below, so anything outside 1 to 3 would write out of bounds.
    if (id < 1 || id > 3) continue;
    int64_t currency = 0;
    int64_t contribution = 0;
    // The two reward slots may hold the currency and the contribution in either order, so both are
    // tested for both codes. A row that lacks one of them sets that value to 0 and does not keep
    // the default: a row with only a contribution of 10 gives 10 contribution and 0 currency.
    for (auto [type, amount] : {std::pair{"rewardType", "rewardAmount"}, std::pair{"rewardType2", "rewardAmount2"}}) {
      if (RowInt(row, type) == CLAN_CURRENCY_CODE) currency = std::max<int64_t>(0, RowInt(row, amount));
      if (RowInt(row, type) == CLAN_CONTRIBUTION_CODE) contribution = std::max<int64_t>(0, RowInt(row, amount));
    }
    rules->donationCurrency[static_cast<size_t>(id - 1)] = currency;
    rules->donationContribution[static_cast<size_t>(id - 1)] = contribution;
  }
  for (const Json& row : ReadTableDatas(tablesFolder / "ClanLevelData.json")) {
    if (RowInt(row, "clanLevel") >= 1)
      rules->levels.emplace_back(RowInt(row, "clanLevel"), RowInt(row, "requiredExp"));
  }
  // Pairs sort by level first. Donate walks the list upwards and relies on this order.
  std::sort(rules->levels.begin(), rules->levels.end());
  return rules;
}

// The pointer leads into `rules` and is valid only as long as they are. If a grade occurs twice,
// the first row wins; an unknown grade gives null, which callers must test.
const GiftRow* GiftRowOf(const ChatRules& rules, int64_t grade) {
  for (const GiftRow& row : rules.gifts)
    if (row.grade == grade) return &row;
  return nullptr;
}

// ---- texts

std::string NickOf(Database& db, const std::string& gamerId) {
  // An unknown account gives an empty name, not an error, so a gift can still be shown when its
  // sender's account is gone.
  auto statement = db.Prepare("SELECT nick_name FROM accounts WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  return statement.Step() ? statement.ColumnText(0) : std::string();
}

// ---- chat lines

const char* SystemKeyOf(const std::string& historyType) {
  // The key is stored as the message of the SYSTEM line in place of readable text. The types here
  // must match the list in the query of WriteSystemLines: a type added only there is skipped, and
  // one added only here is never selected.
  if (historyType == "JOIN") return "clan_chat_system_join";
  if (historyType == "LEAVE") return "clan_chat_system_leave";
  if (historyType == "KICK") return "clan_chat_system_kick";
  if (historyType == "GUILD_LEVEL_UP") return "clan_chat_system_level_up";
  return nullptr;
}

// Turns the guild's history of joins, leaves, kicks and level-ups into SYSTEM lines, once each.
void WriteSystemLines(Database& db, int64_t guildIdx) {
  struct Pending {
    int64_t id;
    std::string type, actor, target;
    int64_t occurredMs;
  };
  // The rows are collected before anything is inserted, because the query tests guild_chat through
  // NOT EXISTS while the loop below writes to that same table. Inserting during the scan could
  // change what the open query sees.
  std::vector<Pending> pending;
  // A history row is pending while no chat line carries its id in `history_id`. That makes the
  // call repeatable: a second run finds nothing new, and after a failure partway the next run
  // picks up the rows still lacking a line.
  auto statement = db.Prepare(
      "SELECT h.id, h.type, h.actor_gamer_id, h.target_gamer_id, h.occurred_ms FROM guild_history h "
      "WHERE h.guild_idx = ?1 AND h.type IN ('JOIN', 'LEAVE', 'KICK', 'GUILD_LEVEL_UP') "
      "AND NOT EXISTS (SELECT 1 FROM guild_chat c WHERE c.history_id = h.id) ORDER BY h.id");
  statement.Bind(1, guildIdx);
  while (statement.Step())
    pending.push_back({statement.ColumnInt64(0), statement.ColumnText(1), statement.ColumnText(2),
                       statement.ColumnText(3), statement.ColumnInt64(4)});
  for (const Pending& row : pending) {
    const char* key = SystemKeyOf(row.type);
    if (key == nullptr) continue;
    // The line names whoever acted as its sender (the member who joined or left, the one who
    // removed) and whom it concerns as its target (the member removed); a level-up names no one.
    const bool named = row.type != "GUILD_LEVEL_UP";
    // The line takes the time of the event, not of this call, so it sorts into the chat where the
    // event happened even if nobody opened the chat for hours. Storing `history_id` is what stops
    // the event from being written again.
    db.Prepare("INSERT INTO guild_chat (guild_idx, type, sender_gamer_id, target_gamer_id, message, created_ms, history_id) "
               "VALUES (?1, 'SYSTEM', ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, guildIdx)
        .Bind(2, named ? row.actor : std::string())
        .Bind(3, named ? row.target : std::string())
        .Bind(4, key)
        .Bind(5, row.occurredMs)
        .Bind(6, row.id)
        .Run();
  }
}

// Backs both the once-per-member rule of ClaimOne and the `claimed` flag of a chat line.
bool ClaimedBy(Database& db, int64_t giftIdx, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT 1 FROM guild_gift_claims WHERE gift_idx = ?1 AND gamer_id = ?2");
  statement.Bind(1, giftIdx).Bind(2, gamerId);
  return statement.Step();
}

// ChatLineJson reads these columns by position, 0 to 12, so a change of order here needs the same
// change there. The left joins keep lines that have no target, no gift or no matching account, and
// COALESCE turns their missing names into empty text and missing numbers into 0. Callers append
// their own WHERE.
constexpr const char* CHAT_COLUMNS =
    "SELECT c.id, c.guild_idx, c.type, c.sender_gamer_id, COALESCE(s.nick_name, ''), c.target_gamer_id, "
    "COALESCE(t.nick_name, ''), c.message, c.gift_idx, c.created_ms, c.applied_pass_type, "
    "COALESCE(g.currency_type, 0), COALESCE(g.expires_ms, 0) FROM guild_chat c "
    "LEFT JOIN accounts s ON s.gamer_id = c.sender_gamer_id LEFT JOIN accounts t ON t.gamer_id = c.target_gamer_id "
    "LEFT JOIN guild_gifts g ON g.gift_idx = c.gift_idx ";

// Expects a statement prepared from CHAT_COLUMNS that already stands on a row. The result depends
// on the caller, because `claimed` tells whether this member took the gift, so a line built for
// one member must not be sent to another.
Json ChatLineJson(Database& db, Statement& row, const std::string& caller) {
  Json line = Json::object();
  line["_id"] = "chat-" + std::to_string(row.ColumnInt64(0));
  line["guild_idx"] = row.ColumnInt64(1);
  line["type"] = row.ColumnText(2);
  line["sender_gamer_id"] = row.ColumnText(3);
  line["sender_nick_name"] = row.ColumnText(4);
  line["target_gamer_id"] = row.ColumnText(5);
  line["target_nick_name"] = row.ColumnText(6);
  line["message"] = row.ColumnText(7);
  const int64_t giftIdx = row.ColumnInt64(8);
  // 0 marks a line without a gift. The key is then left out, while `expires_at` below stays
  // present as empty text.
  if (giftIdx > 0) line["gift_idx"] = giftIdx;
  line["sent_at"] = FormatIsoUtc(row.ColumnInt64(9));
  line["applied_pass_type"] = row.ColumnInt64(10);
  line["currency_type"] = row.ColumnInt64(11);
  line["expires_at"] = giftIdx > 0 ? FormatIsoUtc(row.ColumnInt64(12)) : std::string();
  // The test of the index comes first, so ordinary lines cost no extra query.
  line["claimed"] = giftIdx > 0 && ClaimedBy(db, giftIdx, caller);
  return line;
}

// Reads a fresh line back through the same columns as the list, so the reply to a send has the
// same shape as a listed line. A missing id gives JSON null.
Json ChatLineById(Database& db, int64_t id, const std::string& caller) {
  auto statement = db.Prepare(std::string(CHAT_COLUMNS) + "WHERE c.id = ?1");
  statement.Bind(1, id);
  return statement.Step() ? ChatLineJson(db, statement, caller) : Json(nullptr);
}

// Writes MEMBER and GIFT lines and the seeded ones, and returns the new line's id. Pass 0 as
// `giftIdx` for a line without a gift. SYSTEM lines made from history go through WriteSystemLines
// instead, as they also need a target and a history id.
int64_t InsertChatLine(Database& db, int64_t guildIdx, const char* type, const std::string& sender,
                       const std::string& message, int64_t giftIdx, int64_t passType, int64_t createdMs) {
  db.Prepare("INSERT INTO guild_chat (guild_idx, type, sender_gamer_id, message, gift_idx, applied_pass_type, created_ms) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, guildIdx)
      .Bind(2, type)
      .Bind(3, sender)
      .Bind(4, message)
      .Bind(5, giftIdx)
      .Bind(6, passType)
      .Bind(7, createdMs)
      .Run();
  // SQLite reports the latest insert of this connection, so no other insert may come between the
  // statement above and this one.
  auto id = db.Prepare("SELECT last_insert_rowid()");
  id.Step();
  return id.ColumnInt64(0);
}

// ---- gifts

struct GiftState {
  // `total` and `maxRecipients` are fixed when the gift is sent, while `remaining` shrinks with
  // each claim. The number of claims is not held here; it is counted from the claim rows.
  int64_t giftIdx = 0, guildIdx = 0, grade = 0, currencyType = 0, rewardType = 0, total = 0, remaining = 0,
          maxRecipients = 0, createdMs = 0, expiresMs = 0;
  std::string sender;
};

// Does not check the guild. A caller acting for a member has to compare `guildIdx` itself, or one
// guild could read another's gifts.
std::optional<GiftState> LoadGift(Database& db, int64_t giftIdx) {
  auto statement = db.Prepare(
      "SELECT gift_idx, guild_idx, grade, currency_type, reward_type, total_amount, remaining_amount, max_recipients, "
      "created_ms, expires_ms, sender_gamer_id FROM guild_gifts WHERE gift_idx = ?1");
  statement.Bind(1, giftIdx);
  if (!statement.Step()) return std::nullopt;
  GiftState gift;
  gift.giftIdx = statement.ColumnInt64(0);
  gift.guildIdx = statement.ColumnInt64(1);
  gift.grade = statement.ColumnInt64(2);
  gift.currencyType = statement.ColumnInt64(3);
  gift.rewardType = statement.ColumnInt64(4);
  gift.total = statement.ColumnInt64(5);
  gift.remaining = statement.ColumnInt64(6);
  gift.maxRecipients = statement.ColumnInt64(7);
  gift.createdMs = statement.ColumnInt64(8);
  gift.expiresMs = statement.ColumnInt64(9);
  gift.sender = statement.ColumnText(10);
  return gift;
}

// Counting the rows keeps the number in step with the claims listed, with no separate counter to
// maintain.
int64_t ClaimCount(Database& db, int64_t giftIdx) {
  auto statement = db.Prepare("SELECT COUNT(*) FROM guild_gift_claims WHERE gift_idx = ?1");
  statement.Bind(1, giftIdx);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// Takes the amounts from `gift` but the claims from the database. After a claim, the struct passed
// in must therefore already have the share subtracted, or the reply would list the claim beside
// the old remainder.
Json GiftJson(Database& db, const GiftState& gift, int64_t nowMs) {
  const int64_t claimed = ClaimCount(db, gift.giftIdx);
  Json claims = Json::array();
  auto statement = db.Prepare(
      "SELECT c.gamer_id, COALESCE(a.nick_name, ''), c.amount FROM guild_gift_claims c "
      "LEFT JOIN accounts a ON a.gamer_id = c.gamer_id WHERE c.gift_idx = ?1 ORDER BY c.claimed_ms, c.gamer_id");
  statement.Bind(1, gift.giftIdx);
  while (statement.Step())
    claims.push_back(Json{{"gamerId", statement.ColumnText(0)}, {"nick_name", statement.ColumnText(1)},
                          {"amount", statement.ColumnInt64(2)}});
  // Either limit ends a gift: nothing left to share, or as many claims as it allows. With an
  // amount of 2 and 5 recipients, two claims of 1 empty it although three places are unused.
  const bool depleted = gift.remaining <= 0 || claimed >= gift.maxRecipients;
  // Depletion is tested first, so a gift emptied before its time still reads DEPLETED after it has
  // run out. At exactly `expiresMs` a gift is already expired, the same boundary as in ClaimOne.
  const char* status = depleted ? "DEPLETED" : (nowMs >= gift.expiresMs ? "EXPIRED" : "OPEN");
  return Json{{"gift_idx", gift.giftIdx},
              {"guild_idx", gift.guildIdx},
              {"grade", gift.grade},
              {"currency_type", gift.currencyType},
              {"reward_type", gift.rewardType},
              {"total_amount", gift.total},
              {"remaining_amount", gift.remaining},
              {"max_recipients", gift.maxRecipients},
              {"claimed_count", claimed},
              {"claims", std::move(claims)},
              {"sender_gamer_id", gift.sender},
              {"sender_nick_name", NickOf(db, gift.sender)},
              {"status", status},
              {"expires_at", FormatIsoUtc(gift.expiresMs)},
              {"sent_at", FormatIsoUtc(gift.createdMs)},
              {"createdAt", FormatIsoUtc(gift.createdMs)}};
}

// Writes a gift and its GIFT line; the line's id.
int64_t InsertGift(Database& db, int64_t guildIdx, const GiftRow& row, const std::string& sender, int64_t createdMs,
                   std::optional<int64_t> giftIdx, int64_t passType) {
  // Parameter 6 is used for both the total and the remaining amount, so a new gift starts with its
  // whole amount left.
  auto insert = db.Prepare(
      "INSERT INTO guild_gifts (gift_idx, guild_idx, grade, currency_type, reward_type, total_amount, remaining_amount, "
      "max_recipients, sender_gamer_id, created_ms, expires_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, ?7, ?8, ?9, ?10)");
  // Fixtures name their own index; for a gift sent by a member, NULL lets SQLite assign one. This,
  // and reading the index back through last_insert_rowid below, needs gift_idx to be the table's
  // integer primary key.
  if (giftIdx) insert.Bind(1, *giftIdx);
  else insert.BindNull(1);
  insert.Bind(2, guildIdx)
      .Bind(3, row.grade)
      .Bind(4, row.currencyType)
      .Bind(5, row.rewardType)
      .Bind(6, row.amount)
      .Bind(7, row.amountCount)
      .Bind(8, sender)
      .Bind(9, createdMs)
      .Bind(10, createdMs + GIFT_EXPIRES_MS)
      .Run();
  auto id = db.Prepare("SELECT last_insert_rowid()");
  id.Step();
  // Must be read before InsertChatLine, whose own insert replaces the last row id.
  const int64_t idx = id.ColumnInt64(0);
  return InsertChatLine(db, guildIdx, "GIFT", sender, "", idx, passType, createdMs);
}

// The reward currency's name as the client parses it.
std::string CurrencyKeyOf(int64_t code) {
  // Codes other than these two give empty text, so a gift table that introduces another reward
  // currency needs an entry here too.
  if (code == GEM_CODE) return "Gem";
  if (code == CLAN_CURRENCY_CODE) return "ClanCurrency";
  return std::string();
}

// If `refused` is set, `amount` is 0 and `grantId` is empty. `gift` is set on success and on
// refusals of a gift that exists in this guild; only GIFT_NOT_FOUND leaves it empty.
struct ClaimOutcome {
  std::optional<GuildRefusal> refused;
  int64_t amount = 0;
  std::string grantId;  // the share's pending currency grant
  std::optional<GiftState> gift;
};

// One claim: checks, then the share taken from what is left, the claim row and the credit.
ClaimOutcome ClaimOne(Database& db, int64_t guildIdx, const std::string& gamerId, int64_t giftIdx, int64_t nowMs) {
  ClaimOutcome outcome;
  std::optional<GiftState> gift = LoadGift(db, giftIdx);
  // A gift of another guild gets the same answer as one that doesn't exist, so the reply doesn't
  // reveal that the index is in use.
  if (!gift || gift->guildIdx != guildIdx) {
    outcome.refused = guild_refusal::GIFT_NOT_FOUND;
    return outcome;
  }
  const int64_t claimed = ClaimCount(db, giftIdx);
  // The order decides which reason the member sees. Someone who has already claimed is told so
  // even after the gift has expired or run empty.
  if (ClaimedBy(db, giftIdx, gamerId)) outcome.refused = guild_refusal::GIFT_CLAIMED;
  else if (nowMs >= gift->expiresMs) outcome.refused = guild_refusal::GIFT_EXPIRED;
  else if (gift->remaining <= 0 || claimed >= gift->maxRecipients) outcome.refused = guild_refusal::GIFT_DEPLETED;
  if (outcome.refused) {
    outcome.gift = gift;
    return outcome;
  }
  // At least 1 here, since a gift with all its places taken was refused above.
  const int64_t left = gift->maxRecipients - claimed;
  // An even split of what is left, rounded down, with the last claim taking the rest so that
  // nothing is lost to rounding. An amount of 100 for 3 members gives 100 / 3 = 33, then 67 / 2 =
  // 33, then the remaining 34. The minimum of 1 covers amounts smaller than the number of places:
  // 2 for 5 gives 2 / 5 = 0, raised to 1.
  const int64_t share = left <= 1 ? gift->remaining : std::max<int64_t>(1, gift->remaining / left);
  db.Prepare("INSERT INTO guild_gift_claims (gift_idx, gamer_id, amount, claimed_ms) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, giftIdx)
      .Bind(2, gamerId)
      .Bind(3, share)
      .Bind(4, nowMs)
      .Run();
  // The condition keeps the stored remainder from going below zero. The share is at most the
  // remainder loaded above, so it holds as long as the row hasn't changed since.
  db.Prepare("UPDATE guild_gifts SET remaining_amount = remaining_amount - ?1 WHERE gift_idx = ?2 AND remaining_amount >= ?1")
      .Bind(1, share)
      .Bind(2, giftIdx)
      .Run();
  outcome.grantId = GrantCurrency(db, gamerId, gift->rewardType, share, nowMs);
  // Brings the loaded copy level with the row just updated, because GiftJson reports the remainder
  // from this copy.
  gift->remaining -= share;
  outcome.amount = share;
  outcome.gift = gift;
  return outcome;
}

// ---- donations and buffs

int64_t DonationsToday(Database& db, const std::string& gamerId, const std::string& day, const char* type) {
  // A null `type` counts donations of every kind. That query has no third parameter, so the bind
  // below must follow the same test.
  auto statement = db.Prepare(type == nullptr
                                  ? "SELECT COUNT(*) FROM guild_donations WHERE gamer_id = ?1 AND day_key = ?2"
                                  : "SELECT COUNT(*) FROM guild_donations WHERE gamer_id = ?1 AND day_key = ?2 AND donate_type = ?3");
  statement.Bind(1, gamerId).Bind(2, day);
  if (type != nullptr) statement.Bind(3, type);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// The order and number of entries decide which token a hash picks. Changing them alters picks made
// from then on, while buffs already stored keep their effects.
constexpr std::array<std::pair<const char*, double>, 4> BUFF_TOKENS = {
    {{"FINAL_ATK", 5.0}, {"GOLD_GAIN", 10.0}, {"EXP_GAIN", 10.0}, {"CRIT_DAMAGE", 8.0}}};

// The day's effects of a member: one token picked from the member, the day and the reroll.
Json BuffEffects(const std::string& gamerId, const std::string& day, int64_t reroll) {
  // Mixes in one byte at a time by xor and multiply, with unsigned arithmetic that wraps around by
  // definition. The same member, day and reroll therefore give the same token again, and no random
  // state has to be kept. The separators keep the parts apart, so day and reroll can't run
  // together into the text of another pair.
  uint64_t hash = 1469598103934665603ULL;
  for (char c : gamerId + "|" + day + "|" + std::to_string(reroll)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // With four tokens, the remainder is 0 to 3. A hash that ends in remainder 2 picks EXP_GAIN with
  // 10. Two rerolls can land on the same token, as earlier picks are not excluded.
  const auto& token = BUFF_TOKENS[hash % BUFF_TOKENS.size()];
  return Json::array({Json{{"id", token.first}, {"value", token.second}}});
}

// Gives JSON null when the member has no buff row for the day, which is how the two buff handlers
// tell a first visit from a later one.
Json BuffJson(Database& db, const std::string& gamerId, const std::string& day) {
  auto statement = db.Prepare(
      "SELECT guild_idx, reroll_count, buffs, updated_ms FROM guild_buffs WHERE gamer_id = ?1 AND day_key = ?2");
  statement.Bind(1, gamerId).Bind(2, day);
  if (!statement.Step()) return nullptr;
  auto effects = engine::json::Parse(statement.ColumnText(2));
  // The effects come from the stored text and are not computed again. Text that doesn't parse to a
  // list is shown as no effects, so one bad row doesn't fail the request.
  return Json{{"gamerId", gamerId},
              {"guild_idx", statement.ColumnInt64(0)},
              {"daily_key", day},
              {"reroll_count", statement.ColumnInt64(1)},
              {"updated_at", FormatIsoUtc(statement.ColumnInt64(3))},
              {"buffs", effects && effects->is_array() ? *effects : Json::array()}};
}

// ---- the routes

class GuildChatPaths {
 public:
  explicit GuildChatPaths(std::shared_ptr<const ChatRules> rules) : _rules(std::move(rules)) {}

  static RouteReply SendChat(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string message = request.Text("message");  // held to the line's rule by the route table
    // Counts MEMBER lines only, so gifts and system lines don't use up the sender's allowance. A
    // refused message isn't stored and so doesn't prolong the wait.
    auto recent = db.Prepare(
        "SELECT COUNT(*) FROM guild_chat WHERE sender_gamer_id = ?1 AND type = 'MEMBER' AND created_ms > ?2");
    recent.Bind(1, request.gamerId).Bind(2, request.nowMs - CHAT_SEND_WINDOW_MS);
    if (recent.Step() && recent.ColumnInt64(0) >= CHAT_SEND_CAP) return Refuse(guild_refusal::CHAT_RATE_LIMIT);
    // Runs before the new line is inserted, so that pending events get lower ids. The list breaks
    // ties in time by id, and an event of the same millisecond thus stays before the message.
    WriteSystemLines(db, me.guildIdx);
    // A missing pass type becomes 0 and a negative one is raised to 0.
    const int64_t id = InsertChatLine(db, me.guildIdx, "MEMBER", request.gamerId, message, 0,
                                      std::max<int64_t>(0, request.Integer("applied_pass_type").value_or(0)), request.nowMs);
    return RouteReply::Ok(Json{{"chat", ChatLineById(db, id, request.gamerId)}});
  }

  static RouteReply GetChatList(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    // A missing limit gives 50; 0 becomes 1 and 500 becomes 100.
    const int64_t limit = std::clamp<int64_t>(request.Integer("limit").value_or(CHAT_PAGE_DEFAULT), 1, CHAT_PAGE_MAX);
    // Without a cursor, the largest possible time lets the newest lines through.
    int64_t beforeMs = INT64_MAX;
    const std::string before = request.Text("before_created_at");
    if (!before.empty()) {
      // Converted to UTC because the text may carry an offset, while stored times are Unix
      // milliseconds. Text that can't be parsed is refused; ignoring it would return the newest
      // page again, and a client paging backwards would loop.
      std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(before);
      if (!parsed) return Refuse(guild_refusal::INVALID_REQUEST);
      beforeMs = parsed->ToUniversalTime().ToUnixTimeMilliseconds();
    }
    // Must come before the query, or events since the last call would be missing from this page.
    WriteSystemLines(db, me.guildIdx);
    Json chats = Json::array();
    // Newest first, with the id as tie-breaker for a stable order. The cursor is exclusive, so
    // passing the `sent_at` of the oldest line received does not return that line again.
    auto statement = db.Prepare(std::string(CHAT_COLUMNS) +
                                "WHERE c.guild_idx = ?1 AND c.created_ms < ?2 ORDER BY c.created_ms DESC, c.id DESC LIMIT ?3");
    statement.Bind(1, me.guildIdx).Bind(2, beforeMs).Bind(3, limit);
    while (statement.Step()) chats.push_back(ChatLineJson(db, statement, request.gamerId));
    return RouteReply::Ok(Json{{"chats", std::move(chats)}});
  }

  static RouteReply SendDm(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    // The target must be in the caller's guild now and must not be the caller. An account without
    // a guild, a member of another guild and the caller's own id all get the same refusal.
    std::optional<GuildMembership> theirs = FindGuildMembership(db, target);
    if (target == request.gamerId || !theirs || theirs->guildIdx != me.guildIdx)
      return Refuse(guild_refusal::MEMBER_NOT_FOUND);
    const std::string message = request.Text("message");  // held to the message's rule by the route table
    auto recent = db.Prepare("SELECT COUNT(*) FROM guild_dms WHERE sender_gamer_id = ?1 AND created_ms > ?2");
    recent.Bind(1, request.gamerId).Bind(2, request.nowMs - CHAT_SEND_WINDOW_MS);
    if (recent.Step() && recent.ColumnInt64(0) >= CHAT_SEND_CAP) return Refuse(guild_refusal::CHAT_RATE_LIMIT);
    db.Prepare("INSERT INTO guild_dms (guild_idx, sender_gamer_id, target_gamer_id, message, applied_pass_type, created_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, me.guildIdx)
        .Bind(2, request.gamerId)
        .Bind(3, target)
        .Bind(4, message)
        .Bind(5, std::max<int64_t>(0, request.Integer("applied_pass_type").value_or(0)))
        .Bind(6, request.nowMs)
        .Run();
    auto id = db.Prepare("SELECT last_insert_rowid()");
    id.Step();
    // Reads the message back through the query of the list, so both replies share one shape.
    Json dms = DmRows(db, "WHERE d.id = ?1", id.ColumnInt64(0), request.gamerId, 1);
    return RouteReply::Ok(Json{{"chat", dms.empty() ? Json(nullptr) : dms[0]}});
  }

  static RouteReply GetDmList(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const int64_t limit = std::clamp<int64_t>(request.Integer("limit").value_or(CHAT_PAGE_DEFAULT), 1, CHAT_PAGE_MAX);
    // Covers both directions, sent and received, but only within the current guild: messages from
    // a former guild don't appear.
    return RouteReply::Ok(Json{{"dms", DmRows(db, "WHERE d.guild_idx = ?1 AND (d.sender_gamer_id = ?2 OR d.target_gamer_id = ?2)",
                                              me.guildIdx, request.gamerId, limit)}});
  }

  RouteReply SendGift(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    // A missing grade becomes -1, which matches no row and is refused as an invalid request.
    const GiftRow* row = GiftRowOf(*_rules, request.Integer("grade").value_or(-1));
    if (row == nullptr) return Refuse(guild_refusal::INVALID_REQUEST);
    // The price is a single box of the grade's own currency. This is the last check before the
    // gift is written, so an unknown grade costs nothing.
    if (!ChargeStoredCurrency(db, request.gamerId, row->currencyType, 1, request.nowMs))
      return Refuse(guild_refusal::GIFT_NO_BOX);
    const int64_t lineId = InsertGift(db, me.guildIdx, *row, request.gamerId, request.nowMs, std::nullopt, 0);
    Json line = ChatLineById(db, lineId, request.gamerId);
    // InsertGift returns the id of the chat line and not of the gift, so the gift's index is taken
    // from the line.
    std::optional<GiftState> gift = LoadGift(db, line.value("gift_idx", int64_t{0}));
    return RouteReply::Ok(Json{{"gift", gift ? GiftJson(db, *gift, request.nowMs) : Json(nullptr)}, {"chat", line}});
  }

  static RouteReply ClaimGift(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    ClaimOutcome outcome = ClaimOne(db, me.guildIdx, request.gamerId, request.Integer("gift_idx").value_or(0), request.nowMs);
    // Past this point `outcome.gift` is set, which the lines below rely on when they dereference
    // it.
    if (outcome.refused) return Refuse(*outcome.refused);
    Json grantIds = Json::array();
    AddGrant(grantIds, outcome.grantId);
    return RouteReply::Ok(Json{{"gift", GiftJson(db, *outcome.gift, request.nowMs)},
                               {"claimedAmount", outcome.amount},
                               {"rewardType", outcome.gift->rewardType},
                               {"currencyKey", CurrencyKeyOf(outcome.gift->rewardType)},
                               {"grantIds", std::move(grantIds)}});
  }

  static RouteReply ClaimGiftMulti(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    auto list = request.body.find("gift_idxs");
    // An empty or overlong list is refused as a whole, before any gift is claimed. After this
    // check, entries succeed or fail one by one, and earlier claims stand when a later one is
    // refused.
    if (list == request.body.end() || !list->is_array() || list->empty() || list->size() > GIFT_CLAIM_MULTI_MAX)
      return Refuse(guild_refusal::INVALID_REQUEST);
    Json results = Json::array(), grantIds = Json::array();
    for (const Json& entry : *list) {
      // An entry that isn't a whole number is looked up as 0 and gets its own failed result, so
      // the results stay in the order and number of the request. An index listed twice succeeds at
      // most once: the first claim has stored its row, and the second is refused as already
      // claimed.
      const int64_t giftIdx = entry.is_number_integer() ? entry.get<int64_t>() : 0;
      ClaimOutcome outcome = ClaimOne(db, me.guildIdx, request.gamerId, giftIdx, request.nowMs);
      AddGrant(grantIds, outcome.grantId);
      Json result = Json{{"gift_idx", giftIdx}, {"success", !outcome.refused.has_value()}};
      // A refused gift is still shown if it was found, so the client can update its status, but
      // the reward fields below stay 0 and empty.
      result["gift"] = outcome.gift ? GiftJson(db, *outcome.gift, request.nowMs) : Json(nullptr);
      result["claimedAmount"] = outcome.amount;
      result["rewardType"] = outcome.gift && !outcome.refused ? outcome.gift->rewardType : 0;
      result["currencyKey"] = outcome.gift && !outcome.refused ? CurrencyKeyOf(outcome.gift->rewardType) : std::string();
      if (outcome.refused) result["error"] = outcome.refused->key;
      results.push_back(std::move(result));
    }
    return RouteReply::Ok(Json{{"results", std::move(results)}, {"grantIds", std::move(grantIds)}});
  }

  static RouteReply GetGiftInfo(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    std::optional<GiftState> gift = LoadGift(db, request.Integer("gift_idx").value_or(0));
    if (!gift || gift->guildIdx != me.guildIdx) return Refuse(guild_refusal::GIFT_NOT_FOUND);
    return RouteReply::Ok(Json{{"gift", GiftJson(db, *gift, request.nowMs)}});
  }

  static RouteReply GetDailyDonation(RequestContext& request, const GuildMembership&) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    // Reports the same counts that Donate checks, so the client's display and the server's limit
    // agree. The AD flag is separate because that type is limited to one a day within the total.
    return RouteReply::Ok(Json{{"donation_count", DonationsToday(db, request.gamerId, day, nullptr)},
                               {"max_donation", DAILY_DONATION_LIMIT},
                               {"ad_used_today", DonationsToday(db, request.gamerId, day, "AD") > 0}});
  }

  RouteReply Donate(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    const std::string type = request.Text("donate_type");
    // The kind is both the index into the donation rules and the limit class: below 2 means once a
    // day.
    size_t kind = 0;
    if (type == "FREE") kind = 0;
    else if (type == "AD") kind = 1;
    else if (type == "GEM") kind = 2;
    else return Refuse(guild_refusal::INVALID_REQUEST);
    const std::string day = DayKey(request.nowMs);
    const int64_t today = DonationsToday(db, request.gamerId, day, nullptr);
    // Two limits apply: five donations in total, and one each for FREE and AD. After one FREE and
    // one GEM, a second FREE is refused although the total is only 2.
    if (today >= DAILY_DONATION_LIMIT || (kind < 2 && DonationsToday(db, request.gamerId, day, type.c_str()) > 0))
      return Refuse(guild_refusal::DONATION_LIMIT);
    // Charged after the limits are checked, so a member who has used up the day loses no gems.
    if (kind == 2 && !ChargeStoredCurrency(db, request.gamerId, GEM_CODE, DAILY_DONATION_GEM_COST, request.nowMs))
      return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    db.Prepare("INSERT INTO guild_donations (gamer_id, guild_idx, donate_type, day_key, created_ms) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, me.guildIdx)
        .Bind(3, type)
        .Bind(4, day)
        .Bind(5, request.nowMs)
        .Run();
    const int64_t contribution = _rules->donationContribution[kind];
    const int64_t currency = _rules->donationCurrency[kind];
    // The contribution is added twice, to the member's own total here and to the guild's total
    // below, where it drives the level.
    db.Prepare("UPDATE guild_members SET total_contribution = total_contribution + ?1 WHERE gamer_id = ?2")
        .Bind(1, contribution)
        .Bind(2, request.gamerId)
        .Run();
    auto before = db.Prepare("SELECT level, total_contribution FROM guilds WHERE guild_idx = ?1");
    before.Bind(1, me.guildIdx);
    const int64_t oldLevel = before.Step() ? before.ColumnInt64(0) : 1;
    const int64_t total = before.ColumnInt64(1) + contribution;
    int64_t level = oldLevel;
    // Takes the highest level whose requirement is met, so one donation can skip levels, and the
    // level never drops. With rows (1, 0), (2, 100) and (3, 300), a level 1 guild going from 290
    // to 310 passes 100, then 300, and ends at level 3.
    for (const auto& [rowLevel, required] : _rules->levels)
      if (rowLevel > level && total >= required) level = rowLevel;
    db.Prepare("UPDATE guilds SET total_contribution = ?1, currency = currency + ?2, level = ?3 WHERE guild_idx = ?4")
        .Bind(1, total)
        .Bind(2, currency)
        .Bind(3, level)
        .Bind(4, me.guildIdx)
        .Run();
    // Written once per donation even if several levels were gained. WriteSystemLines later turns
    // this entry into the chat line.
    if (level > oldLevel) AddGuildHistory(db, me.guildIdx, "GUILD_LEVEL_UP", request.gamerId, "", request.nowMs);
    Json grantIds = Json::array();
    // The same amount goes to the guild's funds above and to the donor here. The donor's part is a
    // grant whose id is returned to the client.
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, CLAN_CURRENCY_CODE, currency, request.nowMs));
    // Built after the updates, so the guild in the reply shows the new totals and level.
    return RouteReply::Ok(Json{{"guild", GuildDocument(db, me.guildIdx, request.gamerId)},
                               {"contributionGained", contribution},
                               {"currencyGained", currency},
                               {"donationCount", today + 1},
                               {"leveledUp", level > oldLevel},
                               {"grantIds", std::move(grantIds)}});
  }

  static RouteReply GetTodayBuff(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    Json buff = BuffJson(db, request.gamerId, day);
    // The first request of the day creates the buff, as reroll 0; later ones return the stored
    // row. Reading it back gives both cases the same reply.
    if (buff.is_null()) {
      WriteBuff(db, request.gamerId, me.guildIdx, day, 0, request.nowMs);
      buff = BuffJson(db, request.gamerId, day);
    }
    return RouteReply::Ok(Json{{"buff", buff}});
  }

  static RouteReply RerollBuff(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    Json buff = BuffJson(db, request.gamerId, day);
    // No buff yet counts as 0 rerolls used. A member who rerolls before opening the buff page gets
    // reroll 1 directly, and one of the three is spent.
    const int64_t rerolls = buff.is_null() ? 0 : buff.value("reroll_count", int64_t{0});
    // Used counts 0, 1 and 2 pass and are stored as 1, 2 and 3; a stored 3 is refused.
    if (rerolls >= DAILY_BUFF_REROLL_LIMIT) return Refuse(guild_refusal::REROLL_LIMIT);
    WriteBuff(db, request.gamerId, me.guildIdx, day, rerolls + 1, request.nowMs);
    return RouteReply::Ok(Json{{"buff", BuffJson(db, request.gamerId, day)}});
  }

  static RouteReply SetMyMinionInfo(RequestContext& request, const GuildMembership&) {
    Database& db = *request.db;
    Json minions = Json::array();
    if (auto list = request.body.find("minions_info"); list != request.body.end() && list->is_array()) {
      for (const Json& entry : *list) {
        // Entries that aren't objects are skipped without counting. Once ten are kept, the rest of
        // the list is ignored and the request still succeeds.
        if (!entry.is_object() || minions.size() >= MINION_ENTRIES_MAX) continue;
        // The client writes "enhance_level", "minion_rank", "minion_rarity" and "minion_atk".
        auto capped = [&entry](const char* key, const char* clientKey, int64_t most) {
          // The client's key wins when both are present. Values come from the client and are later
          // shown to guildmates, so each is held between 0 and its own maximum.
          return std::clamp<int64_t>(entry.contains(clientKey) ? RowInt(entry, clientKey) : RowInt(entry, key), 0, most);
        };
        minions.push_back(Json{{"minion_id", capped("minion_id", "minion_id", 1'000'000)},
                               {"level", capped("level", "enhance_level", 10'000)},
                               {"rank", capped("rank", "minion_rank", 100)},
                               {"rarity", capped("rarity", "minion_rarity", 100)},
                               {"attack", capped("attack", "minion_atk", 1'000'000'000'000'000LL)}});
      }
    }
    // The flag holds only if at least one entry survived the filter, so a member isn't marked as
    // having a minion with an empty list.
    const bool hasMinion = request.body.value("has_minion", false) && !minions.empty();
    const int64_t power = std::clamp<int64_t>(request.Integer("minion_combat_power").value_or(0), 0, 1'000'000'000'000'000LL);
    // One row per member: publishing again replaces the whole loadout, and a request without a
    // list therefore clears the earlier one.
    db.Prepare("INSERT INTO guild_minion_info (gamer_id, has_minion, minion_combat_power, minions_info, updated_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (gamer_id) DO UPDATE SET has_minion = ?2, "
               "minion_combat_power = ?3, minions_info = ?4, updated_ms = ?5")
        .Bind(1, request.gamerId)
        .Bind(2, int64_t{hasMinion ? 1 : 0})
        .Bind(3, power)
        .Bind(4, engine::json::Dump(minions))
        .Bind(5, request.nowMs)
        .Run();
    return RouteReply::Ok(Json{{"has_minion", hasMinion}, {"minion_combat_power", power}});
  }

 private:
  // `where` is pasted into the SQL, so it must be fixed text from this class and never contain
  // request data; values go through the parameters. The limit uses number 9 so that conditions can
  // use the low numbers without clashing.
  static Json DmRows(Database& db, const char* where, int64_t first, const std::string& caller, int64_t limit) {
    Json rows = Json::array();
    auto statement = db.Prepare(
        std::string("SELECT d.id, d.guild_idx, d.sender_gamer_id, COALESCE(s.nick_name, ''), d.target_gamer_id, "
                    "COALESCE(t.nick_name, ''), d.message, d.created_ms, d.applied_pass_type FROM guild_dms d "
                    "LEFT JOIN accounts s ON s.gamer_id = d.sender_gamer_id "
                    "LEFT JOIN accounts t ON t.gamer_id = d.target_gamer_id ") +
        where + " ORDER BY d.created_ms DESC, d.id DESC LIMIT ?9");
    statement.Bind(1, first);
    // The condition that looks up one message by id has no second parameter, so the caller is
    // bound only if the text mentions it.
    if (std::string_view(where).find("?2") != std::string_view::npos) statement.Bind(2, caller);
    statement.Bind(9, limit);
    while (statement.Step())
      rows.push_back(Json{{"_id", "dm-" + std::to_string(statement.ColumnInt64(0))},
                          {"guild_idx", statement.ColumnInt64(1)},
                          {"type", "LEADER_DM"},
                          {"sender_gamer_id", statement.ColumnText(2)},
                          {"sender_nick_name", statement.ColumnText(3)},
                          {"target_gamer_id", statement.ColumnText(4)},
                          {"target_nick_name", statement.ColumnText(5)},
                          {"message", statement.ColumnText(6)},
                          {"sent_at", FormatIsoUtc(statement.ColumnInt64(7))},
                          {"applied_pass_type", statement.ColumnInt64(8)}});
    return rows;
  }

  // Creates or replaces the day's buff for the given reroll number. On an existing row, the guild
  // stays the one it was first written for; only the count, effects and time change.
  static void WriteBuff(Database& db, const std::string& gamerId, int64_t guildIdx, const std::string& day,
                        int64_t rerolls, int64_t nowMs) {
    db.Prepare("INSERT INTO guild_buffs (gamer_id, day_key, guild_idx, reroll_count, buffs, updated_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (gamer_id, day_key) DO UPDATE SET reroll_count = ?4, "
               "buffs = ?5, updated_ms = ?6")
        .Bind(1, gamerId)
        .Bind(2, day)
        .Bind(3, guildIdx)
        .Bind(4, rerolls)
        .Bind(5, engine::json::Dump(BuffEffects(gamerId, day, rerolls)))
        .Bind(6, nowMs)
        .Run();
  }

  // Read by SendGift and Donate only, which is why those two are the non-static handlers.
  std::shared_ptr<const ChatRules> _rules;
};

}  // namespace guild_chat_store

// Checks the `chat` and `gifts` lists of a fixture guild and appends them to `guild`. The members
// must have been parsed before, since senders are looked up among them. On failure `why` holds the
// rest of a message that starts with punctuation, and entries accepted earlier stay in `guild`.
bool ParseFixtureGuildChat(const Json& section, FixtureGuild& guild, std::string& why) {
  const Json chat = section.value("chat", Json::array());
  const Json gifts = section.value("gifts", Json::array());
  if (!chat.is_array() || !gifts.is_array()) {
    why = ": chat and gifts must be lists";
    return false;
  }
  auto member = [&guild](const std::string& gamerId) {
    return std::any_of(guild.members.begin(), guild.members.end(),
                       [&gamerId](const FixtureGuildMember& m) { return m.gamerId == gamerId; });
  };
  for (const Json& c : chat) {
    FixtureGuildChatLine line;
    // Types are checked before the values are read, because value() and get() of the JSON library
    // throw on a mismatched type. The checks also tell a missing optional key, which is allowed,
    // from one of the wrong type.
    if (!c.is_object() || !c.contains("message") || !c["message"].is_string() ||
        (c.contains("sender") && !c["sender"].is_string()) || (c.contains("type") && !c["type"].is_string()) ||
        (c.contains("minutesAgo") && !c["minutesAgo"].is_number_integer())) {
      why = ".chat: each needs a message (text), and sender and type texts and minutesAgo a whole number";
      return false;
    }
    line.sender = c.value("sender", std::string());
    line.type = c.value("type", std::string("MEMBER"));
    line.message = c["message"].get<std::string>();
    line.minutesAgo = c.value("minutesAgo", int64_t{0});
    // Only a MEMBER line needs a known sender; a SYSTEM line is stored without one. Negative
    // minutes would place the line in the future.
    if ((line.type != "MEMBER" && line.type != "SYSTEM") || (line.type == "MEMBER" && !member(line.sender)) ||
        line.minutesAgo < 0) {
      why = ".chat: a MEMBER line's sender must be a member; type is MEMBER or SYSTEM; minutesAgo is not negative";
      return false;
    }
    guild.chat.push_back(std::move(line));
  }
  for (const Json& g : gifts) {
    FixtureGuildGift gift;
    if (!g.is_object() || !g.contains("gift_idx") || !g["gift_idx"].is_number_integer() || !g.contains("sender") ||
        !g["sender"].is_string() || (g.contains("grade") && !g["grade"].is_number_integer()) ||
        (g.contains("minutesAgo") && !g["minutesAgo"].is_number_integer())) {
      why = ".gifts: each needs a gift_idx and a sender, with a whole grade and minutesAgo";
      return false;
    }
    gift.gift_idx = g["gift_idx"].get<int64_t>();
    gift.sender = g["sender"].get<std::string>();
    gift.grade = g.value("grade", int64_t{0});
    gift.minutesAgo = g.value("minutesAgo", int64_t{0});
    // The index must be 1 or more because 0 means "no gift" in a chat line. Whether the grade
    // exists in the gift table isn't checked here; seeding skips a gift whose grade is unknown.
    if (gift.gift_idx < 1 || !member(gift.sender) || gift.grade < 0 || gift.minutesAgo < 0) {
      why = ".gifts: gift_idx is 1 or more, the grade is not negative, the sender is a member, minutesAgo is not negative";
      return false;
    }
    guild.gifts.push_back(std::move(gift));
  }
  return true;
}

void SeedFixtureGuildChat(Database& db, const FixtureGuild& guild, int64_t nowMs) {
  using namespace guild_chat_store;
  // A single line of any type marks the guild as seeded, so a restart doesn't repeat the lines or
  // bring back gifts in their original state.
  auto existing = db.Prepare("SELECT 1 FROM guild_chat WHERE guild_idx = ?1 LIMIT 1");
  existing.Bind(1, guild.guild_idx);
  if (existing.Step()) return;  // seeded before
  constexpr int64_t MINUTE_MS = 60'000;
  // Ages are subtracted from the current time: a line with minutesAgo 5 is stored 300,000 ms
  // before now, so fixtures look recent whenever they are seeded.
  for (const FixtureGuildChatLine& line : guild.chat)
    InsertChatLine(db, guild.guild_idx, line.type == "SYSTEM" ? "SYSTEM" : "MEMBER",
                   line.type == "SYSTEM" ? std::string() : line.sender, line.message, 0, 0,
                   nowMs - line.minutesAgo * MINUTE_MS);
  if (guild.gifts.empty()) return;
  // The gift table is read only when there are gifts to seed, and from the default assets folder,
  // since this function receives no table path.
  std::shared_ptr<const ChatRules> rules = LoadChatRules(engine::DefaultAssetsRoot() / "JsonFiles");
  for (const FixtureGuildGift& gift : guild.gifts) {
    const GiftRow* row = GiftRowOf(*rules, gift.grade);
    // Existing indexes are left alone, because inserting one again would collide. If a fixture
    // lists an index twice, the first entry stays.
    if (row == nullptr || LoadGift(db, gift.gift_idx)) continue;
    // Expiry counts from the shifted creation time, so a large enough minutesAgo seeds a gift that
    // is already expired. No box is charged for it.
    InsertGift(db, guild.guild_idx, *row, gift.sender, nowMs - gift.minutesAgo * MINUTE_MS, gift.gift_idx, 0);
  }
}

// Lets other route code ask for the day's count without knowing the table or the form of the day
// key. It uses the same count as the donation limit, so both agree on when a day starts.
int64_t GuildDonationsOfDay(Database& db, const std::string& gamerId, int64_t nowMs) {
  return guild_chat_store::DonationsToday(db, gamerId, guild_chat_store::DayKey(nowMs), nullptr);
}

void RegisterGuildChatRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  using guild_chat_store::GuildChatPaths;
  using guild_routes::AddMemberRoutes;
  using guild_routes::GuildNeed;
  // One object serves the four groups of paths below. The tables are read here and not per
  // request, so an edited table takes effect only after the routes are registered again.
  auto paths = std::make_shared<GuildChatPaths>(guild_chat_store::LoadChatRules(tablesFolder));
  // Builds the rule that the route table applies to `message`. Chat and direct messages differ
  // only in the length allowed and are refused with the same code and key.
  auto lineRule = [](size_t maxCharacters) {
    using guild_refusal::CHAT_INVALID;
    return std::vector<TextRule>{{"message", maxCharacters, guild_chat_store::CHAT_MAX_LINE_BREAKS, CHAT_INVALID.code,
                                  CHAT_INVALID.key}};
  };
  AddMemberRoutes(routes, paths, "/guild/chat/",
                  {{"sendChat", &GuildChatPaths::SendChat, GuildNeed::Member, lineRule(guild_chat_store::CHAT_MAX_LEN)},
                   {"getChatList", &GuildChatPaths::GetChatList},
                   {"sendDm", &GuildChatPaths::SendDm, GuildNeed::Leader, lineRule(guild_chat_store::DM_MAX_LEN)},
                   {"getDmList", &GuildChatPaths::GetDmList},
                   {"sendGift", &GuildChatPaths::SendGift},
                   {"claimGift", &GuildChatPaths::ClaimGift},
                   {"claimGiftMulti", &GuildChatPaths::ClaimGiftMulti},
                   {"getGiftInfo", &GuildChatPaths::GetGiftInfo}});
  AddMemberRoutes(routes, paths, "/guild/donation/",
                  {{"getDailyDonation", &GuildChatPaths::GetDailyDonation}, {"donate", &GuildChatPaths::Donate}});
  AddMemberRoutes(routes, paths, "/guild/buff/",
                  {{"getTodayBuff", &GuildChatPaths::GetTodayBuff}, {"rerollBuff", &GuildChatPaths::RerollBuff}});
  AddMemberRoutes(routes, paths, "/guild/rental/", {{"setMyMinionInfo", &GuildChatPaths::SetMyMinionInfo}});
}

}  // namespace devserver
