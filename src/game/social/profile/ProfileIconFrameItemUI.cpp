/*
 * Draws one selectable cell of an icon or frame list and reports clicks on it. InitializeAsync
 * stores the state, waits for the image and then draws the overlays; later changes go through the
 * setters or RefreshItem, which redraw from the stored flags. The cell can be destroyed while its
 * image loads, so the code checks for that after each await.
 */
#include "game/social/profile/ProfileIconFrameItemUI.h"

#include <exception>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void ProfileIconFrameItemUI::Awake() { _resourceManager = FindManagerQuietly<ResourceManager>(); }

engine::Task<> ProfileIconFrameItemUI::InitializeAsync(int32_t id, std::shared_ptr<const engine::Sprite> sprite,
                                                       std::string path, bool unlocked, bool equipped,
                                                       std::string unlockDescriptionKey, std::string nameKey,
                                                       Callback onClicked) {
  // Stored before the image is awaited, so a click during the load already finds this cell's id
  // and callback.
  _itemIndex = id;
  _isUnlocked = unlocked;
  _isEquipped = equipped;
  _unlockDescriptionKey = std::move(unlockDescriptionKey);
  _nameKey = std::move(nameKey);
  _onItemClicked = std::move(onClicked);
  engine::Task<> image = SetIconImageAsync(std::move(sprite), std::move(path));
  co_await image;
  if (IsDestroyed()) co_return;
  UpdateVisualState();
}

// A sprite that is already loaded is used directly, and the path serves only as a fallback. A
// failed load is logged and not rethrown, so InitializeAsync still draws the name and overlays.
engine::Task<> ProfileIconFrameItemUI::SetIconImageAsync(std::shared_ptr<const engine::Sprite> sprite, std::string path) {
  if (!iconImage) co_return;
  if (sprite) {
    iconImage->SetSprite(std::move(sprite));
    co_return;
  }
  // A cell built under an inactive list has not woken yet.
  if (_resourceManager == nullptr) _resourceManager = FindManagerQuietly<ResourceManager>();
  ResourceManager* resources = _resourceManager;
  if (path.empty() || resources == nullptr) co_return;
  try {
    engine::Task<std::shared_ptr<const engine::Sprite>> load = resources->LoadResourceAsync<engine::Sprite>(path);
    std::shared_ptr<const engine::Sprite> loaded = co_await load;
    if (!IsDestroyed() && iconImage && loaded) iconImage->SetSprite(loaded);
  } catch (const std::exception& e) {
    if (!IsDestroyed()) RLog::LogError(std::string("[ProfileIconFrameItemUI] 스프라이트 로드 실패: ") + e.what());
  }
}

void ProfileIconFrameItemUI::SetSelected(bool selected) {
  _isSelected = selected;
  social_ui::SetShown(selectedIndicator.Get(), selected);
}

void ProfileIconFrameItemUI::SetEquipped(bool equipped) {
  _isEquipped = equipped;
  UpdateVisualState();
}

void ProfileIconFrameItemUI::SetUnlocked(bool unlocked) {
  _isUnlocked = unlocked;
  UpdateVisualState();
}

void ProfileIconFrameItemUI::RefreshItem(bool unlocked, bool equipped) {
  _isUnlocked = unlocked;
  _isEquipped = equipped;
  UpdateVisualState();
}

// Each redraw also hides the selection mark, so a caller that wants it shown must call SetSelected
// after SetEquipped, SetUnlocked or RefreshItem.
void ProfileIconFrameItemUI::UpdateVisualState() {
  if (engine::Text* name = iconNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(_nameKey));
  social_ui::SetShown(lockOverlay.Get(), !_isUnlocked);
  social_ui::SetShown(equippedOverlay.Get(), _isEquipped);
  social_ui::SetShown(selectedIndicator.Get(), false);
}

void ProfileIconFrameItemUI::SetRedDotNode(const std::string& nodeId) {
  if (nodeId.empty()) return;
  auto* badge = RedDotComponent::OwnOrFitted(*gameObject());
  _redDot = badge;
  badge->SetNodeID(nodeId);
}

// Locked cells report clicks too, so the receiver has to check the lock. The press shrinks the
// cell to 95% and back in 0.2 s, on unscaled time so that it also plays while the game is paused.
void ProfileIconFrameItemUI::OnPointerClick(engine::PointerEventData&) {
  AudioUtils::PlayButtonClick();
  engine::SequencePtr press = engine::Tweens::Sequence();
  press->Append(engine::Tweens::Scale(transform(), 0.95f, 0.1f));
  press->Append(engine::Tweens::Scale(transform(), 1.0f, 0.1f));
  press->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*press, gameObject());
  if (_onItemClicked) _onItemClicked(this);
}

}  // namespace game
