#pragma once
// A small label with an enemy's kind (normal, elite, boss, punching bag) or race on a background
// chosen per kind or race; the enemy book shows it. A race without its own background (Sea, None,
// Rock, Virus, Demon, Stella) uses the sea one; a kind without one (None, RaidBoss) hides the label.
// Texts come from the localisation keys below unless an override map holds one; a value with no
// text shows "?". Showing and hiding switch the image and the text together. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/battle/enemies/EEnemyType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class EnemyLabelComponent : public engine::Component {
 public:
  enum class LabelMode { None = 0, Type = 1, Race = 2 };
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> labelText;
  SpritePtr normalBackground;
  SpritePtr bossBackground;
  SpritePtr eliteBackground;
  SpritePtr voidBackground;
  SpritePtr iceBackground;
  SpritePtr alienBackground;
  SpritePtr machineBackground;
  SpritePtr natureBackground;
  SpritePtr fireBackground;
  SpritePtr seaBackground;
  std::map<EEnemyType, std::string> typeTextMap;
  std::map<EEnemyRaceType, std::string> raceTextMap;

  void SetTypeLabel(EEnemyType type);
  void SetRaceLabel(EEnemyRaceType race);
  void ClearLabel();

  LabelMode Mode() const { return _mode; }
  // The label's text of a kind or race ("?" without one).
  std::string TypeText(EEnemyType type) const;
  std::string RaceText(EEnemyRaceType race) const;

 private:
  void Refresh();
  void SetVisible(bool visible);
  SpritePtr TypeBackground(EEnemyType type) const;
  SpritePtr RaceBackground(EEnemyRaceType race) const;

  LabelMode _mode = LabelMode::None;
  EEnemyType _currentType = EEnemyType::None;
  EEnemyRaceType _currentRace = EEnemyRaceType::None;
};

}  // namespace game
