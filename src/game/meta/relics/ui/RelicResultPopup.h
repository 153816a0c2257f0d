#pragma once
// The short confirmation after a relic level-up or rank-up: a title and the stat boxes of the
// change. Opened with one RelicResultPayload (anything else closes it at once). It fades in while
// its panel slides up (0.3 s), then closes by itself after _autoCloseSeconds with a fade-out. A tap
// during the intro makes it fully visible at once (the panel stays where its slide stopped) and
// restarts the wait; a tap after the intro closes it at once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "game/meta/relics/ui/RelicStatGroup.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MinionStatBox;

struct RelicResultPayload {
  bool IsLevelUp = false;
  int32_t RelicId = 0;
  std::optional<std::vector<RelicStatGroup>> StatGroups;
};

class RelicResultPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _contentRoot;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::RectTransform> _mainPanel;
  engine::Ref<engine::CanvasGroup> _mainPanelGroup;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::shared_ptr<const engine::GameObjectTemplate> _statBoxTemplate;

  float _autoCloseSeconds = 1.0f;
  float _fadeSeconds = 0.2f;
  float _panelSlideDistance = 40.0f;
  float _panelSlideSeconds = 0.25f;
  engine::Ease _panelSlideEase = engine::Ease::OutCubic;
  std::string _levelupKey = "congratulations";
  std::string _rankupKey = "congratulations";

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnBackgroundClicked();
  bool AnimationFinished() const { return _animationFinished; }
  const std::vector<engine::Ref<MinionStatBox>>& StatBoxes() const { return _statBoxes; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Fill(const RelicResultPayload& payload);
  engine::Task<> PlaySequence();
  void StartAutoClose();
  engine::Task<> AutoCloseAsync(engine::CancellationToken token);
  void CloseNow();
  void StopTweens();
  void DestroyBoxes();
  void CancelAll();

  std::optional<engine::CancellationTokenSource> _introCts, _autoCloseCts;
  bool _animationFinished = false;
  bool _skipRequested = false;
  std::vector<engine::Ref<MinionStatBox>> _statBoxes;
};

}  // namespace game
