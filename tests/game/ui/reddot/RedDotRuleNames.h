/*
 * Holds the expected call sequence as plain method names, which the acceptance test compares with
 * the calls its counting manager records during start-up.
 */
#pragma once
// The start-up evaluation of the red-dot rules, in its order (47 checks).

#include <string>
#include <vector>

namespace test_reddot {

// Compared as a whole vector, so a moved, missing, extra or repeated name fails the test, and each
// string must spell its method exactly. Only outermost calls belong here: while
// CheckGuildAvailability runs, the recorder's depth is already 1, so a counted check called inside
// it is not recorded. A check added to start-up needs both an entry at its place and a counting
// override in the test's manager, since without the override its name is never recorded.
inline const std::vector<std::string> INITIAL_RED_DOT_CHECKS = {
    "CheckHasAnyBattlePassRewards", "CheckDailyQuestRewardAvailability", "CheckGuideQuestCompletion",
    "CheckContentsContinueRewardAvailability", "CheckHeroUpgradeAvailability", "CheckUnitUpgradeAvailability",
    "CheckChipSynthesizeAvailability", "CheckChipEquipAvailability", "CheckMembershipRewardAvailability",
    "CheckTreasureBoxAvailability", "CheckDungeonChallengeAvailability", "CheckSupplyStaminaAvailable",
    "CheckEquipmentEnhancementAvailability", "CheckEquipmentUpgradeAvailability", "CheckFreeRewardAvailability",
    "CheckNewbiePackageRewardAvailability", "CheckRankingLikeAvailability", "CheckShopFreeItemAvailability",
    "CheckEnemyBookRewardAvailability", "CheckBattlePassIndividualRewards", "CheckSkinAvailability",
    "CheckHeroSkinSkillEquipAvailability", "CheckProfileIconFirstUnlock", "CheckProfileFrameFirstUnlock",
    "CheckProfileIconTabFirstUnlock", "CheckProfileFrameTabFirstUnlock", "CheckUnitSkinAvailability",
    "CheckUnitSkinSkillEquipAvailability", "CheckVordanSkinSkillEquipAvailability", "CheckPatrolRewardAvailability",
    "CheckVordanUpgradeAvailability", "CheckVordanSkinAvailability", "CheckVordanSkillUpgradeAvailability",
    "CheckEventZerglingFreeDrawAvailability", "CheckArkUpgradeAvailability", "CheckArkGachaAvailability",
    "CheckArkPatrolRewardAvailability", "CheckArkPassRewardAvailability", "CheckArkLobbyEntryAvailability",
    "CheckSpecialPriceShopFreeItemAvailability", "CheckMinionBattlePassRewardAvailability",
    "CheckMinionGachaAvailability", "CheckMinionUpgradeAvailability", "CheckNewbieTrainingRewardAvailability",
    "CheckRelicPityAvailability", "CheckRelicGachaTicketAvailability", "CheckGuildAvailability",
};

}  // namespace test_reddot
