#include "devserver/Schema.h"

#include <array>

namespace devserver {
namespace {

// In the order the tables were first created, which keeps a new file laid out as before.
constexpr auto SCHEMA_STATEMENTS = std::to_array<const char*>({
    // Accounts, their platform logins, devices and access tokens (AccountStore).
    R"sql(CREATE TABLE IF NOT EXISTS accounts (
  gamer_id TEXT PRIMARY KEY,
  nick_name TEXT NOT NULL DEFAULT '',
  nick_name_change_count INTEGER NOT NULL DEFAULT 0,
  country_code TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  last_login_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS platform_links (
  id TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  platform_type TEXT NOT NULL,
  platform_user_id TEXT NOT NULL,
  platform_user_email TEXT NOT NULL DEFAULT '',
  active INTEGER NOT NULL DEFAULT 1,
  reg_ms INTEGER NOT NULL,
  last_login_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  UNIQUE (platform_type, platform_user_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS account_devices (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  device_id TEXT NOT NULL,
  PRIMARY KEY (gamer_id, device_id)
))sql",
    // The device each account was made on (its first platform login's).
    R"sql(CREATE TABLE IF NOT EXISTS account_origins (
  gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  device_id TEXT NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS access_tokens (
  token_hash TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  issued_ms INTEGER NOT NULL
))sql",
    // The clients' log records (routes/LogRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS server_logs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  gamer_id TEXT NOT NULL,
  log_type TEXT NOT NULL,
  data TEXT NOT NULL,
  received_ms INTEGER NOT NULL
))sql",
    // The analytics stand-ins' events (DevAnalytics).
    R"sql(CREATE TABLE IF NOT EXISTS dev_analytics (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sink TEXT NOT NULL,
  name TEXT NOT NULL,
  parameters TEXT NOT NULL,
  attributes TEXT NOT NULL,
  received_ms INTEGER NOT NULL
))sql",
    // The save records, one per account and key (routes/GameDataRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS game_data (
  gamer_id TEXT NOT NULL,
  data_key TEXT NOT NULL,
  text TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, data_key)
))sql",
    // The operator's notices (routes/NoticeRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS notices (
  id TEXT PRIMARY KEY,
  notice_type TEXT NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  created_at TEXT NOT NULL
))sql",
    // Stage clears, horde scores and Ark clears (routes/StageRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS stage_clears (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  stage_id INTEGER NOT NULL,
  profile_border INTEGER NOT NULL,
  profile_icon INTEGER NOT NULL,
  atk INTEGER NOT NULL,
  applied_pass_type INTEGER NOT NULL,
  record TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  version INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (gamer_id, stage_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS infinity_stage_results (
  gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  best_score INTEGER NOT NULL,
  record TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ranking_likes (
  liker_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  target_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  day INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (liker_id, target_id, day)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ranking_like_totals (
  gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  likes INTEGER NOT NULL DEFAULT 0
))sql",
    // Coupons redeemed, once per account and code (routes/CouponRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS coupon_redemptions (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  redeemed_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, code)
))sql",
    // The Ark seasons (routes/ArkRoutes): clears by season, the fixture's season bans and the
    // previous-season results the players dropped.
    R"sql(CREATE TABLE IF NOT EXISTS ark_season_clears (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  season_start_ms INTEGER NOT NULL,
  stage_id INTEGER NOT NULL,
  record TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, season_start_ms, stage_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ark_seasons (
  start_ms INTEGER PRIMARY KEY,
  banned_units TEXT NOT NULL,
  banned_module_ids TEXT NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ark_season_resets (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  season_start_ms INTEGER NOT NULL,
  reset_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, season_start_ms)
))sql",
    // The order of the save writes (routes/SaveOrdering): the sequence of each record's last
    // applied write, and the batch ids applied lately.
    R"sql(CREATE TABLE IF NOT EXISTS game_data_sequences (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  data_key TEXT NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, data_key)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS save_batches (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  batch_id TEXT NOT NULL,
  seq INTEGER NOT NULL,
  applied_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, batch_id)
))sql",
    // The first outcome of each request that may be sent twice (RequestOutcomes).
    R"sql(CREATE TABLE IF NOT EXISTS request_outcomes (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  request_id TEXT NOT NULL,
  path TEXT NOT NULL,
  body_hash TEXT NOT NULL,
  reply TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, request_id)
))sql",
    // The tokens each device of an account logged in with (AccountStore): a gamer-id login needs
    // one still within its lifetime.
    R"sql(CREATE TABLE IF NOT EXISTS device_tokens (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  device_id TEXT NOT NULL,
  token_hash TEXT NOT NULL REFERENCES access_tokens(token_hash) ON DELETE CASCADE,
  PRIMARY KEY (gamer_id, device_id, token_hash)
))sql",
    // The stand-in store's receipts, issued by "/dev/store/purchase" (routes/PurchaseRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS store_receipts (
  transaction_id TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  product_id TEXT NOT NULL,
  purchase_time_ms INTEGER NOT NULL,
  signature TEXT NOT NULL
))sql",
    // Verified purchases, one per store transaction: "pending" until its grant is delivered.
    R"sql(CREATE TABLE IF NOT EXISTS purchases (
  transaction_id TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  product_id TEXT NOT NULL,
  state TEXT NOT NULL,
  grant_id TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
))sql",
    // What the peer decided to give an account, until a save of the client reports it applied.
    R"sql(CREATE TABLE IF NOT EXISTS grants (
  grant_id TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  payload TEXT NOT NULL,
  state TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  delivered_ms INTEGER NOT NULL DEFAULT 0
))sql",
    // The gachas' counters of each account (GachaRoutes): draws so far, guarantee and pity
    // progress, the ad draws of a day.
    R"sql(CREATE TABLE IF NOT EXISTS gacha_counters (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, name)
))sql",
    // The ranked modes' score boards and what each account took of a season (ModeBoards).
    R"sql(CREATE TABLE IF NOT EXISTS mode_scores (
  board TEXT NOT NULL,
  season INTEGER NOT NULL,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  score INTEGER NOT NULL,
  snapshot TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (board, season, gamer_id)
))sql",
    // The horde tier an account was placed in before it scored (a fixture's "hordeTier").
    R"sql(CREATE TABLE IF NOT EXISTS horde_tiers (
  gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  tier INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS season_settlements (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  mode TEXT NOT NULL,
  season INTEGER NOT NULL,
  settled_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, mode, season)
))sql",
    // The events' recorded wins, per event and season (routes/EventRecordRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS event_wins (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event TEXT NOT NULL,
  season INTEGER NOT NULL,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  level INTEGER NOT NULL,
  profile_border INTEGER NOT NULL,
  profile_icon INTEGER NOT NULL,
  applied_pass_type INTEGER NOT NULL,
  select_count INTEGER NOT NULL,
  spins_since_last_jackpot INTEGER NOT NULL,
  item_id TEXT NOT NULL,
  item_count INTEGER NOT NULL,
  created_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE INDEX IF NOT EXISTS event_wins_by_season ON event_wins (event, season, created_ms))sql",
    // The curtain-call seasons each account entered and the points it holds in each
    // (routes/CurtainCallRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS curtaincall_entries (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  season INTEGER NOT NULL,
  entered_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, season)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS curtaincall_points (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  season INTEGER NOT NULL,
  points INTEGER NOT NULL,
  profile_border INTEGER NOT NULL DEFAULT 0,
  profile_icon INTEGER NOT NULL DEFAULT 0,
  applied_pass_type INTEGER NOT NULL DEFAULT 0,
  updated_ms INTEGER NOT NULL,
  settled INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (gamer_id, season)
))sql",
    // The guilds, their members, join requests, history and shop purchases (routes/GuildRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS guilds (
  guild_idx INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_name TEXT NOT NULL UNIQUE,
  notice TEXT NOT NULL DEFAULT '',
  intro TEXT NOT NULL DEFAULT '',
  icon INTEGER NOT NULL DEFAULT 0,
  join_type TEXT NOT NULL,
  leader_gamer_id TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  total_contribution INTEGER NOT NULL DEFAULT 0,
  currency INTEGER NOT NULL DEFAULT 0,
  max_member_count INTEGER NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_members (
  gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  guild_idx INTEGER NOT NULL REFERENCES guilds(guild_idx) ON DELETE CASCADE,
  rank TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 0,
  profile_border INTEGER NOT NULL DEFAULT 0,
  profile_icon INTEGER NOT NULL DEFAULT 0,
  combat_power INTEGER NOT NULL DEFAULT 0,
  total_contribution INTEGER NOT NULL DEFAULT 0,
  joined_ms INTEGER NOT NULL,
  last_active_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_join_requests (
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  guild_idx INTEGER NOT NULL REFERENCES guilds(guild_idx) ON DELETE CASCADE,
  message TEXT NOT NULL DEFAULT '',
  level INTEGER NOT NULL DEFAULT 0,
  profile_border INTEGER NOT NULL DEFAULT 0,
  profile_icon INTEGER NOT NULL DEFAULT 0,
  combat_power INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, guild_idx)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_idx INTEGER NOT NULL,
  type TEXT NOT NULL,
  actor_gamer_id TEXT NOT NULL,
  target_gamer_id TEXT NOT NULL DEFAULT '',
  occurred_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_shop_purchases (
  guild_idx INTEGER NOT NULL,
  buyer TEXT NOT NULL,
  item_key INTEGER NOT NULL,
  cycle_key TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (guild_idx, buyer, item_key, cycle_key)
))sql",
    // One row per guild shop purchase (the guild missions count the day's purchases).
    R"sql(CREATE TABLE IF NOT EXISTS guild_shop_purchase_log (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_idx INTEGER NOT NULL,
  gamer_id TEXT NOT NULL,
  created_ms INTEGER NOT NULL
))sql",
    // The guild chat, direct messages, gifts and their claims, donations, buffs and minion
    // loadouts (routes/GuildChatRoutes); a SYSTEM line written from the history keeps its row.
    R"sql(CREATE TABLE IF NOT EXISTS guild_chat (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_idx INTEGER NOT NULL,
  type TEXT NOT NULL,
  sender_gamer_id TEXT NOT NULL DEFAULT '',
  target_gamer_id TEXT NOT NULL DEFAULT '',
  message TEXT NOT NULL DEFAULT '',
  gift_idx INTEGER NOT NULL DEFAULT 0,
  applied_pass_type INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  history_id INTEGER UNIQUE
))sql",
    R"sql(CREATE INDEX IF NOT EXISTS guild_chat_by_guild ON guild_chat (guild_idx, created_ms))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_dms (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_idx INTEGER NOT NULL,
  sender_gamer_id TEXT NOT NULL,
  target_gamer_id TEXT NOT NULL,
  message TEXT NOT NULL,
  applied_pass_type INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_gifts (
  gift_idx INTEGER PRIMARY KEY AUTOINCREMENT,
  guild_idx INTEGER NOT NULL,
  grade INTEGER NOT NULL,
  currency_type INTEGER NOT NULL,
  reward_type INTEGER NOT NULL,
  total_amount INTEGER NOT NULL,
  remaining_amount INTEGER NOT NULL CHECK (remaining_amount >= 0),
  max_recipients INTEGER NOT NULL,
  sender_gamer_id TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  expires_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_gift_claims (
  gift_idx INTEGER NOT NULL REFERENCES guild_gifts(gift_idx) ON DELETE CASCADE,
  gamer_id TEXT NOT NULL,
  amount INTEGER NOT NULL,
  claimed_ms INTEGER NOT NULL,
  PRIMARY KEY (gift_idx, gamer_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_donations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  gamer_id TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  donate_type TEXT NOT NULL,
  day_key TEXT NOT NULL,
  created_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_buffs (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  reroll_count INTEGER NOT NULL,
  buffs TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_minion_info (
  gamer_id TEXT PRIMARY KEY,
  has_minion INTEGER NOT NULL,
  minion_combat_power INTEGER NOT NULL,
  minions_info TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
))sql",
    // The guild raid (routes/GuildRaidRoutes): each guild's season and stage, each member's damage
    // and clears of a UTC day, the guild's strengthen stacks of a day with each member's cooldown,
    // and the raid quest tiers claimed per member, track and day.
    R"sql(CREATE TABLE IF NOT EXISTS guild_raid_seasons (
  guild_idx INTEGER PRIMARY KEY REFERENCES guilds(guild_idx) ON DELETE CASCADE,
  season_id INTEGER NOT NULL,
  stage_id INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_raid_days (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  damage INTEGER NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (gamer_id, day_key)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_raid_strengthen (
  guild_idx INTEGER NOT NULL,
  day_key TEXT NOT NULL,
  stack INTEGER NOT NULL,
  effect_expire_ms INTEGER NOT NULL,
  PRIMARY KEY (guild_idx, day_key)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_raid_cooldowns (
  gamer_id TEXT PRIMARY KEY,
  cooldown_expire_ms INTEGER NOT NULL
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_raid_quest_claims (
  gamer_id TEXT NOT NULL,
  track TEXT NOT NULL,
  quest_id INTEGER NOT NULL,
  day_key TEXT NOT NULL,
  PRIMARY KEY (gamer_id, track, quest_id, day_key)
))sql",
    // The guild supply discount (routes/GuildActivityRoutes): one participation and one purchase
    // per member and UTC day.
    R"sql(CREATE TABLE IF NOT EXISTS guild_discount_participations (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  discount_added INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_discount_purchases (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  price INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key)
))sql",
    // Guild missions per member and UTC day: counted progress, claimed missions (with the mission
    // experience each added to the guild's day) and claimed progress tiers (routes/GuildActivityRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS guild_quest_progress (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  quest_id INTEGER NOT NULL,
  progress INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key, quest_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_quest_claims (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  quest_id INTEGER NOT NULL,
  guild_idx INTEGER NOT NULL,
  exp INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key, quest_id)
))sql",
    R"sql(CREATE TABLE IF NOT EXISTS guild_quest_tier_claims (
  gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  tier_index INTEGER NOT NULL,
  PRIMARY KEY (gamer_id, day_key, tier_index)
))sql",
    // Guild minion rentals: one row per (renter, lender, day) (routes/GuildActivityRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS guild_rentals (
  renter_gamer_id TEXT NOT NULL,
  lender_gamer_id TEXT NOT NULL,
  day_key TEXT NOT NULL,
  guild_idx INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (renter_gamer_id, lender_gamer_id, day_key)
))sql",
    // Each account's mailbox (routes/MailRoutes); rewards as the reply's item list (JSON).
    R"sql(CREATE TABLE IF NOT EXISTS mail (
  mail_uuid TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL REFERENCES accounts(gamer_id) ON DELETE CASCADE,
  seq INTEGER NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  reward_items TEXT NOT NULL,
  start_ms INTEGER NOT NULL,
  expiry_ms INTEGER NOT NULL,
  is_read INTEGER NOT NULL DEFAULT 0,
  received INTEGER NOT NULL DEFAULT 0,
  received_ms INTEGER NOT NULL DEFAULT 0
))sql",
    // The action button of a notice ("KIND|ARGUMENT"; routes/NoticeRoutes).
    R"sql(CREATE TABLE IF NOT EXISTS notice_actions (
  id TEXT PRIMARY KEY REFERENCES notices(id) ON DELETE CASCADE,
  click_action TEXT NOT NULL
))sql",
});

}  // namespace

std::span<const char* const> SchemaStatements() { return SCHEMA_STATEMENTS; }

}  // namespace devserver
