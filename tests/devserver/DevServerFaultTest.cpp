#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/BodyCipher.h"
#include "support/DevServerFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using devserver::Fault;
using devserver::FaultKind;
using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> ReadJournal(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

int32_t CodeOf(const DevServerFixture::Reply& reply) { return reply.envelope ? (*reply.envelope)["code"].get<int32_t>() : -1; }

}  // namespace

TEST(DevServerFaultTest, QueuedFaultsAreUsedInOrderThenThePathAnswersNormally) {
  DevServerFixture peer;
  peer.Server().AddFault("/server-v2/connInfo", Fault::Status(503, 2));
  peer.Server().AddFault("/server-v2/connInfo", Fault::Banned(601, "G-7"));
  peer.Server().AddFault("/server-v2/connInfo", Fault::SessionExpired());

  EXPECT_EQ(peer.Post("/server-v2/connInfo").status, 503);
  EXPECT_EQ(peer.Post("/server-v2/connInfo").status, 503);
  auto banned = peer.Post("/server-v2/connInfo");
  EXPECT_EQ(banned.status, 200);
  EXPECT_EQ(CodeOf(banned), 601);
  EXPECT_EQ((*banned.envelope)["data"]["gamerId"], "G-7");
  EXPECT_EQ(CodeOf(peer.Post("/server-v2/connInfo")), 9997);
  auto normal = peer.Post("/server-v2/connInfo");
  EXPECT_EQ(normal.status, 200);
  EXPECT_EQ(CodeOf(normal), 0);
  EXPECT_EQ(CodeOf(peer.Post("/server-v2/getServerTime")), 0);  // other paths are untouched
}

TEST(DevServerFaultTest, ReplyFormFaults) {
  DevServerFixture peer;
  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::GzipReply));
  auto gzip = peer.Post("/server-v2/getServerTime");
  auto inner = engine::crypto::DecryptEnvelope(gzip.body, peer.PassPhrase());
  ASSERT_TRUE(inner.Ok());
  EXPECT_TRUE(inner.text.starts_with("{\"code\":0"));  // the cipher inflates the "H4sI" form itself

  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::PlainReplyOnCipherPath));
  auto plain = peer.Post("/server-v2/getServerTime");
  EXPECT_TRUE(Json::accept(plain.body));

  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::MalformedBody));
  auto malformed = peer.Post("/server-v2/getServerTime");
  EXPECT_EQ(malformed.status, 200);
  EXPECT_FALSE(malformed.envelope);
  auto broken = engine::crypto::DecryptEnvelope(malformed.body, peer.PassPhrase());
  ASSERT_TRUE(broken.Ok());
  EXPECT_FALSE(Json::accept(broken.text));
}

TEST(DevServerFaultTest, DelayedAnswerDoesNotHoldTheStopUp) {
  auto peer = std::make_unique<DevServerFixture>();
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Delay(60'000));
  std::thread client([&peer] { peer->Post("/server-v2/getServerTime"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  peer->Server().Stop();
  client.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DevServerFaultTest, JournalHoldsPathStatusAndCodeOnly) {
  support::TempDir dir;
  const auto file = dir.Path() / "journal.jsonl";
  support::ScopedEnv env(devserver::RequestJournal::ENV_VAR, file.c_str());
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-journal");
  ASSERT_FALSE(token.empty());
  peer.Server().AddFault("/account/sessionCheck", Fault::Status(401));
  peer.Post("/account/sessionCheck", Json::object(), token);
  peer.Post("/account/sessionCheck", Json::object(), token);
  peer.Post("/no/such/path");

  std::vector<Json> lines = ReadJournal(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Json::parse(R"({"path":"/account/createAccountOrLogin","status":200,"code":0})"));
  EXPECT_EQ(lines[1], Json::parse(R"({"path":"/account/sessionCheck","status":401,"code":401})"));
  EXPECT_EQ(lines[2], Json::parse(R"({"path":"/account/sessionCheck","status":200,"code":0})"));
  EXPECT_EQ(lines[3], Json::parse(R"({"path":"/no/such/path","status":404,"code":404})"));
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find(token), std::string::npos);
  EXPECT_EQ(all.find("device-journal"), std::string::npos);
}

TEST(DevServerFaultTest, FaultFilesParseToRulesAndBadOnesSayWhichRuleAndWhy) {
  std::string error;
  auto rules = devserver::ParseFaultRules(R"([
      {"path": "/gameData/*", "kind": "drop_after", "count": 2},
      {"path": "*", "kind": "status", "status": 502, "one_in": 40},
      {"path": "/stage/clear", "kind": "delay", "one_in": 3},
      {"path": "/account/*", "kind": "late_reply", "delay_ms": 250, "count": 1},
      {"path": "/gameData/loadAll", "kind": "empty_reply", "count": 1}])",
                                          error);
  ASSERT_TRUE(rules) << error;
  ASSERT_EQ(rules->size(), 5u);
  EXPECT_EQ((*rules)[4].fault.kind, FaultKind::EmptyReply);
  EXPECT_EQ((*rules)[0].fault.kind, FaultKind::DropAfter);
  EXPECT_EQ((*rules)[0].count, 2);
  EXPECT_EQ((*rules)[1].fault.httpStatus, 502);
  EXPECT_EQ((*rules)[1].oneIn, 40);
  EXPECT_EQ((*rules)[2].fault.delayMs, devserver::FaultRule::DEFAULT_LATE_MS);  // past the client's 10 s
  EXPECT_EQ((*rules)[3].fault.kind, FaultKind::LateReply);
  EXPECT_EQ((*rules)[3].fault.delayMs, 250);

  const std::pair<const char*, const char*> bad[] = {
      {"{", "not JSON"},
      {R"({"path": "*"})", "the file must hold a JSON list of rules"},
      {R"([{"kind": "drop_before", "count": 1}])", "rule 1: \"path\" must be a non-empty text"},
      {R"([{"path": "*", "kind": "drop_before", "count": 1}, {"path": "*", "kind": "status", "count": 1}])",
       "rule 2: kind status needs \"status\" (500 to 599)"},
      {R"([{"path": "*", "kind": "status", "status": 200, "count": 1}])", "rule 1: \"status\" must be an HTTP status"},
      {R"([{"path": "*", "kind": "drop_before"}])", "rule 1: a rule needs either \"count\" or \"one_in\""},
      {R"([{"path": "*", "kind": "drop_before", "count": 1, "one_in": 2}])", "either \"count\" or \"one_in\""},
      {R"([{"path": "*", "kind": "drop_before", "one_in": 0}])", "\"one_in\" must be an integer from 1"},
      {R"([{"path": "*", "kind": "drop_before", "count": 1, "delay_ms": 5}])", "\"delay_ms\" belongs to kinds"},
      {R"([{"path": "*", "kind": "delay", "count": 1, "pattern": "x"}])", "rule 1: unknown member \"pattern\""},
  };
  for (const auto& [text, why] : bad) {
    error.clear();
    EXPECT_FALSE(devserver::ParseFaultRules(text, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
  }

  EXPECT_TRUE(devserver::MatchesFaultPattern("*", "/gameData/saveAll"));
  EXPECT_TRUE(devserver::MatchesFaultPattern("/gameData/*", "/gameData/saveAll"));
  EXPECT_TRUE(devserver::MatchesFaultPattern("*/clear", "/infinityStage/clear"));
  EXPECT_TRUE(devserver::MatchesFaultPattern("/a*b*c", "/aXbYbZc"));
  EXPECT_FALSE(devserver::MatchesFaultPattern("/gameData/*", "/game/refresh"));
  EXPECT_FALSE(devserver::MatchesFaultPattern("/stage/clear", "/stage/clearX"));
}

TEST(DevServerFaultTest, RulesHitTheirFirstRequestsOrOneInNFromTheSeededSource) {
  auto draws = [](int32_t seed) {
    devserver::FaultTable table;
    table.SetSeed(seed);
    table.AddRule({"/gameData/*", Fault::DropBefore(), 2, 0});
    table.AddRule({"*", Fault::Status(502), 0, 4});
    std::string hits;
    for (int i = 0; i < 400; ++i) {
      std::optional<Fault> fault = table.Take(i % 2 ? "/gameData/save" : "/server-v2/connInfo");
      hits += !fault ? '.' : fault->kind == FaultKind::DropBefore ? 'D' : 'S';
    }
    EXPECT_EQ(table.InjectedCount(), static_cast<int64_t>(400 - std::count(hits.begin(), hits.end(), '.')));
    return hits;
  };
  const std::string a = draws(5);
  EXPECT_EQ(a, draws(5));  // the same seed, the same faults
  EXPECT_NE(a, draws(6));
  EXPECT_EQ(a.substr(1, 1), "D");  // the first two requests of the pattern's paths
  EXPECT_EQ(a.substr(3, 1), "D");
  EXPECT_EQ(std::count(a.begin(), a.end(), 'D'), 2);
  const auto chance = std::count(a.begin(), a.end(), 'S');
  EXPECT_GT(chance, 60);  // about one in four of the 398 others
  EXPECT_LT(chance, 140);
}

// An empty reply is a success that holds nothing: the account's records stay stored and the next
// load finds them.
TEST(DevServerFaultTest, AnEmptyReplyAnswersALoadWithNoRecordAndKeepsThemStored) {
  DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-empty");
  ASSERT_FALSE(token.empty());
  ASSERT_EQ(peer.Post("/gameData/save", {{"key", "player"}, {"data", R"({"level":4})"}}, token).status, 200);
  auto loadAll = [&] { return peer.Post("/gameData/loadAll", Json::object(), token); };
  std::string error;
  auto rules = devserver::ParseFaultRules(R"([{"path": "/gameData/loadAll", "kind": "empty_reply", "count": 1}])", error);
  ASSERT_TRUE(rules) << error;
  peer.Server().AddFaultRule((*rules)[0]);
  DevServerFixture::Reply faulted = loadAll();
  ASSERT_TRUE(faulted.envelope);
  EXPECT_EQ(faulted.status, 200);
  EXPECT_FALSE((*faulted.envelope)["hasError"].get<bool>());
  EXPECT_EQ((*faulted.envelope)["data"], Json::array());
  DevServerFixture::Reply next = loadAll();
  ASSERT_TRUE(next.envelope);
  ASSERT_EQ((*next.envelope)["data"].size(), 1u);
  EXPECT_EQ((*next.envelope)["data"][0]["key"], "player");
  EXPECT_EQ(peer.Server().InjectedFaults(), 1);
}

TEST(DevServerFaultTest, DropsCloseTheConnectionBeforeOrAfterTheRouteAndLateRepliesAreHeldAfterIt) {
  DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-drops");
  ASSERT_FALSE(token.empty());
  auto save = [&](const std::string& key) {
    return peer.Post("/gameData/save", {{"key", key}, {"data", "{}"}}, token);
  };
  auto storedKeys = [&] {
    DevServerFixture::Reply reply = peer.Post("/gameData/loadAll", Json::object(), token);
    std::vector<std::string> keys;
    if (reply.envelope)
      for (const Json& item : (*reply.envelope)["data"]) keys.push_back(item["key"].get<std::string>());
    return keys;
  };

  peer.Server().AddFault("/gameData/save", Fault::DropBefore());
  EXPECT_EQ(save("patrol").status, 0);  // no reply at all
  peer.Server().AddFault("/gameData/save", Fault::DropAfter());
  EXPECT_EQ(save("dailyshop").status, 0);
  EXPECT_EQ(storedKeys(), std::vector<std::string>{"dailyshop"});  // only the route that ran kept its effect

  // A late reply: the record is stored while its reply is still held; a delay holds the request
  // itself, so nothing is stored until it is let go.
  peer.Server().AddFault("/gameData/save", Fault::LateReply(400));
  std::thread late([&] { EXPECT_EQ(save("goldshop").status, 200); });
  while (peer.Server().HeldRequests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"dailyshop", "goldshop"}));
  late.join();
  peer.Server().AddFault("/gameData/save", Fault::Delay(400));
  std::thread delayed([&] { EXPECT_EQ(save("tutorial").status, 200); });
  while (peer.Server().HeldRequests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"dailyshop", "goldshop"}));
  delayed.join();
  EXPECT_EQ(peer.Server().HeldRequests(), 0);
  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"dailyshop", "goldshop", "tutorial"}));
  EXPECT_EQ(peer.Server().InjectedFaults(), 4);
}
