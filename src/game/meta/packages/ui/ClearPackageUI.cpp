/*
 * Turns the manager's product list into a row of cards and shifts their container under the
 * viewport to show one of them. GetDisplayProductIds picks the ids, CreatePackageItems rebuilds
 * the cards from them, and PlaceAt or SlideToAsync sets the container's offset for a page. Card
 * positions and container offsets share one step, _itemWidth + _itemSpacing, so the two must
 * change together. That step is zero until CalculateLayout has run, which Start arranges one frame
 * after creation.
 */
#include "game/meta/packages/ui/ClearPackageUI.h"

#include <cmath>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/ui/ClearPackageItem.h"
#include "game/meta/packages/ui/ClearPackagePopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void ClearPackageUI::Awake() {
  RectDimensionsListener::Awake();
  ClearPackageManager* manager = FindManagerQuietly<ClearPackageManager>();
  _packageManager = engine::Ref<ClearPackageManager>(manager);
  if (engine::Button* prev = _prevButton.Get()) prev->onClick.Add(this, [this] { OnPrevClicked(); });
  if (engine::Button* next = _nextButton.Get()) next->onClick.Add(this, [this] { OnNextClicked(); });
  if (manager != nullptr) {
    // A completed clear-package purchase closes the popup. Each card asks for it too, but the
    // rebuild here takes a bought package's card away before its own handler runs.
    _purchasedHandle = manager->OnPackagePurchased.Add([this](std::string) {
      CreatePackageItems();
      if (UIManager* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<ClearPackagePopup>() != nullptr)
        ui->Hide<ClearPackagePopup>();
    });
    _stateHandle = manager->OnPackageStateChanged.Add([this] { CreatePackageItems(); });
  }
}

void ClearPackageUI::Start() { BuildAfterLayoutAsync().Forget(); }

engine::Task<> ClearPackageUI::BuildAfterLayoutAsync() {
  // The pin is taken before the wait because the code after it reads this object's members, even
  // when the pager was destroyed in the meantime.
  auto pin = PinForCoroutine();
  co_await engine::NextFrame();
  if (IsDestroyed()) co_return;
  // The cards take their width and position from what CalculateLayout stores, so it comes first.
  // Cards that a mode setter built before this point are replaced here by measured ones.
  CalculateLayout();
  CreatePackageItems();
}

void ClearPackageUI::OnDestroy() {
  if (_slideTween) _slideTween->Kill();
  _slideTween.reset();
  if (engine::Button* prev = _prevButton.Get()) prev->onClick.RemoveAll(this);
  if (engine::Button* next = _nextButton.Get()) next->onClick.RemoveAll(this);
  if (ClearPackageManager* manager = _packageManager.Get()) {
    manager->OnPackagePurchased.Remove(_purchasedHandle);
    manager->OnPackageStateChanged.Remove(_stateHandle);
  }
  DestroyItems();
}

// Each mode setter resets the other's field, so the last call decides. An empty id here, or false
// in the setter below, leaves both unset and gives the default mode. Without a container only the
// choice is stored.
void ClearPackageUI::SetForcedSingleProduct(const std::string& productId) {
  _forcedSingleProductId = productId;
  _popupOnlyHighestPurchasable = false;
  if (_itemsContainer.Get() != nullptr) CreatePackageItems();
}

void ClearPackageUI::SetPopupOnlyHighestPurchasable(bool value) {
  _forcedSingleProductId.clear();
  _popupOnlyHighestPurchasable = value;
  if (_itemsContainer.Get() != nullptr) CreatePackageItems();
}

bool ClearPackageUI::IsAllPackagesPurchased() {
  const ClearPackageManager* manager = FindManagerQuietly<ClearPackageManager>();
  return manager != nullptr && manager->IsAllPackagesPurchased();
}

// A forced id is tested before the best-buyable flag. An empty result is a normal answer, given
// when there is no manager, the forced package is unknown or bought, or nothing qualifies.
std::vector<std::string> ClearPackageUI::GetDisplayProductIds() const {
  const ClearPackageManager* manager = _packageManager.Get();
  if (manager == nullptr) return {};
  if (!_forcedSingleProductId.empty()) {
    if (manager->GetProductData(_forcedSingleProductId) != nullptr && !manager->IsPurchased(_forcedSingleProductId))
      return {_forcedSingleProductId};
    return {};
  }
  const std::vector<std::string> all = manager->GetAllProductIds();
  if (_popupOnlyHighestPurchasable) {
    // Walks the table from its end, so the last package that is both unbought and unlocked wins:
    // with A bought, B and C cleared and D locked, D is passed over and C is returned.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (!manager->IsPurchased(*it) && manager->IsStageConditionMet(*it)) return {*it};
    return {};
  }
  std::vector<std::string> shown;
  // The flag lets through only the first locked package and does not end the loop, so a cleared
  // one further down is still listed. With A bought, B cleared, C and D locked, the result is B,
  // C.
  bool nextToUnlockShown = false;
  for (const std::string& id : all) {
    if (manager->IsPurchased(id)) continue;
    if (manager->IsStageConditionMet(id)) {
      shown.push_back(id);
    } else if (!nextToUnlockShown) {
      nextToUnlockShown = true;
      shown.push_back(id);
    }
  }
  return shown;
}

float ClearPackageUI::MeasuredViewportWidth() const {
  const engine::RectTransform* viewport = _viewportMask.Get();
  return viewport != nullptr ? viewport->rect().width : 0.0f;
}

void ClearPackageUI::CalculateLayout() {
  if (_viewportMask.Get() == nullptr) {
    RLog::LogError("[ClearPackageUI] Viewport Mask가 설정되지 않았습니다!");
    return;
  }
  // A viewport 800 wide with the default 0.05 gives cards of 800, a gap of 40 and so a step of 840
  // from page to page.
  _viewportWidth = MeasuredViewportWidth();
  _itemWidth = _viewportWidth;
  _itemSpacing = _viewportWidth * _itemSpacingPercent;
}

// Existing cards are resized in place rather than rebuilt, which keeps the current page. All of
// them must be moved before PlaceAt, as the container's offset is counted in the new step too.
void ClearPackageUI::OnRectTransformDimensionsChange() {
  if (_packageItems.empty() || _viewportMask.Get() == nullptr) return;
  if (std::fabs(MeasuredViewportWidth() - _viewportWidth) <= 0.1f) return;
  CalculateLayout();
  for (size_t k = 0; k < _packageItems.size(); ++k) {
    ClearPackageItem* item = _packageItems[k].Get();
    if (item == nullptr) continue;
    if (auto* rect = item->gameObject()->GetComponent<engine::RectTransform>()) {
      rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _itemWidth);
      rect->SetAnchoredPosition({static_cast<float>(k) * (_itemWidth + _itemSpacing), 0.0f});
    }
  }
  PlaceAt(_currentIndex);
}

// Destruction is immediate, so the old cards have left the container before CreatePackageItems
// adds new ones. A card that is already gone is skipped through its empty Ref.
void ClearPackageUI::DestroyItems() {
  for (const engine::Ref<ClearPackageItem>& item : _packageItems)
    if (ClearPackageItem* alive = item.Get()) engine::Object::DestroyImmediate(alive->gameObject());
  _packageItems.clear();
}

void ClearPackageUI::CreatePackageItems() {
  DestroyItems();
  engine::RectTransform* container = _itemsContainer.Get();
  const std::shared_ptr<const engine::GameObjectTemplate> itemTemplate = engine::Templates::Find(ITEM_TEMPLATE_PATH);
  if (!itemTemplate || container == nullptr) {
    RLog::LogError("[ClearPackageUI] 아이템 템플릿 또는 컨테이너가 설정되지 않았습니다");
    return;
  }
  const std::vector<std::string> ids = GetDisplayProductIds();
  // With no ids the viewport and both buttons end up hidden, and the empty _packageItems makes
  // clicks and size changes do nothing.
  if (engine::RectTransform* viewport = _viewportMask.Get()) viewport->gameObject()->SetActive(!ids.empty());
  if (engine::Button* prev = _prevButton.Get()) prev->gameObject()->SetActive(false);
  if (engine::Button* next = _nextButton.Get()) next->gameObject()->SetActive(false);
  if (ids.empty()) return;
  const ClearPackageManager* manager = _packageManager.Get();
  // Counts the cards made, not the ids read, so a skipped product leaves no gap and a card's
  // position equals its index in _packageItems, which the resize code relies on.
  int32_t position = 0;
  for (const std::string& id : ids) {
    const ClearPackageProductData* product = manager != nullptr ? manager->GetProductData(id) : nullptr;
    if (product == nullptr) continue;
    engine::GameObject* card = engine::Object::Instantiate(*itemTemplate, container->transform());
    if (card == nullptr) continue;
    auto* item = card->GetComponent<ClearPackageItem>();
    if (item == nullptr) continue;
    item->Initialize(id, *product);
    _packageItems.emplace_back(item);
    if (auto* rect = card->GetComponent<engine::RectTransform>()) {
      // Left-centre anchors and pivot make the x offset the card's left edge: with a step of 840,
      // card 2 begins at 1680.
      rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
      rect->SetPivot({0.0f, 0.5f});
      // Before the first layout the width is still zero; the template's own width is kept then
      // instead of squeezing the card to nothing.
      if (_itemWidth > 0.0f) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _itemWidth);
      rect->SetAnchoredPosition({static_cast<float>(position) * (_itemWidth + _itemSpacing), 0.0f});
    }
    ++position;
  }
  _currentIndex = 0;
  UpdateButtonStates();
  // A slide still running would go on moving the container and override the first page set by
  // PlaceAt.
  if (_slideTween) _slideTween->Kill();
  _slideTween.reset();
  PlaceAt(0);
}

void ClearPackageUI::PlaceAt(int32_t index) {
  engine::RectTransform* container = _itemsContainer.Get();
  if (container == nullptr) return;
  container->SetAnchoredPosition(
      {-static_cast<float>(index) * (_itemWidth + _itemSpacing), container->anchoredPosition().y});
}

void ClearPackageUI::UpdateButtonStates() {
  const int32_t count = static_cast<int32_t>(_packageItems.size());
  if (engine::Button* prev = _prevButton.Get()) {
    prev->gameObject()->SetActive(_currentIndex > 0);
    prev->SetInteractable(_currentIndex > 0);
  }
  if (engine::Button* next = _nextButton.Get()) {
    next->gameObject()->SetActive(_currentIndex < count - 1);
    next->SetInteractable(_currentIndex < count - 1);
  }
}

void ClearPackageUI::OnPrevClicked() {
  // A click during a slide is dropped, not queued, so the index moves by one page per finished
  // slide.
  if (_isAnimating || _packageItems.empty() || _currentIndex <= 0) return;
  SlidePrevAsync().Forget();
  AudioUtils::PlayButtonClick();
}

void ClearPackageUI::OnNextClicked() {
  if (_isAnimating || _packageItems.empty() || _currentIndex >= static_cast<int32_t>(_packageItems.size()) - 1) return;
  SlideNextAsync().Forget();
  AudioUtils::PlayButtonClick();
}

engine::Task<> ClearPackageUI::SlidePrevAsync() {
  auto pin = PinForCoroutine();
  if (_currentIndex < 1) co_return;
  _isAnimating = true;
  // The index changes before the wait, so a resize during the slide already counts from the page
  // being approached. The arrow that would lead past the first page goes at once;
  // UpdateButtonStates settles both arrows when the slide is over.
  --_currentIndex;
  if (_currentIndex == 0)
    if (engine::Button* prev = _prevButton.Get()) prev->gameObject()->SetActive(false);
  co_await SlideToAsync(_currentIndex);
  if (IsDestroyed()) co_return;
  _isAnimating = false;
  UpdateButtonStates();
}

engine::Task<> ClearPackageUI::SlideNextAsync() {
  auto pin = PinForCoroutine();
  const int32_t last = static_cast<int32_t>(_packageItems.size()) - 1;
  if (_currentIndex >= last) co_return;
  _isAnimating = true;
  ++_currentIndex;
  if (_currentIndex == last)
    if (engine::Button* next = _nextButton.Get()) next->gameObject()->SetActive(false);
  co_await SlideToAsync(_currentIndex);
  if (IsDestroyed()) co_return;
  _isAnimating = false;
  UpdateButtonStates();
}

engine::Task<> ClearPackageUI::SlideToAsync(int32_t index) {
  auto pin = PinForCoroutine();
  engine::RectTransform* container = _itemsContainer.Get();
  if (container == nullptr) co_return;
  if (_slideTween) _slideTween->Kill();
  // The container moves left to bring a card further right into view: page 2 with a step of 840
  // lies at -1680. PlaceAt uses the same sum, so a jump and a slide end at the same spot.
  const float target = -static_cast<float>(index) * (_itemWidth + _itemSpacing);
  _slideTween = engine::Tweens::AnchorPos(container, {target, container->anchoredPosition().y}, _slideAnimationDuration);
  _slideTween->SetEase(_slideEaseType);
  _slideTween->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_slideTween, container->gameObject());
  // The wait holds its own copy, because a rebuild or OnDestroy may reset _slideTween before the
  // slide ends.
  engine::TweenPtr tween = _slideTween;
  co_await engine::Tweens::WaitForCompletion(tween);
}

}  // namespace game
