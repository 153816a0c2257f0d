/*
 * Keeps the one table of behaviour rows for the lucky events, four in all, and answers lookups by
 * event kind. The rows are filled by position, so a field added, removed or moved in
 * LuckyEventPolicy must be changed in the same place in each row. Find scans the table and For
 * builds on it, both handing out the static row itself, so a pointer or reference to it stays
 * valid while the program runs. Remaining turns a spin progress into the spins still missing, by
 * the rule its row selects.
 */
#include "game/events/kit/LuckyEventPolicy.h"

#include <stdexcept>

#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"

namespace game {

namespace {

using PolicyJackpot = LuckyJackpotRule;
using PolicyGuaranteed = LuckyGuaranteedReward;
using PolicySource = LuckyTableSource;
using PolicySelectCount = LuckyGuaranteedSelectCount;

// clang-format off
const LuckyEventPolicy POLICIES[] = {
    {EEventType::LuckyRoll, "LuckyRoll", "LuckyRollManager", "LuckyRollRouletteService",
     ECurrencyType::LuckyRollCurrency, LuckyRollManager::GuaranteedRewardThreshold, true, true, PolicyJackpot::AnyLowestWeight, true, PolicyGuaranteed::LowestWeightSlot,
     true, true, false, false, true, PolicySelectCount::ThresholdMinusProgress, false,
     "LuckyRollTable", PolicySource::Assets, "LuckyRollProgressRewardData", PolicySource::TextThenAssets,
     "LuckyRollPassData", "tq_pass_luckyroll_2", "LuckyRollQuestData", "LuckyRollPackageData", PolicySource::TextThenAssets,
     ESaveDataType::LuckyRoll, "LuckyRoll_SkipAnimation", "luckyroll", "Roulette data not loaded",
     "/luckyroll/record", "/luckyroll/getRank", ""},
    {EEventType::LuckyRoll2, "LuckyRoll2", "LuckyRollManager", "LuckyRollRouletteService",
     ECurrencyType::LuckyRoll2Currency, LuckyRollManager::GuaranteedRewardThreshold2, true, true, PolicyJackpot::HeroSkinBox, true, PolicyGuaranteed::ChosenSkin,
     false, false, true, false, true, PolicySelectCount::ThresholdMinusProgress, false,
     "LuckyRoll2Table", PolicySource::Assets, "LuckyRoll2ProgressRewardData", PolicySource::TextThenAssets,
     "LuckyRoll2PassData", "tq_pass_luckyroll2_2", "LuckyRoll2QuestData", "LuckyRoll2PackageData", PolicySource::TextThenAssets,
     ESaveDataType::LuckyRoll2, "LuckyRoll2_SkipAnimation", "luckyroll2", "Roulette data not loaded",
     "/luckyshot/record", "/luckyshot/getRank", ""},
    {EEventType::LuckyMinion, "LuckyMinion", "LuckyMinionManager", "LuckyMinionRouletteService",
     ECurrencyType::LuckyMinionCurrency, LuckyMinionManager::GuaranteedRewardThreshold, true, true, PolicyJackpot::FirstLowestRow, true, PolicyGuaranteed::LowestRowPieces,
     false, false, true, false, true, PolicySelectCount::Threshold, false,
     "LuckyMinionTableData", PolicySource::TextOnly, "LuckyMinionProgressData", PolicySource::Assets,
     "LuckyMinionPassData", "tq_pass_luckyminion_2", "LuckyMinionQuestData", "LuckyMinionPackageData", PolicySource::Assets,
     ESaveDataType::LuckyMinion, "LuckyMinion_SkipAnimation", "", "Roulette data not loaded",
     "/luckyminion/record", "/luckyminion/getRank", ""},
    {EEventType::LuckyCapsule, "LuckyCapsule", "LuckyCapsuleManager", "LuckyCapsuleRouletteService",
     ECurrencyType::LuckyCapsuleCurrency, LuckyCapsuleManager::GuaranteedCapsuleSpinsThreshold, false, false, PolicyJackpot::HeroSkinBox, false, PolicyGuaranteed::ChosenSkin,
     false, false, true, true, false, PolicySelectCount::Threshold, true,
     "LuckyCapsuleTable", PolicySource::Assets, "LuckyCapsuleProgressRewardData", PolicySource::Assets,
     "", "", "", "LuckyCapsulePackageData", PolicySource::Assets,
     ESaveDataType::LuckyCapsule, "", "luckycapsule", "Data not loaded",
     "/luckycapsule/record", "/luckycapsule/getRank", "next_reward_claimed"},
};
// clang-format on

}  // namespace

// Returns null for a kind without a row, which lets a caller such as LoadPackageRows treat it as
// "no data" where For would throw.
const LuckyEventPolicy* LuckyEventPolicy::Find(EEventType kind) {
  for (const LuckyEventPolicy& policy : POLICIES)
    if (policy.kind == kind) return &policy;
  return nullptr;
}

const LuckyEventPolicy& LuckyEventPolicy::For(EEventType kind) {
  const LuckyEventPolicy* policy = Find(kind);
  if (policy == nullptr) throw std::invalid_argument("not a lucky event kind");
  return *policy;
}

int32_t LuckyEventPolicy::Remaining(int32_t progress) const {
  // Without wrapping, progress past the threshold simply stays at 0: with a threshold of 50,
  // progress 30 leaves 20 and progress 60 leaves 0.
  if (!remainingWraps) return progress >= threshold ? 0 : threshold - progress;
  // No spins yet means the full threshold. Without this line progress 0 would fall into the
  // remainder test below and read as 0 spins left.
  if (progress <= 0) return threshold;
  const int32_t r = progress % threshold;
  // An exact multiple counts as reached, not as the start of a new round: with a threshold of 50,
  // progress 100 leaves 0, while progress 120 has a remainder of 20 and leaves 30.
  return r == 0 ? 0 : threshold - r;
}

}  // namespace game
