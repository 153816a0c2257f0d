#pragma once
// The clear-package pager: cards side by side in a container that slides one viewport width per
// page (unscaled time). Three modes, each in table order and never showing a bought package:
// every package whose stage is cleared and the next one to unlock (the default), one given package
// (forced), or only the best package buyable now (the last whose stage is cleared). The layout is measured a frame
// after creation and again when the pager's rectangle changes size and the viewport's width moved
// by more than 0.1; the cards are rebuilt on the manager's two events, back at the first page.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace game {

class ClearPackageItem;
class ClearPackageManager;

class ClearPackageUI : public engine::RectDimensionsListener {
 public:
  static constexpr const char* ITEM_TEMPLATE_PATH = "UI/ClearPackageItem";

  engine::Ref<engine::Button> _prevButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::RectTransform> _viewportMask;
  engine::Ref<engine::RectTransform> _itemsContainer;
  float _slideAnimationDuration = 0.5f;
  engine::Ease _slideEaseType = engine::Ease::OutCubic;
  float _itemSpacingPercent = 0.05f;

  void SetForcedSingleProduct(const std::string& productId);
  void SetPopupOnlyHighestPurchasable(bool value);
  static bool IsAllPackagesPurchased();

  std::vector<std::string> GetDisplayProductIds() const;
  void CreatePackageItems();
  void CalculateLayout();
  const std::vector<engine::Ref<ClearPackageItem>>& Items() const { return _packageItems; }
  int32_t CurrentIndex() const { return _currentIndex; }
  bool IsAnimating() const { return _isAnimating; }
  void OnPrevClicked();
  void OnNextClicked();
  void OnRectTransformDimensionsChange() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<> BuildAfterLayoutAsync();
  engine::Task<> SlideToAsync(int32_t index);
  engine::Task<> SlidePrevAsync();
  engine::Task<> SlideNextAsync();
  void UpdateButtonStates();
  void PlaceAt(int32_t index);
  void DestroyItems();
  float MeasuredViewportWidth() const;

  bool _popupOnlyHighestPurchasable = false;
  std::string _forcedSingleProductId;
  engine::Ref<ClearPackageManager> _packageManager;
  std::vector<engine::Ref<ClearPackageItem>> _packageItems;
  int32_t _currentIndex = 0;
  engine::TweenPtr _slideTween;
  bool _isAnimating = false;
  float _viewportWidth = 0.0f;
  float _itemWidth = 0.0f;
  float _itemSpacing = 0.0f;
  engine::EventHandle _purchasedHandle = 0;
  engine::EventHandle _stateHandle = 0;
};

}  // namespace game
