#pragma once
// The detail of the guide quest that is not complete yet, opened by the guide quest manager with
// (the quest, the manager): the "guide_quest_title" title, the quest's name, its reward icon and
// the "guide_quest_shortcut" button, which closes the popup and takes the player where the quest
// progresses: the highest unlocked normal stage (stage clear, level up), the elite track and its
// highest unlocked stage (3001 when none), the patrol screen, or an acquisition route (the hero,
// unit, enhance and equipment routes, which need the route manager: without it they log and only
// close); other goals only close. Each opening fades in from 0 and
// grows from 0.8 over 0.3 s. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/progress/quests/EGuideQuestCondition.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GuideQuestDetailPopupUI : public UIBase {
 public:
  static constexpr const char* SHOW_TWEEN = "show";
  static constexpr float SHOW_SECONDS = 0.3f;
  static constexpr float START_SCALE = 0.8f;

  // ---- layout ----
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _questNameText;
  engine::Ref<engine::Transform> _rewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;
  engine::Ref<engine::Button> _shortcutButton;
  engine::Ref<engine::Text> _shortcutButtonText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _closeBackgroundButton;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _content;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  const std::optional<GuideQuestData>& CurrentQuest() const { return _currentQuest; }
  void OnCloseButtonClicked();
  void OnShortcutButtonClicked();
  // The acquisition route a goal leads to, or none.
  static std::optional<EAcquisitionRouteType> RouteOf(EGuideQuestCondition condition);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void InitializeButtons();
  void Initialize(const GuideQuestData& quest);
  void UpdateUI();
  void SetupRewardDisplay();
  void SetupShortcutButton();
  void HandleShortcutAction(EGuideQuestCondition condition);
  void MoveToLatestStage();
  void MoveToLatestEliteStage();
  engine::Task<> ShowWithAnimation();
  void KillTween(const std::string& key);
  void KillAllTweens();

  std::optional<GuideQuestData> _currentQuest;
  std::map<std::string, engine::TweenPtr> _tweens;
};

}  // namespace game
