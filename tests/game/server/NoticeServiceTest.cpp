// The notice list against the loopback peer: empty until the operator adds notices, then newest
// first; the facade's refusal before start-up.

#include "devserver/routes/NoticeRoutes.h"
#include "game/server/NoticeService.h"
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

  devserver::AddNotice(peer->Server().Db(), {"n-old", "notice", "Old", "a", "2026-12-01T00:00:00Z"});
  devserver::AddNotice(peer->Server().Db(), {"n-new", "notice", "New", "b", "2026-12-20T00:00:00Z"});
  devserver::AddNotice(peer->Server().Db(), {"a-1", "alert", "Alert", "c", "2026-12-10T00:00:00Z"});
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

  // The alert form of the same path answers the alerts only.
  auto alerts = Await(Send("/notice/list", {{"type", "alert"}}));
  ASSERT_TRUE(alerts && alerts->data);
  ASSERT_EQ((*alerts->data)["alerts"].size(), 1u);
  EXPECT_EQ((*alerts->data)["alerts"][0]["_id"], "a-1");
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
