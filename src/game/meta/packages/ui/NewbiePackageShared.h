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
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/util/DateTime.h"

namespace engine {
class Button;
class Component;
class Image;
class Text;
}  // namespace engine

namespace game {

class NewbiePackageItem;
class NewbiePackageManager;
class PackageCountdown;

// The localised text of the key `pattern` filled with the 1-based position.
std::string NewbiePositionText(const char* pattern, int32_t position);

// The unlocked product ids in package order, at most `limit`.
std::vector<std::string> OrderedUnlockedProductIds(const NewbiePackageManager& manager, size_t limit);

// The id at `index`, or null outside the list.
const std::string* ProductIdAt(const std::vector<std::string>& ids, int32_t index);

// The item for the product (hidden when the manager has no data for it).
void DrawNewbiePackageItem(NewbiePackageItem& item, const NewbiePackageManager& manager, const std::string& productId);

struct NewbieActionButtonLook {
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  engine::Color purchasable;
  engine::Color claimable;
  engine::Color disabled;
};

// Draws the button for `productId` with its due days; returns the claim time to count down to
// (the caller starts the countdown), or none when the button shows no countdown (the caller stops it).
std::optional<engine::DateTime> DrawNewbieActionButton(const NewbiePackageManager& manager, const std::string& productId,
                                                       const std::vector<int32_t>& due, const NewbieActionButtonLook& look);

// Counts down to `target` on the button text each second (scaled time); at the target the countdown
// stops and `onDue` redraws (only while the owner lives). Stops without the manager.
void StartNewbieCountdown(engine::Component& owner, PackageCountdown& countdown, const engine::Ref<NewbiePackageManager>& manager,
                          const engine::Ref<engine::Text>& text, engine::DateTime target, std::function<void()> onDue);

}  // namespace game
