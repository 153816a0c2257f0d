#pragma once
// The card pick screen in a card-system test: the shipped layout at "UI/CardSelectionUI" (twelve
// card views and five hero slots) in place of the stand-in, a scene manager for the game mode, a
// running stage and helpers that tap through the event system.

#include <gtest/gtest.h>

#include <string>

#include "game/battle/cards/CardTestSupport.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/ui/CardSelectionUITemplate.h"
#include "game/scenes/SceneManager.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game::cardtest {

class CardScreenTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    engine::Templates::Unregister("UI/CardSelectionUI");
    CardSelectionUITemplate::Register();
    scenes = std::make_shared<SceneManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
  }
  void LevelUp(int32_t level) {
    LevelUpEventData message;
    message.PreviousLevel = level - 1;
    message.NewLevel = level;
    Broker().PublishSafe(message);
  }
  // Waits until the screen shows a pick whose entrance has ended and touches are open.
  CardSelectionUI* OpenPick() {
    EXPECT_TRUE(RunUntil([&] { return Screen() != nullptr && Screen()->IsSelectionActive(); }, 120));
    CardSelectionUI* screen = Screen();
    if (screen == nullptr) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return !screen->IsAnimationInProgress() && !screen->IsTouchBlocked(); }, 120));
    // The last card catches touches once its own entrance has ended.
    EXPECT_TRUE(RunUntil([&] { return CardsTakeTouches(screen); }, 120));
    return screen;
  }
  static bool CardsTakeTouches(CardSelectionUI* screen) {
    for (const auto& ref : screen->_cardChoiceUIs) {
      CardChoiceUI* view = ref.Get();
      if (view == nullptr || !view->gameObject()->activeSelf()) continue;
      if (!engine::CanvasGroup::EffectiveBlocksRaycasts(view->gameObject())) return false;
    }
    return true;
  }
  CardChoiceUI* View(CardSelectionUI* screen, int32_t index) { return screen->_cardChoiceUIs[static_cast<size_t>(index)].Get(); }
  // A tap at the centre of the card view, through the event system.
  bool TapCard(CardSelectionUI* screen, int32_t index) {
    engine::GameObject* card = View(screen, index)->gameObject();
    return engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(card)) != nullptr;
  }
  bool TapButton(engine::Button* button) {
    return engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(button->gameObject())) != nullptr;
  }

  std::shared_ptr<SceneManager> scenes;
};

}  // namespace game::cardtest
