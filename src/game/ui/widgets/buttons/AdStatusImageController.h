#pragma once
// The icon on a button that offers a reward for an ad: the ad-removed icon ("Sprites/Ad/icon_ad")
// when the player need not watch (a membership with ad removal, or in an Ark context an active
// Ark ad removal), the ad icon ("Sprites/Ad/icon_ad1") otherwise. It follows membership changes
// while it is visible; what it shows never changes the ad flow itself. Screens' layouts put it on
// their ad buttons.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct MembershipStatusChangedMessage;
class MembershipManager;
class ResourceManager;

class AdStatusImageController : public engine::Component {
 public:
  static constexpr const char* AD_REMOVED_SPRITE = "Sprites/Ad/icon_ad";
  static constexpr const char* AD_ACTIVE_SPRITE = "Sprites/Ad/icon_ad1";

  engine::Ref<engine::Image> _targetImage;
  bool _forceArkContext = false;

  void SetArkContext(bool isArk);
  void UpdateAdSprite();
  bool IsInArkContext() const;
  void OnMembershipStatusChanged(const MembershipStatusChangedMessage& message);
  bool IsInitialized() const { return _isInitialized; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Task<> InitializeAsync();
  engine::Task<> LoadSpritesAsync();

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  MembershipManager* _membershipManager = nullptr;
  ResourceManager* _resourceManager = nullptr;
  std::shared_ptr<const engine::Sprite> _adRemovedSprite;
  std::shared_ptr<const engine::Sprite> _adActiveSprite;
  bool _isInitialized = false;
  bool _initializationStarted = false;
};

}  // namespace game
