#include "game/server/services/AuthTokenHelper.h"

#include <optional>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/Prefs.h"

namespace game {
namespace {

// The key-value store's copy of an older build's token moves into the credential store (taking
// the place of the token it held); it is deleted from the key-value store only once the
// credential store holds it, so a failed write does not lose the only token.
void MigrateLegacyToken() {
  engine::Prefs& prefs = engine::Prefs::Default();
  if (!prefs.HasKey(AuthTokenHelper::ACCESS_TOKEN_KEY)) return;
  const std::string legacy = prefs.GetString(AuthTokenHelper::ACCESS_TOKEN_KEY);
  const bool moved = legacy.empty() || engine::CredentialStore::Default().Set(AuthTokenHelper::ACCESS_TOKEN_KEY, legacy);
  if (!moved) return;
  prefs.DeleteKey(AuthTokenHelper::ACCESS_TOKEN_KEY);
  prefs.Save();
}

}  // namespace

void AuthTokenHelper::SaveAccessToken(std::string_view token) {
  if (token.empty()) return;
  engine::CredentialStore::Default().Set(ACCESS_TOKEN_KEY, token);
}

std::string AuthTokenHelper::GetAccessToken() {
  MigrateLegacyToken();
  return engine::CredentialStore::Default().Get(ACCESS_TOKEN_KEY).value_or(std::string());
}

bool AuthTokenHelper::HasAccessToken() { return !GetAccessToken().empty(); }

void AuthTokenHelper::SaveGamerID(std::string_view gamerId) {
  if (gamerId.empty()) return;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(GAMER_ID_KEY, gamerId);
  prefs.Save();
}

std::string AuthTokenHelper::GetGamerID() { return engine::Prefs::Default().GetString(GAMER_ID_KEY); }

void AuthTokenHelper::ClearAuthData() {
  InvalidateAccessToken();
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.DeleteKey(GAMER_ID_KEY);
  prefs.Save();
}

void AuthTokenHelper::InvalidateAccessToken() {
  engine::CredentialStore::Default().Delete(ACCESS_TOKEN_KEY);
  // A copy an older build left in the key-value store must not come back at the next read.
  engine::Prefs& prefs = engine::Prefs::Default();
  if (prefs.HasKey(ACCESS_TOKEN_KEY)) {
    prefs.DeleteKey(ACCESS_TOKEN_KEY);
    prefs.Save();
  }
}

void AuthTokenHelper::HandleTokenExpired() { InvalidateAccessToken(); }

}  // namespace game
