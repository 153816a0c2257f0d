/*
 * Asks for a new preset name, checks it while it is typed and hands the trimmed result to a
 * callback. Opened reads the slot, stored name and callback from its parameters, then sets the
 * field, counter and confirm button before the show animation. Each edit updates the counter and
 * button again. Confirming calls back only for a changed name and then closes; the popup itself
 * stores nothing, so saving is left to the callback. _isProcessing blocks further clicks from the
 * moment a name is handed over until the next opening.
 */
#include "game/meta/presets/ui/LoadoutRenamePopupUI.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/presets/PresetManager.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutTexts.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// Red marks a name that is still too short, orange one that is close to the limit.
constexpr engine::Color kRenameCountRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kRenameCountOrange{1.0f, 0.6f, 0.0f, 1.0f};
}  // namespace

bool LoadoutRenamePopupUI::IsValidName(const std::string& name) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty()) return false;
  const int32_t length = PresetManager::CountCodePoints(name);
  return length >= LoadoutPopupUI::MinNameLength && length <= LoadoutPopupUI::MaxNameLength;
}

// Strips spaces, tabs and line breaks from both ends and keeps those inside. For " ab " first is 1
// and last is 2, so two characters are taken. Text made only of such characters gives an empty
// string.
std::string LoadoutRenamePopupUI::Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

void LoadoutRenamePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::InputField* input = _nameInputField.Get()) {
    input->SetCharacterLimit(LoadoutPopupUI::MaxNameLength);
    input->onValueChanged.Add(this, [this](const std::string& text) { OnNameInputChanged(text); });
  }
  if (engine::Text* placeholder = _placeholderText.Get())
    placeholder->SetText(LoadoutTexts::TextOr("loadout_name_placeholder", "로드아웃 이름 입력"));
  if (engine::Text* guide = _guideText.Get()) {
    guide->SetText(LoadoutTexts::FormatOr("loadout_name_guide", "{0}-{1}자 입력 가능", LoadoutPopupUI::MinNameLength,
                                          LoadoutPopupUI::MaxNameLength));
  }
  if (engine::Button* background = _backgroundButton.Get()) background->onClick.Add(this, [this] { OnCancelClicked(); });
  if (engine::Button* confirm = _confirmButton.Get()) confirm->onClick.Add(this, [this] { OnConfirmClicked(); });
  if (engine::Button* cancel = _cancelButton.Get()) cancel->onClick.Add(this, [this] { OnCancelClicked(); });
  // Starts at zero size and transparent, so nothing flashes up before PlayShowAnimation brings it
  // in.
  if (engine::Transform* container = _popupContainer.Get()) container->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* group = _backgroundGroup.Get()) group->SetAlpha(0.0f);
}

void LoadoutRenamePopupUI::OnDestroy() {
  if (_animation) _animation->Kill();
  for (engine::Button* button : {_backgroundButton.Get(), _confirmButton.Get(), _cancelButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  if (engine::InputField* input = _nameInputField.Get()) input->onValueChanged.RemoveAll(this);
}

void LoadoutRenamePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The fields are reset first so that missing or mistyped parameters cannot leave the slot, name
  // or callback of an earlier opening in place.
  _slotIndex = 0;
  _originalName.clear();
  _onConfirmCallback = nullptr;
  if (param.size() >= 3) {
    // Given a pointer, any_cast answers null on a type mismatch instead of throwing, and the field
    // keeps its reset value.
    if (const auto* slot = std::any_cast<int32_t>(&param[0])) _slotIndex = *slot;
    if (const auto* name = std::any_cast<std::string>(&param[1])) _originalName = *name;
    if (const auto* action = std::any_cast<ConfirmAction>(&param[2])) _onConfirmCallback = *action;
  }
  _isProcessing = false;
  // Setting the text without notice does not run OnNameInputChanged, which is why the counter and
  // button are updated by hand below.
  if (engine::InputField* input = _nameInputField.Get()) input->SetTextWithoutNotify(_originalName);
  UpdateCharacterCount();
  UpdateConfirmButton();
  PlayShowAnimation();
}

void LoadoutRenamePopupUI::Closed(const UIParams& param) {
  if (_animation) _animation->Kill();
  _animation.reset();
  UIBase::Closed(param);
}

std::string LoadoutRenamePopupUI::InputText() const {
  const engine::InputField* input = _nameInputField.Get();
  return input != nullptr ? input->text() : std::string();
}

void LoadoutRenamePopupUI::OnNameInputChanged(const std::string&) {
  UpdateCharacterCount();
  UpdateConfirmButton();
}

void LoadoutRenamePopupUI::UpdateCharacterCount() {
  engine::Text* count = _characterCountText.Get();
  if (count == nullptr) return;
  const int32_t length = PresetManager::CountCodePoints(InputText());
  count->SetText(engine::Format("{0}/{1}", length, LoadoutPopupUI::MaxNameLength));
  // With the limits of 2 and 20, a length of 1 is red, 2 to 17 white, and 18 or more orange.
  if (length < LoadoutPopupUI::MinNameLength) count->SetColor(kRenameCountRed);
  else if (length >= 18) count->SetColor(kRenameCountOrange);
  else count->SetColor(engine::Color::White());
}

bool LoadoutRenamePopupUI::IsConfirmUsable() const {
  const std::string text = InputText();
  // The comparison uses the trimmed text, so adding a space to the end of "Raid" does not count as
  // a new name.
  return !_isProcessing && IsValidName(text) && Trim(text) != _originalName;
}

void LoadoutRenamePopupUI::UpdateConfirmButton() {
  const bool usable = IsConfirmUsable();
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(usable);
  if (engine::Text* label = _confirmButtonText.Get()) {
    label->SetText(LoadoutTexts::TextOr("confirm", "확인"));
    label->SetColor(usable ? engine::Color::White() : _dimmedColor);
  }
}

void LoadoutRenamePopupUI::PlayShowAnimation() {
  if (_animation) _animation->Kill();
  engine::Transform* container = _popupContainer.Get();
  if (container == nullptr) return;
  container->gameObject()->SetActive(true);
  AudioUtils::RequestPlaySFXUnscaled("RewardPopup");
  // Joined tweens run side by side, so the background fades in while the container grows. Unscaled
  // time keeps both going when the game is paused by time scale.
  engine::SequencePtr show = engine::Tweens::Sequence();
  if (engine::CanvasGroup* group = _backgroundGroup.Get()) show->Join(engine::Tweens::Fade(group, 0.8f, _animationDuration));
  container->SetLocalScale({0.0f, 0.0f});
  show->Join(engine::Tweens::Scale(container, 1.0f, _animationDuration)->SetEase(engine::Ease::OutBack));
  show->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*show, this);
  engine::Ref<LoadoutRenamePopupUI> self(this);
  // The field takes focus only once the container has its full size. The Ref covers a popup
  // destroyed before the sequence ends.
  show->OnComplete([self] {
    if (LoadoutRenamePopupUI* popup = self.Get())
      if (engine::InputField* input = popup->_nameInputField.Get()) {
        input->Select();
        input->ActivateInputField();
      }
  });
  _animation = show;
}

void LoadoutRenamePopupUI::OnConfirmClicked() {
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  const std::string name = Trim(InputText());
  // The check is repeated on the trimmed name, which can be shorter than the text that enabled the
  // button: " a" counts as 2, but "a" is 1 and gets the toast, leaving the popup open.
  if (!IsValidName(name)) {
    ToastManager::ShowToast(LoadoutTexts::FormatOr("loadout_name_length_error", "이름은 {0}자 이상 {1}자 이하로 입력해주세요.",
                                                   LoadoutPopupUI::MinNameLength, LoadoutPopupUI::MaxNameLength),
                            0.1f);
    return;
  }
  if (name != _originalName) {
    // Set before the callback, so that a second click during it returns early. It stays set until
    // Opened clears it.
    _isProcessing = true;
    UpdateConfirmButton();
    if (_onConfirmCallback) _onConfirmCallback(name);
  }
  Close();
}

void LoadoutRenamePopupUI::OnCancelClicked() {
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  Close();
}

void LoadoutRenamePopupUI::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<LoadoutRenamePopupUI>();
}

}  // namespace game
