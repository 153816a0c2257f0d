#pragma once
// One enemy slot of the stage information pages: the portrait ("Sprites/Enemy/{id}", a cleared
// grey one when there is none), the localised name coloured by the enemy's kind, an optional
// partition line and a row of indicator toggles (one per elite or boss sharing the slot). A click
// reports the enemy id and the world position of the slot's button; an empty, record-less or
// non-interactable slot ignores clicks. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "game/battle/enemies/EEnemyType.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class EnemyDataSO;

class EnemyDisplayComponent : public engine::Component {
 public:
  using ClickHandler = std::function<void(int32_t, engine::Vector3)>;
  static constexpr engine::Color ELITE_COLOR{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr engine::Color BOSS_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

  engine::Ref<engine::Button> _enemyButton;
  engine::Ref<engine::Image> _enemyIcon;
  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::GameObject> _partitionLine;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _eliteColor = ELITE_COLOR;
  engine::Color _bossColor = BOSS_COLOR;
  std::shared_ptr<const engine::GameObjectTemplate> _indicator;
  engine::Ref<engine::Transform> _indicatorBoxTransform;
  engine::Event<int32_t, engine::Vector3> OnEnemyClicked;

  // `onClick`, when given, joins OnEnemyClicked under `owner` (so that OnEnemyClicked.RemoveAll(owner)
  // takes it off again).
  engine::Task<> SetupAsync(int32_t enemyID, ClickHandler onClick = {}, const void* owner = nullptr);
  void SetEmpty();
  void Initialize(int32_t enemyCount);
  void SetToggleState(int32_t index);
  void SetPartitionLineActive(bool active);
  void SetInteractable(bool interactable);
  int32_t GetEnemyID() const { return _enemyID; }
  std::shared_ptr<const EnemyDataSO> GetEnemyData() const { return _enemyData; }
  const std::vector<engine::Ref<engine::Toggle>>& IndicatorToggles() const { return _indicatorToggles; }
  // The name colour of a kind: elite yellow, boss and punching bag red, else the normal colour.
  static engine::Color KindColor(EEnemyType type, engine::Color normal, engine::Color elite, engine::Color boss);
  // The enemy record at "ScriptableObjects/EnemyData/{id}" (none, logged, when it fails).
  static engine::Task<std::shared_ptr<const EnemyDataSO>> LoadEnemyDataAsync(int32_t enemyID, bool& noResourceManager);
  // The text of a key of "LocalizationTables", the key itself when that text is empty.
  static std::string LocalizedOrKey(const std::string& key);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnClick();

  int32_t _enemyID = 0;
  std::shared_ptr<const EnemyDataSO> _enemyData;
  bool _isEmpty = false;
  bool _isInteractable = true;
  std::vector<engine::Ref<engine::Toggle>> _indicatorToggles;
};

}  // namespace game
