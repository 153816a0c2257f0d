// The guild chat panel's lines and rows without a view: order by send time whichever path a line
// comes by, the id set kept equal to the lines, the pending line, the trim re-opening history,
// separators by local day, the kind of a row, and the system line texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/ui/chat/GuildChatPanelModel.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "support/ScopedEnv.h"

namespace {

using game::EGuildChatMessageType;
using game::EGuildChatSlotKind;
using game::GuildChatMessage;
using game::GuildChatPanelModel;

engine::DateTime ChatModelUtc(int32_t day, int32_t hour, int32_t minute = 0) {
  return engine::DateTime(2026, 3, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

GuildChatMessage ChatModelLine(const std::string& id, engine::DateTime sentAt, const std::string& sender = "g-other") {
  GuildChatMessage line;
  line.Id = id;
  line.Type = EGuildChatMessageType::MEMBER;
  line.SenderGamerId = sender;
  line.Message = "text " + id;
  line.SentAt = sentAt;
  return line;
}

std::vector<std::string> ChatModelIds(const GuildChatPanelModel& model) {
  std::vector<std::string> ids;
  for (const GuildChatMessage& line : model.Lines()) ids.push_back(line.Id);
  return ids;
}

// The id set holds exactly the ids of the lines.
void ExpectIdSetMatches(const GuildChatPanelModel& model) {
  ASSERT_EQ(model.IdCount(), model.Lines().size());
  for (const GuildChatMessage& line : model.Lines()) EXPECT_TRUE(model.Contains(line.Id)) << line.Id;
}

TEST(GuildChatPanelModel, LinesEndInSendingOrderWhicheverPathBringsThem) {
  GuildChatPanelModel model;
  // A poll announces its page newest first; each received line is added on its own.
  EXPECT_TRUE(model.AppendChat(ChatModelLine("c", ChatModelUtc(2, 12, 3))));
  EXPECT_TRUE(model.AppendChat(ChatModelLine("b", ChatModelUtc(2, 12, 2))));
  EXPECT_FALSE(model.AppendChat(ChatModelLine("b", ChatModelUtc(2, 12, 2))));  // once only
  EXPECT_FALSE(model.AppendChat(ChatModelLine("", ChatModelUtc(2, 12, 2))));
  // The initial page (newest first, as the server sends it) brings the same lines and one more.
  EXPECT_EQ(model.AddPage({ChatModelLine("c", ChatModelUtc(2, 12, 3)), ChatModelLine("b", ChatModelUtc(2, 12, 2)),
                           ChatModelLine("a", ChatModelUtc(2, 12, 1))},
                          GuildChatPanelModel::InitialFetchLimit),
            1u);
  EXPECT_TRUE(model.HistoryExhausted());  // fewer than a full page
  // An older page lands above the shown lines and counts only what it inserted.
  model.ReopenHistory();
  EXPECT_EQ(model.AddPage({ChatModelLine("a", ChatModelUtc(2, 12, 1)), ChatModelLine("z", ChatModelUtc(2, 11, 0)),
                           ChatModelLine("y", ChatModelUtc(2, 10, 0))},
                          3),
            2u);
  EXPECT_FALSE(model.HistoryExhausted());  // a full page: more may be older
  EXPECT_EQ(ChatModelIds(model), (std::vector<std::string>{"y", "z", "a", "b", "c"}));
  ExpectIdSetMatches(model);
  // A page that adds nothing ends history.
  EXPECT_EQ(model.AddPage({ChatModelLine("y", ChatModelUtc(2, 10, 0))}, 1), 0u);
  EXPECT_TRUE(model.HistoryExhausted());
  // The list is drawn bottom-up: item 0 is the newest row.
  ASSERT_NE(model.RowForListItem(0), nullptr);
  EXPECT_EQ(model.RowForListItem(0)->Chat->Id, "c");
  EXPECT_EQ(model.RowForListItem(static_cast<int32_t>(model.ViewItems().size())), nullptr);
  EXPECT_EQ(model.RowForListItem(-1), nullptr);
}

TEST(GuildChatPanelModel, PageSizesDecideWhetherHistoryGoesOn) {
  struct Case {
    size_t pageLines;
    bool exhausted;
  };
  for (const Case& c : {Case{0, true}, Case{99, true}, Case{100, false}}) {
    GuildChatPanelModel model;
    std::vector<GuildChatMessage> page;
    for (size_t i = 0; i < c.pageLines; ++i)
      page.push_back(ChatModelLine("m" + std::to_string(i), ChatModelUtc(2, 0).Add(engine::TimeSpan::FromMinutes(static_cast<double>(i)))));
    model.AddPage(page, GuildChatPanelModel::InitialFetchLimit);
    EXPECT_EQ(model.HistoryExhausted(), c.exhausted) << c.pageLines;
    if (c.pageLines == 0) {
      EXPECT_TRUE(model.ViewItems().empty());
    }
  }
  // The newest full page whose lines all came in first as received lines adds nothing, yet older
  // history goes on; an older page that adds nothing ends it.
  std::vector<GuildChatMessage> newest;
  GuildChatPanelModel model;
  for (size_t i = 0; i < GuildChatPanelModel::InitialFetchLimit; ++i) {
    newest.push_back(ChatModelLine("n" + std::to_string(i), ChatModelUtc(3, 0).Add(engine::TimeSpan::FromMinutes(static_cast<double>(i)))));
    model.AppendChat(newest.back());
  }
  EXPECT_EQ(model.AddPage(newest, GuildChatPanelModel::InitialFetchLimit, false), 0u);
  EXPECT_FALSE(model.HistoryExhausted());
  EXPECT_EQ(model.AddPage(newest, GuildChatPanelModel::InitialFetchLimit), 0u);
  EXPECT_TRUE(model.HistoryExhausted());
}

TEST(GuildChatPanelModel, TheThousandAndFirstLineTrimsTheOldestAndReopensHistory) {
  GuildChatPanelModel model;
  std::vector<GuildChatMessage> page;
  for (int32_t i = 0; i < 1000; ++i)
    page.push_back(ChatModelLine("m" + std::to_string(i), ChatModelUtc(2, 0).Add(engine::TimeSpan::FromSeconds(i))));
  model.AddPage(page, 2000);
  ASSERT_TRUE(model.HistoryExhausted());
  ASSERT_EQ(model.Lines().size(), 1000u);
  EXPECT_TRUE(model.AppendChat(ChatModelLine("new", ChatModelUtc(3, 0))));
  EXPECT_EQ(model.Lines().size(), 1000u);
  EXPECT_FALSE(model.Contains("m0"));
  EXPECT_EQ(model.Oldest()->Id, "m1");
  EXPECT_FALSE(model.HistoryExhausted());
  ExpectIdSetMatches(model);
  // A trimmed line is forgotten, so an older page may bring it again; the cap still holds.
  EXPECT_EQ(model.AddPage({page[0]}, 1), 1u);
  EXPECT_EQ(model.Lines().size(), 1000u);
  ExpectIdSetMatches(model);
}

TEST(GuildChatPanelModel, PendingLineIsReplacedByTheServersCopyOrDropped) {
  struct Case {
    const char* name;
    bool copyArrivedFirst;
    bool refused;
  };
  for (const Case& c : {Case{"replaced", false, false}, Case{"copy first", true, false}, Case{"refused", false, true}}) {
    GuildChatPanelModel model;
    model.AppendChat(ChatModelLine("old", ChatModelUtc(2, 9)));
    const std::string pending = model.AppendOptimisticOutgoing("hi", "g-me", "Me", ChatModelUtc(2, 10));
    ASSERT_EQ(pending.rfind(GuildChatPanelModel::PendingIdPrefix, 0), 0u);
    EXPECT_EQ(pending.size(), std::string(GuildChatPanelModel::PendingIdPrefix).size() + 32) << c.name;
    GuildChatMessage copy = ChatModelLine("srv-1", ChatModelUtc(2, 10), "g-me");
    copy.Message = "hi";
    if (c.copyArrivedFirst) model.AppendChat(copy);
    if (c.refused) {
      EXPECT_TRUE(model.RemoveTempMessage(pending));
      EXPECT_EQ(ChatModelIds(model), (std::vector<std::string>{"old"})) << c.name;
    } else {
      EXPECT_TRUE(model.ReplaceTempWithServer(pending, copy));
      EXPECT_EQ(ChatModelIds(model), (std::vector<std::string>{"old", "srv-1"})) << c.name;
    }
    EXPECT_FALSE(model.Contains(pending)) << c.name;
    ExpectIdSetMatches(model);
  }
  // The panel collapsed meanwhile: the pending line is gone, so the copy is simply added.
  GuildChatPanelModel model;
  EXPECT_TRUE(model.ReplaceTempWithServer("local-pending-gone", ChatModelLine("srv-2", ChatModelUtc(2, 11))));
  EXPECT_EQ(ChatModelIds(model), (std::vector<std::string>{"srv-2"}));
}

TEST(GuildChatPanelModel, SeparatorsFollowTheLocalDayAndUntimedLinesGetNone) {
  support::ScopedTimeZone zone("KST-9");
  GuildChatPanelModel model;
  model.AppendChat(ChatModelLine("a", ChatModelUtc(2, 14, 30)));  // 23:30 local, March 2
  model.AppendChat(ChatModelLine("b", ChatModelUtc(2, 15, 30)));  // 00:30 local, March 3
  model.AppendChat(ChatModelLine("c", ChatModelUtc(2, 16, 0)));   // same local day as b
  GuildChatMessage untimed = ChatModelLine("u", engine::DateTime());
  model.AppendChat(untimed);
  std::vector<std::string> rows;
  for (const game::ChatViewItem& row : model.ViewItems())
    rows.push_back(row.IsDateSeparator ? "sep " + std::to_string(row.SeparatorLocalDate.Day()) : row.Chat->Id);
  EXPECT_EQ(rows, (std::vector<std::string>{"sep 2", "a", "sep 3", "b", "c", "u"}));
  EXPECT_EQ(model.FindViewIndexByChatId("b"), 3);
  EXPECT_EQ(model.FindViewIndexByChatId("missing"), -1);
}

TEST(GuildChatPanelModel, KindsAndTemplates) {
  GuildChatMessage mine = ChatModelLine("1", ChatModelUtc(2, 1), "g-me");
  GuildChatMessage other = ChatModelLine("2", ChatModelUtc(2, 1), "g-x");
  GuildChatMessage dm = other;
  dm.Type = EGuildChatMessageType::LEADER_DM;
  GuildChatMessage giftMine = other;
  giftMine.Type = EGuildChatMessageType::GIFT;
  giftMine.GiftBox = std::make_shared<game::GuildGiftBox>();
  giftMine.GiftBox->SenderGamerId = "g-me";
  GuildChatMessage giftOther = other;
  giftOther.Type = EGuildChatMessageType::GIFT;
  GuildChatMessage system = other;
  system.Type = EGuildChatMessageType::SYSTEM;
  struct Case {
    const GuildChatMessage* line;
    std::string me;
    EGuildChatSlotKind kind;
  };
  for (const Case& c : {Case{nullptr, "g-me", EGuildChatSlotKind::System}, Case{&mine, "", EGuildChatSlotKind::OtherMember},
                        Case{&mine, "g-me", EGuildChatSlotKind::MineMember}, Case{&other, "g-me", EGuildChatSlotKind::OtherMember},
                        Case{&dm, "g-me", EGuildChatSlotKind::LeaderDm}, Case{&giftMine, "g-me", EGuildChatSlotKind::MineGift},
                        Case{&giftMine, "", EGuildChatSlotKind::OtherGift}, Case{&giftOther, "g-me", EGuildChatSlotKind::OtherGift},
                        Case{&system, "g-me", EGuildChatSlotKind::System}})
    EXPECT_EQ(GuildChatPanelModel::ResolveKind(c.line, c.me), c.kind);
  EXPECT_EQ(game::GuildChatSlotTemplateName(EGuildChatSlotKind::MineGift), "GuildChatSlot_Gift_Mine");
  EXPECT_EQ(game::GuildChatSlotTemplateName(EGuildChatSlotKind::DateSeparator), "GuildChatSlot_Date");
}

TEST(GuildChatPanelModel, SystemTextsNameMembersAndNeverReadOtherPlayersTextAsAPattern) {
  GuildChatPanelModel model;
  // A broken placeholder is shown unformatted; a nickname with braces stays as it is.
  const std::string broken = model.AddLocalSystem("{0 joined", "Bob", ChatModelUtc(2, 1));
  const std::string braces = model.AddLocalSystem("{0} joined", "{1}<color=red>X", ChatModelUtc(2, 2));
  EXPECT_TRUE(model.AddLocalSystem("", "Bob", ChatModelUtc(2, 3)).empty());
  ASSERT_EQ(model.Lines().size(), 2u);
  EXPECT_EQ(broken.rfind(GuildChatPanelModel::LocalSystemIdPrefix, 0), 0u);
  EXPECT_EQ(model.Lines()[0].Message, "{0 joined");
  EXPECT_EQ(model.Lines()[1].Message, "{1}<color=red>X joined");
  EXPECT_EQ(model.Lines()[1].Type, EGuildChatMessageType::SYSTEM);

  game::Guild guild;
  game::GuildMember bob;
  bob.GamerId = "g-bob";
  bob.NickName = "Bob";
  guild.Members.push_back(bob);
  EXPECT_EQ(game::GuildChatMemberName(&guild, "g-bob"), "Bob");
  EXPECT_EQ(game::GuildChatMemberName(&guild, "g-gone"), "g-gone");
  EXPECT_EQ(game::GuildChatMemberName(nullptr, "g-bob"), "g-bob");

  // A server line whose message is not one of our keys is shown as it stands, never formatted.
  GuildChatMessage server;
  server.Type = EGuildChatMessageType::SYSTEM;
  server.Message = "{0} says {1}";
  server.TargetGamerId = "g-bob";
  server.TargetNickName = "Bob";
  EXPECT_EQ(game::GuildUtils::FormatChatSystemText(&server), "{0} says {1}");
}

TEST(GuildChatPanelModel, AClaimMarksEveryLineOfThatGiftOnce) {
  GuildChatPanelModel model;
  GuildChatMessage gift = ChatModelLine("g1", ChatModelUtc(2, 1));
  gift.Type = EGuildChatMessageType::GIFT;
  gift.GiftBox = std::make_shared<game::GuildGiftBox>();
  gift.GiftBox->GiftIdx = 7;
  model.AppendChat(gift);
  model.AppendChat(ChatModelLine("plain", ChatModelUtc(2, 2)));
  EXPECT_FALSE(model.MarkGiftsClaimed({0, -1, 8}));
  EXPECT_TRUE(model.MarkGiftsClaimed({7}));
  EXPECT_TRUE(model.Lines()[0].GiftBox->ClaimedByMe);
  EXPECT_FALSE(model.MarkGiftsClaimed({7}));
}

}  // namespace
