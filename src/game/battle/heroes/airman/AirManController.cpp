#include "game/battle/heroes/airman/AirManController.h"

#include <algorithm>

namespace game {

void AirManController::EnableJetStream(float jetStreamForce) {
  _card.jetStreamForce = jetStreamForce;
  _card.jetStreamEnabled = true;
}

void AirManController::EnableWhirlpoolOnExpire(float damageRatio) {
  _card.whirlpoolOnExpireEnabled = true;
  _card.whirlpoolDuration = WHIRLPOOL_DURATION;
  _card.whirlpoolBaseDamageRatio = std::max(0.0f, damageRatio);
}

}  // namespace game
