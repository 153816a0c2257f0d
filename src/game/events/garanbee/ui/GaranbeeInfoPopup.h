#pragma once
// The garanbee board's chances: one line per drawable slot of the player's level group (weight
// above 0), rarest first (the target leads), "<name> x<amount>" and the slot's base chance out of
// every positive weight of the group ("{0:F2}%", "<0.01%" below 0.01 %). The figures ignore
// claims and the target guard. A slot whose currency has no display data gets no line (the
// others keep their share of the full total).

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/JackpotTableRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurrencyManager;
class SimpleStatItem;

class GaranbeeInfoPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _probabilityContentParent;
  std::string _probabilityItemPrefab;  // a SimpleStatItem row template's path

  void BuildProbabilityList();
  void ClearProbabilityItems();
  void ClosePopup();
  // "" when the currency has no display data.
  static std::string BuildSlotLabel(const JackpotTableData& row, const CurrencyManager& currencyManager);
  static std::string FormatProbability(int64_t weight, int64_t totalWeight);
  const std::vector<engine::Ref<SimpleStatItem>>& Items() const { return _probabilityItems; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void SetupButtons();
  std::vector<engine::Ref<SimpleStatItem>> _probabilityItems;
};

}  // namespace game
