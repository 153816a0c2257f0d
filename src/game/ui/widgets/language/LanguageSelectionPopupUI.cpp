/*
 * Two popups work as a pair: one offers the languages and remembers the tapped code, the other
 * shows a name and runs a callback it was handed. OnCreate puts the first into its hidden state,
 * and Opened refreshes the rows and starts the show sequence. A tap then travels through
 * OnLanguageSelected and the confirmation into ChangeLanguageAndRestartAsync, which reads
 * _selectedLocaleCode. LANGUAGES, the button and label arrays, Rows and _buttonImages are tied
 * together by index alone, so a change to the order of one must be made in all of them.
 */
#include "game/ui/widgets/language/LanguageSelectionPopupUI.h"

#include <exception>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

namespace {

constexpr const char* LANGUAGE_LOG_TAG = "[LanguageSelectionPopupUI] ";

}  // namespace

// Matches the whole code exactly: "de-DE" gives "Deutsch", while a plain "de" falls through to
// "Unknown".
std::string LanguageSelectionPopupUI::GetLanguageName(std::string_view localeCode) {
  for (const OfferedLanguage& language : LANGUAGES)
    if (language.code == localeCode) return std::string(language.name);
  return "Unknown";
}

// Gathers the separate members into rows, where row i belongs to LANGUAGES[i]. The pointers are
// raw and may be null, so rows are built afresh for each use and checked before use. The image
// entry stays null until InitializeUI has filled _buttonImages.
std::array<LanguageSelectionPopupUI::LanguageRow, 5> LanguageSelectionPopupUI::Rows() const {
  return {{{_koreanButton.Get(), _koreanText.Get(), _unSelectedKoreanButton.Get(), _buttonImages[0].Get()},
           {_englishButton.Get(), _englishText.Get(), _unSelectedEnglishButton.Get(), _buttonImages[1].Get()},
           {_japaneseButton.Get(), _japaneseText.Get(), _unSelectedJapaneseButton.Get(), _buttonImages[2].Get()},
           {_chineseButton.Get(), _chineseText.Get(), _unSelectedChineseButton.Get(), _buttonImages[3].Get()},
           {_germanButton.Get(), _germanText.Get(), _unSelectedGermanButton.Get(), _buttonImages[4].Get()}}};
}

void LanguageSelectionPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  const std::array<engine::Button*, 5> buttons{_koreanButton.Get(), _englishButton.Get(), _japaneseButton.Get(),
                                               _chineseButton.Get(), _germanButton.Get()};
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == nullptr) continue;
    // The code is copied into a string that the handler captures by value, because the handler
    // runs long after this loop has ended.
    const std::string code(LANGUAGES[i].code);
    buttons[i]->onClick.Add(this, [this, code] { OnLanguageSelected(code); });
  }
  InitializeUI();
}

// Sets the state from which PlayShowAnimation starts. The popup group also ignores input here, and
// it accepts input again only when the show sequence completes.
void LanguageSelectionPopupUI::InitializeUI() {
  if (engine::RectTransform* panel = _popupContainer.Get()) panel->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  if (engine::CanvasGroup* group = _popupCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  const std::array<engine::Button*, 5> buttons{_koreanButton.Get(), _englishButton.Get(), _japaneseButton.Get(),
                                               _chineseButton.Get(), _germanButton.Get()};
  const std::array<engine::Text*, 5> labels{_koreanText.Get(), _englishText.Get(), _japaneseText.Get(),
                                            _chineseText.Get(), _germanText.Get()};
  for (size_t i = 0; i < LANGUAGES.size(); ++i) {
    if (labels[i] != nullptr) labels[i]->SetText(std::string(LANGUAGES[i].name));
    if (buttons[i] != nullptr) _buttonImages[i] = buttons[i]->GetComponent<engine::Graphic>();
  }
}

void LanguageSelectionPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetStringWithFallback(LocalizationManager::DEFAULT_TABLE, "select_language"));
  UpdateCurrentLanguageDisplay();
  PlayShowAnimation();
}

// Without a selected locale the rows keep the state they had. With "en" selected, row 1 gets other
// = false, so its unselected object is hidden and its button disabled, while the other four rows
// get the opposite. A selected code that equals none of the five leaves all of them tappable.
void LanguageSelectionPopupUI::UpdateCurrentLanguageDisplay() {
  const engine::Locale* current = engine::LocalizationService::Default().SelectedLocale();
  if (current == nullptr) return;
  const auto rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].button == nullptr || rows[i].image == nullptr) continue;
    const bool other = LANGUAGES[i].code != current->code;
    if (rows[i].unselected != nullptr) rows[i].unselected->SetActive(other);
    rows[i].button->SetInteractable(other);
  }
}

// Only remembers the choice; the locale changes after the confirmation. The confirm action reads
// this member when it runs, so the last tapped language is the one applied.
void LanguageSelectionPopupUI::OnLanguageSelected(const std::string& localeCode) {
  AudioUtils::PlayButtonClick(1.0f);
  _selectedLocaleCode = localeCode;
  ShowLanguageChangeConfirmation();
}

void LanguageSelectionPopupUI::ShowLanguageChangeConfirmation() {
  const std::string name = GetLanguageName(_selectedLocaleCode);
  if (Managers::Instance() == nullptr) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  engine::Ref<LanguageSelectionPopupUI> self(this);
  // Declared as std::function<void()> because the confirmation looks for exactly that type in its
  // second value; a bare lambda has a type of its own. The action holds a Ref and looks the popup
  // up when it runs, so it does nothing if the popup is gone by then.
  std::function<void()> confirm = [self] {
    if (LanguageSelectionPopupUI* popup = self.Get()) popup->ChangeLanguageAndRestartAsync().Forget();
  };
  ui->Show<LanguageChangeConfirmPopupUI>(UIParams{name, confirm});
}

void LanguageSelectionPopupUI::OnCloseButtonClicked() {
  engine::Ref<LanguageSelectionPopupUI> self(this);
  // The popup is hidden through UIManager only once the closing sequence has finished; hiding it
  // at once would cut the effect short.
  PlayHideAnimation([self] {
    LanguageSelectionPopupUI* popup = self.Get();
    if (popup == nullptr) return;
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<LanguageSelectionPopupUI>();
  });
}

// Runs in a fixed order: find the locale, select and store it, clear the open UI, then load the
// lobby. After the first wait it reads no member of this popup, which matters because it hides
// that popup itself halfway through.
engine::Task<> LanguageSelectionPopupUI::ChangeLanguageAndRestartAsync() {
  try {
    auto& service = engine::LocalizationService::Default();
    const engine::Locale* locale = nullptr;
    for (const engine::Locale& each : service.AvailableLocales())
      if (each.code == _selectedLocaleCode) {
        locale = &each;
        break;
      }
    if (locale == nullptr) {
      RLog::LogError(std::string(LANGUAGE_LOG_TAG) + "로케일을 찾을 수 없습니다: " + _selectedLocaleCode);
      ToastManager::ShowToast(CHANGE_FAILED_TOAST);
      co_return;
    }
    const std::string code = locale->code;
    service.SetSelectedLocale(code);
    // Stored and saved before the first wait, so the choice is already kept when the UI is torn
    // down.
    engine::Prefs& prefs = engine::Prefs::Default();
    prefs.SetString(LocalizationManager::SELECTED_LOCALE_KEY, code);
    prefs.Save();
    co_await engine::Delay(100);
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      ui->Hide<LanguageSelectionPopupUI>();
      co_await engine::Delay(200);
      // The manager is looked up again after the wait instead of reusing the earlier pointer,
      // since it may have gone away in the meantime.
      if (UIManager* again = FindManagerQuietly<UIManager>()) {
        co_await again->HideAllPopups();
        co_await again->HideAllSubUI();
      }
    }
    if (Managers::Instance() != nullptr)
      if (SceneManager* scenes = FindManagerQuietly<SceneManager>()) co_await scenes->LoadLobbySceneAsync();
  } catch (const std::exception& e) {
    RLog::LogError(std::string(LANGUAGE_LOG_TAG) + "언어 변경 실패: " + e.what());
    ToastManager::ShowToast(CHANGE_FAILED_TOAST);
  }
}

// The joined tweens run side by side: the background is fully visible after 0.15 s, while the
// panel and its group take 0.3 s, which sets the length of the whole sequence.
void LanguageSelectionPopupUI::PlayShowAnimation() {
  CleanupAnimation();
  _animationSequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get())
    _animationSequence->Join(engine::Tweens::Fade(background, 1.0f, BACKGROUND_FADE_DURATION));
  if (engine::RectTransform* panel = _popupContainer.Get()) {
    // Reset on every opening, so the panel grows from nothing whatever scale the last run left
    // behind.
    panel->SetLocalScale({0.0f, 0.0f});
    _animationSequence->Join(engine::Tweens::Scale(panel, 1.0f, POPUP_SCALE_DURATION)->SetEase(engine::Ease::OutBack));
  }
  if (engine::CanvasGroup* group = _popupCanvasGroup.Get())
    _animationSequence->Join(engine::Tweens::Fade(group, 1.0f, POPUP_SCALE_DURATION));
  // Like every common popup it opens and closes while the game's time stands still.
  _animationSequence->SetUpdate(engine::TweenTime::Unscaled);
  // The callback captures the group's Ref and not this popup, and checks it when the sequence
  // ends.
  engine::Ref<engine::CanvasGroup> group(_popupCanvasGroup);
  _animationSequence->OnComplete([group] {
    if (engine::CanvasGroup* g = group.Get()) {
      g->SetInteractable(true);
      g->SetBlocksRaycasts(true);
    }
  });
  engine::Tweens::Link(*_animationSequence, gameObject());
}

// Input is switched off first, so the language buttons cannot be tapped while the panel shrinks.
// The panel vanishes by its scale; the popup group's alpha is left alone.
void LanguageSelectionPopupUI::PlayHideAnimation(std::function<void()> onComplete) {
  CleanupAnimation();
  if (engine::CanvasGroup* group = _popupCanvasGroup.Get()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  _animationSequence = engine::Tweens::Sequence();
  if (engine::RectTransform* panel = _popupContainer.Get())
    _animationSequence->Join(engine::Tweens::Scale(panel, 0.0f, POPUP_HIDE_DURATION)->SetEase(engine::Ease::InBack));
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get())
    _animationSequence->Join(engine::Tweens::Fade(background, 0.0f, POPUP_HIDE_DURATION));
  // An empty sequence still lasts the hide's time.
  _animationSequence->AppendInterval(0.0f);
  _animationSequence->SetUpdate(engine::TweenTime::Unscaled);
  _animationSequence->OnComplete([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  engine::Tweens::Link(*_animationSequence, gameObject());
}

// Called before a new sequence is made as well as on closing and destruction, so two sequences
// never drive the same panel. It may be called when there is none.
void LanguageSelectionPopupUI::CleanupAnimation() {
  if (_animationSequence) _animationSequence->Kill(false);
  _animationSequence.reset();
}

void LanguageSelectionPopupUI::Closed(const UIParams& param) {
  CleanupAnimation();
  UIBase::Closed(param);
}

void LanguageSelectionPopupUI::OnDestroy() {
  CleanupAnimation();
  UIBase::OnDestroy();
}

// ---- the confirmation ----

void LanguageChangeConfirmPopupUI::OnCreate() {
  UIAnimation::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _confirmButton.Get()) {
    // Removing this object's handlers before adding one keeps a single handler per button, even if
    // the setup runs again.
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnConfirmClicked(); });
  }
  for (engine::Button* b : {_closeButton.Get(), _backgroundCloseButton.Get()})
    if (b != nullptr) {
      b->onClick.RemoveAll(this);
      b->onClick.Add(this, [this] { OnCloseClicked(); });
    }
}

// A first value that is not text empties the label. A second value of another type clears the
// action, and the confirm button then merely closes the popup.
void LanguageChangeConfirmPopupUI::Opened(const UIParams& param) {
  UIAnimation::Opened(param);
  if (param.size() != 2) return;
  if (engine::Text* text = _languageText.Get()) text->SetText(UIParamTextAt(param, 0).value_or(std::string()));
  const auto* action = UIParamAt<std::function<void()>>(param, 1);
  _onConfirm = action != nullptr ? *action : std::function<void()>();
}

void LanguageChangeConfirmPopupUI::OnConfirmClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // The action is copied before the popup is hidden, so running it afterwards does not depend on
  // the popup's own member.
  std::function<void()> confirm = _onConfirm;
  ClosePopup();
  if (confirm) confirm();
}

void LanguageChangeConfirmPopupUI::OnCloseClicked() {
  std::function<void()> close = _onClose;
  ClosePopup();
  if (close) close();
}

void LanguageChangeConfirmPopupUI::ClosePopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<LanguageChangeConfirmPopupUI>();
}

}  // namespace game
