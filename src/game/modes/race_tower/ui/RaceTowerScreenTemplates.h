#pragma once
// The built-in layouts of the race tower screens, drawn with plain colours: "UI/RaceTowerLobbyUI"
// (the title "CurTowerName", "PrevButton", "NextButton", the cells "LockedCell", "CurrentCell",
// "ClearedCell" each with "StageText", "ChallengeButton", "SweepButton", "ClearListButton" and
// "AutoModeToggle", the counts "ChallengeCountText", "RewardCountText", "ResetTimeText", the
// buttons "ExchangeButton", "RankingButton", "AchieveButton", "CloseButton", the closed overlay
// the buff icon "BuffBox/BuffIcon" and the extra-attempt panel), "UI/RaceTowerSweepPopup",
// "UI/RaceTowerNoRewardWarningPopup", "UI/RaceTowerBuffPopup",
// "UI/RaceTowerFastAutoProgressUI" and the hero icon "UI/RaceTowerUnitIcon". A template already
// registered at a path is left alone.

namespace game {

struct RaceTowerScreenTemplates {
  static constexpr const char* UNIT_ICON_PATH = "UI/RaceTowerUnitIcon";
  static void RegisterAll();
};

}  // namespace game
