/*
 * Fills a row in one Setup call from two sources: the minion manager for icon, rarity and stars,
 * and the passed statistics for the two numbers. A widget that is not set is skipped. The rental
 * flag is set before the manager look-up, so it is updated even when no manager is found and the
 * other widgets are left as they were.
 */
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace game {

std::string MinionStatsDisplayComponent::FormatDamage(float value) { return UnitStatsDisplayComponent::FormatDamage(value); }
std::string MinionStatsDisplayComponent::FormatDPS(float value) { return UnitStatsDisplayComponent::FormatRate(value); }

void MinionStatsDisplayComponent::Setup(int32_t minionId, std::shared_ptr<const MinionDamageStats> stats, bool isRental) {
  _minionId = minionId;
  _stats = std::move(stats);
  if (engine::GameObject* flag = _rentalFlag.Get()) flag->SetActive(isRental);
  MinionManager* minions = FindManagerQuietly<MinionManager>();
  if (minions == nullptr) return;
  // Null for a rental, even if a save record of the same minion exists; the rarity and stars below
  // then use their fall-backs.
  const MinionSaveData* save = isRental ? nullptr : minions->GetMinionSaveData(minionId);

  if (engine::Image* icon = _minionIcon.Get())
    if (auto sprite = minions->GetMinionIcon(minionId)) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(engine::Color::White());
    }

  if (engine::Image* frame = _rarityBackground.Get()) {
    std::optional<EMinionRarity> rarity;
    // A save record that is not unlocked does not count here: the table's rarity is taken instead.
    if (save != nullptr && save->isUnlocked) rarity = save->currentRarity;
    else if (auto data = minions->GetMinionData(minionId)) rarity = data->minionRarity;
    if (rarity)
      if (auto sprite = ResourceUtility::GetMinionBGImage(*rarity)) {
        frame->SetSprite(std::move(sprite));
        frame->SetColor(engine::Color::White());
        frame->SetEnabled(true);
      }
  }

  if (_starImages.size() >= 4 && _filledStarSprite && _emptyStarSprite) {
    // Ranks count from 0, so rank 2 fills stars 0, 1 and 2. A rank beyond the number of images
    // fills them all.
    const int32_t filled = save != nullptr ? save->currentRank + 1 : 1;
    for (size_t i = 0; i < _starImages.size(); ++i) {
      engine::Image* star = _starImages[i].Get();
      if (star == nullptr) continue;
      star->gameObject()->SetActive(true);
      star->SetSprite(static_cast<int32_t>(i) < filled ? _filledStarSprite : _emptyStarSprite);
    }
  }

  if (!_stats) return;
  if (engine::Text* total = _totalDamageText.Get()) total->SetText(FormatDamage(_stats->TotalDamage));
  if (engine::Text* dps = _dpsText.Get()) dps->SetText(FormatDPS(_stats->DamagePerSecond));
}

}  // namespace game
