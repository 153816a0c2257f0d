#pragma once
// The player's own profile card (Popup layer), opened by the player bar's profile button: the
// equipped icon and frame, the nickname, the gamer id with a copy button, attack power, best
// stages, level and experience, and two tabs listing every profile icon and frame as cells (each
// list built once for the life of the popup object, unlocked first). A cell's selection marks
// its first unlock seen ("RedDot.FirstUnlock.ProfileIcon.{0}" / "...ProfileFrame.{0}" 1 -> 2);
// an unlocked cell that is not equipped can be equipped. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/social/profile/ProfileIconFrameItemUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {


class PlayerDataManager;
class ContentUnlockManager;
class RedDotComponent;

class ProfilePopupUI : public UIBase {
 public:
  static constexpr const char* ICON_TAB_NODE = "Lobby.Profile.IconTab";
  static constexpr const char* FRAME_TAB_NODE = "Lobby.Profile.FrameTab";
  static constexpr const char* ICON_FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.ProfileIcon.{0}";
  static constexpr const char* FRAME_FIRST_UNLOCK_KEY = "RedDot.FirstUnlock.ProfileFrame.{0}";

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> frameImage;
  engine::Ref<engine::Text> nicknameText;
  engine::Ref<engine::Text> userIDText;
  engine::Ref<engine::Button> userIDCopyButton;
  engine::Ref<engine::Text> attackPowerText;
  engine::Ref<engine::Text> highestNormalStageText;
  engine::Ref<engine::Text> highestEliteStageText;
  engine::Ref<engine::Text> playerLevelText;
  engine::Ref<engine::Slider> expSlider;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Button> changeNicknameButton;
  // Opens the compact icon and frame chooser over the card.
  engine::Ref<engine::Button> iconFrameChangeButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> backgroundButton;
  engine::Ref<engine::Button> profileTabButton;
  engine::Ref<engine::Button> frameTabButton;
  engine::Ref<engine::Text> profileTabButtonText;
  engine::Ref<engine::Text> frameTabButtonText;
  engine::Ref<engine::GameObject> profileTabIndicator;
  engine::Ref<engine::GameObject> frameTabIndicator;
  engine::Ref<engine::GameObject> profilePanel;
  engine::Ref<engine::GameObject> framePanel;
  engine::Ref<engine::Transform> profileContent;
  engine::Ref<engine::Transform> frameContent;
  std::shared_ptr<const engine::GameObjectTemplate> profileItemPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> frameItemPrefab;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::GameObject> contentRoot;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  void RefreshNickname();
  void OnChangeNicknameButtonClicked();
  void OnUserIDCopyButtonClicked();
  void OnCloseButtonClicked();
  void OnProfileTabClicked();
  void OnFrameTabClicked();
  void OnEquipButtonClicked();
  void OnItemClicked(ProfileIconFrameItemUI* item);

  bool IsIconTab() const { return _isIconTab; }
  const std::vector<engine::Ref<ProfileIconFrameItemUI>>& ProfileItems() const { return _profileItemList; }
  const std::vector<engine::Ref<ProfileIconFrameItemUI>>& FrameItems() const { return _frameItemList; }
  ProfileIconFrameItemUI* SelectedItem() const { return _selectedItem.Get(); }
  // The running list refresh (a finished task when none runs).
  engine::Task<> PendingRefresh() const { return _pendingRefresh; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;

 private:
  void UpdateTabVisuals();
  engine::Task<> DisplayProfileInfoAsync();
  engine::Task<> ShowStageAsync(engine::Ref<engine::Text> text, int32_t stageId);
  engine::Task<> RefreshListAsync();
  engine::Task<> CreateItemsAsync(bool icons);
  void RefreshAllItems();
  void SelectEquippedItem();
  void SelectTab(bool icons);
  // Gives the shown list page the height of its rows (up to LIST_MAX_HEIGHT), so the card ends
  // under its last row instead of around an empty band.
  void FitListToRows();
  static constexpr float LIST_MAX_HEIGHT = 1000.0f;
  // Gives the row of the status line and the equip button its height while either shows and
  // none otherwise, so no empty band stands under the list while no cell is chosen.
  void FitFootRow();
  static constexpr float FOOT_ROW_HEIGHT = 110.0f;

  // Taken when the popup is first created.
  PlayerDataManager* _playerDataManager = nullptr;
  ContentUnlockManager* _contentUnlockManager = nullptr;
  engine::Ref<RedDotComponent> _profileTabRedDot;
  engine::Ref<RedDotComponent> _frameTabRedDot;
  bool _isIconTab = true;
  bool _iconListBuilt = false;
  bool _frameListBuilt = false;
  std::vector<engine::Ref<ProfileIconFrameItemUI>> _profileItemList;
  std::vector<engine::Ref<ProfileIconFrameItemUI>> _frameItemList;
  engine::Ref<ProfileIconFrameItemUI> _selectedItem;
  engine::Task<> _pendingRefresh;
};

}  // namespace game
