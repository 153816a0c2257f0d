// The notice list against the loopback peer: empty until the operator adds notices, then newest
// first; the facade's refusal before start-up.

#include "devserver/routes/NoticeRoutes.h"
#include "game/server/services/NoticeService.h"
#include "game/server/PipelineFixture.h"

namespace {

using test_server::Json;

class NoticeServiceTest : public test_server::PipelineTest {};

TEST_F(NoticeServiceTest, ListIsEmptyUntilNoticesExistThenNewestFirst) {
  LoginAsGuest();
  auto empty = Await(server->GetNoticeListAsync());
  ASSERT_TRUE(empty && !empty->hasError && empty->data);
  ASSERT_TRUE(empty->data->notices.has_value());
  EXPECT_TRUE(empty->data->notices->empty());

  devserver::AddNotice(peer->Server().Db(), {"n-old", "notice", "Old", "a", "2026-12-01T00:00:00Z", ""});
  devserver::AddNotice(peer->Server().Db(), {"n-new", "notice", "New", "b", "2026-12-20T00:00:00Z", ""});
  devserver::AddNotice(peer->Server().Db(), {"a-1", "alert", "Alert", "c", "2026-12-10T00:00:00Z", ""});
  auto listed = Await(server->GetNoticeListAsync());
  ASSERT_TRUE(listed && !listed->hasError && listed->data && listed->data->notices);
  std::vector<std::string> ids;
  for (const game::NoticeData& notice : *listed->data->notices) ids.push_back(notice._id);
  EXPECT_EQ(ids, (std::vector<std::string>{"n-new", "a-1", "n-old"}));
  EXPECT_EQ(listed->data->notices->front().title, "New");

  // The request carried no object of its own.
  std::vector<Json> journal = Journal("/notice/list");
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back()["path"], "/notice/list");

  // The alert call asks the same path for the alerts only, with their action.
  devserver::AddNotice(peer->Server().Db(), {"a-2", "alert", "Shop", "d", "2026-12-11T00:00:00Z", "CUSTOM_ACTION|Shop"});
  auto alerts = Await(server->GetAlertListAsync());
  ASSERT_TRUE(alerts && !alerts->hasError && alerts->data && alerts->data->alerts);
  ASSERT_EQ(alerts->data->alerts->size(), 2u);
  EXPECT_EQ((*alerts->data->alerts)[0]._id, "a-2");
  EXPECT_EQ((*alerts->data->alerts)[0].click_action, "CUSTOM_ACTION|Shop");
  EXPECT_EQ((*alerts->data->alerts)[1]._id, "a-1");
  EXPECT_EQ(Journal().back()["path"], "/notice/list");
}

TEST_F(NoticeServiceTest, FacadeRefusesBeforeStartUp) {
  server->Cleanup();
  auto refused = Await(server->GetNoticeListAsync());
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->hasError);
  EXPECT_EQ(refused->message, "Server not initialized");
  EXPECT_FALSE(refused->data);
}

}  // namespace
