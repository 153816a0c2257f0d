/*
 * Turns a player's click into a completion event for the tutorial, but only if the tutorial is
 * active in the expected block.
 */
#include "game/progress/tutorial/TutorialClickNotice.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

bool TutorialClickNotice::PublishInBlock(int32_t block, ETutorialTarget target, engine::GameObject* clicked) {
  auto* tutorial = FindManagerQuietly<TutorialManager>();
  // A click on the same control in another block, or outside the tutorial, is ordinary use and
  // must not complete a step.
  if (tutorial == nullptr || !tutorial->IsTutorialActive() || tutorial->CurrentBlock() != block) return false;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return false;
  TutorialNavigationCompleteEvent event(target, engine::Ref<engine::GameObject>(clicked), "사용자 클릭", true, "성공");
  broker->PublishSafe(event);
  return true;
}

}  // namespace game
