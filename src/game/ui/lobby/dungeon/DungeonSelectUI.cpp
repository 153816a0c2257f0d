#include "game/ui/lobby/dungeon/DungeonSelectUI.h"

#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void DungeonSelectUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.RemoveAll(this);
    close->onClick.Add(this, &DungeonSelectUI::OnCloseClicked);
  }
}

void DungeonSelectUI::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void DungeonSelectUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<DungeonSelectUI>();
}

}  // namespace game
