#pragma once
// Confirms a chip synthesis: every chip entry the synthesis will consume, with accept and
// cancel. Opened with [the chip manager's synthesis groups]. Accept synthesises the manager's
// current groups and opens the claim popup with the new chips; with no group left it says so
// and stays open. Cancel and the background consume nothing.

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/data/PlainDataRecords.h"
#include "game/meta/chips/ui/ChipPopupAnimation.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {

class CompositionCheckPopup : public UIBase {
 public:
  static constexpr const char* SHOW_SEQUENCE = "show";

  engine::Ref<engine::Transform> _chipContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  engine::Ref<engine::Button> _acceptButton, _cancelButton, _backgroundButton;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _contentTransform;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void UpdateUI(const std::vector<SynthesizeDtos>& groups);
  void OnAcceptClicked();
  void OnCancelClicked();
  void KillSequence(const std::string& name);
  // Forgets the named sequence without stopping it; the finished opening calls it.
  void RemoveSequence(const std::string& name);
  bool IsShowing() const { return _animation.IsPlaying(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PlayShow();
  void KillAll();

  ChipPopupAnimation _animation;
};

}  // namespace game
