#pragma once
// The built-in layouts of the guild raid screens, named after their fields:
//  - "UI/GuildRaidLobbyUI": "TopCurrencyBox", "BossSpawnRoot" (the boss display of the registry),
//    "BossNameText", "GuildRaidTop3RankingSlot_1".."_3" ("RankIconImage", "ProfileBorderImage",
//    "ProfileIconImage", "NickText", "DamageText"), "ResetTimerText", "StrengthenStackText",
//    "StrengthenBonusText", "StrengthenEffectTimerText", "StrengthenButton" with
//    "StrengthenCooldownText", "GuildTotalDamageText", "DailyDamageText", "RankingButton",
//    "MissionButton" (its red dot), "FreeEntranceBox", "GuildCurrencyBox" with "PaidCostText",
//    "RaidStartButton" with "StartButtonDim", "PresetButton", "StageInfoButton", "CloseButton";
//  - "UI/GuildRaidBoss/50101": the lobby's display of the raid boss 50101;
//  - "UI/GuildRaidRankingPopup": "MemberTabButton" ("MemberTabText"), "GuildTabButton"
//    ("GuildTabText"), "TabIndicatorImage", "MemberPanel" ("TopRankPanel1".."3", "ListContent",
//    "ListStatusText", "MySlot", "MyRankingStatusText"), "GuildPanel" ("FirstButton".."ThirdButton"
//    with their "FlagIcon", "NameText", "DamageText", "ListContent", "ListStatusText", "MyGuildSlot",
//    "MyGuildStatusText"), "CloseButton", "InfoButton", "InfoPanel" ("InfoPanelCloseButton",
//    "InfoPanelBackground"); rows "UI/GuildRaidMemberRankingSlot" and "UI/GuildRaidGuildRankingSlot";
//  - "UI/GuildRaidQuestPopup": "PersonalTabButton", "GuildTabButton", "TabIndicatorImage",
//    "PersonalPanel" and "GuildPanel" (each "SlotContent"), "CloseButton", "BackGroundCloseButton";
//    rows "UI/GuildRaidQuestSlot" ("DescriptionText", "ProgressText", "ProgressSlider",
//    "RewardDisplay", "ClaimButton" with "ClaimButtonDim", "ClaimedOverlay").
// A template already registered at a path is left alone.

#include <memory>

namespace game {

class GuildBossUIPrefabRegistrySO;

struct GuildRaidTemplates {
  static constexpr const char* BOSS_DISPLAY_PREFIX = "UI/GuildRaidBoss/";
  static constexpr const char* MEMBER_RANKING_SLOT_PATH = "UI/GuildRaidMemberRankingSlot";
  static constexpr const char* GUILD_RANKING_SLOT_PATH = "UI/GuildRaidGuildRankingSlot";
  static constexpr const char* QUEST_SLOT_PATH = "UI/GuildRaidQuestSlot";
  static void RegisterAll();
  // The raid bosses' registry, shared by the lobby and the guild-boss scene: boss 50101's lobby
  // display and its battle entrance (BossTemplates::GuildRaidEntrancePath).
  static std::shared_ptr<const GuildBossUIPrefabRegistrySO> BossRegistry();
};

}  // namespace game
