#include "game/events/kit/LuckyEventPolicy.h"

#include <stdexcept>

namespace game {

namespace {

using J = LuckyJackpotRule;
using G = LuckyGuaranteedReward;
using S = LuckyTableSource;
using C = LuckyGuaranteedSelectCount;

// clang-format off
const LuckyEventPolicy POLICIES[] = {
    {EEventType::LuckyRoll, "LuckyRoll", "LuckyRollManager", "LuckyRollRouletteService",
     ECurrencyType::LuckyRollCurrency, 200, true, true, J::AnyLowestWeight, true, G::LowestWeightSlot,
     true, true, false, false, true, C::ThresholdMinusProgress, false,
     "LuckyRollTable", S::Assets, "LuckyRollProgressRewardData", S::TextThenAssets,
     "LuckyRollPassData", "tq_pass_luckyroll_2", "LuckyRollQuestData", "LuckyRollPackageData", S::TextThenAssets,
     ESaveDataType::LuckyRoll, "LuckyRoll_SkipAnimation", "luckyroll", "Roulette data not loaded",
     "/luckyroll/record", "/luckyroll/getRank"},
    {EEventType::LuckyRoll2, "LuckyRoll2", "LuckyRollManager", "LuckyRollRouletteService",
     ECurrencyType::LuckyRoll2Currency, 150, true, true, J::HeroSkinBox, true, G::ChosenSkin,
     false, false, true, false, true, C::ThresholdMinusProgress, false,
     "LuckyRoll2Table", S::Assets, "LuckyRoll2ProgressRewardData", S::TextThenAssets,
     "LuckyRoll2PassData", "tq_pass_luckyroll2_2", "LuckyRoll2QuestData", "LuckyRoll2PackageData", S::TextThenAssets,
     ESaveDataType::LuckyRoll2, "LuckyRoll2_SkipAnimation", "luckyroll2", "Roulette data not loaded",
     "/luckyshot/record", "/luckyshot/getRank"},
    {EEventType::LuckyMinion, "LuckyMinion", "LuckyMinionManager", "LuckyMinionRouletteService",
     ECurrencyType::LuckyMinionCurrency, 200, true, true, J::FirstLowestRow, true, G::LowestRowPieces,
     false, false, true, false, true, C::Threshold, false,
     "LuckyMinionTableData", S::TextOnly, "LuckyMinionProgressData", S::Assets,
     "LuckyMinionPassData", "tq_pass_luckyminion_2", "LuckyMinionQuestData", "LuckyMinionPackageData", S::Assets,
     ESaveDataType::LuckyMinion, "LuckyMinion_SkipAnimation", "", "Roulette data not loaded",
     "/luckyminion/record", "/luckyminion/getRank"},
    {EEventType::LuckyCapsule, "LuckyCapsule", "LuckyCapsuleManager", "LuckyCapsuleRouletteService",
     ECurrencyType::LuckyCapsuleCurrency, 200, false, false, J::HeroSkinBox, false, G::ChosenSkin,
     false, false, true, true, false, C::Threshold, true,
     "LuckyCapsuleTable", S::Assets, "LuckyCapsuleProgressRewardData", S::Assets,
     "", "", "", "LuckyCapsulePackageData", S::Assets,
     ESaveDataType::LuckyCapsule, "", "luckycapsule", "Data not loaded",
     "/luckycapsule/record", "/luckycapsule/getRank"},
};
// clang-format on

}  // namespace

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
  if (!remainingWraps) return progress >= threshold ? 0 : threshold - progress;
  if (progress <= 0) return threshold;
  const int32_t r = progress % threshold;
  return r == 0 ? 0 : threshold - r;
}

}  // namespace game
