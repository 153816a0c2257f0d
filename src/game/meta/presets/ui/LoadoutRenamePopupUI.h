#pragma once
// The rename popup of a loadout slot (popup layer). Opened with the slot index, the stored name
// (empty for an unnamed slot) and the confirm action; the input takes at most 20 characters, the
// counter turns red below 2 and orange from 18, and confirm is usable only for a valid name (2 to
// 20 characters once trimmed) that differs from the stored one. A valid unchanged name just closes.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LoadoutRenamePopupUI : public UIBase {
 public:
  using ConfirmAction = std::function<void(const std::string&)>;

  engine::Ref<engine::Transform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::InputField> _nameInputField;
  engine::Ref<engine::Text> _placeholderText;
  engine::Ref<engine::Text> _guideText;
  engine::Ref<engine::Text> _characterCountText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _confirmButtonText;
  engine::Ref<engine::Button> _cancelButton;
  float _animationDuration = 0.3f;
  engine::Color _dimmedColor{0.7f, 0.7f, 0.7f, 1.0f};

  static bool IsValidName(const std::string& name);
  static std::string Trim(const std::string& text);
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnConfirmClicked();
  void OnCancelClicked();
  bool IsConfirmUsable() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnNameInputChanged(const std::string& text);
  void UpdateCharacterCount();
  void UpdateConfirmButton();
  void PlayShowAnimation();
  void Close();
  std::string InputText() const;

  int32_t _slotIndex = 0;
  std::string _originalName;
  ConfirmAction _onConfirmCallback;
  bool _isProcessing = false;
  engine::TweenPtr _animation;
};

}  // namespace game
