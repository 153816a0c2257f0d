#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

void EnemyDisplayComponent::Awake() {
  if (engine::Button* button = _enemyButton.Get()) button->onClick.Add([this] { OnClick(); });
}

void EnemyDisplayComponent::OnDestroy() {
  if (engine::Button* button = _enemyButton.Get()) button->onClick.Clear();
}

engine::Color EnemyDisplayComponent::KindColor(EEnemyType type, engine::Color normal, engine::Color elite,
                                              engine::Color boss) {
  if (type == EEnemyType::Elite) return elite;
  if (type == EEnemyType::Boss || type == EEnemyType::PunchingBag) return boss;
  return normal;
}

std::string EnemyDisplayComponent::LocalizedOrKey(const std::string& key) {
  std::string text = LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, key);
  return text.empty() ? key : text;
}

engine::Task<std::shared_ptr<const EnemyDataSO>> EnemyDisplayComponent::LoadEnemyDataAsync(int32_t enemyID,
                                                                                          bool& noResourceManager) {
  noResourceManager = false;
  ResourceManager* resources = FindRootManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다");
    noResourceManager = true;
    co_return nullptr;
  }
  try {
    engine::Task<std::shared_ptr<const EnemyDataSO>> load =
        resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(enemyID));
    std::shared_ptr<const EnemyDataSO> data = co_await load;
    if (!data) RLog::LogError(engine::Format("적 데이터 로드 실패: {0}", enemyID));
    co_return data;
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("적 데이터 로드 중 오류: {0}, {1}", enemyID, e.what()));
  }
  co_return nullptr;
}

engine::Task<> EnemyDisplayComponent::SetupAsync(int32_t enemyID, ClickHandler onClick, const void* owner) {
  _isEmpty = false;
  _enemyID = enemyID;
  if (onClick) OnEnemyClicked.Add(owner, std::move(onClick));
  bool noResourceManager = false;
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(enemyID, noResourceManager);
  if (IsDestroyed()) co_return;
  if (data) _enemyData = std::move(data);
  Refresh();
}

void EnemyDisplayComponent::SetEmpty() {
  _isEmpty = true;
  _enemyID = 0;
  _enemyData.reset();
  Refresh();
}

void EnemyDisplayComponent::Refresh() {
  engine::Image* icon = _enemyIcon.Get();
  engine::Text* name = _enemyNameText.Get();
  if (_isEmpty) {
    if (icon != nullptr) {
      icon->SetSprite(nullptr);
      icon->SetColor(engine::Color::Clear());
    }
    if (name != nullptr) name->SetText("");
    SetInteractable(false);
    return;
  }
  if (!_enemyData) return;
  if (icon != nullptr) {
    std::shared_ptr<const engine::Sprite> sprite;
    if (ResourceManager* resources = FindRootManager<ResourceManager>()) {
      try {
        sprite = resources->LoadResource<engine::Sprite>("Sprites/Enemy/" + std::to_string(_enemyID));
      } catch (const std::exception&) {
        sprite = nullptr;
      }
    }
    icon->SetSprite(sprite);
    icon->SetColor(sprite ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  }
  if (name != nullptr) {
    name->SetText(LocalizedOrKey(_enemyData->enemyName));
    name->SetColor(KindColor(_enemyData->enemyType, _normalColor, _eliteColor, _bossColor));
  }
}

void EnemyDisplayComponent::Initialize(int32_t enemyCount) {
  engine::Transform* parent = _indicatorBoxTransform.Get();
  if (!_indicator || parent == nullptr) return;
  for (int32_t i = 0; i < enemyCount; ++i) {
    engine::GameObject* object = engine::Object::Instantiate(*_indicator, parent);
    engine::Toggle* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
    if (toggle != nullptr) _indicatorToggles.emplace_back(toggle);
  }
}

void EnemyDisplayComponent::SetToggleState(int32_t index) {
  for (size_t i = 0; i < _indicatorToggles.size(); ++i)
    if (engine::Toggle* toggle = _indicatorToggles[i].Get()) toggle->SetIsOn(static_cast<int32_t>(i) == index);
}

void EnemyDisplayComponent::SetPartitionLineActive(bool active) {
  if (engine::GameObject* line = _partitionLine.Get()) line->SetActive(active);
}

void EnemyDisplayComponent::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  if (engine::Button* button = _enemyButton.Get()) button->SetInteractable(interactable);
}

void EnemyDisplayComponent::OnClick() {
  if (!_isInteractable || _isEmpty || !_enemyData) return;
  engine::Button* button = _enemyButton.Get();
  const engine::Vector3 at = button != nullptr ? engine::Vector3(button->transform()->position()) : engine::Vector3{};
  OnEnemyClicked.Invoke(_enemyID, at);
}

}  // namespace game
