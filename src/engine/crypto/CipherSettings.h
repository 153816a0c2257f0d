#pragma once
// Where the body cipher's pass phrase comes from. It is a setting shared by the client and the
// loopback server: the environment variable VORDAN_CIPHER_PASSPHRASE when set, else the member
// "cipherPassPhrase" of assets/Config/server.json. The value is never logged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr const char* PASS_PHRASE_ENV = "VORDAN_CIPHER_PASSPHRASE";
inline constexpr const char* PASS_PHRASE_KEY = "cipherPassPhrase";
inline constexpr size_t PASS_PHRASE_LENGTH = 16;

// assets/Config/server.json of the build's asset folder.
std::filesystem::path DefaultServerConfigPath();

// 16 printable ASCII characters.
bool IsValidPassPhrase(std::string_view passPhrase);

// The environment variable wins when it holds a valid pass phrase; an invalid one is reported and
// the file is read instead. No value (and a logged error) when neither gives a valid one.
std::optional<std::string> LoadPassPhrase(const std::filesystem::path& configFile = DefaultServerConfigPath());

}  // namespace engine::crypto
