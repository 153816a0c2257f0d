/*
 * Decides which fault, if any, a request meets. ParseFaultRules turns a fault file's text into
 * rules, which a caller hands to the table with AddRule; Add queues faults for one exact path
 * instead. Take consults both and uses up what it hands out. The same mutex guards the queues,
 * rules, random source, counter and interrupt flag, so requests on several threads can share one
 * table.
 */
#include "devserver/FaultHooks.h"

#include <array>
#include <chrono>
#include <set>

#include "engine/util/Json.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

// The kinds a fault file may name.
constexpr std::array<std::pair<std::string_view, FaultKind>, 6> FILE_FAULT_KINDS = {{
    {"drop_before", FaultKind::DropBefore},
    {"drop_after", FaultKind::DropAfter},
    {"delay", FaultKind::Delay},
    {"late_reply", FaultKind::LateReply},
    {"empty_reply", FaultKind::EmptyReply},
    {"status", FaultKind::HttpStatus},
}};

constexpr int MAX_FAULT_DELAY_MS = 600'000;
// Both caps fit in an int, which is what makes the narrowing casts in ParseFaultRule lossless.
constexpr int64_t MAX_FAULT_COUNT = 1'000'000'000;
// Any other member is refused, so a misspelt "delayms" is reported instead of silently leaving the
// default delay in force.
const std::set<std::string, std::less<>> FAULT_RULE_KEYS = {"path", "kind", "status", "delay_ms", "count", "one_in"};

// A positive integer member up to `max`; none (with the error) when it is of another kind or out
// of range.
std::optional<int64_t> PositiveFaultMember(const Json& rule, const char* key, int64_t max, std::string& error) {
  // The key must be present: indexing a const object by a missing key is undefined. Callers test
  // with contains first.
  const Json& value = rule[key];
  if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > max) {
    error = std::string("\"") + key + "\" must be an integer from 1 to " + std::to_string(max);
    return std::nullopt;
  }
  return value.get<int64_t>();
}

// Checks one rule member by member and stops at the first problem, leaving its reason in `error`.
// The kind is settled before the optional members, because it decides whether "status" and
// "delay_ms" are allowed.
std::optional<FaultRule> ParseFaultRule(const Json& rule, std::string& error) {
  if (!rule.is_object()) {
    error = "a rule must be an object";
    return std::nullopt;
  }
  for (const auto& [key, value] : rule.items()) {
    if (!FAULT_RULE_KEYS.contains(key)) {
      error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  FaultRule out;
  auto path = rule.find("path");
  if (path == rule.end() || !path->is_string() || path->get<std::string>().empty()) {
    error = "\"path\" must be a non-empty text";
    return std::nullopt;
  }
  out.pattern = path->get<std::string>();

  auto kind = rule.find("kind");
  if (kind == rule.end() || !kind->is_string()) {
    error = "\"kind\" must be one of drop_before, drop_after, delay, late_reply, empty_reply, status";
    return std::nullopt;
  }
  const std::string kindName = kind->get<std::string>();
  bool known = false;
  for (const auto& [name, value] : FILE_FAULT_KINDS) {
    if (name == kindName) {
      out.fault.kind = value;
      known = true;
    }
  }
  if (!known) {
    error = "unknown kind \"" + kindName + "\" (drop_before, drop_after, delay, late_reply, empty_reply, status)";
    return std::nullopt;
  }

  const bool timed = out.fault.kind == FaultKind::Delay || out.fault.kind == FaultKind::LateReply;
  if (rule.contains("status")) {
    if (out.fault.kind != FaultKind::HttpStatus) {
      error = "\"status\" belongs to kind status only";
      return std::nullopt;
    }
    const Json& status = rule["status"];
    if (!status.is_number_integer() || status.get<int64_t>() < 500 || status.get<int64_t>() > 599) {
      error = "\"status\" must be an HTTP status from 500 to 599";
      return std::nullopt;
    }
    out.fault.httpStatus = status.get<int>();
  } else if (out.fault.kind == FaultKind::HttpStatus) {
    error = "kind status needs \"status\" (500 to 599)";
    return std::nullopt;
  }
  // Timed kinds start from the default, so a "delay" rule without "delay_ms" holds for 12000 ms;
  // the other kinds keep 0.
  out.fault.delayMs = timed ? FaultRule::DEFAULT_LATE_MS : 0;
  if (rule.contains("delay_ms")) {
    if (!timed) {
      error = "\"delay_ms\" belongs to kinds delay and late_reply only";
      return std::nullopt;
    }
    auto ms = PositiveFaultMember(rule, "delay_ms", MAX_FAULT_DELAY_MS, error);
    if (!ms) return std::nullopt;
    out.fault.delayMs = static_cast<int>(*ms);
  }

  const bool hasCount = rule.contains("count");
  const bool hasOneIn = rule.contains("one_in");
  // Equal flags mean both members are present or neither is, and both cases are refused.
  if (hasCount == hasOneIn) {
    error = "a rule needs either \"count\" or \"one_in\"";
    return std::nullopt;
  }
  auto amount = PositiveFaultMember(rule, hasCount ? "count" : "one_in", MAX_FAULT_COUNT, error);
  if (!amount) return std::nullopt;
  (hasCount ? out.count : out.oneIn) = static_cast<int>(*amount);
  return out;
}

}  // namespace

std::string_view FaultKindName(FaultKind kind) {
  for (const auto& [name, value] : FILE_FAULT_KINDS)
    if (value == kind) return name;
  // Reached only by kinds that a fault file cannot name. A new enumerator needs an entry in the
  // table above or a case here, or it shows as "?".
  switch (kind) {
    case FaultKind::Banned: return "Banned";
    case FaultKind::SessionExpired: return "SessionExpired";
    case FaultKind::GzipReply: return "GzipReply";
    case FaultKind::PlainReplyOnCipherPath: return "PlainReplyOnCipherPath";
    case FaultKind::MalformedBody: return "MalformedBody";
    case FaultKind::Refused: return "Refused";
    default: return "?";
  }
}

// With pattern "*ab" and path "aab", the first 'a' matches, then 'b' meets the second 'a'. The
// star takes over one more character, matching restarts at the second 'a', and "ab" fits.
bool MatchesFaultPattern(std::string_view pattern, std::string_view path) {
  // Greedy glob with one back-track point: the last '*' seen.
  size_t p = 0, s = 0, star = std::string_view::npos, resume = 0;
  while (s < path.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = s;
    } else if (p < pattern.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
    } else if (star != std::string_view::npos) {
      // Lets the last star swallow one more character and retries the pattern just after it. Since
      // `resume` only moves forward, the loop ends.
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end match nothing; a literal left over means the path was too short.
  return p == pattern.size();
}

// All or nothing: one bad rule rejects the whole list. The message counts rules from 1, so the
// first entry is "rule 1".
std::optional<std::vector<FaultRule>> ParseFaultRules(std::string_view text, std::string& error) {
  engine::json::JsonError parseError;
  std::optional<Json> parsed = engine::json::Parse(text, &parseError);
  if (!parsed) {
    error = "not JSON: " + parseError.ToString();
    return std::nullopt;
  }
  if (!parsed->is_array()) {
    error = "the file must hold a JSON list of rules";
    return std::nullopt;
  }
  std::vector<FaultRule> rules;
  for (size_t i = 0; i < parsed->size(); ++i) {
    std::string why;
    std::optional<FaultRule> rule = ParseFaultRule((*parsed)[i], why);
    if (!rule) {
      error = "rule " + std::to_string(i + 1) + ": " + why;
      return std::nullopt;
    }
    rules.push_back(std::move(*rule));
  }
  return rules;
}

void FaultTable::Add(std::string path, Fault fault) {
  std::lock_guard lock(_mutex);
  // Take removes an entry only when a positive count falls to 0, so one queued with 0 would stay
  // for good, as a negative one does.
  if (fault.times == 0) return;
  _faults[std::move(path)].push_back(std::move(fault));
}

void FaultTable::AddRule(FaultRule rule) {
  std::lock_guard lock(_mutex);
  _rules.push_back(std::move(rule));
}

void FaultTable::SetSeed(int32_t seed) {
  std::lock_guard lock(_mutex);
  _chance.InitState(seed);
}

// Drops queues and rules but leaves the injected count, the random source and the interrupt flag
// as they are.
void FaultTable::Clear() {
  std::lock_guard lock(_mutex);
  _faults.clear();
  _rules.clear();
}

// The path's own queue is looked up by exact text, without wildcards. While it holds a fault the
// rules are not consulted, so their counts and chances stay untouched.
std::optional<Fault> FaultTable::Take(std::string_view path) {
  std::lock_guard lock(_mutex);
  auto it = _faults.find(path);
  if (it != _faults.end() && !it->second.empty()) {
    Fault& front = it->second.front();
    // Copied before the pop below, which destroys the front entry.
    Fault taken = front;
    // With `times` 2, the first request leaves 1 and the second removes the entry, uncovering the
    // next fault in the queue. Negative values are never decremented.
    if (front.times > 0 && --front.times == 0) it->second.pop_front();
    if (it->second.empty()) _faults.erase(it);
    ++_injected;
    return taken;
  }
  // A rule that matches but does not hit passes the request on to the next one. That covers a lost
  // draw and also a used-up count: with `count` 2, the third matching request falls through to
  // later rules.
  for (FaultRule& rule : _rules) {
    if (!MatchesFaultPattern(rule.pattern, path)) continue;
    bool hit = false;
    if (rule.count > 0) {
      --rule.count;
      hit = true;
    } else if (rule.oneIn > 0) {
      // Each request that gets this far uses up a draw, so repeating a run takes the same order of
      // requests as well as the same seed.
      hit = _chance.Range(0, rule.oneIn) == 0;
    }
    if (hit) {
      ++_injected;
      return rule.fault;
    }
  }
  return std::nullopt;
}

bool FaultTable::Sleep(int ms) {
  std::unique_lock lock(_mutex);
  // The wait releases the mutex, so other threads can still call Take during a long delay. The
  // flag is tested before waiting and after each wake-up, so a spurious one does not end the sleep
  // early.
  return !_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _interrupted; });
}

void FaultTable::Interrupt() {
  {
    // Setting the flag under the mutex keeps a sleeper from testing it, missing the notification
    // and then waiting out its full time.
    std::lock_guard lock(_mutex);
    _interrupted = true;
  }
  _wake.notify_all();
}

void FaultTable::Resume() {
  std::lock_guard lock(_mutex);
  _interrupted = false;
}

int64_t FaultTable::InjectedCount() {
  std::lock_guard lock(_mutex);
  return _injected;
}

}  // namespace devserver
