#pragma once
// One cell of a profile icon or frame list: the sprite, lock, equipped and selection overlays and
// the name. A tap plays the click, a short press animation and hands the cell to the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace game {

class RedDotComponent;
class ResourceManager;

class ProfileIconFrameItemUI : public engine::Component, public engine::IPointerClickHandler {
 public:
  using Callback = std::function<void(ProfileIconFrameItemUI*)>;

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::GameObject> lockOverlay;
  engine::Ref<engine::GameObject> equippedOverlay;
  engine::Ref<engine::GameObject> selectedIndicator;
  engine::Ref<engine::Text> iconNameText;

  engine::Task<> InitializeAsync(int32_t id, std::shared_ptr<const engine::Sprite> sprite, std::string path,
                                 bool unlocked, bool equipped, std::string unlockDescriptionKey, std::string nameKey,
                                 Callback onClicked);
  void SetSelected(bool selected);
  void SetEquipped(bool equipped);
  void SetUnlocked(bool unlocked);
  void RefreshItem(bool unlocked, bool equipped);
  void SetRedDotNode(const std::string& nodeId);
  void OnPointerClick(engine::PointerEventData& e) override;

  int32_t ItemIndex() const { return _itemIndex; }
  bool IsUnlocked() const { return _isUnlocked; }
  bool IsEquipped() const { return _isEquipped; }
  bool IsSelected() const { return _isSelected; }
  const std::string& UnlockDescriptionKey() const { return _unlockDescriptionKey; }
  const std::string& NameKey() const { return _nameKey; }

 protected:
  void Awake() override;
  void OnDestroy() override { _onItemClicked = nullptr; }

 private:
  engine::Task<> SetIconImageAsync(std::shared_ptr<const engine::Sprite> sprite, std::string path);
  void UpdateVisualState();

  int32_t _itemIndex = 0;
  bool _isUnlocked = false;
  bool _isEquipped = false;
  bool _isSelected = false;
  std::string _nameKey;
  std::string _unlockDescriptionKey;
  Callback _onItemClicked;
  engine::Ref<RedDotComponent> _redDot;
  ResourceManager* _resourceManager = nullptr;  // taken when the cell is created
};

}  // namespace game
