#include "game/ui/widgets/popups/DescriptionPopup.h"

#include "engine/ui/Layout.h"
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
  for (engine::RectTransform* block : {_imageBGRect.Get(), _contentRect.Get(), _mainPanelRect.Get()})
    if (block != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(block);
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      button->onClick.Remove(this, &DescriptionPopup::OnCloseClicked);
      button->onClick.Add(this, &DescriptionPopup::OnCloseClicked);
    }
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
