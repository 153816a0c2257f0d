/*
 * Holds the logic that both newbie views run: picking the offered products, drawing the item and
 * action button, handling a press, and redrawing on manager events. DrawActionButton gathers the
 * due days, lets DrawNewbieActionButton choose the state, and starts or stops the countdown by the
 * time it returns. Purchases and claims come back through the events wired in FollowManager, not
 * from the press itself. A view must set `_packageManager` before following or drawing, since the
 * handlers, the draws and the unsubscribing all read it.
 */
#include "game/meta/packages/ui/NewbiePackageShared.h"

#include <algorithm>
#include <utility>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageItem.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/meta/packages/ui/PackageCountdown.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

std::string NewbiePositionText(const char* pattern, int32_t position) {
  return LocalizationManager::GetLocalizedText(engine::Format(pattern, position));
}

std::vector<std::string> OrderedUnlockedProductIds(const NewbiePackageManager& manager, size_t limit) {
  std::vector<std::string> ids = manager.GetAllProductIds();
  std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
    const int32_t left = NewbiePackageManager::GetPackageOrder(a);
    const int32_t right = NewbiePackageManager::GetPackageOrder(b);
    // Equal package orders fall back to the id, which keeps positions the same whatever order the
    // manager lists them in: b (order 2), c (1) and a (1) sort to a, c, b.
    return left != right ? left < right : a < b;
  });
  std::vector<std::string> shown;
  // The limit counts unlocked products, so a locked one takes no place: from a, c, b with a locked
  // and a limit of 2, c and b are returned.
  for (const std::string& id : ids) {
    if (shown.size() >= limit) break;
    if (manager.IsProductUnlocked(id)) shown.push_back(id);
  }
  return shown;
}

// The pointer leads into `ids` and is good only until that list changes, so callers use it at once
// or copy the string.
const std::string* ProductIdAt(const std::vector<std::string>& ids, int32_t index) {
  // The negative test has to precede the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int32_t>(ids.size())) return nullptr;
  return &ids[static_cast<size_t>(index)];
}

void DrawNewbiePackageItem(NewbiePackageItem& item, const NewbiePackageManager& manager, const std::string& productId) {
  const NewbiePackageProductData* product = manager.GetProductData(productId);
  item.gameObject()->SetActive(product != nullptr);
  if (product != nullptr) item.Initialize(productId, *product);
}

std::optional<engine::DateTime> DrawNewbieActionButton(const NewbiePackageManager& manager, const std::string& productId,
                                                       const std::vector<int32_t>& due, const NewbieActionButtonLook& look) {
  // The button must not be null, as it is used unchecked below; the text and image may be.
  engine::Button* button = look.button;
  engine::Text* text = look.text;
  const auto wear = [&look](const std::shared_ptr<const engine::Sprite>& sprite) {
    if (look.image != nullptr && sprite) look.image->SetSprite(sprite);
  };
  // The purchase test comes first, so the due days count only for a bought package.
  if (!manager.IsPurchased(productId)) {
    button->SetInteractable(true);
    wear(look.purchasable);
    if (text != nullptr) text->SetText(IAPManager::PriceLabel(productId, LocalizationManager::GetLocalizedText("loading")));
    return std::nullopt;
  }
  if (!due.empty()) {
    button->SetInteractable(true);
    wear(look.claimable);
    // Three due days give the claim text followed by "(3)"; a single one gives the text alone.
    const std::string claim = LocalizationManager::GetLocalizedText("claim_button");
    if (text != nullptr)
      text->SetText(due.size() > 1 ? engine::Format("{0} ({1})", claim, static_cast<int32_t>(due.size())) : claim);
    return std::nullopt;
  }
  button->SetInteractable(false);
  wear(look.disabled);
  const NewbiePackageProductData* product = manager.GetProductData(productId);
  // Looks for the first unclaimed day in the order of Days(); 0 stands for none. With days 1 to 3
  // and only day 1 claimed, next becomes 2.
  int32_t next = 0;
  if (product != nullptr)
    for (int32_t day : product->Days())
      if (!manager.IsDayClaimed(productId, day)) {
        next = day;
        break;
      }
  const std::optional<engine::DateTime> target = next >= 1 ? manager.GetNextClaimTime(productId, next) : std::nullopt;
  // With a target the label is left alone here, because the countdown writes it. Without one,
  // whether no day is left or the manager gives no time, it reads "ui_claimed".
  if (!target && text != nullptr) text->SetText(LocalizationManager::GetLocalizedText("ui_claimed"));
  return target;
}

void PressNewbieAction(NewbiePackageManager* manager, const std::string* productId, const std::string& owner,
                       const char* failedKey, std::function<pellum::IMessageBrokerService*()> brokerOnSuccess) {
  if (manager == nullptr || productId == nullptr) return;
  // Copied because the pointer leads into the view's product list, which may be rebuilt before the
  // store answers.
  const std::string id = *productId;
  if (manager->IsPurchased(id)) {
    // The claim is not awaited; the view redraws when the manager raises OnRewardClaimed.
    if (!manager->GetClaimableDays(id).empty()) manager->ClaimAllAvailableRewards(id, true).Forget();
    return;
  }
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError(owner + " IAPManager를 찾을 수 없습니다");
    return;
  }
  iap->PurchaseProduct(id, [id, owner, failedKey, brokerOnSuccess = std::move(brokerOnSuccess)](bool success,
                                                                                                 const std::string& message) {
    if (success) {
      // The broker is asked for only now, after a successful purchase, and a null one just skips
      // the message.
      if (pellum::IMessageBrokerService* broker = brokerOnSuccess())
        broker->PublishSafe(NewbiePackageRewardAvailableMessage::Instance());
      return;
    }
    RLog::LogError(owner + " 구매 실패: " + id + ", " + message);
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(failedKey));
  });
}

// A handle of 0 means not subscribed. Both are zeroed even when the manager is gone, so a repeated
// call removes nothing.
void UnsubscribeNewbieEvents(NewbiePackageManager* manager, engine::EventHandle& purchased, engine::EventHandle& claimed) {
  if (manager != nullptr) {
    if (purchased != 0) manager->OnPackagePurchased.Remove(purchased);
    if (claimed != 0) manager->OnRewardClaimed.Remove(claimed);
  }
  purchased = 0;
  claimed = 0;
}

void StartNewbieCountdown(engine::Component& owner, PackageCountdown& countdown, const engine::Ref<NewbiePackageManager>& manager,
                          const engine::Ref<engine::Text>& text, engine::DateTime target, std::function<void()> onDue) {
  // Owner, countdown, manager ref and text ref are captured by reference and must outlive the
  // countdown; DrawActionButton passes members of the view itself. The target is a copy, so a new
  // claim time needs a new Start.
  countdown.Start(owner, [&owner, &countdown, &manager, &text, target, onDue = std::move(onDue)] {
    const NewbiePackageManager* live = manager.Get();
    if (live == nullptr) return false;
    // Worked out anew from the manager's clock at each tick instead of being counted down, so late
    // ticks add up to no drift.
    const int64_t remaining = target.Ticks() - live->CurrentTime().Ticks();
    if (remaining <= 0) {
      // Redrawn after this tick returns, so the new state may start a countdown of its own.
      engine::Ref<engine::Component> self(&owner);
      countdown.Stop();
      if (self.Get() != nullptr) onDue();
      return false;
    }
    if (engine::Text* label = text.Get()) label->SetText(NewbiePackageUI::FormatCountdownTime(engine::TimeSpan(remaining)));
    return true;
  }, engine::DelayType::Scaled);
}

void NewbiePackageParts::ShowPackageArt(int32_t index) {
  if (index < 0) return;
  const auto position = static_cast<size_t>(index);
  if (position < _backgroundSprites.size())
    if (engine::Image* background = _packageBackgroundImage.Get()) background->SetSprite(_backgroundSprites[position]);
  // A position without artwork returns before anything is hidden: with three artworks, index 3
  // leaves the one on show in place.
  if (position >= _packageArtworks.size()) return;
  // The former position is not passed in, so all artworks go off before the chosen one comes on.
  for (const engine::Ref<engine::GameObject>& artwork : _packageArtworks)
    if (engine::GameObject* live = artwork.Get()) live->SetActive(false);
  if (engine::GameObject* shown = _packageArtworks[position].Get()) shown->SetActive(true);
}

const std::string* NewbiePackageParts::CurrentProductId() const { return ProductIdAt(_productIds, _currentIndex); }

void NewbiePackageParts::UpdatePackageDisplay() {
  NewbiePackageItem* item = _packageItem.Get();
  const NewbiePackageManager* manager = _packageManager.Get();
  const std::string* current = CurrentProductId();
  if (item != nullptr && manager != nullptr && current != nullptr) DrawNewbiePackageItem(*item, *manager, *current);
}

std::optional<std::vector<int32_t>> NewbiePackageParts::DrawActionButton(engine::Component& owner,
                                                                         std::function<void()> redraw) {
  engine::Button* button = _actionButton.Get();
  const NewbiePackageManager* manager = _packageManager.Get();
  const std::string* current = CurrentProductId();
  if (button == nullptr || manager == nullptr || current == nullptr) return std::nullopt;
  std::vector<int32_t> due = manager->GetClaimableDays(*current);
  const std::optional<engine::DateTime> target = DrawNewbieActionButton(
      *manager, *current, due,
      {button, _actionButtonImage.Get(), _actionButtonText.Get(), _purchasableSprite, _claimableSprite, _disabledSprite});
  // The stop matters when the view moves from a waiting package to an unbought or claimable one: a
  // countdown left running would write its time over the new label.
  if (target) StartNewbieCountdown(owner, _countdown, _packageManager, _actionButtonText, *target, std::move(redraw));
  else _countdown.Stop();
  return due;
}

void NewbiePackageParts::FollowManager(NewbiePackageManager& manager, std::function<bool()> first,
                                       std::function<void()> redrawButton) {
  // Drops the earlier handlers first; otherwise a second follow would overwrite their handles and
  // each event would redraw twice.
  Unsubscribe();
  // Captures `this`, so the view must call StopFollowing before it is destroyed. Each subscription
  // below holds its own copy of this handler.
  const auto onEvent = [this, first = std::move(first), redrawButton = std::move(redrawButton)](const std::string& productId) {
    // Asked before the product filter, so an event for a product that is not on show can still
    // hide the view.
    if (first && !first()) return;
    const std::string* current = CurrentProductId();
    if (current == nullptr || *current != productId) return;
    UpdatePackageDisplay();
    redrawButton();
  };
  _purchasedHandle = manager.OnPackagePurchased.Add([onEvent](std::string id) { onEvent(id); });
  _claimedHandle = manager.OnRewardClaimed.Add([onEvent](std::string id, int32_t) { onEvent(id); });
}

void NewbiePackageParts::Unsubscribe() { UnsubscribeNewbieEvents(_packageManager.Get(), _purchasedHandle, _claimedHandle); }

void NewbiePackageParts::StopFollowing() {
  Unsubscribe();
  _countdown.Stop();
}

}  // namespace game
