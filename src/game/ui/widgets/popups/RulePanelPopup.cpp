#include "game/ui/widgets/popups/RulePanelPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void RulePanelPopupBase::OnCreate() {
  UIBase::OnCreate();
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCloseClicked(); });
}

void RulePanelPopupBase::OnDestroy() {
  for (engine::Button* button : {_closeButton.Get(), _closeButton2.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void RulePanelPopupBase::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void RulePanelPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  engine::Text* targets[] = {_dungeonTitleText.Get(), _dungeonDescriptionText.Get(), _ruleTitleText.Get(),
                             _ruleDescriptionText.Get()};
  for (size_t i = 0; i < param.size() && i < 4; ++i)
    if (auto value = UIParamTextAt(param, i))
      if (targets[i] != nullptr) targets[i]->SetText(*value);
}

}  // namespace game
