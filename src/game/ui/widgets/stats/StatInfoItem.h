#pragma once
// One row of the hero stat panel: a localised title and a value. A value that reads as a number
// (invariant culture: blanks around it, a sign, a decimal point and an exponent allowed) is written
// again with at most two decimals and no trailing zeros ("123.40" -> "123.4"); any other value
// ("+12.50%") is shown as given.

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace game {

class StatInfoItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _valueText;

  void SetData(const std::string& titleKey, const std::string& value);
  // The value as shown: the number rewritten, anything else unchanged.
  static std::string FormatValue(const std::string& value);
  static std::optional<float> ParseInvariantFloat(std::string_view text);
};

}  // namespace game
