/*
 * Shows a preview of up to two rewards at an anchor until the backdrop is pressed. Awake binds the
 * backdrop and hides the panel; Show fills both slots before switching the panel on.
 */
#include "game/social/guild/ui/GuildQuestRewardPanel.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/widgets/ItemDisplayComponent.h"

namespace game {

namespace {

void SetupPreviewReward(ItemDisplayComponent* display, ECurrencyType type, int32_t amount) {
  if (display == nullptr) return;
  // A slot needs both a currency and an amount of at least 1, so a single reward leaves the other
  // slot hidden.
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
  // Without an anchor the panel stays as it was, open or closed.
  if (anchor == nullptr) return;
  SetupPreviewReward(_rewardSlot1.Get(), type1, amount1);
  SetupPreviewReward(_rewardSlot2.Get(), type2, amount2);
  gameObject()->SetActive(true);
  // The last sibling is drawn over the others.
  transform()->SetAsLastSibling();
  // Over the node: the same world point, in the panel's own parent.
  transform()->SetPosition(anchor->position());
}

void GuildQuestRewardPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace game
