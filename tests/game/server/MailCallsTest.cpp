// The unread-mail query against the loopback peer.

#include <gtest/gtest.h>

#include "game/server/PipelineFixture.h"
#include "game/server/MailService.h"

namespace {

class MailCallsTest : public test_server::PipelineTest {};

TEST_F(MailCallsTest, ThePeerHasNoUnreadMail) {
  LoginAsGuest();
  auto reply = Await(server->HasUnreadMailAsync());
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError) << reply->message;
  ASSERT_TRUE(reply->data);
  EXPECT_FALSE(reply->data->hasUnreadMail);
  ASSERT_FALSE(Journal().empty());
  EXPECT_EQ(Journal().back()["path"], "/post/hasUnreadMail");
}

TEST_F(MailCallsTest, AStoppedConnectionAnswersWithAnErrorReply) {
  server->Cleanup();
  auto reply = Await(server->HasUnreadMailAsync());
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->hasError);
  EXPECT_EQ(reply->message, "Server not initialized");
}

}  // namespace
