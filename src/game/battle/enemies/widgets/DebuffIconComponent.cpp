#include "game/battle/enemies/widgets/DebuffIconComponent.h"

#include <exception>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/core/managers/QuietManagerLookup.h"

namespace game {

void DebuffIconComponent::Awake() {
  if (engine::Button* button = _button.Get()) button->onClick.Add([this] { OnClick(); });
}

void DebuffIconComponent::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.Clear();
}

engine::Task<> DebuffIconComponent::Setup(EDebuffType debuffType, engine::Ref<EnemyTooltip> tooltip) {
  _debuffType = debuffType;
  _tooltip = std::move(tooltip);
  co_await LoadDebuffDataAsync();
  if (IsDestroyed()) co_return;
  UpdateIcon();
}

engine::Task<> DebuffIconComponent::LoadDebuffDataAsync() {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) co_return;
  const EDebuffType type = _debuffType;
  try {
    engine::Task<std::shared_ptr<const DebuffDataSO>> load = resources->LoadResourceAsync<DebuffDataSO>(
        std::string(DebuffDataSO::ICON_FOLDER) + "/" + std::to_string(static_cast<int32_t>(type)));
    std::shared_ptr<const DebuffDataSO> data = co_await load;
    if (IsDestroyed()) co_return;
    _debuffData = std::move(data);
  } catch (const std::exception& e) {
    RLog::LogError(
        engine::Format("[DebuffIconComponent] 디버프 데이터 로드 중 오류: {0}, {1}", engine::EnumToString(type), e.what()));
  }
}

void DebuffIconComponent::UpdateIcon() {
  engine::Image* icon = _iconImage.Get();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (icon == nullptr || resources == nullptr) return;
  std::shared_ptr<const engine::Sprite> sprite;
  try {
    sprite = resources->LoadResource<engine::Sprite>("Sprites/UI/Debuff/" + std::string(engine::EnumToString(_debuffType)));
  } catch (const std::exception&) {
    sprite = nullptr;
  }
  if (!sprite) return;
  icon->SetSprite(sprite);
  icon->SetEnabled(true);
}

void DebuffIconComponent::OnClick() {
  EnemyTooltip* tooltip = _tooltip.Get();
  if (tooltip == nullptr || !_debuffData) return;
  tooltip->ShowDebuffTooltip(_debuffType, _debuffData, engine::Vector3(transform()->position()), {});
}

}  // namespace game
