/*
 * Checks where the access token and the gamer id live between runs of the game: values are written
 * through AuthTokenHelper and read back after a simulated restart. Restart() throws away the
 * in-memory default stores, so the next access has to load them from the test's own data
 * directory. The token belongs in the credential store, and a copy found in the prefs is moved
 * there when the token is read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/Prefs.h"
#include "game/server/services/AuthTokenHelper.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using game::AuthTokenHelper;

class AuthTokenHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { Restart(); }
  // As a new run of the game would: the stores read their files again.
  static void Restart() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
  }
  // Declared before env, which needs its path. Members go in reverse order, so the variable is
  // dropped before the directory is.
  support::TempDir dir;
  support::ScopedEnv env{"VORDAN_DATA_DIR", dir.Path().c_str()};
};

TEST_F(AuthTokenHelperTest, StoresKeepValuesAcrossRunsAndIgnoreEmptyOnes) {
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), "");
  EXPECT_FALSE(AuthTokenHelper::HasAccessToken());
  AuthTokenHelper::SaveAccessToken("tok-A");
  AuthTokenHelper::SaveGamerID("G-1");
  AuthTokenHelper::SaveAccessToken("");
  AuthTokenHelper::SaveGamerID("");
  Restart();
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), "tok-A");
  EXPECT_EQ(AuthTokenHelper::GetGamerID(), "G-1");
  EXPECT_FALSE(engine::Prefs::Default().HasKey(AuthTokenHelper::ACCESS_TOKEN_KEY)) << "the token is not in the prefs";
  struct stat info {};
  ASSERT_EQ(::stat(engine::CredentialStore::Default().File().c_str(), &info), 0);
  // The mask strips the file-type bits and leaves the permissions: only the owner may read or
  // write the token file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Expiry drops the token alone and the gamer id stays, whereas ClearAuthData() below removes
  // both.
  AuthTokenHelper::HandleTokenExpired();
  Restart();
  EXPECT_FALSE(AuthTokenHelper::HasAccessToken());
  EXPECT_EQ(AuthTokenHelper::GetGamerID(), "G-1");

  AuthTokenHelper::SaveAccessToken("tok-B");
  AuthTokenHelper::ClearAuthData();
  Restart();
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), "");
  EXPECT_EQ(AuthTokenHelper::GetGamerID(), "");
}

TEST_F(AuthTokenHelperTest, TokenLeftInThePrefsMovesIntoTheCredentialStore) {
  engine::Prefs::Default().SetString(AuthTokenHelper::ACCESS_TOKEN_KEY, "old-token");
  engine::Prefs::Default().Save();
  Restart();
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), "old-token");
  // This second restart proves that the move reached the disk, not just the stores in memory.
  Restart();
  EXPECT_FALSE(engine::Prefs::Default().HasKey(AuthTokenHelper::ACCESS_TOKEN_KEY));
  EXPECT_EQ(engine::CredentialStore::Default().Get(AuthTokenHelper::ACCESS_TOKEN_KEY), "old-token");

  // An older build run again left its token beside the protected one: that token is the newer.
  AuthTokenHelper::SaveAccessToken("protected-token");
  engine::Prefs::Default().SetString(AuthTokenHelper::ACCESS_TOKEN_KEY, "older-build-token");
  engine::Prefs::Default().Save();
  Restart();
  EXPECT_EQ(AuthTokenHelper::GetAccessToken(), "older-build-token");
  EXPECT_FALSE(engine::Prefs::Default().HasKey(AuthTokenHelper::ACCESS_TOKEN_KEY));

  // Invalidating also drops a copy an older build left behind.
  engine::Prefs::Default().SetString(AuthTokenHelper::ACCESS_TOKEN_KEY, "stale");
  // No read comes in between, so the stale copy is still in the prefs here. Left there, it would
  // win the next read, as in the case above.
  AuthTokenHelper::InvalidateAccessToken();
  EXPECT_FALSE(AuthTokenHelper::HasAccessToken());
}

}  // namespace
