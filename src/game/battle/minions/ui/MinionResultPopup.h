#pragma once
// The short popup after a minion level-up or rank-up: a title, one stat box per group (before,
// after) and, on a rank-up that opens a skill, the skill box playing that skill's unlock effect.
// Opened with one MinionResultPayload (anything else closes it at once). It fades in while its
// panel slides up (0.3 s on scaled time), closes by itself _autoCloseSeconds later with a fade;
// a tap during the intro shows it fully at once (the auto close restarts), a tap after closes it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/battle/minions/ui/MinionUpgradeWidgets.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct MinionSkillDataSO;

struct MinionResultPayload {
  using StatMap = std::map<std::string, std::pair<std::string, std::string>>;
  struct StatGroup {
    std::string HeaderKey;
    StatMap Stats;
  };
  bool IsLevelUp = false;
  int32_t MinionId = 0;
  int32_t LevelBefore = 0, LevelAfter = 0;
  EMinionRarity CurrentRarity = EMinionRarity::Uncommon, NextRarity = EMinionRarity::Uncommon;
  std::vector<StatGroup> StatGroups;
  std::shared_ptr<const MinionSkillDataSO> UnlockedSkill;
};

class MinionResultPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _contentRoot;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _mainPanel;
  engine::Ref<engine::CanvasGroup> _mainPanelCanvasGroup;
  std::shared_ptr<const engine::GameObjectTemplate> _statBoxPrefab, _skillBoxPrefab;
  float _autoCloseSeconds = 1.0f;
  float _fadeSeconds = 0.2f;
  float _panelSlideDistance = 40.0f;
  float _panelSlideSeconds = 0.25f;
  engine::Ease _panelSlideEase = engine::Ease::OutCubic;
  std::string _levelupKey = "congratulations";
  std::string _rankupKey = "congratulations";
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnBackgroundClicked();
  bool AnimationFinished() const { return _animationFinished; }
  std::vector<MinionStatBox*> StatBoxes() const;
  MinionSkillBox* SkillBox() const { return _createdSkillBox.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ApplyPayload();
  void SetupLevelUpDisplay();
  void SetupRankUpDisplay();
  void AddStatBoxes();
  void ClearContent();
  engine::Task<> PlaySequence();
  void FinishVisualsImmediately();
  void StartAutoCloseTimer();
  engine::Task<> AutoCloseAsync(engine::CancellationToken token);
  void StopTweens();
  void ClosePopup();
  void CloseImmediately();
  void Cleanup();

  std::optional<engine::CancellationTokenSource> _cts, _autoCloseCts;
  bool _animationFinished = false;
  bool _skipRequested = false;
  MinionResultPayload _payload;
  std::vector<engine::Ref<MinionStatBox>> _createdStatBoxes;
  engine::Ref<MinionSkillBox> _createdSkillBox;
};

}  // namespace game
