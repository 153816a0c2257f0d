/*
 * Takes one text box through fade-in, typing, a wait for a tap and fade-out, as coroutines that
 * await tweens. The show methods meet in ShowInternalAsync, which stores the owner's actions and
 * the text, then awaits fade and typing before it opens input. Taps from Update and from the
 * background button meet in ProcessTouchInput, which completes the typing, runs the stored actions
 * or hides the box. The flags for visible, animating, typing and input decide what a call may do
 * at a given moment, so the order in which they change matters.
 */
#include "game/progress/tutorial/TutorialTextUI.h"

#include <cmath>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

std::string TutorialTextLocalized(const std::string& text) {
  if (text.empty()) return text;
  std::string localized = LocalizationManager::GetLocalizedText(text);
  return localized.empty() ? text : localized;
}

bool IsTutorialMarkupTag(std::string_view rest) {
  // rest starts after '<'
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  for (std::string_view name : {"color", "b", "i", "link", "br", "noparse"}) {
    // The size must exceed the name's, so that rest[name.size()] is in range. The character after
    // the name keeps a short name from matching a longer one: in "br>" the name b is followed by r
    // and passed over, and br then matches.
    if (rest.size() > name.size() && rest.substr(0, name.size()) == name) {
      const char next = rest[name.size()];
      if (next == '>' || next == '=' || next == ' ') return true;
    }
  }
  return false;
}

// Bytes of the UTF-8 character that starts with `lead`.
size_t TutorialUtf8Length(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xED, which starts many Hangul syllables,
  // shifts to 0xE and so means 3 bytes. A stray continuation byte counts as 1, so TypedPrefix
  // still moves forward on malformed text.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

const std::map<int32_t, int32_t>& TutorialTextUI::TutorialEventMapping() {
  static const std::map<int32_t, int32_t> mapping = {{1, 1}, {2, 2}, {3, 3}, {4, 23}, {5, 37}, {6, 61}};
  return mapping;
}

std::string TutorialTextUI::TypedPrefix(const std::string& markup, int32_t visibleCount) {
  std::string out;
  int32_t shown = 0;
  size_t i = 0;
  while (i < markup.size()) {
    // Tags are copied before the count is checked, so a closing tag right after the last shown
    // character comes along. With bold tags around Hi, a count of 1 gives the opening tag and H, a
    // count of 2 the whole string. A '<' without a later '>' or with an unlisted name is typed as
    // a character.
    if (markup[i] == '<') {
      const size_t close = markup.find('>', i);
      if (close != std::string::npos && IsTutorialMarkupTag(std::string_view(markup).substr(i + 1))) {
        out.append(markup, i, close - i + 1);
        i = close + 1;
        continue;
      }
    }
    if (shown >= visibleCount) break;
    const size_t length = TutorialUtf8Length(static_cast<unsigned char>(markup[i]));
    out.append(markup, i, length);
    i += length;
    ++shown;
  }
  return out;
}

int32_t TutorialTextUI::CharacterCount(const std::string& text) {
  int32_t count = 0;
  for (unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++count;
  }
  return count;
}

int32_t TutorialTextUI::VisibleLength(const std::string& markup) {
  return static_cast<int32_t>(engine::RichText::Parse(markup).chars.size());
}

void TutorialTextUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Loading;
  uiOptions.isDestroyOnHide = false;
  InitializeComponents();
}

void TutorialTextUI::InitializeComponents() {
  engine::GameObject* root = gameObject();
  if (!_canvasGroup) _canvasGroup.Reset(root->GetComponent<engine::CanvasGroup>());
  if (!_canvasGroup) _canvasGroup.Reset(root->AddComponent<engine::CanvasGroup>());
  if (!_contentPanel) {
    if (engine::Transform* content = root->transform()->Find("Content"))
      _contentPanel.Reset(content->gameObject()->GetComponent<engine::RectTransform>());
  }
  if (!_backgroundImage) _backgroundImage.Reset(root->GetComponentInChildren<engine::Image>(true));
  if (!_tutorialText) _tutorialText.Reset(root->GetComponentInChildren<engine::Text>(true));
  if (!_backgroundButton) _backgroundButton.Reset(root->GetComponentInChildren<engine::Button>(true));
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (engine::RectTransform* content = _contentPanel.Get()) content->SetLocalScale({0.0f, 0.0f});
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, &TutorialTextUI::OnBackgroundClicked);
  root->SetActive(false);
}

void TutorialTextUI::OnDestroy() {
  if (_currentAnimation) _currentAnimation->Kill();
  if (_typingAnimation) _typingAnimation->Kill();
  _onTextCompleted = nullptr;
  _onTouchReceived = nullptr;
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  UIBase::OnDestroy();
}

void TutorialTextUI::SetLabel(const std::string& text) {
  if (engine::Text* label = _tutorialText.Get()) label->SetText(text);
}

std::string TutorialTextUI::ShownText() const {
  const engine::Text* label = _tutorialText.Get();
  return label != nullptr ? label->text() : std::string();
}

engine::Task<bool> TutorialTextUI::ShowTextAsync(const std::string& text, Action onCompleted) {
  return ShowInternalAsync(text, {}, std::move(onCompleted), false);
}

engine::Task<bool> TutorialTextUI::ShowTextWithTouchCallbackAsync(const std::string& text, Action onTouchReceived,
                                                                  Action onCompleted) {
  return ShowInternalAsync(text, std::move(onTouchReceived), std::move(onCompleted), true);
}

engine::Task<bool> TutorialTextUI::ShowInternalAsync(const std::string& text, Action onTouchReceived,
                                                     Action onCompleted, bool withTouch) {
  engine::Ref<TutorialTextUI> self(this);
  // A show during a fade is refused before anything is stored, so the actions and text already
  // held survive. Running typing does not refuse it; the newer typing run raises the generation
  // and the older one gives up.
  if (_isAnimating) co_return false;
  _onTextCompleted = std::move(onCompleted);
  if (withTouch) {
    _onTouchReceived = std::move(onTouchReceived);
    // Kept as passed and localised when it is shown, while the other branch stores the localised
    // text. The typing time is measured on this string, so the two paths can type the same text at
    // different speeds.
    _fullText = text;
  } else {
    _onTouchReceived = nullptr;
    _hideCompletionSource.emplace();
    _hideDone = false;
    _fullText = TutorialTextLocalized(text);
  }
  SetLabel({});
  gameObject()->SetActive(true);
  engine::Task<> show = PlayShowAnimationAsync();
  co_await show;
  if (!self) co_return false;
  if (_enableTypingEffect) {
    engine::Task<> typing = PlayTypingEffectAsync();
    co_await typing;
    if (!self) co_return false;
  } else {
    SetLabel(TutorialTextLocalized(_fullText));
  }
  // Until here a first show has _isVisible false, so HideText and ChangeText do nothing, and
  // Update ignores presses. A click on the background can already complete the typing, because
  // ProcessTouchInput looks at _isTyping first.
  _canReceiveInput = true;
  _isVisible = true;
  LogTutorialTextEvent();
  co_return true;
}

engine::Task<> TutorialTextUI::PlayShowAnimationAsync() {
  engine::Ref<TutorialTextUI> self(this);
  _isAnimating = true;
  if (engine::RectTransform* content = _contentPanel.Get()) content->SetLocalScale({1.0f, 1.0f});
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group != nullptr) {
    // Raycasts are blocked from the start of the fade, so the box catches taps before it is fully
    // shown. ProcessTouchInput drops them while _isAnimating is set and no text is typing.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    if (_currentAnimation) _currentAnimation->Kill();
    _currentAnimation = engine::Tweens::Fade(group, 1.0f, _fadeDuration);
    _currentAnimation->SetEase(_fadeEase).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*_currentAnimation, this);
    co_await engine::Tweens::WaitForCompletion(_currentAnimation);
  }
  if (self) _isAnimating = false;
}

engine::Task<> TutorialTextUI::PlayTypingEffectAsync() {
  engine::Ref<TutorialTextUI> self(this);
  if (!_tutorialText || _fullText.empty()) co_return;
  _isTyping = true;
  SetLabel({});
  const std::string target = TutorialTextLocalized(_fullText);
  // Bold tags around Hi leave 2 visible characters but 9 counted ones, so at 0.05 s each the two
  // letters take 0.45 s.
  const int32_t total = VisibleLength(target);
  // The pace is set by the stored string as it stands (a key when a key was passed, markup
  // included), while the label types the localised text.
  const float duration = _typingSpeed * static_cast<float>(CharacterCount(_fullText));
  // Remembers which run this is. StopTyping or a later run raises the counter, and after the wait
  // this run then leaves the label, the tween and _isTyping alone.
  const int32_t generation = ++_typingGeneration;
  auto progress = std::make_shared<float>(0.0f);
  _typingAnimation = engine::Tweens::To<float>(
      [progress] { return *progress; },
      [this, progress, target, total](const float& value) {
        *progress = value;
        // The small addend keeps float rounding from holding a character back: 6.99995 of 10 shows
        // 7, not 6.
        SetLabel(TypedPrefix(target, static_cast<int32_t>(std::floor(value * static_cast<float>(total) + 1e-4f))));
      },
      1.0f, duration);
  _typingAnimation->SetEase(engine::Ease::Linear).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_typingAnimation, this);
  co_await engine::Tweens::WaitForCompletion(_typingAnimation);
  if (!self || generation != _typingGeneration) co_return;
  // SkipTyping does not raise the generation, so a skipped run passes the check above; _isTyping
  // is then false and the label already holds the full text.
  if (_isTyping) SetLabel(target);
  _typingAnimation.reset();
  _isTyping = false;
}

void TutorialTextUI::StopTyping() {
  // Raised before the kill, so the waiting run finds itself outdated however soon it resumes. The
  // label keeps what was typed so far, where SkipTyping fills in the whole text.
  ++_typingGeneration;
  if (_typingAnimation) {
    engine::TweenPtr typing = std::move(_typingAnimation);
    typing->Kill();
  }
  _isTyping = false;
}

void TutorialTextUI::SkipTyping() {
  if (!_isTyping) return;
  if (_typingAnimation) {
    engine::TweenPtr typing = std::move(_typingAnimation);
    typing->Kill();
  }
  // Input is not opened here; the show or change that awaits the typing does that once it resumes.
  SetLabel(TutorialTextLocalized(_fullText));
  _isTyping = false;
}

void TutorialTextUI::ChangeText(const std::string& text, Action onTouchReceived) {
  if (!_isVisible) return;
  _onTouchReceived = std::move(onTouchReceived);
  _fullText = text;
  StopTyping();
  // The box is passed as a parameter and not captured: the lambda object is gone after this
  // statement, while the coroutine keeps its own copy of its parameters across the wait.
  [](TutorialTextUI* box) -> engine::Task<> {
    engine::Ref<TutorialTextUI> self(box);
    if (box->_enableTypingEffect) {
      engine::Task<> typing = box->PlayTypingEffectAsync();
      co_await typing;
      if (!self) co_return;
    } else {
      box->SetLabel(TutorialTextLocalized(box->_fullText));
    }
    box->_canReceiveInput = true;
  }(this)
                .Forget();
}

void TutorialTextUI::HideText() {
  if (!_isVisible || _isAnimating) return;
  PlayHideAnimationAsync().Forget();
}

engine::Task<> TutorialTextUI::PlayHideAnimationAsync() {
  engine::Ref<TutorialTextUI> self(this);
  _canReceiveInput = false;
  _isAnimating = true;
  StopTyping();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    if (_currentAnimation) _currentAnimation->Kill();
    _currentAnimation = engine::Tweens::Fade(group, 0.0f, _fadeDuration);
    _currentAnimation->SetEase(engine::Ease::InQuad).SetUpdate(engine::TweenTime::Unscaled);
    engine::Tweens::Link(*_currentAnimation, this);
    co_await engine::Tweens::WaitForCompletion(_currentAnimation);
    if (!self) co_return;
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  gameObject()->SetActive(false);
  _isVisible = false;
  _isAnimating = false;
  SetLabel({});
  if (_hideCompletionSource) _hideCompletionSource->TrySetResult();
  _hideDone = true;
}

void TutorialTextUI::ForceHide() {
  if (_currentAnimation) _currentAnimation->Kill();
  StopTyping();
  _isVisible = false;
  _isAnimating = false;
  _canReceiveInput = false;
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (engine::RectTransform* content = _contentPanel.Get()) content->SetLocalScale({1.0f, 1.0f});
  SetLabel({});
  gameObject()->SetActive(false);
}

engine::Task<> TutorialTextUI::WaitForHideAsync() {
  if (!_hideCompletionSource || _hideDone) co_return;
  // The wait uses a local copy, because the next show without a touch action replaces the member.
  engine::TaskCompletionSource<> source = *_hideCompletionSource;
  co_await source.GetTask();
}

void TutorialTextUI::Update() {
  // The press of a tap, as the device reports it: the first touch's beginning, or without a
  // touch the primary mouse button's going down.
  if (!_canReceiveInput || _isAnimating) return;
  const bool pressed = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Began
                                                       : engine::Input::GetMouseButtonDown(0);
  if (pressed) ProcessTouchInput();
}

void TutorialTextUI::OnBackgroundClicked() {
  // The release of a tap on the background. With a touch it counts (its press may already have
  // been taken, and then it only completes a typing that has begun since). Without a touch it
  // counts only while the primary mouse button is held: a released mouse click was taken on its
  // press.
  if (!engine::Input::touches().empty()) {
    AudioUtils::PlayButtonClick();
  } else if (!engine::Input::GetMouseButton(0)) {
    return;
  }
  ProcessTouchInput();
}

void TutorialTextUI::ProcessTouchInput() {
  if (_isTyping) {
    SkipTyping();
    return;
  }
  if (!_canReceiveInput || _isAnimating) return;
  // Closed so that one tap runs the actions once. A later show or change of text opens it again;
  // if the owner's action does neither, the box takes no further tap and the owner has to hide it.
  _canReceiveInput = false;
  if (_onTouchReceived) {
    // Moved out and cleared before the call, because the action may call ChangeText, which stores
    // a new touch action that must not be wiped afterwards.
    Action touch = std::move(_onTouchReceived);
    _onTouchReceived = nullptr;
    touch();
    if (_onTextCompleted) {
      Action completed = std::move(_onTextCompleted);
      _onTextCompleted = nullptr;
      completed();
    }
  } else if (_onTextCompleted) {
    Action completed = std::move(_onTextCompleted);
    _onTextCompleted = nullptr;
    completed();
  } else {
    HideText();
  }
}

void TutorialTextUI::LogTutorialTextEvent() const {
  if (currentTextID <= 0) return;
  const auto& mapping = TutorialEventMapping();
  auto found = mapping.find(currentTextID);
  if (found == mapping.end()) return;
  // The number is padded to two digits: text id 1 gives tutorial_01 and id 4 gives tutorial_23.
  // The default id 0 and ids without a row have returned before this.
  AnalyticsEventParams params(engine::Format("tutorial_{0:D2}", found->second));
  params.WithAirbridgeAction("tutorial").WithServerEnabled();
  AnalyticsEventLogger::LogEvent(params);
}

bool TutorialTextUI::IsAwaitingPlayer() const {
  const engine::GameObject* object = gameObject();
  // The flags do not notice an inactive parent, hence activeInHierarchy. Typing is left out
  // because a tap would then just complete the text.
  return object != nullptr && object->activeInHierarchy() && _isVisible && _canReceiveInput && !_isAnimating &&
         !_isTyping;
}

std::vector<engine::GameObject*> TutorialTextUI::PlayerChoices() const {
  if (!IsAwaitingPlayer()) return {};
  engine::Button* button = _backgroundButton.Get();
  if (button == nullptr) return {};
  return {button->gameObject()};
}

}  // namespace game
