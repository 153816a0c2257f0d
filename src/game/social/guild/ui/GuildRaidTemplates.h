#pragma once
// The built-in layouts of the guild raid screens, named after their fields:
//  - "UI/GuildRaidLobbyUI": "TopCurrencyBox", "BossSpawnRoot" (the boss display of the registry),
//    "BossNameText", "GuildRaidTop3RankingSlot_1".."_3" ("RankIconImage", "ProfileBorderImage",
//    "ProfileIconImage", "NickText", "DamageText"), "ResetTimerText", "StrengthenStackText",
//    "StrengthenBonusText", "StrengthenEffectTimerText", "StrengthenButton" with
//    "StrengthenCooldownText", "GuildTotalDamageText", "DailyDamageText", "RankingButton",
//    "MissionButton" (its red dot), "FreeEntranceBox", "GuildCurrencyBox" with "PaidCostText",
//    "RaidStartButton" with "StartButtonDim", "PresetButton", "StageInfoButton", "CloseButton";
//  - "UI/GuildRaidBoss/50101": the lobby's display of the raid boss 50101.
// A template already registered at a path is left alone.

namespace game {

struct GuildRaidTemplates {
  static constexpr const char* BOSS_DISPLAY_PREFIX = "UI/GuildRaidBoss/";
  static void RegisterAll();
};

}  // namespace game
