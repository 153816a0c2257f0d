#pragma once
// Text operations that many screens share: short amounts, countdowns, chip effect texts, the
// localised names of units, races and tiers, the name/value split of "name +value" formats,
// colour tags, and the membership colouring of player nicknames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "game/battle/damage/ERaceDamageType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/modes/horde/ETierType.h"

namespace engine {
class Text;
}

namespace game {

class Chip;
class ColorGradientAsset;

class TextUtility {
 public:
  using FormatArgs = std::vector<engine::FormatArg>;

  // 1,000,000 and up "{0:F1}M", 1,000 and up "{0:F1}K", else the plain number (so 999,999 is
  // "1000.0K": the rounding happens after the division).
  static std::string FormatCurrency(int32_t amount);

  static std::string FormatCountdown(const engine::TimeSpan& span);
  static std::string FormatRemainingTime(const engine::TimeSpan& span);

  // The localised description with "{value}" / "{subvalue}" filled in; a value of 0 leaves its
  // placeholder in place.
  static std::string GetFormattedEffectText(std::string_view descriptionKey, EChipEffectType effectType,
                                            float effectValue, float subEffectValue);
  static std::string GetFormattedEffectText(const Chip* chip);
  static bool IsPercentageEffect(EChipEffectType effectType);

  static std::string GetUnitName(EUnitType unitType);
  static std::string GetSpecificATKTypeName(EUnitType unitType);
  static std::string GetSpecificATKTypeName(EUnitRaceType raceType);
  static std::string GetRaceTypeName(ERaceDamageType raceType);
  static std::string GetRaceTypeName(EUnitRaceType raceType);
  static std::string GetTierLocalizedTierName(ETierType tier);

  // "Attack +{0}%" -> ("Attack", " +{0}%"); a text without a plus sign (ASCII or full-width) on
  // its first line is returned as both parts.
  static std::pair<std::string, std::string> SplitLocalizedFormat(std::string_view text);
  static std::pair<std::string, std::string> BuildNameValueTexts(std::string_view format, float value,
                                                                 const FormatArgs& args = {});
  static std::pair<std::string, std::string> BuildNameValueTextsFromKey(std::string_view formatKey, float value,
                                                                        const FormatArgs& args = {});

  // Writes the name part into `nameLabel` and the value part into `valueLabel` (missing labels
  // are skipped).
  static void SplitAndAssignFormattedText(std::string_view format, float value, engine::Text* nameLabel,
                                          engine::Text* valueLabel, const FormatArgs* args = nullptr);

  static std::string ColorText(std::string_view text, std::string_view hexColor);

  // Membership pass types of a nickname: 0 none, 1 silver, 2 gold, 4 rainbow.
  static constexpr int32_t PASS_SILVER = 1;
  static constexpr int32_t PASS_GOLD = 2;
  static constexpr int32_t PASS_RAINBOW = 4;
  static constexpr engine::Color SilverTopColor{0.75f, 0.75f, 0.8f, 1.0f};
  static constexpr engine::Color GoldTopColor{1.0f, 0.84f, 0.0f, 1.0f};
  // The rainbow gradient asset's address.
  static constexpr const char* RAINBOW_GRADIENT_ADDRESS = "rainbow_gradient";

  static void ApplyNicknameColor(engine::Text* label, int32_t appliedPassType);
  static void ApplyMembershipColor(engine::Text* label);
  static void ApplyMembershipColor(engine::Text* label, const engine::Color& top, const engine::Color& bottom);

  // Starts the one load of the rainbow gradient (a failed load may be retried by a later call).
  static void LoadRainbowGradientAsync();
  static std::shared_ptr<const ColorGradientAsset> RainbowGradient();
  // Raised once, when the rainbow gradient has loaded.
  static engine::Event<>& OnRainbowGradientLoaded();
  // Forgets the gradient and its load (tests).
  static void ResetRainbowGradientForTests();

 private:
  static void ApplyTwoToneVertexColors(engine::Text* label, const engine::Color& top, const engine::Color& bottom);
  static engine::Color AverageColor(const engine::Color& a, const engine::Color& b);
  static engine::Task<> RunRainbowGradientLoad();

  // Formats `format` with `args`; a malformed format is logged and the text is used as it is.
  static std::string FormatOrKeep(std::string_view format, const FormatArgs& args);
};

}  // namespace game
