#pragma once
// The language choice (Popup layer): five fixed languages, the current one not tappable. A tap
// asks for confirmation in LanguageChangeConfirmPopupUI; a confirmed change selects the locale,
// stores its code under "SelectedLocale" at once, closes the open popups and sub-screens and
// reloads the lobby so every screen is rebuilt in the new language. A code without a matching
// locale stores nothing and shows "언어 변경에 실패했습니다.". Main thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIAnimation.h"
#include "game/ui/core/UIBase.h"

namespace game {

class LanguageSelectionPopupUI : public UIBase {
 public:
  static constexpr float BACKGROUND_FADE_DURATION = 0.15f;
  static constexpr float POPUP_SCALE_DURATION = 0.3f;
  static constexpr float POPUP_HIDE_DURATION = 0.2f;
  static constexpr const char* CHANGE_FAILED_TOAST = "언어 변경에 실패했습니다.";

  struct OfferedLanguage {
    std::string_view code;
    std::string_view name;
  };
  // The buttons' languages, in order.
  static constexpr std::array<OfferedLanguage, 5> LANGUAGES{{{"ko", "한국어"},
                                                             {"en", "English"},
                                                             {"ja", "日本語"},
                                                             {"zh-TW", "繁體中文"},
                                                             {"de-DE", "Deutsch"}}};

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::CanvasGroup> _popupCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _koreanButton, _englishButton, _japaneseButton, _chineseButton, _germanButton;
  engine::Ref<engine::Text> _koreanText, _englishText, _japaneseText, _chineseText, _germanText;
  engine::Ref<engine::GameObject> _unSelectedKoreanButton, _unSelectedEnglishButton, _unSelectedJapaneseButton,
      _unSelectedChineseButton, _unSelectedGermanButton;
  engine::Ref<engine::Button> _closeButton;

  static std::string GetLanguageName(std::string_view localeCode);

  void UpdateCurrentLanguageDisplay();
  void OnLanguageSelected(const std::string& localeCode);
  void OnCloseButtonClicked();
  engine::Task<> ChangeLanguageAndRestartAsync();
  const std::string& SelectedLocaleCode() const { return _selectedLocaleCode; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  struct LanguageRow {
    engine::Button* button;
    engine::Text* label;
    engine::GameObject* unselected;
    engine::Graphic* image;
  };
  std::array<LanguageRow, 5> Rows() const;
  void InitializeUI();
  void ShowLanguageChangeConfirmation();
  void PlayShowAnimation();
  void PlayHideAnimation(std::function<void()> onComplete);
  void CleanupAnimation();

  engine::SequencePtr _animationSequence;
  std::string _selectedLocaleCode;
  std::array<engine::Ref<engine::Graphic>, 5> _buttonImages;
};

// Asks "change to <language>?" (the sentence lives in the layout): opened with exactly two values,
// [0] the language's name and [1] the confirm action; another count keeps the earlier ones.
// Its opening and closing effects come with its template (an animated popup).
class LanguageChangeConfirmPopupUI : public UIAnimation {
 public:
  engine::Ref<engine::Text> _languageText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  void OnConfirmClicked();
  void OnCloseClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;

 private:
  void ClosePopup();

  std::function<void()> _onConfirm;
  std::function<void()> _onClose;
};

}  // namespace game
