#pragma once
// What a standard or elite stage holds, before it is played (a popup): the stage's name and
// description, its boss and elites (one page each, the boss first, each enemy once), up to three
// of its common enemies in the order the waves first bring them, and the most the stage can give
// in one run (or the rewards the opener passes). A second tab lists the first ten players who
// cleared the stage, as the game server ranks them ("/stage/getRank"); it exists for stage ids
// 2000 to 3999 only.
//
// Opening parameters: [0] a stage id (the record is loaded) or the stage record itself; [1] an
// optional reward map shown instead of the computed rewards. The loads run on after the opening
// returns and each fills only its own part; every layout reference is optional. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/lobby/stage_info/StageInfoPopupBase.h"

namespace game {

struct StageDataSO;
struct ClearListItem;
class ClearListItemComponent;

enum class PopupTabType : int32_t { StageInfo = 0, ClearList = 1 };

class StageInfoPopupUI : public StageInfoPopupBase {
 public:
  static constexpr int32_t MAX_NORMAL_ENEMIES = 3;
  static constexpr int32_t MAX_CLEAR_LIST_ITEMS = 10;
  // The clear list's room: a status line alone, or its rows (height and spacing of a row) within
  // the list's margins.
  static constexpr float CLEAR_LIST_STATUS_HEIGHT = 320.0f;
  static constexpr float CLEAR_LIST_ROW_PITCH = 92.0f;
  static constexpr float CLEAR_LIST_MARGIN = 40.0f;
  // The rows' well inside the clear list (sized to the rows shown, hidden with none).
  static constexpr const char* CLEAR_LIST_WELL = "ClearListWell";
  // The picture over the status line while nobody has cleared the stage, and how far above the
  // line's centre it stands; the page's middle falls halfway between the line's centre and the
  // picture's top. The picture is large enough to fill the page the lobby's height leaves.
  static constexpr const char* CLEAR_LIST_EMPTY_PICTURE = "EmptyPicture";
  static constexpr float CLEAR_LIST_EMPTY_PICTURE_LIFT = 225.0f;
  static constexpr engine::Vector2 CLEAR_LIST_EMPTY_PICTURE_SIZE{480.0f, 360.0f};
  static constexpr float TAB_INDICATOR_SECONDS = 0.2f;

  // ---- layout ----
  engine::Ref<engine::Button> _stageInfoTabButton;
  engine::Ref<engine::Button> _clearListTabButton;
  engine::Ref<engine::GameObject> _stageInfoTabIndicator;
  engine::Ref<engine::GameObject> _clearListTabIndicator;
  engine::Ref<engine::GameObject> _stageInfoPanel;
  engine::Ref<engine::GameObject> _clearListPanel;
  engine::Ref<engine::Transform> _tabIndicatorImage;
  engine::Ref<engine::Text> _stageDescriptionText;
  engine::Ref<engine::Transform> _clearListScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _clearListItemPrefab;
  engine::Ref<engine::Text> _clearListStatusText;

  // ---- settings ----
  engine::Color _activeTabTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveTabTextColor{0.6f, 0.6f, 0.6f, 1.0f};

  // ---- operations ----
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void SwitchToClearList() { SwitchTab(PopupTabType::ClearList); }
  void SwitchTab(PopupTabType tab);
  void InitializeTabs();
  void ShowStageInfo(std::shared_ptr<StageDataSO> stageData);
  engine::Task<RewardMap> CalculateMaxRewards();

  // ---- the clear list ----
  void LoadClearListAsync();
  void DisplayClearList(const std::vector<ClearListItem>* records);
  void CleanupClearListItems();

  // ---- inspection ----
  int32_t CurrentStageID() const { return _currentStageID; }
  PopupTabType CurrentTab() const { return _currentTab; }
  const std::vector<engine::Ref<ClearListItemComponent>>& ClearListItems() const { return _clearListItems; }

 protected:
  void BindButtons() override;
  void OnDestroy() override;

 private:
  engine::Task<> LoadStageDataAsync(int32_t stageID);
  engine::Task<> ProcessEnemyDataAsync();
  engine::Task<> DisplayRewardsAsync();
  engine::Task<> LoadClearListInternalAsync();
  engine::Task<> CreateClearListItemAsync(ClearListItem record, int32_t rank);
  void RefreshTabDisplay();
  void SetStatus(const std::string& key);
  // The body holds the open tab: the whole stage page, or only the clear list's rows (its status
  // line alone while it loads or lists nobody).
  void FitBodyToShownTab();

  std::shared_ptr<StageDataSO> _currentStageData;
  int32_t _currentStageID = 0;
  PopupTabType _currentTab = PopupTabType::StageInfo;
  std::vector<engine::Ref<ClearListItemComponent>> _clearListItems;
  int32_t _clearListRows = 0;
  float _stagePageHeight = 0.0f;
  std::optional<RewardMap> _overrideRewards;
  // Bumped by every stage shown, so an older enemy or reward load does not fill the newer stage.
  int32_t _showGeneration = 0;
};

}  // namespace game
