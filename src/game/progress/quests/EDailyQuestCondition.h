#pragma once
// The conditions a daily, event, newbie-training or guild quest counts (values are stored in the
// tables): None 0, then four-digit codes grouped by their first digit (1 currencies and stamina,
// 2 kills and stages, 3 upgrades, 4 draws and claims, 5 ads and logins, 6 battle results, 7 event
// counts, 8 progress, 9 guild).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EDAILY_QUEST_CONDITION_MEMBERS(X)                                                                   \
  X(None, 0)                                                                                               \
  X(ConsumeStamina, 1001) X(EarnGold, 1002) X(SpendGold, 1003) X(EarnGem, 1004) X(EarnExp, 1005)             \
  X(SpendGem, 1006)                                                                                        \
  X(KillEnemies, 2001) X(KillElites, 2002) X(KillBosses, 2003) X(CompleteWaves, 2004) X(CompleteStages, 2005) \
  X(ChallengeEliteStage, 2006) X(ChallengeLuckyStage, 2007) X(ChallengeSwarmStage, 2008)                      \
  X(ChallengeHorde, 2009) X(ChallengeSimul, 2010) X(ChallengeArk, 2011)                                      \
  X(PlayerLevelUp, 3001) X(UnitUpgrade, 3002) X(HeroUpgrade, 3003) X(ChipSynthesis, 3004)                     \
  X(EquipmentEnhance, 3005) X(RefineEquipment, 3006) X(VordanUpgrade, 3007) X(ChipRefine, 3008)               \
  X(ClaimTreasureBox, 4001) X(DrawGacha, 4002) X(SelectCard, 4003) X(DrawEpicGacha, 4004)                     \
  X(ObtainEpicChip, 4005) X(QuickPatrol, 4006)                                                             \
  X(WatchAds, 5001) X(LoginDaily, 5002) X(ClaimSupplyStamina, 5003) X(ClaimDoubleReward, 5004)                \
  X(PerfectClear, 6001) X(SurviveMinutes, 6002) X(RaceTowerGetReward, 6003)                                  \
  X(CurtainCallEventCount, 7001) X(LuckyRollEventCount, 7002) X(LuckyMinionEventCount, 7003)                  \
  X(BurgerPyramidEventCount, 7004)                                                                         \
  X(PlayerLevel, 8001) X(NormalStageClear, 8002) X(EliteStageClear, 8003) X(LuckyStageClear, 8004)            \
  X(SwarmStageClear, 8005)                                                                                 \
  X(ClanChat, 9001) X(ClanContribution, 9002) X(ClanShopPurchase, 9003)

VORDAN_ENUM(EDailyQuestCondition, int32_t, EDAILY_QUEST_CONDITION_MEMBERS)

}  // namespace game
