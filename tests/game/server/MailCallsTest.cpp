// The mail calls against the loopback peer (no authored mail: an empty mailbox), their argument
// checks before sending, and the coupon call's verdict on its reply.

#include <gtest/gtest.h>

#include "game/server/services/CouponService.h"
#include "game/server/PipelineFixture.h"
#include "game/server/services/MailService.h"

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
  // The login sends requests of its own, so only the last journal entry belongs to this call.
  EXPECT_EQ(Journal().back()["path"], "/post/hasUnreadMail");
}

TEST_F(MailCallsTest, AStoppedConnectionAnswersWithAnErrorReply) {
  // After this the call still answers with a reply object, so callers can read the reason from its
  // message and need not treat it as a missing reply.
  server->Cleanup();
  auto reply = Await(server->HasUnreadMailAsync());
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->hasError);
  EXPECT_EQ(reply->message, "Server not initialized");
}

TEST_F(MailCallsTest, EmptyIdsAreRefusedBeforeSendingAndAfterTheInitialisationCheck) {
  LoginAsGuest();
  // Drops the login's requests, so that an empty journal further down proves that the refused
  // calls sent nothing.
  ClearJournal();
  using game::MailService;
  struct Case {
    const char* name;
    // Held as a function so that the request starts inside the loop, under the trace of its own
    // case.
    std::function<engine::Task<bool>()> call;  // answers whether the reply carried the message
  };
  // Both parameters are taken by value and so live in the coroutine's frame. A reference to the
  // caller's temporary could dangle once the coroutine suspends.
  auto ExpectMessage = [](auto task, std::string message) -> engine::Task<bool> {
    auto reply = co_await task;
    co_return reply && reply->hasError && reply->message == message;
  };
  const Case cases[] = {
      {"read", [&] { return ExpectMessage(server->ReadMailAsync(""), "Mail UUID is required"); }},
      {"receive", [&] { return ExpectMessage(server->ReceiveMailAsync(""), "Mail UUID is required"); }},
      {"receive all", [&] { return ExpectMessage(server->ReceiveAllMailAsync({}), "Mail UUID list is required"); }},
      {"coupon", [&] { return ExpectMessage(server->UseCouponAsync(""), "Coupon number is required"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Await(c.call()));
  }
  EXPECT_TRUE(Journal().empty()) << "nothing was sent";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MailService] 우편 UUID가 비어있습니다."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MailService] 우편 UUID 목록이 비어있습니다."));

  // An uninitialised service answers its own refusal first, even for an empty id.
  MailService uninitialised;
  // The empty id would be refused too, so the message shows which of the two checks runs first.
  auto refused = Await(uninitialised.ReadMailAsync(""));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "Service not initialized");

  // The three ids of a receive-all travel in order; the peer's empty mailbox answers an empty list.
  auto all = Await(server->ReceiveAllMailAsync({"a", "b", "c"}));
  ASSERT_TRUE(all && !all->hasError) << (all ? all->message : "");
  ASSERT_FALSE(Journal().empty());
  EXPECT_EQ(Journal().back()["path"], "/post/receiveAll");
  auto list = Await(server->GetMailListAsync());
  // An empty mailbox arrives as a list that is present but empty, so each level is checked before
  // it is dereferenced.
  ASSERT_TRUE(list && list->data && list->data->userMailData);
  EXPECT_TRUE(list->data->userMailData->empty());
}

TEST_F(MailCallsTest, OnlyARepliedCouponRefusalWithoutItemsBecomesTheInvalidCodeError) {
  using R = game::ServerResponse<game::CouponResponse>;
  // Builds a reply with data and no server error. Passing nullopt leaves the item list out, while
  // an empty vector sends a list with nothing in it; both count as no items.
  auto Data = [](bool success, std::optional<std::vector<game::RewardItem>> items) {
    R reply;
    game::CouponResponse data;
    data.success = success;
    data.changedItems = std::move(items);
    reply.data = data;
    return reply;
  };
  R serverError = R::MakeError("busy");
  struct Case {
    const char* name;
    std::optional<R> reply;
    bool invalid;
  };
  // A reply becomes invalid only if it has data, success is false and there are no items. The last
  // case also says false but carries one reward, so it is passed on unchanged.
  const Case cases[] = {
      {"no reply", std::nullopt, false},
      {"a server error", serverError, false},
      {"no data", R{}, false},
      {"no items and false", Data(false, std::nullopt), true},
      {"empty items and false", Data(false, std::vector<game::RewardItem>{}), true},
      {"true without items", Data(true, std::nullopt), false},
      {"items and false", Data(false, std::vector<game::RewardItem>{{"Gem", 5, ""}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<R> judged = game::CouponService::JudgeCouponReply(c.reply);
    // No reply in means no reply out: the judge does not make one up, and the loop skips the
    // checks that would dereference it.
    ASSERT_EQ(judged.has_value(), c.reply.has_value());
    if (!judged) continue;
    if (c.invalid) {
      EXPECT_TRUE(judged->hasError);
      EXPECT_EQ(judged->localizeKey, "coupon_invalid");
      EXPECT_EQ(judged->message, game::LocalizationManager::GetLocalizedText("coupon_invalid"));
      // If the text were missing and the lookup gave back its key, the comparison above would
      // still pass; this one would not.
      EXPECT_NE(judged->message, "coupon_invalid") << "the player reads the text, not the key";
      // The refused data is dropped, so the error reply cannot be read as a coupon result.
      EXPECT_FALSE(judged->data.has_value());
    } else {
      // In the other cases the error flag and message come through as they were, so "busy" stays
      // the server's own error.
      EXPECT_EQ(judged->hasError, c.reply->hasError);
      EXPECT_EQ(judged->message, c.reply->message);
    }
  }
}

}  // namespace
