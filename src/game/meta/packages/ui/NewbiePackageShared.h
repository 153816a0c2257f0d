#pragma once
// What the lobby's newbie package panel and the newbie package popup draw alike. The packages are
// the unlocked ones in package order (then by id), at most a limit; a position's title and
// description are keys of their own ("package_newbie_name_1", "newbie_desc1", ...); the item shows
// the selected package's product (hidden without one). The action button: the price
// (or "loading") while the package is not bought, the claim text (with the number of due days when
// more than one) while days are due, else disabled with a countdown to the next day's claim time,
// or "ui_claimed" when no day is left. The countdown counts on the package manager's clock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/meta/packages/ui/PackageCountdown.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;

// The localised text of the key `pattern` filled with the 1-based position.
std::string NewbiePositionText(const char* pattern, int32_t position);

// The unlocked product ids in package order, at most `limit`.
std::vector<std::string> OrderedUnlockedProductIds(const NewbiePackageManager& manager, size_t limit);

// The id at `index`, or null outside the list.
const std::string* ProductIdAt(const std::vector<std::string>& ids, int32_t index);

// The item for the product (hidden when the manager has no data for it).
void DrawNewbiePackageItem(NewbiePackageItem& item, const NewbiePackageManager& manager, const std::string& productId);

// The button and the picture of each of its three states (a state without a picture, or a
// button without an image, leaves the image as it is).
struct NewbieActionButtonLook {
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  std::shared_ptr<const engine::Sprite> purchasable;
  std::shared_ptr<const engine::Sprite> claimable;
  std::shared_ptr<const engine::Sprite> disabled;
};

// Draws the button for `productId` with its due days; returns the claim time to count down to
// (the caller starts the countdown), or none when the button shows no countdown (the caller stops it).
std::optional<engine::DateTime> DrawNewbieActionButton(const NewbiePackageManager& manager, const std::string& productId,
                                                       const std::vector<int32_t>& due, const NewbieActionButtonLook& look);

// The action button's press: buys the package while it is not bought (on success the broker from
// `brokerOnSuccess` hears NewbiePackageRewardAvailableMessage; a failure is logged as
// "<owner> 구매 실패: <id>, <message>" and toasts `failedKey`; no store is logged), else claims every
// due day; nothing without a manager or a package.
void PressNewbieAction(NewbiePackageManager* manager, const std::string* productId, const std::string& owner,
                       const char* failedKey, std::function<pellum::IMessageBrokerService*()> brokerOnSuccess);

// Takes the two manager handlers off (when the manager lives) and forgets their handles.
void UnsubscribeNewbieEvents(NewbiePackageManager* manager, engine::EventHandle& purchased, engine::EventHandle& claimed);

// Counts down to `target` on the button text each second (scaled time); at the target the countdown
// stops and `onDue` redraws (only while the owner lives). Stops without the manager.
void StartNewbieCountdown(engine::Component& owner, PackageCountdown& countdown, const engine::Ref<NewbiePackageManager>& manager,
                          const engine::Ref<engine::Text>& text, engine::DateTime target, std::function<void()> onDue);

// The layout and state the newbie panel and the newbie popup share: the shown package's title,
// description, item and action button (with its colours), the offered products, the shown
// position, the manager's two event handles and the action button's countdown.
struct NewbiePackageParts {
  static constexpr int32_t MaxPackageCount = 5;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<NewbiePackageItem> _packageItem;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<engine::Text> _actionButtonText;
  engine::Ref<engine::Image> _actionButtonImage;
  std::shared_ptr<const engine::Sprite> _purchasableSprite;
  std::shared_ptr<const engine::Sprite> _claimableSprite;
  std::shared_ptr<const engine::Sprite> _disabledSprite;
  // The package's background and artwork, one per shown position.
  engine::Ref<engine::Image> _packageBackgroundImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _backgroundSprites;
  std::vector<engine::Ref<engine::GameObject>> _packageArtworks;

  const std::vector<std::string>& ProductIds() const { return _productIds; }
  bool IsCountdownActive() const { return _countdown.IsRunning(); }

 protected:
  // The product at the shown position (none outside the offer).
  const std::string* CurrentProductId() const;
  // Draws the shown product on the item (nothing without item, manager or product).
  void UpdatePackageDisplay();
  // The background sprite and the one artwork of `index` (each only when its list reaches it).
  void ShowPackageArt(int32_t index);
  // Draws the action button for the shown product and runs its countdown to the next claim time
  // (`owner` ties the countdown, `redraw` runs at the target), or stops it. The product's due days,
  // or none when nothing was drawn (no button, manager or product).
  std::optional<std::vector<int32_t>> DrawActionButton(engine::Component& owner, std::function<void()> redraw);
  // Follows the manager's purchases and claims in place of an earlier follow: one that concerns the
  // shown product redraws the item and then the action button (`redrawButton`), unless `first`
  // (when given) says no for it.
  void FollowManager(NewbiePackageManager& manager, std::function<bool()> first, std::function<void()> redrawButton);
  void Unsubscribe();
  // Stops following the manager and the countdown (closing, disabling, destroying).
  void StopFollowing();

  engine::Ref<NewbiePackageManager> _packageManager;
  std::vector<std::string> _productIds;
  int32_t _currentIndex = 0;
  PackageCountdown _countdown;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _claimedHandle = 0;
};

}  // namespace game
