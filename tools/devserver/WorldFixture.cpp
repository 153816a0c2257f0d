/*
 * Turns the JSON text of a world fixture into plain structs and later writes those structs to the
 * database. Parsing is driven by tables that map a member name to a small reader bound by
 * reference to the field it fills; ReadObject runs such a table over one object, and the tables
 * nest for lists and sub-objects. Nothing reaches the caller until the whole text has passed, so a
 * refusal yields no half-filled fixture. Parse needs no database, while Seed relies on the checks
 * Parse made and does not repeat them. Problems in the file come back as one line of text that
 * carries the path to the offending member.
 */
#include "devserver/WorldFixture.h"

#include "devserver/routes/RaceTowerRoutes.h"

#include <functional>
#include <set>

#include "devserver/AccountFixture.h"
#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "devserver/RequestChecks.h"
#include "devserver/routes/ArkRoutes.h"
#include "devserver/routes/GameDataRoutes.h"
#include "devserver/routes/HordeRoutes.h"
#include "devserver/routes/PunchKingRoutes.h"
#include "devserver/routes/RankingRoutes.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

using Json = engine::json::Json;

// Reads the members of one object, each by its reader; an unknown member or a reader's refusal
// gives the reason.
using MemberReader = std::function<bool(const Json&, std::string&)>;

// Walks the members that are present, not the table, so an absent member is no error here: its
// field keeps the default and the caller must check whatever is required. Each level puts its own
// place in front of the reason from below, so a number given as the first account's nickName ends
// up as "the file.accounts: [0].nickName: must be a text". On false, fields read before the
// refusal stay filled.
bool ReadObject(const Json& object, const std::string& where, const std::map<std::string, MemberReader>& readers,
                std::string& why) {
  if (!object.is_object()) {
    why = where + " is not a JSON object";
    return false;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    auto reader = readers.find(it.key());
    // Refusing unknown names makes a misspelled member stop the load instead of quietly leaving
    // its field at the default.
    if (reader == readers.end()) {
      why = where + ": unknown member " + it.key();
      return false;
    }
    std::string reason;
    if (!reader->second(it.value(), reason)) {
      why = where + "." + it.key() + ": " + reason;
      return false;
    }
  }
  return true;
}

// The returned reader keeps a reference to out, so out must outlive it; the tables here are built
// and used while their target variables are still in scope.
MemberReader Text(std::string& out) {
  return [&out](const Json& value, std::string& why) {
    if (!value.is_string()) {
      why = "must be a text";
      return false;
    }
    out = value.get<std::string>();
    return true;
  };
}

// Holds a reference to out just as Text does. The test is on the JSON number's kind, so 3.0 or "3"
// is refused rather than converted. Ranges are left to the callers.
MemberReader Integer(int64_t& out) {
  return [&out](const Json& value, std::string& why) {
    if (!value.is_number_integer()) {
      why = "must be an integer";
      return false;
    }
    out = value.get<int64_t>();
    return true;
  };
}

// A list of Ark clears, each with a stage id of the Ark's range.
MemberReader ArkClears(std::vector<FixtureArkClear>& out) {
  return [&out](const Json& clears, std::string& reason) {
    if (!clears.is_array()) {
      reason = "must be a list";
      return false;
    }
    for (size_t i = 0; i < clears.size(); ++i) {
      FixtureArkClear clear;
      const std::string where = "[" + std::to_string(i) + "]";
      // The table is rebuilt for each entry because its readers point at this round's clear; one
      // built outside the loop would have no entry to fill.
      const std::map<std::string, MemberReader> fields = {
          {"stage_id", Integer(clear.stage_id)}, {"atk", Integer(clear.atk)}, {"card_count", Integer(clear.card_count)}};
      if (!ReadObject(clears[i], where, fields, reason)) return false;
      // This also catches a missing stage_id, which is still 0 here. A missing atk or card_count
      // passes as 0.
      if (clear.stage_id < ARK_FIRST_STAGE_ID || clear.stage_id > 6999) {
        reason = where + ": stage_id must be an Ark stage (6001-6999)";
        return false;
      }
      out.push_back(clear);
    }
    return true;
  };
}

// A list of race tower clears, each of a tower's race and a stage of at least 1.
MemberReader RaceTowerClears(std::vector<FixtureRaceTowerClear>& out) {
  return [&out](const Json& clears, std::string& reason) {
    if (!clears.is_array()) {
      reason = "must be a list";
      return false;
    }
    for (size_t i = 0; i < clears.size(); ++i) {
      FixtureRaceTowerClear clear;
      const std::string where = "[" + std::to_string(i) + "]";
      const std::map<std::string, MemberReader> fields = {{"raceType", Integer(clear.raceType)},
                                                          {"stage", Integer(clear.stage)}};
      if (!ReadObject(clears[i], where, fields, reason)) return false;
      // Both members are in effect required, since the default 0 fails each test. Entries are
      // appended after the check, so out holds nothing out of range.
      if (clear.raceType < FIRST_TOWER_RACE || clear.raceType > LAST_TOWER_RACE || clear.stage < 1) {
        reason = where + ": raceType must be 1-5 and stage at least 1";
        return false;
      }
      out.push_back(clear);
    }
    return true;
  };
}

// A list of punch-king bests, each of a week ("current" or "previous") and a damage of at least 0.
MemberReader PunchKingDamages(std::vector<FixturePunchKingDamage>& out) {
  return [&out](const Json& list, std::string& reason) {
    if (!list.is_array()) {
      reason = "must be a list";
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string week;
      FixturePunchKingDamage entry;
      const std::string where = "[" + std::to_string(i) + "]";
      const std::map<std::string, MemberReader> fields = {{"week", Text(week)}, {"damage", Integer(entry.damage)}};
      if (!ReadObject(list[i], where, fields, reason)) return false;
      // A missing week is still the empty text and is refused; a missing damage counts as 0 and is
      // accepted.
      if ((week != "current" && week != "previous") || entry.damage < 0) {
        reason = where + ": week must be \"current\" or \"previous\" and damage at least 0";
        return false;
      }
      // After the check above just two texts are possible, so one flag is enough to keep the week.
      entry.previousWeek = week == "previous";
      out.push_back(entry);
    }
    return true;
  };
}

// A list of horde day bests, each of a UTC date ("YYYY-MM-DD") and a score of at least 0.
MemberReader HordeScores(std::vector<FixtureHordeScore>& out) {
  return [&out](const Json& list, std::string& reason) {
    if (!list.is_array()) {
      reason = "must be a list";
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string date;
      FixtureHordeScore entry;
      const std::string where = "[" + std::to_string(i) + "]";
      const std::map<std::string, MemberReader> fields = {{"date", Text(date)}, {"score", Integer(entry.score)}};
      if (!ReadObject(list[i], where, fields, reason)) return false;
      // A bare date is completed to midnight before parsing, so "2026-03-10" is read as
      // "2026-03-10T00:00:00Z". The length test comes first, so a text that already carries a
      // time, or the empty text of a missing date, gives no day and is refused below.
      const std::optional<int64_t> dayMs = date.size() == 10 ? ParseInstantMs(date + "T00:00:00Z") : std::nullopt;
      if (!dayMs || entry.score < 0) {
        reason = where + ": date must be a UTC date YYYY-MM-DD and score at least 0";
        return false;
      }
      entry.dayMs = *dayMs;
      out.push_back(entry);
    }
    return true;
  };
}

// A list of texts.
MemberReader Texts(std::vector<std::string>& out) {
  // Elements ahead of a bad one are already in out when this returns false; the season they belong
  // to is then dropped by the caller.
  return [&out](const Json& value, std::string& why) {
    if (!value.is_array()) {
      why = "must be a list of texts";
      return false;
    }
    for (const Json& element : value) {
      if (!element.is_string()) {
        why = "must be a list of texts";
        return false;
      }
      out.push_back(element.get<std::string>());
    }
    return true;
  };
}

// The integer counterpart of Texts: one element of another kind refuses the whole list, and an
// empty list is fine.
MemberReader Integers(std::vector<int64_t>& out) {
  return [&out](const Json& value, std::string& why) {
    if (!value.is_array()) {
      why = "must be a list of integers";
      return false;
    }
    for (const Json& element : value) {
      if (!element.is_number_integer()) {
        why = "must be a list of integers";
        return false;
      }
      out.push_back(element.get<int64_t>());
    }
    return true;
  };
}

// Exactly 32 characters from 0-9 and a-f. Upper-case digits are refused, not folded, and so is the
// empty text, which is why ReadAccount asks only when an id was given.
bool IsDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Fills account through readers that refer to its fields, then checks what the table cannot see:
// that gamerId is present and that a given device id is well formed. The other members may be left
// out. When it returns false, account may be partly filled and has to be thrown away, as Parse
// does.
bool ReadAccount(const Json& value, const std::string& where, FixtureAccount& account, std::string& why) {
  const std::map<std::string, MemberReader> readers = {
      {"gamerId", Text(account.gamerId)},
      {"nickName", Text(account.nickName)},
      {"nickNameChangeCount", Integer(account.nickNameChangeCount)},
      {"guestDeviceId", Text(account.guestDeviceId)},
      {"countryCode", Text(account.countryCode)},
      {"likes", Integer(account.likes)},
      {"arkClears", ArkClears(account.arkClears)},
      {"prevArkClears", ArkClears(account.prevArkClears)},
      {"raceTowerClears", RaceTowerClears(account.raceTowerClears)},
      {"punchKingDamage", PunchKingDamages(account.punchKingDamage)},
      {"hordeTier",
       [&account](const Json& tier, std::string& reason) {
         // The kind is tested before the value is fetched, and the range is tested on 64 bits
         // before the value is narrowed to 32, so a huge number cannot wrap round into a valid
         // tier.
         if (!tier.is_number_integer() || tier.get<int64_t>() < ModeSeasons::FIRST_TIER ||
             tier.get<int64_t>() > ModeSeasons::LAST_TIER) {
           reason = "must be a horde tier from " + std::to_string(ModeSeasons::FIRST_TIER) + " to " +
                    std::to_string(ModeSeasons::LAST_TIER);
           return false;
         }
         account.hordeTier = tier.get<int32_t>();
         return true;
       }},
      {"hordeScores", HordeScores(account.hordeScores)},
      {"records",
       [&account](const Json& records, std::string& reason) {
         if (!records.is_object()) {
           reason = "must be an object of save key -> record";
           return false;
         }
         for (auto it = records.begin(); it != records.end(); ++it) {
           if (!it.value().is_object()) {
             reason = "record " + it.key() + " is not a JSON object";
             return false;
           }
           // The record is written out again as text, and this text is what gets measured, checked
           // and finally stored. Spacing in the fixture file therefore does not count towards the
           // size limit.
           std::string text = engine::json::Dump(it.value());
           if (text.size() > MAX_RECORD_TEXT_BYTES) {
             reason = "record " + it.key() + " is too long";
             return false;
           }
           // A returned refusal means the record failed; its message becomes the reason, and the
           // account is refused along with the rest of the file.
           if (auto refusal = CheckSaveRecord(it.key(), text, it.key())) {
             reason = refusal->message;
             return false;
           }
           account.records[it.key()] = std::move(text);
         }
         return true;
       }},
      {"stageClears",
       [&account](const Json& clears, std::string& reason) {
         if (!clears.is_array()) {
           reason = "must be a list";
           return false;
         }
         for (size_t i = 0; i < clears.size(); ++i) {
           FixtureStageClear clear;
           const std::map<std::string, MemberReader> fields = {
               {"stage_id", Integer(clear.stage_id)},         {"atk", Integer(clear.atk)},
               {"profile_icon", Integer(clear.profile_icon)}, {"profile_border", Integer(clear.profile_border)},
               {"applied_pass_type", Integer(clear.applied_pass_type)},
               {"equip_weapon", Integer(clear.equip_weapon)}, {"equip_body", Integer(clear.equip_body)},
           };
           if (!ReadObject(clears[i], "[" + std::to_string(i) + "]", fields, reason)) return false;
           // Presence is tested on the JSON because the struct cannot tell a missing stage_id from
           // a written 0. Unlike the Ark clears, the value itself has no range check here.
           if (!clears[i].contains("stage_id")) {
             reason = "[" + std::to_string(i) + "]: stage_id is required";
             return false;
           }
           account.stageClears.push_back(clear);
         }
         return true;
       }},
  };
  if (!ReadObject(value, where, readers, why)) return false;
  // A missing gamerId and an empty one both arrive here as the empty text.
  if (account.gamerId.empty()) {
    why = where + ": gamerId is required";
    return false;
  }
  // An empty id means the account has no guest login; Seed then writes no link for it.
  if (!account.guestDeviceId.empty() && !IsDeviceId(account.guestDeviceId)) {
    why = where + ".guestDeviceId: must be 32 lower-case hex digits";
    return false;
  }
  return true;
}

}  // namespace

// Reads the file and hands its text to Parse. A failure in either step gives none, with the reason
// in why.
std::optional<WorldFixture> WorldFixture::Load(const std::string& path, std::string& why) {
  std::optional<std::string> text = ReadFixtureText(path, why);
  if (!text) return std::nullopt;
  return Parse(*text, why);
}

// Works in three steps: parse the JSON, read the sections into a local fixture, then check the
// guilds against the accounts that were read. All sections are optional, so an empty object gives
// an empty fixture. The local fixture is returned only at the very end, so each refusal discards
// everything read so far.
std::optional<WorldFixture> WorldFixture::Parse(const std::string& text, std::string& why) {
  engine::json::JsonError error;
  std::optional<Json> document = engine::json::Parse(text, &error);
  if (!document) {
    why = "not JSON: " + error.ToString();
    return std::nullopt;
  }
  WorldFixture fixture;
  const std::map<std::string, MemberReader> sections = {
      {"accounts",
       [&fixture](const Json& accounts, std::string& reason) {
         if (!accounts.is_array()) {
           reason = "must be a list";
           return false;
         }
         // Gamer ids must be unique within the file. Without this check Seed would store the first
         // of two equal accounts, find it on reaching the second, and silently skip that one.
         std::set<std::string> seen;
         for (size_t i = 0; i < accounts.size(); ++i) {
           FixtureAccount account;
           if (!ReadAccount(accounts[i], "[" + std::to_string(i) + "]", account, reason)) return false;
           if (!seen.insert(account.gamerId).second) {
             reason = "gamerId " + account.gamerId + " is listed twice";
             return false;
           }
           fixture.accounts.push_back(std::move(account));
         }
         return true;
       }},
      {"arkSeasons",
       [&fixture](const Json& seasons, std::string& reason) {
         if (!seasons.is_array()) {
           reason = "must be a list";
           return false;
         }
         for (size_t i = 0; i < seasons.size(); ++i) {
           FixtureArkSeason season;
           std::string start;
           const std::string where = "[" + std::to_string(i) + "]";
           const std::map<std::string, MemberReader> fields = {{"start", Text(start)},
                                                               {"bannedUnits", Texts(season.bannedUnits)},
                                                               {"bannedModuleIds", Integers(season.bannedModuleIds)}};
           if (!ReadObject(seasons[i], where, fields, reason)) return false;
           const std::optional<int64_t> startMs = ParseInstantMs(start);
           // An instant is accepted only if it is itself the start of the season that contains it.
           // 01:00 on a Friday parses well but lies inside a season that began earlier, so the two
           // values differ and it is refused.
           if (!startMs || ArkSeasonAt(*startMs).startMs != *startMs) {
             reason = where + ".start: must be an ISO-8601 instant of a Friday 00:00 UTC";
             return false;
           }
           season.startMs = *startMs;
           fixture.arkSeasons.push_back(std::move(season));
         }
         return true;
       }},
  };
  // The guilds section is only set aside while the sections are read. Its members must be matched
  // with the accounts, and this way the check does not depend on which section is visited first.
  std::optional<Json> guildSection;
  std::map<std::string, MemberReader> withGuilds = sections;
  withGuilds["guilds"] = [&guildSection](const Json& guilds, std::string&) {
    guildSection = guilds;
    return true;
  };
  if (!ReadObject(*document, "the file", withGuilds, why)) return std::nullopt;
  if (guildSection) {
    std::string reason;
    std::optional<std::vector<FixtureGuild>> guilds = ParseFixtureGuilds(*guildSection, reason);
    if (!guilds) {
      why = "the file.guilds: " + reason;
      return std::nullopt;
    }
    std::set<std::string> known;
    for (const FixtureAccount& account : fixture.accounts) known.insert(account.gamerId);
    // Shared by all guilds, so an account is refused when it appears in a second guild and also
    // when it appears twice in the same one.
    std::set<std::string> placed;
    for (const FixtureGuild& guild : *guilds) {
      for (const FixtureGuildMember& member : guild.members) {
        // The insert runs only for a known id, and its result tells whether the id was new. Both
        // failures share one message.
        if (!known.count(member.gamerId) || !placed.insert(member.gamerId).second) {
          why = "the file.guilds: member " + member.gamerId + " is not a fixture account or is in two guilds";
          return std::nullopt;
        }
      }
      // Applicants are tested against the accounts alone, not against placed, so this check lets a
      // member of one guild ask to join another.
      for (const FixtureGuildJoinRequest& request : guild.joinRequests) {
        if (!known.count(request.gamerId)) {
          why = "the file.guilds: applicant " + request.gamerId + " is not a fixture account";
          return std::nullopt;
        }
      }
    }
    fixture.guilds = std::move(*guilds);
  }
  return fixture;
}

// Everything runs inside one transaction, so an account is never stored without its records and
// results. The skip for stored accounts covers only the loop over accounts; the Ark seasons and
// guilds after it are passed on at every call. nowMs serves as the time stamp of the rows and also
// decides which seasons count as current.
void WorldFixture::Seed(Database& db, int64_t nowMs) const {
  db.Transaction([&] {
    for (const FixtureAccount& account : accounts) {
      auto exists = db.Prepare("SELECT 1 FROM accounts WHERE gamer_id = ?1");
      exists.Bind(1, account.gamerId);
      // Skips everything belonging to the account, not just its row. Stage clears added to the
      // file after a first seeding therefore do not reach an account that is already stored.
      if (exists.Step()) continue;
      db.Prepare(
            "INSERT INTO accounts (gamer_id, nick_name, nick_name_change_count, country_code, created_ms, "
            "last_login_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?5)")
          .Bind(1, account.gamerId)
          .Bind(2, account.nickName)
          .Bind(3, account.nickNameChangeCount)
          .Bind(4, account.countryCode)
          .Bind(5, nowMs)
          .Run();
      // The link row ties the device id to the account as an active GUEST login. Its id is derived
      // from the gamer id, for example "fixture-A1" for "A1", so it is the same on each run and
      // differs between accounts.
      if (!account.guestDeviceId.empty()) {
        db.Prepare(
              "INSERT INTO platform_links (id, gamer_id, platform_type, platform_user_id, platform_user_email, "
              "active, reg_ms, last_login_ms, updated_ms) VALUES (?1, ?2, 'GUEST', ?3, '', 1, ?4, ?4, ?4)")
            .Bind(1, "fixture-" + account.gamerId)
            .Bind(2, account.gamerId)
            .Bind(3, account.guestDeviceId)
            .Bind(4, nowMs)
            .Run();
        db.Prepare("INSERT INTO account_origins (gamer_id, device_id) VALUES (?1, ?2)")
            .Bind(1, account.gamerId)
            .Bind(2, account.guestDeviceId)
            .Run();
      }
      for (const auto& [key, text] : account.records) {
        db.Prepare("INSERT INTO game_data (gamer_id, data_key, text, updated_ms) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, account.gamerId)
            .Bind(2, key)
            .Bind(3, text)
            .Bind(4, nowMs)
            .Run();
      }
      for (const FixtureStageClear& clear : account.stageClears) {
        // The full clear is kept as JSON next to the columns; the two equipment values are stored
        // in this record alone, as the statement below has no columns for them.
        Json record = {{"profile_border", clear.profile_border}, {"profile_icon", clear.profile_icon},
                       {"stage_id", clear.stage_id},             {"equip_weapon", clear.equip_weapon},
                       {"equip_body", clear.equip_body},         {"atk", clear.atk},
                       {"applied_pass_type", clear.applied_pass_type}};
        // Parse lets the same stage appear twice in an account's list. With OR REPLACE a later row
        // takes the place of one whose key it conflicts with, instead of failing the transaction.
        db.Prepare(
              "INSERT OR REPLACE INTO stage_clears (gamer_id, stage_id, profile_border, profile_icon, atk, "
              "applied_pass_type, record, created_ms, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)")
            .Bind(1, account.gamerId)
            .Bind(2, clear.stage_id)
            .Bind(3, clear.profile_border)
            .Bind(4, clear.profile_icon)
            .Bind(5, clear.atk)
            .Bind(6, clear.applied_pass_type)
            .Bind(7, engine::json::Dump(record))
            .Bind(8, nowMs)
            .Run();
      }
      if (account.likes != 0) AddReceivedLikes(db, account.gamerId, account.likes);
      for (const FixtureRaceTowerClear& clear : account.raceTowerClears)
        SeedRaceTowerClear(db, account.gamerId, clear.raceType, clear.stage, nowMs);
      for (const FixturePunchKingDamage& best : account.punchKingDamage)
        SeedPunchKingBest(db, account.gamerId, best.previousWeek, best.damage, nowMs);
      // Tests whether a tier was given, not its value, so a tier of 0 written in the file is still
      // seeded.
      if (account.hordeTier) SeedHordeTier(db, account.gamerId, *account.hordeTier);
      for (const FixtureHordeScore& best : account.hordeScores)
        SeedHordeDayScore(db, account.gamerId, best.dayMs, best.score);
      // The season comes from nowMs, not from the fixture's arkSeasons, so the same file seeded
      // weeks later puts its clears into the seasons around that later moment.
      const ArkSeasonWindow season = ArkSeasonAt(nowMs);
      // Runs the same storing loop twice, once per list, each paired with the start of its season.
      // The pairs hold pointers so that the lists are not copied.
      for (const auto& [clears, seasonStart] :
           {std::pair{&account.arkClears, season.startMs}, std::pair{&account.prevArkClears, PreviousArkSeason(season).startMs}}) {
        for (const FixtureArkClear& clear : *clears) {
          // The fixture's Ark clears carry no portrait, frame or pass type, so the record states
          // them as 0 rather than leaving them out.
          Json record = {{"profile_border", 0}, {"profile_icon", 0}, {"applied_pass_type", 0},
                         {"stage_id", clear.stage_id}, {"atk", clear.atk}, {"card_count", clear.card_count}};
          StoreArkClear(db, account.gamerId, seasonStart, clear.stage_id, record, nowMs);
        }
      }
    }
    for (const FixtureArkSeason& season : arkSeasons)
      StoreArkSeason(db, season.startMs, season.bannedUnits, season.bannedModuleIds);
    // Comes after the account loop, so the accounts that guild members and applicants name are
    // already in the table.
    SeedFixtureGuilds(db, guilds, nowMs);
  });
}

}  // namespace devserver
