/*
 * Turns a JSON file into a map of save key to record text, or into one reason for refusing it.
 * Load reads the file and hands its text to Parse, which stops at the first record that fails and
 * returns the fixture only after the last check.
 */
#include "devserver/AccountFixture.h"

#include <fstream>
#include <sstream>

#include "devserver/RequestChecks.h"
#include "devserver/routes/GameDataRoutes.h"
#include "engine/util/Json.h"

namespace devserver {

namespace {
constexpr const char* FIXTURE_REQUIRED_KEYS[] = {"player", "currency", "progress"};
}  // namespace

std::optional<std::string> ReadFixtureText(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<AccountFixture> AccountFixture::Load(const std::string& path, std::string& why) {
  std::optional<std::string> text = ReadFixtureText(path, why);
  if (!text) return std::nullopt;
  return Parse(*text, why);
}

std::optional<AccountFixture> AccountFixture::Parse(const std::string& text, std::string& why) {
  engine::json::JsonError error;
  std::optional<Json> document = engine::json::Parse(text, &error);
  if (!document) {
    why = "not JSON: " + error.ToString();
    return std::nullopt;
  }
  if (!document->is_object()) {
    why = "not a JSON object of save key -> record";
    return std::nullopt;
  }
  AccountFixture fixture;
  for (auto it = document->begin(); it != document->end(); ++it) {
    const std::string& key = it.key();
    if (!it.value().is_object()) {
      why = "record " + key + " is not a JSON object";
      return std::nullopt;
    }
    // The limit and the record rules apply to this re-serialised text, the same string that is
    // stored, so the layout of the file does not matter.
    std::string record = engine::json::Dump(it.value());
    if (record.size() > MAX_RECORD_TEXT_BYTES) {
      why = "record " + key + " is longer than " + std::to_string(MAX_RECORD_TEXT_BYTES) + " bytes";
      return std::nullopt;
    }
    if (auto refusal = CheckSaveRecord(key, record, key)) {
      why = refusal->message;
      return std::nullopt;
    }
    // The move comes last because the checks above still read record. An early return discards the
    // local fixture with whatever it had collected.
    fixture.records[key] = std::move(record);
  }
  // Checked after the loop because the keys may stand in any order; further keys are accepted if
  // their records pass.
  for (const char* required : FIXTURE_REQUIRED_KEYS) {
    if (!fixture.records.contains(required)) {
      why = std::string("missing the required record ") + required;
      return std::nullopt;
    }
  }
  return fixture;
}

}  // namespace devserver
