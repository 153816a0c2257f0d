#pragma once
// Another player's public profile (Popup layer, reused between openings), opened with the tapped
// RankingItem: the entry's own data at once (nickname, id, attack power, icon and frame), then the
// player's public snapshot ("rankingprofile") from the server: best normal and elite stage, level
// and experience, and on the second tab the owned skins. A snapshot without a cleared normal
// stage toasts "toast_userdata_empty" and closes. A reply belongs to the opening that asked for
// it: one that arrives after the popup closed or reopened (for the same or another player) is
// dropped. Each opening starts on the basic tab. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/save/SaveRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/social/rankings/RankingOwnedSkinIconUI.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class RankingEquipmentSlot;

class RankingUserDetailPopup : public UIBase {
 public:
  enum class PopupTabType { BasicInfo = 0, OwnedSkins = 1 };
  static constexpr int32_t MISSING_LEVEL_EXP = 2147483647;
  static constexpr const char* IDLE_STATE = "UI_Marine_Idle";

  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Text> _nicknameText;
  engine::Ref<engine::Text> _gamerIdText;
  engine::Ref<engine::Text> _combatPowerText;
  engine::Ref<engine::Text> _normalStageText;
  engine::Ref<engine::Text> _eliteStageText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _expText;
  engine::Ref<engine::Slider> _expSlider;
  engine::Ref<engine::Animator> _heroSkinAnimator;
  engine::Ref<engine::Image> _heroSkinWeapon;
  std::shared_ptr<const engine::Sprite> _defaultWeaponSprite;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::GameObject> _loadingIndicator;
  engine::Ref<engine::Button> _basicInfoTabButton;
  engine::Ref<engine::Button> _ownedSkinsTabButton;
  engine::Ref<engine::Image> _basicInfoTabButtonImage;
  engine::Ref<engine::Image> _ownedSkinsTabButtonImage;
  std::shared_ptr<const engine::Sprite> _tabOnSprite;
  std::shared_ptr<const engine::Sprite> _tabOffSprite;
  engine::Ref<engine::Text> _basicInfoTabText;
  engine::Ref<engine::Text> _ownedSkinsTabText;
  engine::Color _activeTabTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabTextColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Ref<engine::GameObject> _basicInfoPanel;
  engine::Ref<engine::GameObject> _ownedSkinsPanel;
  engine::Ref<engine::GameObject> _heroSkinSection;
  engine::Ref<engine::GameObject> _weaponSkinSection;
  engine::Ref<engine::GameObject> _unitSkinSection;
  engine::Ref<engine::GameObject> _vordanSkinSection;
  engine::Ref<engine::GameObject> _heroSkinContainer;
  engine::Ref<engine::GameObject> _weaponSkinContainer;
  engine::Ref<engine::GameObject> _unitSkinContainer;
  engine::Ref<engine::GameObject> _vordanSkinContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _heroSkinIconPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _weaponSkinIconPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _unitSkinIconPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _vordanSkinIconPrefab;
  // The player's six equipment slots (index = EquipmentType), rebuilt read-only from the snapshot.
  std::vector<engine::Ref<RankingEquipmentSlot>> _equipmentSlots;

  void OnCloseClicked();
  void SwitchTab(PopupTabType tab);
  PopupTabType CurrentTab() const { return _currentTab; }
  const std::optional<RankingItem>& Item() const { return _rankingItem; }
  const std::optional<RankingProfileSnapshotData>& ProfileData() const { return _profileData; }
  // The snapshot load of the current opening (a finished task when none runs).
  engine::Task<> PendingLoad() const { return _pendingLoad; }

  // The experience a level needs: the table's row for it, else MISSING_LEVEL_EXP.
  int32_t GetRequiredExpForLevel(int32_t level) const;

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void UpdateTabDisplay();
  void UpdateBasicInfo();
  engine::Task<> LoadUserDetailAsync(std::string gamerId, uint64_t opening);
  void SetLoadingState(bool loading);
  void UpdateDetailInfo();
  engine::Task<> UpdateStageInfoAsync();
  engine::Task<> UpdateStageDisplayAsync(engine::Ref<engine::Text> text, int32_t stageId);
  static std::string GetNoStagesClearedText();
  void UpdateLevelExpInfo();
  void UpdateHeroSkin();
  void UpdateEquipmentSlots();
  void DisplayOwnedSkins();
  void ClearAllSkinIcons();

  std::optional<RankingItem> _rankingItem;
  std::optional<RankingProfileSnapshotData> _profileData;
  std::vector<std::shared_ptr<const PlayerLevelDataSO>> _playerLevelData;
  PopupTabType _currentTab = PopupTabType::BasicInfo;
  uint64_t _opening = 0;  // counts openings and closings; a reply of an older one is dropped
  engine::Task<> _pendingLoad;
  std::vector<engine::Ref<RankingOwnedSkinIconUI>> _heroSkinIcons;
  std::vector<engine::Ref<RankingOwnedSkinIconUI>> _weaponSkinIcons;
  std::vector<engine::Ref<RankingOwnedSkinIconUI>> _unitSkinIcons;
  std::vector<engine::Ref<RankingOwnedSkinIconUI>> _vordanSkinIcons;

 public:
  // The icons of the owned-skins tab, per kind, in the order shown.
  const std::vector<engine::Ref<RankingOwnedSkinIconUI>>& HeroSkinIcons() const { return _heroSkinIcons; }
  const std::vector<engine::Ref<RankingOwnedSkinIconUI>>& UnitSkinIcons() const { return _unitSkinIcons; }
};

}  // namespace game
