#pragma once
// The records every new guest account starts with (devserver --account-fixture FILE): FILE is a
// JSON object of save key -> record, holding at least "player", "currency" and "progress". Each
// key must be a save key of the shared catalogue, each record an object within its record rules and
// the record size limit. The file is checked whole before use, so a broken one seeds nothing.

#include <map>
#include <optional>
#include <string>

namespace devserver {

// The whole text of a fixture file, or none with "cannot be read" in `why`.
std::optional<std::string> ReadFixtureText(const std::string& path, std::string& why);

struct AccountFixture {
  // Save key -> the record's checked text, in key order.
  std::map<std::string, std::string> records;

  // The fixture in the file, or the reason it is refused in `why`.
  static std::optional<AccountFixture> Load(const std::string& path, std::string& why);
  // The same for the file's text.
  static std::optional<AccountFixture> Parse(const std::string& text, std::string& why);
};

}  // namespace devserver
