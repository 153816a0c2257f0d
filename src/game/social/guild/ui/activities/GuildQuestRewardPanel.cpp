#include "game/social/guild/ui/activities/GuildQuestRewardPanel.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

void SetupPreviewReward(ItemDisplayComponent* display, ECurrencyType type, int32_t amount) {
  if (display == nullptr) return;
  display->gameObject()->SetActive(amount >= 1 && type != ECurrencyType::None);
  if (amount >= 1 && type != ECurrencyType::None) display->SetupItem(type, amount);
}

}  // namespace

void GuildQuestRewardPanel::Awake() {
  GuildUtils::BindButton(_backdropButton.Get(), [this] { Hide(); });
  gameObject()->SetActive(false);
}

void GuildQuestRewardPanel::Show(engine::Transform* anchor, ECurrencyType type1, int32_t amount1, ECurrencyType type2,
                                 int32_t amount2) {
  if (anchor == nullptr) return;
  SetupPreviewReward(_rewardSlot1.Get(), type1, amount1);
  SetupPreviewReward(_rewardSlot2.Get(), type2, amount2);
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  // Over the node: its world point as a screen point (the canvases draw as screen overlays, so no
  // camera), then as a point of the parent's area, which becomes the anchored position. Without a
  // parent area the panel stays where it was.
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  auto* area = rect != nullptr ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(anchor->position());
  engine::Vector2 local;
  if (area != nullptr && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, local))
    rect->SetAnchoredPosition(local);
}

void GuildQuestRewardPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace game
