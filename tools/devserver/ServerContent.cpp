/*
 * Turns a folder of optional JSON files into one ServerContent, or refuses it with a reason. Load
 * takes the mails, the notices and the coupons in that order: ReadContentFile parses a file,
 * ReadList walks a list in it, and the small readers check single fields. They share one
 * convention: false means refused, with the reason in the string passed in; true means accepted,
 * which includes an optional value that is missing. The first refusal ends the load, so a caller
 * gets complete content or none.
 */
#include "devserver/ServerContent.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// The parsed file, none when absent; false with the reason when it does not parse.
bool ReadContentFile(const std::filesystem::path& path, std::optional<Json>& out, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = path.string() + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Exceptions are off, so bad syntax comes back as a discarded value and is reported through why;
  // an empty file ends up here too.
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    why = path.string() + ": not a JSON object";
    return false;
  }
  out = std::move(json);
  return true;
}

// Missing and null count the same: an error when required, otherwise out keeps the value it had.
// Required asks for presence and type only, so an empty string passes.
bool ReadText(const Json& object, const char* key, std::string& out, bool required, std::string& why) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) why = std::string(key) + " is required";
    return !required;
  }
  if (!it->is_string()) {
    why = std::string(key) + " must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadRewards(const Json& object, std::vector<ContentReward>& out, std::string& why) {
  auto it = object.find("rewards");
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) {
    why = "rewards must be a list";
    return false;
  }
  for (const Json& entry : *it) {
    ContentReward reward;
    if (!entry.is_object() || !ReadText(entry, "item_id", reward.itemId, true, why)) {
      // ReadText has already set why when item_id was at fault. It is still empty only when the
      // entry was no object, which relies on the caller passing it in empty.
      if (why.empty()) why = "a reward must be an object";
      return false;
    }
    auto count = entry.find("item_count");
    // Refuses fractions and even 5.0, which JSON parses as a float. The range is checked in 64
    // bits so that the cast below cannot change the value: 2147483647 passes, 2147483648 is
    // refused.
    if (count == entry.end() || !count->is_number_integer() || count->get<int64_t>() <= 0 ||
        count->get<int64_t>() > INT32_MAX) {
      why = "item_count must be a positive 32-bit integer";
      return false;
    }
    reward.count = static_cast<int32_t>(count->get<int64_t>());
    out.push_back(std::move(reward));
  }
  return true;
}

// The list under key (absent: none) with each element read by `read`.
template <class Read>
bool ReadList(const Json& file, const char* key, const std::string& where, Read read, std::string& why) {
  auto it = file.find(key);
  if (it == file.end()) return true;
  if (!it->is_array()) {
    why = where + ": " + key + " must be a list";
    return false;
  }
  size_t index = 0;
  for (const Json& entry : *it) {
    // A fresh reason per entry, since an empty one is read as "not an object". The index counts
    // from 0, so a third mail without a title gives "mail.json: mails[2]: title is required".
    std::string reason;
    if (!entry.is_object() || !read(entry, reason)) {
      why = where + ": " + key + "[" + std::to_string(index) + "]: " + (reason.empty() ? "not an object" : reason);
      return false;
    }
    ++index;
  }
  return true;
}

bool ReadInstant(const Json& object, const char* key, int64_t& out, std::string& why) {
  std::string text;
  if (!ReadText(object, key, text, true, why)) return false;
  std::optional<int64_t> ms = ParseInstantMs(text);
  if (!ms) {
    why = std::string(key) + " must be an ISO-8601 instant";
    return false;
  }
  out = *ms;
  return true;
}

}  // namespace

Json RewardsJson(const std::vector<ContentReward>& rewards) {
  Json items = Json::array();
  for (const ContentReward& reward : rewards) items.push_back(Json{{"item_id", reward.itemId}, {"item_count", reward.count}});
  return items;
}

std::optional<ServerContent> ServerContent::Load(const std::string& folder, std::string& why) {
  const std::filesystem::path root(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    why = folder + ": not a folder";
    return std::nullopt;
  }
  ServerContent content;

  std::optional<Json> mail;
  if (!ReadContentFile(root / "mail.json", mail, why)) return std::nullopt;
  if (mail && !ReadList(*mail, "mails", "mail.json", [&](const Json& entry, std::string& reason) {
        ContentMail m;
        if (!ReadText(entry, "title", m.title, true, reason) || !ReadText(entry, "content", m.content, false, reason) ||
            !ReadRewards(entry, m.rewards, reason))
          return false;
        content.mails.push_back(std::move(m));
        return true;
      }, why))
    return std::nullopt;

  std::optional<Json> notices;
  if (!ReadContentFile(root / "notices.json", notices, why)) return std::nullopt;
  // Two passes over the same parsed file put the notices ahead of the alerts, whatever order the
  // file has them in.
  for (const char* kind : {"notices", "alerts"}) {
    const bool alert = std::string_view(kind) == "alerts";
    if (notices && !ReadList(*notices, kind, "notices.json", [&](const Json& entry, std::string& reason) {
          ContentNotice n;
          n.noticeType = alert ? "alert" : "notice";
          if (!ReadText(entry, "_id", n.id, true, reason) || !ReadText(entry, "title", n.title, true, reason) ||
              !ReadText(entry, "content", n.content, false, reason) ||
              !ReadText(entry, "click_action", n.clickAction, false, reason) ||
              !ReadText(entry, "createdAt", n.createdAt, false, reason))
            return false;
          // The text itself is kept; parsing it here only makes a bad instant fail at load. An
          // empty one is let through.
          if (!n.createdAt.empty() && !ParseInstantMs(n.createdAt)) {
            reason = "createdAt must be an ISO-8601 instant";
            return false;
          }
          content.notices.push_back(std::move(n));
          return true;
        }, why))
      return std::nullopt;
  }

  std::optional<Json> coupons;
  if (!ReadContentFile(root / "coupons.json", coupons, why)) return std::nullopt;
  if (coupons) {
    // Set before the list is read, so a coupons.json with an empty or missing list yields an empty
    // vector, which differs from the unset optional of an absent file.
    content.coupons.emplace();
    if (!ReadList(*coupons, "coupons", "coupons.json", [&](const Json& entry, std::string& reason) {
          ContentCoupon c;
          if (!ReadText(entry, "code", c.code, true, reason) || !ReadInstant(entry, "start", c.startMs, reason) ||
              !ReadInstant(entry, "end", c.endMs, reason) || !ReadRewards(entry, c.rewards, reason))
            return false;
          if (c.code.empty()) {
            reason = "code must not be empty";
            return false;
          }
          content.coupons->push_back(std::move(c));
          return true;
        }, why))
      return std::nullopt;
  }
  return content;
}

}  // namespace devserver
