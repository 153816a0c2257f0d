#pragma once
// One parameter row of the unit detail panel: the localised parameter key and its value at the
// unit's level, followed at a level below the top by the change the next level brings in green
// ("12.5 <color=#00FF00>+1.3</color>"; nothing for a change of 0.001 or less).

#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/meta/upgrades/UpgradeDataHelper.h"

namespace game {

class UnitUpgradeParameterItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _parameterNameText;
  engine::Ref<engine::Text> _currentValueText;

  void SetParameter(const UpgradeUIParam& param);
  // The value text of a row (what SetParameter writes).
  static std::string ValueTextOf(const UpgradeUIParam& param);
  // A parameter text read as a number (the whole text, invariant form); none otherwise.
  static std::optional<double> ParseNumber(const std::string& text);
};

}  // namespace game
