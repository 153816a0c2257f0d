#pragma once
// A cover that marks something as claimed; unclaimed (hidden) when created.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ClaimedOverlay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _overlayObject;

  void SetClaimedState(bool isClaimed) {
    _isClaimed = isClaimed;
    if (engine::GameObject* overlay = _overlayObject.Get()) overlay->SetActive(isClaimed);
  }
  bool IsClaimed() const { return _isClaimed; }

 protected:
  void Awake() override { SetClaimedState(false); }

 private:
  bool _isClaimed = false;
};

}  // namespace game
