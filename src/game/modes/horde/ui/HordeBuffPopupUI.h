#pragma once
// The horde dungeon's buff list (popup layer, built at each opening and destroyed on hide),
// opened from the horde lobby by its buff button and once a day by itself: one row per buff of
// the day (picture "Buffs/{id:D6}", name with level, description) under a title made of the key
// "buff_list_title" with the viewed theme's name, and a refresh button that re-draws the
// player's buffs once a day after a rewarded ad ("horde_buff_refresh").
//
// The refresh button shows only while the manager allows a refresh and no refresh runs. A
// failed ad toasts "ad_watch_failed" and leaves the buffs as they were; a watched ad, or a touch
// in a build without the ad service, re-draws through the horde manager and rebuilds the rows
// ("horde_buff_refresh_success"), or toasts "horde_buff_refresh_failed" when the manager
// refused. The popup is not active on load. An empty list closes the popup. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/modes/horde/HordeDailyBuff.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class HordeDungeonManager;

// One row of the buff list.
class HordeBuffItemComponent : public engine::Component {
 public:
  static constexpr const char* LOG_TAG = "[HordeBuffItemComponent] ";

  engine::Ref<engine::Image> _buffIcon;
  engine::Ref<engine::Text> _buffNameText;
  engine::Ref<engine::Text> _buffDescText;

  // Fills the row; nothing for a buff without its table row.
  void SetupBuffItem(const HordeDailyBuff& buff);
};

class HordeBuffPopupUI : public UIBase {
 public:
  static constexpr const char* LOG_TAG = "[HordeBuffPopupUI] ";
  static constexpr const char* AD_PLACEMENT = "horde_buff_refresh";

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _buffItemsContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _buffItemPrefab;
  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::GameObject> _refreshButtonObject;

  // Fills the popup with the theme's name and the buffs; an empty list closes it.
  void ShowBuffPopup(const std::string& themeName, const std::vector<HordeDailyBuff>& buffs);
  void OnRefreshButtonClicked();
  void OnCloseButtonClicked() { CloseUI(); }
  void CloseUI();

  const std::vector<engine::Ref<HordeBuffItemComponent>>& BuffItems() const { return _buffItemComponents; }
  bool IsProcessingRefresh() const { return _isProcessingRefresh; }

 protected:
  void OnCreate() override;
  void Start() override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  // The horde manager, looked up at each use (a plain service, never held across frames).
  static HordeDungeonManager* Manager();
  void SetupUI();
  void ClearBuffItems();
  void CreateBuffItems(const std::vector<HordeDailyBuff>& buffs);
  void UpdateRefreshButtonState();
  void ProcessRefreshComplete();
  void OnRefreshFailed();

  std::vector<engine::Ref<HordeBuffItemComponent>> _buffItemComponents;
  bool _isProcessingRefresh = false;
  bool _bound = false;
};

}  // namespace game
