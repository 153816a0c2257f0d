#pragma once
// The one way other screens open the membership screen.

namespace game {

struct MembershipUIHelper {
  // Shows MembershipUI through the UI manager when it exists.
  static void OpenMembership();
};

}  // namespace game
