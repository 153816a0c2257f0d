/*
 * Finds the pass phrase by trying the environment first and the JSON config file second, putting
 * both candidates through the same validity check. Failures are logged by source and end in an
 * empty optional, with the rejected value left out of the message.
 */
#include "engine/crypto/CipherSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"

namespace engine::crypto {
namespace {
constexpr std::string_view LOG_PREFIX = "[CipherSettings] ";

void LogError(const std::string& message) { Log::Error(std::string(LOG_PREFIX) + message); }
}  // namespace

std::filesystem::path DefaultServerConfigPath() {
  return std::filesystem::path(SourceAssetsDir()) / "Config" / "server.json";
}

bool IsValidPassPhrase(std::string_view passPhrase) {
  if (passPhrase.size() != PASS_PHRASE_LENGTH) return false;
  for (char c : passPhrase) {
    // Bytes above 0x7F fail on either kind of char: where it is signed they are negative and below
    // 0x20, where unsigned they exceed 0x7E.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

std::optional<std::string> LoadPassPhrase(const std::filesystem::path& configFile) {
  if (const char* fromEnv = std::getenv(PASS_PHRASE_ENV); fromEnv != nullptr && *fromEnv != '\0') {
    if (IsValidPassPhrase(fromEnv)) return std::string(fromEnv);
    LogError(std::string("환경 변수 ") + PASS_PHRASE_ENV + "의 값이 16자의 출력 가능한 ASCII 문자가 아닙니다. 설정 파일을 읽습니다.");
  }

  std::ifstream in(configFile, std::ios::binary);
  if (!in) {
    LogError("설정 파일을 열 수 없습니다: " + configFile.string());
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // handles together with non-object roots.
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(in, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    LogError("설정 파일이 JSON 객체가 아닙니다: " + configFile.string());
    return std::nullopt;
  }
  auto it = config.find(PASS_PHRASE_KEY);
  if (it == config.end() || !it->is_string() || !IsValidPassPhrase(it->get_ref<const std::string&>())) {
    LogError(std::string("설정 파일의 ") + PASS_PHRASE_KEY + " 값이 없거나 16자의 출력 가능한 ASCII 문자가 아닙니다: " +
             configFile.string());
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace engine::crypto
