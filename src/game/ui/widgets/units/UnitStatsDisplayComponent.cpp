/*
 * Draws one row from a hero, its card count and its damage figures. SetupUnitStats stores all four
 * inputs before UpdateDisplay runs, because the rank and the status picture both depend on the Ark
 * flag. The rank is worked out from the card count here, not passed in.
 */
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

namespace {
// The largest limit is tested first, since a billion would pass the later tests too: 2500000 gives
// "2.5M" and 1500 gives "1.5K". Negative values reach the last line and are never shortened.
std::string ShortNumber(float value, const char* below1000) {
  if (value >= 1000000000.0f) return engine::Format("{0:F1}B", value / 1e9f);
  if (value >= 1000000.0f) return engine::Format("{0:F1}M", value / 1e6f);
  if (value >= 1000.0f) return engine::Format("{0:F1}K", value / 1000.0f);
  return engine::Format(below1000, value);
}
}  // namespace

std::string UnitStatsDisplayComponent::FormatDamage(float value) { return ShortNumber(value, "{0:F0}"); }
std::string UnitStatsDisplayComponent::FormatRate(float value) { return ShortNumber(value, "{0:F1}"); }

void UnitStatsDisplayComponent::SetupUnitStats(EUnitType unitType, std::shared_ptr<const UnitDamageStats> stats,
                                               int32_t totalSelections, bool isArkMode) {
  _unitType = unitType;
  _stats = std::move(stats);
  _totalSelections = totalSelections;
  _isArkMode = isArkMode;
  UpdateDisplay();
}

int32_t UnitStatsDisplayComponent::GetCurrentRank(int32_t totalSelections) const {
  // 3 cards give rank 1, 4 give 2 and 8 give 3; 12 give 4 in the Ark mode and stay at 3 outside
  // it.
  const int32_t rank = std::max(0, totalSelections / 4) + 1;
  return _isArkMode ? rank : std::min(rank, 3);
}

void UnitStatsDisplayComponent::UpdateDisplay() {
  if (engine::Image* icon = _unitIcon.Get(); icon != nullptr && _unitType != EUnitType::None &&
                                             engine::EnumIsDefined(_unitType)) {
    if (auto sprite = LoadSpriteDirect(CardVisualConfig::GetUnitIconPath(_unitType))) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(engine::Color::White());
    }
  }
  CardVisualConfig::SetRankIcon(_rankIcon.Get(), GetCurrentRank(_totalSelections));
  if (engine::Image* status = _selectionStatusImage.Get()) {
    status->gameObject()->SetActive(true);
    // The whole count is passed, as Draw takes the remainder by four itself.
    UnitSelectionStatus::Draw(status, _selectionStatusSprites, _totalSelections, _isArkMode);
  }
  if (_stats == nullptr) return;
  if (engine::Text* total = _totalDamageText.Get()) total->SetText(FormatDamage(_stats->TotalDamage));
  if (engine::Text* dps = _dpsText.Get()) dps->SetText(FormatRate(_stats->DamagePerSecond));
}

}  // namespace game
