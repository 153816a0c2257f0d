/*
 * Fills a title-and-body popup from its parameters, sizes the panel to the body text and closes on
 * either of two buttons. Opening sets the texts first, then fits the panel, then rebuilds the
 * layout, because each step uses the result of the one before.
 */
#include "game/ui/widgets/popups/DescriptionPopup.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void DescriptionPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void DescriptionPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (!_uiManager) _uiManager = ServiceAccessor::Get<UIManager>();
  if (auto title = UIParamTextAt(param, 0))
    if (engine::Text* text = _titleText.Get()) text->SetText(*title);
  if (auto body = UIParamTextAt(param, 1))
    if (engine::Text* text = _contentText.Get()) text->SetText(*body);
  FitPanelToContent();
  // The body is a child of the panel, so it is rebuilt before it.
  for (engine::RectTransform* block : {_imageBGRect.Get(), _contentRect.Get(), _mainPanelRect.Get()})
    if (block != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(block);
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      // Removing first keeps a single handler, and one click sound, if the popup is opened again
      // without being closed.
      button->onClick.Remove(this, &DescriptionPopup::OnCloseClicked);
      button->onClick.Add(this, &DescriptionPopup::OnCloseClicked);
    }
}

void DescriptionPopup::FitPanelToContent() {
  engine::RectTransform* panel = _mainPanelRect.Get();
  engine::RectTransform* body = _contentRect.Get();
  engine::Text* content = _contentText.Get();
  if (panel == nullptr || body == nullptr || content == nullptr || body->parent() != panel) return;
  engine::RectTransform* text = content->rectTransform();
  if (text == nullptr) return;
  // Taken once, before the first fit shrinks the body; a later reading would give the already
  // reduced height.
  if (_fullContentHeight < 0.0f) _fullContentHeight = body->sizeDelta().y;
  // The text is measured at the body's width in the room the body was built with.
  text->SetSizeDelta({text->sizeDelta().x, _fullContentHeight});
  // With a built height of 400, a preferred height of 90 becomes 120, 250 stays 250 and 650 is cut
  // to 400.
  const float height = content->text().empty() ? 0.0f : std::clamp(content->PreferredHeight(), MIN_CONTENT_HEIGHT, _fullContentHeight);
  FitPanelAroundArea(*panel, *body, height);
  text->SetSizeDelta({text->sizeDelta().x, height});
}

void DescriptionPopup::Closed(const UIParams& param) {
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.Remove(this, &DescriptionPopup::OnCloseClicked);
  UIBase::Closed(param);
}

void DescriptionPopup::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = _uiManager.Get()) ui->Hide<DescriptionPopup>();
}

}  // namespace game
