/*
 * Shows one level effect as an icon and a localised sentence with a coloured number, or hides
 * itself. Bind and Clear both set the active state, so a line can be reused for page after page.
 */
#include "game/social/guild/ui/hall/GuildLevelEffectSlot.h"

#include <array>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

std::string GuildLevelEffectSlot::IconPathOf(const std::string& key) {
  // The table's effect keys and the drawing of each kind.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> KINDS{{
      {"ClanLevelEffect_MEMBER", "Sprites/UI/Guild/LevelEffect/icon_level_effect_member"},
      {"ClanLevelEffect_EXP", "Sprites/UI/Guild/LevelEffect/icon_level_effect_exp"},
      {"ClanLevelEffect_CONTRIBUTION", "Sprites/UI/Guild/LevelEffect/icon_level_effect_contribution"},
      {"ClanLevelEffect_FINAL_ATK", "Sprites/UI/Guild/LevelEffect/icon_level_effect_final_atk"},
  }};
  // The match is exact and case-sensitive; any other key gets the general icon.
  for (const auto& [kind, path] : KINDS)
    if (key == kind) return std::string(path);
  return GeneralIconPath;
}

void GuildLevelEffectSlot::Bind(const std::string& key, float value) {
  if (key.empty() || value <= 0.0f) {
    Clear();
    return;
  }
  gameObject()->SetActive(true);
  // The icon is set before the label is checked, so a line without a label still gets its icon.
  if (engine::Image* icon = _effectIcon.Get()) icon->SetSprite(ResourceUtility::LoadSprite(IconPathOf(key)));
  engine::Text* label = _buffDescText.Get();
  if (label == nullptr) return;
  // An emptied colour field falls back to the default, as the tag would otherwise have no colour.
  const std::string color = _numberColorHex.empty() ? std::string(DefaultNumberColorHex) : _numberColorHex;
  const std::string number = engine::Format("<color={0}>{1}</color>", color, value);
  label->SetText(LocalizationManager::GetLocalizedTextFormat(
      LocalizationManager::Table(LocalizationManager::DEFAULT_TABLE), key, number));
}

void GuildLevelEffectSlot::Clear() { gameObject()->SetActive(false); }

}  // namespace game
