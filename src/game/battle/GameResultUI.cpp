/*
 * Keeps the battle record passed at opening and sends the player back to the lobby when the
 * continue button is clicked.
 */
#include "game/battle/GameResultUI.h"

#include "engine/object/GameObject.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/ManagerLookup.h"

namespace game {

void GameResultUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Transform* button = transform()->Find(CONTINUE_BUTTON))
    BindEvent(button->gameObject(), MakeUIEventAction([this](const PointerEventData&) { OnContinueButtonClicked(); }));
}

void GameResultUI::Opened(const UIParams& param) {
  Result.reset();
  // Only a first parameter of exactly GameResultData is taken; with anything else Result stays
  // empty after the reset.
  if (!param.empty() && param[0].type() == typeid(GameResultData)) Result = std::any_cast<GameResultData>(param[0]);
  UIBase::Opened(param);
}

void GameResultUI::OnContinueButtonClicked() {
  if (SceneManager* scenes = FindRootManager<SceneManager>()) scenes->LoadLobbySceneAsync().Forget();
}

}  // namespace game
