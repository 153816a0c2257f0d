#include "game/modes/horde/HordeBuffIconComponent.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"

namespace game {

void HordeBuffIconComponent::SetupIcon(const HordeDailyBuff& dailyBuff) {
  _buff = dailyBuff;
  if (engine::Image* image = _iconImage.Get(); image != nullptr && !dailyBuff.iconPath.empty())
    image->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(dailyBuff.iconPath));
  gameObject()->SetActive(true);
}

void HordeBuffIconComponent::Clear() {
  _buff.reset();
  gameObject()->SetActive(false);
}

}  // namespace game
