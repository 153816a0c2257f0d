/*
 * Resolves the UI manager on each call, so a call made without one is a silent no-op.
 */
#include "game/meta/membership/MembershipUIHelper.h"

#include "game/meta/membership/MembershipUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void MembershipUIHelper::OpenMembership() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<MembershipUI>();
}

}  // namespace game
