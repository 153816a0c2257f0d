#pragma once
// A compact chooser for the profile icon and frame (Popup layer): one list with an icon tab and a
// frame tab in catalogue order, a status line and an equip button. Every refresh rebuilds the
// list (a refresh that started earlier and is still building discards its cells), so the lock
// and equipped marks follow the player's data of that moment; it sets no badges. Closing it while
// the profile popup is open shows the profile popup again with the new choice.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {


class PlayerDataManager;
class ContentUnlockManager;

class IconFrameChangePopupUI : public UIBase {
 public:
  engine::Ref<engine::Button> iconTabButton;
  engine::Ref<engine::Button> frameTabButton;
  engine::Ref<engine::Image> tabIndicatorImage;
  engine::Ref<engine::Transform> contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> itemPrefab;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<engine::GameObject> contentRoot;

  void OnTabButtonClicked(bool iconMode);
  void OnEquipButtonClicked();
  void OnCloseButtonClicked();
  void OnItemClicked(ProfileIconFrameItemUI* item);

  bool IsIconMode() const { return _isIconMode; }
  const std::vector<engine::Ref<ProfileIconFrameItemUI>>& Items() const { return _itemList; }
  engine::Task<> PendingRefresh() const { return _pendingRefresh; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void UpdateTabVisuals();
  void ClearItemList();
  // Moves the status line and the equip button a gap under the last row the list fills.
  void PlaceFootUnderRows();
  engine::Task<> RefreshListAsync();

  // Taken when the popup is first created.
  PlayerDataManager* _playerDataManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  bool _isIconMode = true;
  uint64_t _refreshes = 0;  // a build of an older refresh stops and discards its cells
  std::vector<engine::Ref<ProfileIconFrameItemUI>> _itemList;
  engine::Ref<ProfileIconFrameItemUI> _selectedItem;
  engine::Task<> _pendingRefresh;
};

}  // namespace game
