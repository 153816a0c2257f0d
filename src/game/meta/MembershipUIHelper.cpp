/*
 * Opens the membership screen through the root UI manager, doing nothing if none is found.
 */
#include "game/meta/MembershipUIHelper.h"

#include "game/meta/MembershipUI.h"
#include "game/ui/ManagerLookup.h"
#include "game/ui/UIManager.h"

namespace game {

void MembershipUIHelper::OpenMembership() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<MembershipUI>();
}

}  // namespace game
