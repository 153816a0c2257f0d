#include "game/battle/enemies/widgets/EnemyLabelComponent.h"

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"

namespace game {

namespace {

const char* TypeKey(EEnemyType type) {
  switch (type) {
    case EEnemyType::Normal: return "stage_type_normal";
    case EEnemyType::Elite: return "stage_type_elite";
    case EEnemyType::Boss: return "ui_boss";
    case EEnemyType::PunchingBag: return "ui_punchingbag";
    default: return nullptr;
  }
}

// The enemy book's race keys; a race without one has no text.
const char* RaceKey(EEnemyRaceType race) {
  const char* key = EnemyRaceLocalizer::KeyOf(race);
  return key != nullptr && *key != '\0' ? key : nullptr;
}

template <class Key>
std::string LabelText(const std::map<Key, std::string>& overrides, Key value, const char* key) {
  if (const auto it = overrides.find(value); it != overrides.end()) return it->second;
  return key != nullptr ? LocalizationManager::GetLocalizedText(key) : std::string("?");
}

}  // namespace

void EnemyLabelComponent::SetTypeLabel(EEnemyType type) {
  _mode = LabelMode::Type;
  _currentType = type;
  Refresh();
}

void EnemyLabelComponent::SetRaceLabel(EEnemyRaceType race) {
  _mode = LabelMode::Race;
  _currentRace = race;
  Refresh();
}

void EnemyLabelComponent::ClearLabel() {
  _mode = LabelMode::None;
  SetVisible(false);
}

std::string EnemyLabelComponent::TypeText(EEnemyType type) const { return LabelText(typeTextMap, type, TypeKey(type)); }

std::string EnemyLabelComponent::RaceText(EEnemyRaceType race) const {
  return LabelText(raceTextMap, race, RaceKey(race));
}

EnemyLabelComponent::SpritePtr EnemyLabelComponent::TypeBackground(EEnemyType type) const {
  switch (type) {
    case EEnemyType::Normal: return normalBackground;
    case EEnemyType::Elite: return eliteBackground;
    case EEnemyType::Boss:
    case EEnemyType::PunchingBag: return bossBackground;
    default: return nullptr;
  }
}

EnemyLabelComponent::SpritePtr EnemyLabelComponent::RaceBackground(EEnemyRaceType race) const {
  switch (race) {
    case EEnemyRaceType::Void: return voidBackground;
    case EEnemyRaceType::Nature: return natureBackground;
    case EEnemyRaceType::Machine: return machineBackground;
    case EEnemyRaceType::AlienE: return alienBackground;
    case EEnemyRaceType::Ice: return iceBackground;
    case EEnemyRaceType::Fire: return fireBackground;
    default: return seaBackground;
  }
}

void EnemyLabelComponent::Refresh() {
  engine::Image* image = backgroundImage.Get();
  engine::Text* text = labelText.Get();
  if (image == nullptr || text == nullptr) return;
  if (_mode == LabelMode::None) {
    SetVisible(false);
    return;
  }
  const bool byType = _mode == LabelMode::Type;
  const SpritePtr background = byType ? TypeBackground(_currentType) : RaceBackground(_currentRace);
  if (!background) {
    SetVisible(false);
    return;
  }
  image->SetSprite(background);
  text->SetText(byType ? TypeText(_currentType) : RaceText(_currentRace));
  SetVisible(true);
}

void EnemyLabelComponent::SetVisible(bool visible) {
  if (engine::Image* image = backgroundImage.Get()) image->SetEnabled(visible);
  if (engine::Text* text = labelText.Get()) text->SetEnabled(visible);
}

}  // namespace game
