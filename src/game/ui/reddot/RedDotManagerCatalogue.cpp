// RedDotManager: the built-in nodes of the badge tree. The list is walked in order and every id
// is added only when new, so a node from the configuration asset or an earlier badge keeps its
// place; parents come before their children. The unit relic node is the one entry whose parent
// ("Lobby.Upgrade.Unit") is missing from the built-in list: it is linked only when that node
// exists already.

#include <iterator>
#include <string>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

// Builds the fixed part of the badge tree and then the parts whose ids depend on data. One method
// feeds a constant table of id, parent and label rows to AddNode, then adds a node per Vordan
// skill from the enum, then a small subtree per minion from the minion manager's data. The order
// matters, since a child is linked to a parent that has to be there first. The check methods of
// the same class switch these nodes on and off by spelling the same ids, so the id text is the
// contract between the two sides.
struct EssentialRedDotNode {
  // Dotted path that serves as the node's key. The check methods write these ids out again as
  // literals, letter case included: "Lobby.Headquarter.Minion.MinionGacha.oneGacha" is repeated in
  // CheckMinionGachaAvailability, so a renamed id has to change in both places.
  const char* id;
  // Full id of the parent, given explicitly because it can't be derived by cutting the last
  // segment off the id: "Lobby.Character.ChipSynthesis" hangs under "Lobby.Character.ChipTab", not
  // under "Lobby.Character".
  const char* parent;
  // Korean label handed to AddNode with the id. Labels repeat between branches ("미션" and "패스"
  // occur under several events), so they can't be used to find a node.
  const char* displayName;
};

// A new row belongs below the row of its parent. The units under "Lobby.Ark.UnitEdit" are written
// out by hand, so a new unit needs its own row here, whereas Vordan skills and minions get their
// nodes from the loops in EnsureEssentialNodes and need none.
constexpr EssentialRedDotNode ESSENTIAL_RED_DOT_NODES[] = {
    {"Lobby", "", "로비"},
    {"Setting", "", "설정"},
    {"Setting.Mail", "Setting", "우편"},
    {"Setting.Notice", "Setting", "공지사항"},
    {"Lobby.Headquarter", "Lobby", "기지"},
    {"Lobby.Headquarter.EnemyBook", "Lobby.Headquarter", "적 도감"},
    {"Lobby.Headquarter.VordanUpgrade", "Lobby.Headquarter", "보르단 업그레이드"},
    {"Lobby.Headquarter.VordanUpgrade.Science", "Lobby.Headquarter.VordanUpgrade", "보르단 과학 탭"},
    {"Lobby.Headquarter.VordanUpgrade.Science.Level", "Lobby.Headquarter.VordanUpgrade.Science", "보르단 레벨 업그레이드"},
    {"Lobby.Headquarter.VordanUpgrade.Science.Skill", "Lobby.Headquarter.VordanUpgrade.Science", "보르단 스킬"},
    {"Lobby.Headquarter.VordanUpgrade.Skin", "Lobby.Headquarter.VordanUpgrade", "보르단 스킨"},
    {"Lobby.Headquarter.Minion", "Lobby.Headquarter", "미니언"},
    {"Lobby.Headquarter.Minion.MinionGacha", "Lobby.Headquarter.Minion", "미니언 가챠"},
    {"Lobby.Headquarter.Minion.MinionGacha.oneGacha", "Lobby.Headquarter.Minion.MinionGacha", "1회 가챠"},
    {"Lobby.Headquarter.Minion.MinionGacha.tenGacha", "Lobby.Headquarter.Minion.MinionGacha", "10회 가챠"},
    {"Lobby.Headquarter.Minion.MinionManagement", "Lobby.Headquarter.Minion", "미니언 관리"},
    {"Lobby.BattlePass", "Lobby", "배틀패스"},
    {"Lobby.BattlePass.Level", "Lobby.BattlePass", "레벨 배틀패스"},
    {"Lobby.BattlePass.Daily", "Lobby.BattlePass", "일일 배틀패스"},
    {"Lobby.BattlePass.Horde", "Lobby.BattlePass", "물량던전 배틀패스"},
    {"Lobby.BattlePass.Skin", "Lobby.BattlePass", "스킨 배틀패스"},
    {"Lobby.BattlePass.Minion", "Lobby.BattlePass", "미니언 배틀패스"},
    {"Lobby.TreasureBox", "Lobby", "보물상자"},
    {"Lobby.TreasureBox.Normal", "Lobby.TreasureBox", "보물상자 일반"},
    {"Lobby.TreasureBox.Elite", "Lobby.TreasureBox", "보물상자 정예"},
    {"Lobby.Character", "Lobby", "캐릭터"},
    {"Lobby.Character.HeroUpgrade", "Lobby.Character", "영웅 업그레이드"},
    {"Lobby.Character.HeroUpgrade.HeroSkin", "Lobby.Character.HeroUpgrade", "영웅 스킨"},
    {"Lobby.Character.HeroUpgrade.WeaponSkin", "Lobby.Character.HeroUpgrade", "무기 스킨"},
    {"Lobby.Character.ChipTab", "Lobby.Character", "칩"},
    {"Lobby.Character.ChipSynthesis", "Lobby.Character.ChipTab", "칩 합성"},
    {"Lobby.Event", "Lobby", "이벤트"},
    {"Lobby.Event.Zergling", "Lobby.Event", "저글링 이벤트"},
    {"Lobby.Event.Zergling.FreeDraw", "Lobby.Event.Zergling", "무료 뽑기"},
    {"Lobby.Event.CurtainCall", "Lobby.Event", "커튼콜 이벤트"},
    {"Lobby.Event.CurtainCall.Missions", "Lobby.Event.CurtainCall", "미션"},
    {"Lobby.Event.CurtainCall.Play", "Lobby.Event.CurtainCall", "플레이"},
    {"Lobby.Event.CurtainCall.Shop", "Lobby.Event.CurtainCall", "상점"},
    {"Lobby.Event.CurtainCall.Shop.Pass", "Lobby.Event.CurtainCall.Shop", "패스"},
    {"Lobby.Event.CurtainCall.Shop.Package", "Lobby.Event.CurtainCall.Shop", "패키지"},
    {"Lobby.Event.CurtainCall.Reward", "Lobby.Event.CurtainCall", "보상"},
    {"Lobby.Event.WastelandRevival", "Lobby.Event", "황무지 부활 이벤트"},
    {"Lobby.Event.WastelandRevival.Missions", "Lobby.Event.WastelandRevival", "미션"},
    {"Lobby.Event.WastelandRevival.WaterShop", "Lobby.Event.WastelandRevival", "물 상점"},
    {"Lobby.Event.WastelandRevival.Pass", "Lobby.Event.WastelandRevival", "패스"},
    {"Lobby.Event.LuckyRoll", "Lobby.Event", "럭키롤 이벤트"},
    {"Lobby.Event.LuckyRoll.Play", "Lobby.Event.LuckyRoll", "플레이"},
    {"Lobby.Event.LuckyRoll.Missions", "Lobby.Event.LuckyRoll", "미션"},
    {"Lobby.Event.LuckyRoll.Shop", "Lobby.Event.LuckyRoll", "상점"},
    {"Lobby.Event.LuckyRoll.Pass", "Lobby.Event.LuckyRoll", "패스"},
    {"Lobby.Event.LuckyRoll.Progress", "Lobby.Event.LuckyRoll", "진행 보상"},
    {"Lobby.Event.LuckyRoll2", "Lobby.Event", "럭키롤2 이벤트"},
    {"Lobby.Event.LuckyRoll2.Play", "Lobby.Event.LuckyRoll2", "플레이"},
    {"Lobby.Event.LuckyRoll2.Missions", "Lobby.Event.LuckyRoll2", "미션"},
    {"Lobby.Event.LuckyRoll2.Shop", "Lobby.Event.LuckyRoll2", "상점"},
    {"Lobby.Event.LuckyRoll2.Pass", "Lobby.Event.LuckyRoll2", "패스"},
    {"Lobby.Event.LuckyRoll2.Progress", "Lobby.Event.LuckyRoll2", "진행 보상"},
    {"Lobby.Event.Garanbee", "Lobby.Event", "가랑비 이벤트"},
    {"Lobby.Event.Garanbee.Spin", "Lobby.Event.Garanbee", "룰렛"},
    {"Lobby.Event.Garanbee.DailyGem", "Lobby.Event.Garanbee", "일일 젬"},
    {"Lobby.Event.InfinityCraft", "Lobby.Event", "무한제조 이벤트"},
    {"Lobby.Event.InfinityCraft.Claim", "Lobby.Event.InfinityCraft", "수령"},
    {"Lobby.Ark", "Lobby", "방주"},
    {"Lobby.Ark.AttackUpgrade", "Lobby.Ark", "공격 업그레이드"},
    {"Lobby.Ark.HealthUpgrade", "Lobby.Ark", "체력 업그레이드"},
    {"Lobby.Ark.NormalUpgrade", "Lobby.Ark", "일반 업그레이드"},
    {"Lobby.Ark.SpecialUpgrade", "Lobby.Ark", "특수 업그레이드"},
    {"Lobby.Ark.Shop", "Lobby.Ark", "방주 상점"},
    {"Lobby.Ark.Shop.NormalGold", "Lobby.Ark.Shop", "일반 가챠 (골드)"},
    {"Lobby.Ark.Shop.NormalKey", "Lobby.Ark.Shop", "일반 가챠 (키)"},
    {"Lobby.Ark.Shop.SpecialGem", "Lobby.Ark.Shop", "스페셜 가챠 (젬)"},
    {"Lobby.Ark.Shop.SpecialKey", "Lobby.Ark.Shop", "스페셜 가챠 (키)"},
    {"Lobby.Ark.Shop.ArkPass", "Lobby.Ark.Shop", "방주 패스"},
    {"Lobby.Ark.UnitEdit", "Lobby.Ark", "유닛 편성"},
    {"Lobby.Ark.UnitEdit.Marine", "Lobby.Ark.UnitEdit", "마린"},
    {"Lobby.Ark.UnitEdit.Archon", "Lobby.Ark.UnitEdit", "아콘"},
    {"Lobby.Ark.UnitEdit.Carrier", "Lobby.Ark.UnitEdit", "캐리어"},
    {"Lobby.Ark.UnitEdit.Dragoon", "Lobby.Ark.UnitEdit", "드라군"},
    {"Lobby.Ark.UnitEdit.DrFrost", "Lobby.Ark.UnitEdit", "닥터 프로스트"},
    {"Lobby.Ark.UnitEdit.Marauder", "Lobby.Ark.UnitEdit", "마라우더"},
    {"Lobby.Ark.UnitEdit.Templer", "Lobby.Ark.UnitEdit", "템플러"},
    {"Lobby.Ark.UnitEdit.Turret", "Lobby.Ark.UnitEdit", "터렛"},
    {"Lobby.Ark.UnitEdit.Vessel", "Lobby.Ark.UnitEdit", "베슬"},
    {"Lobby.Ark.UnitEdit.Ninja", "Lobby.Ark.UnitEdit", "닌자"},
    {"Lobby.Ark.UnitEdit.Thor", "Lobby.Ark.UnitEdit", "토르"},
    {"Lobby.Ark.UnitEdit.AirMan", "Lobby.Ark.UnitEdit", "에어맨"},
    {"Lobby.Ark.Module", "Lobby.Ark", "모듈"},
    {"Lobby.Ark.Patrol", "Lobby.Ark", "방주 순찰"},
    {"Lobby.Ark.Entry", "Lobby.Ark", "방주 진입"},
    {"Lobby.SpecialPriceShop", "Lobby", "특가 상점"},
    {"Lobby.Dungeon", "Lobby", "던전"},
    {"Lobby.Dungeon.Lucky", "Lobby.Dungeon", "운빨 던전"},
    {"Lobby.Dungeon.Horde", "Lobby.Dungeon", "물량 던전"},
    {"Lobby.Dungeon.PunchKing", "Lobby.Dungeon", "펀치킹 던전"},
    {"Lobby.Dungeon.RaceTower", "Lobby.Dungeon", "종족 던전"},
    {"Lobby.Dungeon.RaceTower.Sweep", "Lobby.Dungeon.RaceTower", "소탕"},
    {"Lobby.Dungeon.RaceTower.Sweep.Human", "Lobby.Dungeon.RaceTower.Sweep", "인간 소탕"},
    {"Lobby.Dungeon.RaceTower.Sweep.Machine", "Lobby.Dungeon.RaceTower.Sweep", "기계 소탕"},
    {"Lobby.Dungeon.RaceTower.Sweep.Nature", "Lobby.Dungeon.RaceTower.Sweep", "자연 소탕"},
    {"Lobby.Dungeon.RaceTower.Sweep.Alien", "Lobby.Dungeon.RaceTower.Sweep", "외계 소탕"},
    {"Lobby.Dungeon.RaceTower.Sweep.Ancient", "Lobby.Dungeon.RaceTower.Sweep", "고대 소탕"},
    {"Lobby.Dungeon.RaceTower.Achieve", "Lobby.Dungeon.RaceTower", "업적"},
    {"Lobby.NewbieTraining", "Lobby", "신입 훈련"},
    {"Lobby.NewbieTraining.Day1", "Lobby.NewbieTraining", "1일차"},
    {"Lobby.NewbieTraining.Day2", "Lobby.NewbieTraining", "2일차"},
    {"Lobby.NewbieTraining.Day3", "Lobby.NewbieTraining", "3일차"},
    {"Lobby.NewbieTraining.Day4", "Lobby.NewbieTraining", "4일차"},
    {"Lobby.NewbieTraining.Day5", "Lobby.NewbieTraining", "5일차"},
    {"Lobby.NewbieTraining.Day6", "Lobby.NewbieTraining", "6일차"},
    {"Lobby.NewbieTraining.Day7", "Lobby.NewbieTraining", "7일차"},
    {"Lobby.NewbieTraining.Milestone", "Lobby.NewbieTraining", "마일스톤"},
    {"Lobby.Relic", "Lobby", "유물"},
    {"Lobby.Relic.Pity", "Lobby.Relic", "유물 천장"},
    {"Lobby.Relic.Single", "Lobby.Relic", "유물 1회 뽑기"},
    {"Lobby.Relic.Ten", "Lobby.Relic", "유물 10회 뽑기"},
    {"Lobby.Guild", "Lobby", "길드"},
    {"Lobby.Guild.Hall", "Lobby.Guild", "길드홀"},
    {"Lobby.Guild.Hall.Manage", "Lobby.Guild.Hall", "길드 관리"},
    {"Lobby.Guild.Hall.Manage.JoinRequest", "Lobby.Guild.Hall.Manage", "가입 요청"},
    {"Lobby.Guild.Shop", "Lobby.Guild", "길드 상점"},
    {"Lobby.Guild.Mission", "Lobby.Guild", "길드 미션"},
    {"Lobby.Guild.Mission.Donation", "Lobby.Guild.Mission", "길드 공헌"},
    {"Lobby.Guild.Mission.Donation.Free", "Lobby.Guild.Mission.Donation", "길드 공헌 무료"},
    {"Lobby.Guild.Mission.QuestAggregate", "Lobby.Guild.Mission", "길드 퀘스트(미로드 집계)"},
    {"Lobby.Guild.Mission.ProgressAggregate", "Lobby.Guild.Mission", "길드 진척도(미로드 집계)"},
    {"Lobby.Guild.Supply", "Lobby.Guild", "길드 보급"},
    {"Lobby.Guild.Supply.Discount", "Lobby.Guild.Supply", "길드 매일 할인"},
    {"Lobby.Guild.Raid", "Lobby.Guild", "길드 레이드"},
    {"Lobby.Guild.Office", "Lobby.Guild", "길드 인력사무소"},
    {"Lobby.Upgrade.Unit.Relic", "Lobby.Upgrade.Unit", "유물"},
};
// Adding or dropping a row stops the build until this count is changed as well, so the list can't
// shrink or grow unnoticed in a merge or an edit.
static_assert(std::size(ESSENTIAL_RED_DOT_NODES) == 130);

// Has to equal the id of the skill row in the table above, since the skill nodes are linked to it
// by this text. CheckVordanSkillUpgradeAvailability spells the same prefix in its own literals.
constexpr const char* VORDAN_SKILL_RED_DOT_PARENT = "Lobby.Headquarter.VordanUpgrade.Science.Skill";
// Has to equal the table's minion management row. CheckMinionUpgradeAvailability builds its ids
// from a constant with the same text.
constexpr const char* MINION_RED_DOT_PARENT = "Lobby.Headquarter.Minion.MinionManagement";

}  // namespace

// Works in three passes: table, skills, minions. The table goes first because the other two passes
// hang their nodes under rows it supplies. A repeated call adds just what is new, for example
// minions whose data was not available the first time.
void RedDotManager::EnsureEssentialNodes() {
  // AddNode takes the label before the parent, while the struct holds the parent before the label.
  // All three are strings, so swapped arguments would still compile and build a wrong tree.
  for (const EssentialRedDotNode& entry : ESSENTIAL_RED_DOT_NODES) AddNode(entry.id, entry.displayName, entry.parent);

  // Walking the enum's values gives a new skill its node without a change here.
  for (EVordanSkillType skill : engine::EnumValues<EVordanSkillType>()) {
    const std::string name = engine::EnumToString(skill);
    // The prefix is wrapped in std::string because two plain character pointers can't be joined
    // with +. The enum name doubles as the last id segment and as the label.
    AddNode(std::string(VORDAN_SKILL_RED_DOT_PARENT) + "." + name, name, VORDAN_SKILL_RED_DOT_PARENT);
  }

  const MinionManager* minions = FindManagerQuietly<MinionManager>();
  // Without a minion manager the table and skill nodes are already in place and just the minion
  // nodes are left out. CheckMinionUpgradeAvailability adds the same four nodes for each saved
  // minion, so they can still appear later.
  if (minions == nullptr) return;
  for (const MinionManager::DataPtr& minion : minions->GetAllMinionData()) {
    // Empty entries are skipped, since the id is read through the pointer below.
    if (!minion) continue;
    // For minion id 7 this gives "Lobby.Headquarter.Minion.MinionManagement.7", and the nodes
    // below add "7.Unlock", "7.PromoteTab" and "7.PromoteTab.PromoteButton" under the same prefix.
    const std::string node = engine::Format("{0}.{1}", MINION_RED_DOT_PARENT, minion->id);
    const std::string promoteTab = node + ".PromoteTab";
    // The minion's own node comes first, as the unlock node and the promotion tab name it as their
    // parent.
    AddNode(node, engine::Format("미니언 {0}", minion->id), MINION_RED_DOT_PARENT);
    AddNode(node + ".Unlock", engine::Format("미니언 {0} 해금", minion->id), node);
    AddNode(promoteTab, engine::Format("미니언 {0} 승급 탭", minion->id), node);
    // The button sits one level deeper than the unlock node, under the tab, so the tab has to be
    // added before it.
    AddNode(promoteTab + ".PromoteButton", engine::Format("미니언 {0} 승급 버튼", minion->id), promoteTab);
  }
}

}  // namespace game
