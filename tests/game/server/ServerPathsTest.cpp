/*
 * Runs a table of URLs through the authentication rule and the encryption rule and compares both
 * answers, naming the URL on a mismatch.
 */
#include <gtest/gtest.h>

#include "engine/net/ServerPaths.h"

TEST(ServerPathsTest, AuthenticationAndCipherRules) {
  struct Case {
    const char* url;
    bool auth;
    bool plain;
  };
  // The two rules answer separately: sessionCheck needs authentication but is not exempt from
  // encryption, while connInfo and the login paths are neither. A shared prefix does not settle
  // it: /punchKing/enter skips encryption and /punchKing/clear does not.
  const Case cases[] = {
      {"https://h/gameData/saveAll", true, true},
      {"https://h/gameData/load", true, true},
      {"https://h/server-v2/getServerTime", false, false},
      {"https://h/server-v2/connInfo", false, false},
      {"https://h/account/sessionCheck", true, false},
      {"https://h/account/createAccountOrLogin", false, false},
      {"https://h/account/loginAccountByToken", false, false},
      {"https://h/account/loginByGamerId", false, false},
      {"https://h/punchKing/enter", true, true},
      {"https://h/punchKing/clear", true, false},
      {"https://h/punchKing/resetLastSeasonData", true, false},
      {"https://h/ark/enter", true, true},
      {"https://h/ark/getRank", true, true},
      {"https://h/ark/clear", true, false},
      {"https://h/curtaincall/getRank", true, true},
      {"https://h/guild/chat/getChatList", true, true},
      {"https://h/stage/clear", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::net::RequiresAuthentication(c.url), c.auth) << c.url;
    EXPECT_EQ(engine::net::ShouldSkipEncryption(c.url), c.plain) << c.url;
  }
}
