/*
 * Shows a small badge dot on a UI element and ties it to a node id in RedDotManager. Awake creates
 * the dot or adopts one laid out under the element, and Start or SetNodeID registers the component
 * under its id. SetRedDotActive then keeps the state, makes a missing dot if allowed, places it
 * and starts the show or hide tween. Both tweens share _currentAnimation, so a new one first kills
 * the old. Placement is worked out again on enabling, on a change of the element's size or canvas
 * scale, and one frame after creation.
 */
#include "game/ui/reddot/RedDotComponent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScaleController.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

using engine::Vector2;

// Gives the anchor point in the element and the dot centre's offset from it, half a dot inwards. A
// 40 by 40 dot at BottomRight with custom offset (5, 0) gets anchor (1, 0) and offset (-20, 20),
// so its position is (-15, 20).
RedDotComponent::Placement RedDotComponent::PlacementFor(RedDotPosition position, Vector2 size, Vector2 customOffset) {
  const float w = size.x;
  const float h = size.y;
  Vector2 anchor{1.0f, 1.0f};
  Vector2 offset{-w / 2.0f, -h / 2.0f};
  switch (position) {
    case RedDotPosition::TopLeft: anchor = {0.0f, 1.0f}; offset = {w / 2.0f, -h / 2.0f}; break;
    // TopRight is what anchor and offset start out as, so nothing changes here.
    case RedDotPosition::TopRight: break;
    case RedDotPosition::TopCenter: anchor = {0.5f, 1.0f}; offset = {0.0f, -h / 2.0f}; break;
    case RedDotPosition::BottomLeft: anchor = {0.0f, 0.0f}; offset = {w / 2.0f, h / 2.0f}; break;
    case RedDotPosition::BottomRight: anchor = {1.0f, 0.0f}; offset = {-w / 2.0f, h / 2.0f}; break;
    case RedDotPosition::BottomCenter: anchor = {0.5f, 0.0f}; offset = {0.0f, h / 2.0f}; break;
    case RedDotPosition::CenterLeft: anchor = {0.0f, 0.5f}; offset = {w / 2.0f, 0.0f}; break;
    case RedDotPosition::CenterRight: anchor = {1.0f, 0.5f}; offset = {-w / 2.0f, 0.0f}; break;
    case RedDotPosition::Center: anchor = {0.5f, 0.5f}; offset = {0.0f, 0.0f}; break;
    // Custom measures from the element's centre and takes the offset as it is, without the
    // half-dot inset.
    case RedDotPosition::Custom: return {{0.5f, 0.5f}, customOffset};
  }
  return {anchor, {offset.x + customOffset.x, offset.y + customOffset.y}};
}

void RedDotComponent::SetNodeID(const std::string& nodeID) {
  if (nodeID == _nodeID) return;
  // The old id has to be released before _nodeID changes, because UnregisterFromManager passes
  // _nodeID to the manager. An empty new id therefore just unregisters.
  UnregisterFromManager();
  _nodeID = nodeID;
  if (_autoRegister && !_nodeID.empty()) RegisterToManager();
}

// Rebinding suits reused elements: a badge found on the element or below it keeps its size and
// only changes its id. Null comes back only for a null element.
RedDotComponent* RedDotComponent::BindFirstOrNew(engine::GameObject* element, const std::string& nodeID) {
  if (element == nullptr) return nullptr;
  auto* badge = element->GetComponentInChildren<RedDotComponent>(true);
  // A badge the screen adds at run time is sized for its element.
  if (badge == nullptr) badge = FitToHost(*element);
  badge->SetNodeID(nodeID);
  return badge;
}

float RedDotComponent::FittedSide(float hostHeight, float fraction) {
  // Until the element has a height (a layout group sizes it later) the largest fitted dot.
  return hostHeight > 0.0f ? std::clamp(hostHeight * fraction, HOST_FIT_MIN_SIZE, HOST_FIT_MAX_SIZE) : HOST_FIT_MAX_SIZE;
}

// Looks at the element alone, not its children as BindFirstOrNew does, and leaves the size of a
// badge it finds untouched.
RedDotComponent* RedDotComponent::OwnOrFitted(engine::GameObject& element) {
  RedDotComponent* badge = element.GetComponent<RedDotComponent>();
  return badge != nullptr ? badge : FitToHost(element);
}

// Resizes an existing badge as well as a new one. The side is worked out once from the height at
// this moment; LateUpdate later moves the dot but does not fit it again.
RedDotComponent* RedDotComponent::FitToHost(engine::GameObject& element, float fraction) {
  auto* badge = element.GetComponent<RedDotComponent>();
  if (badge == nullptr) badge = element.AddComponent<RedDotComponent>();
  const auto* host = element.GetComponent<engine::RectTransform>();
  const float side = FittedSide(host != nullptr ? host->size().y : 0.0f, fraction);
  badge->_redDotSize = {side, side};
  // If the dot already exists it takes the new size now; otherwise this does nothing and
  // CreateRedDotInstance reads _redDotSize later.
  badge->RefreshAppearance();
  return badge;
}

void RedDotComponent::RegisterToManager() {
  if (_isRegistered || _nodeID.empty()) return;
  RedDotManager* manager = FindRootManager<RedDotManager>();
  _redDotManager = manager;
  // Without a manager the component stays unregistered, so a later call can try again.
  if (manager == nullptr) return;
  // Set before the call out, so that a nested RegisterToManager would stop at the guard above.
  _isRegistered = true;
  manager->RegisterComponent(_nodeID, this);
}

// Uses the manager remembered at registration rather than looking it up again. If that manager is
// gone, the flag and reference are still cleared, which leaves the component ready to register
// anew.
void RedDotComponent::UnregisterFromManager() {
  if (!_isRegistered) return;
  if (RedDotManager* manager = _redDotManager.Get(); manager != nullptr && !_nodeID.empty()) {
    manager->UnregisterComponent(_nodeID, this);
  }
  _isRegistered = false;
  _redDotManager = nullptr;
}

void RedDotComponent::SetRedDotActive(bool isActive) {
  // A repeated state is ignored so that the tween does not restart, except with
  // _showInInactiveState, where each call plays the show animation again.
  if (isActive == _isActive && !_showInInactiveState) return;
  // Stored before the dot is made, since CreateRedDotInstance reads it to choose the first look.
  _isActive = isActive;
  if (!_redDotInstance && _autoCreateRedDot) CreateRedDotInstance();
  if (!_redDotInstance) return;
  UpdateRedDotPosition();
  if (_isActive || _showInInactiveState) {
    ShowRedDotWithAnimation();
  } else {
    HideRedDotWithAnimation();
  }
}

void RedDotComponent::SetRedDotActive(bool isActive, float width, float height) {
  _redDotSize = {width, height};
  // An existing dot is resized here because the call below may return early when the state has not
  // changed. A dot still to be made picks up _redDotSize on creation.
  if (_redDotInstance) {
    UpdateRedDotAppearance();
    UpdateRedDotPosition();
  }
  SetRedDotActive(isActive);
}

void RedDotComponent::CreateRedDotInstance() {
  if (_redDotInstance) return;
  if (!_redDotPrefab) _redDotPrefab = engine::Templates::Find(REDDOT_PREFAB_PATH);
  if (_redDotPrefab) {
    _redDotInstance = engine::Object::Instantiate(*_redDotPrefab, transform());
    // The dot answers to "RedDot" under its element whether it came from the template or not.
    if (engine::GameObject* dot = _redDotInstance.Get()) dot->SetName(REDDOT_OBJECT_NAME);
  } else {
    CreateDefaultRedDot();
  }
  if (!_redDotInstance) return;
  // Setup comes first: the two updates after it work through the references it caches and skip
  // whatever is missing.
  SetupRedDotComponents();
  UpdateRedDotAppearance();
  UpdateRedDotPosition();
  if (_showInInactiveState || _isActive) {
    ShowRedDotImmediate();
  } else {
    HideRedDotImmediate();
  }
  // Places the dot once more a frame later, when a layout pass may have given the element another
  // size.
  if (gameObject()->activeInHierarchy()) RepositionNextFrameAsync().Forget();
}

void RedDotComponent::CreateDefaultRedDot() {
  engine::GameObject* dot = engine::GameObject::Create(REDDOT_OBJECT_NAME, transform());
  dot->AddComponent<engine::RectTransform>();
  auto* image = dot->AddComponent<engine::Image>();
  image->SetColor(_redDotColor);
  std::shared_ptr<const engine::Sprite> sprite;
  if (auto* resources = FindRootManager<ResourceManager>()) sprite = resources->LoadResource<engine::Sprite>(REDDOT_SPRITE_PATH);
  // Without the shipped sprite: a plain 1 × 1 white sprite, pivot at its centre.
  if (!sprite) sprite = std::make_shared<engine::Sprite>(0, 1, 1);
  image->SetSprite(std::move(sprite));
  image->SetType(engine::Image::Type::Simple);
  _redDotInstance = dot;
}

// Reuses the components the dot already has and adds those it lacks, so template, default and
// laid-out dots all end up alike.
void RedDotComponent::SetupRedDotComponents() {
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  auto* rect = dot->GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = dot->AddComponent<engine::RectTransform>();
  _redDotRectTransform = rect;
  _redDotImage = dot->GetComponent<engine::Image>();
  auto* group = dot->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = dot->AddComponent<engine::CanvasGroup>();
  _redDotCanvasGroup = group;
  auto* layout = dot->GetComponent<engine::LayoutElement>();
  if (layout == nullptr) layout = dot->AddComponent<engine::LayoutElement>();
  // Keeps a layout group on the element from arranging the dot among its other children.
  layout->ignoreLayout = true;
  if (_ignoreUIScale) {
    auto* scaler = dot->GetComponent<engine::UiScaleController>();
    if (scaler == nullptr) scaler = dot->AddComponent<engine::UiScaleController>();
    scaler->SetUiScaleMode(engine::UiScaleController::ScaleMode::ConstantPixelSize);
    // Subscribes only for a controller not seen before, so running setup twice on one dot adds no
    // second handler. The handler holds a Ref and checks it, as the badge may be gone when the
    // size changes.
    if (_redDotScaler.Get() != scaler) {
      engine::Ref<RedDotComponent> self(this);
      // A changed canvas scale resizes the dot; it is placed again for its new size.
      scaler->OnSizeApplied.Add([self] {
        if (RedDotComponent* badge = self.Get()) badge->UpdateRedDotPosition();
      });
    }
    _redDotScaler = scaler;
  }
}

Vector2 RedDotComponent::AppliedSize() const {
  // With its own scale controller the dot keeps _redDotSize in screen pixels.
  if (const engine::UiScaleController* scaler = _redDotScaler.Get()) return scaler->LayoutSize();
  return _redDotSize;
}

void RedDotComponent::UpdateRedDotAppearance() {
  if (engine::Image* image = _redDotImage.Get()) image->SetColor(_redDotColor);
  // The controller gets the pixel size before AppliedSize asks it for the matching layout size on
  // the next step.
  if (engine::UiScaleController* scaler = _redDotScaler.Get()) scaler->SetPixelSize(_redDotSize);
  if (engine::RectTransform* rect = _redDotRectTransform.Get()) rect->SetSizeDelta(AppliedSize());
}

void RedDotComponent::UpdateRedDotPosition() {
  engine::RectTransform* rect = _redDotRectTransform.Get();
  // _parentRectTransform is filled in Awake; before that, or on an element without a
  // RectTransform, the dot is not placed.
  if (rect == nullptr || !_parentRectTransform) return;
  if (engine::GameObject* dot = _redDotInstance.Get()) {
    auto* layout = dot->GetComponent<engine::LayoutElement>();
    if (layout == nullptr) layout = dot->AddComponent<engine::LayoutElement>();
    layout->ignoreLayout = true;
  }
  const Vector2 size = AppliedSize();
  // The whole dot lies inside the element's corner or edge, never astride its border.
  const Placement placement = PlacementFor(_position, size, _customOffset);
  // Both anchors share one point, so the dot does not stretch with the element and the size delta
  // is its full size.
  rect->SetAnchors(placement.anchor, placement.anchor);
  rect->SetAnchoredPosition(placement.position);
  rect->SetSizeDelta(size);
}

void RedDotComponent::RefreshAppearance() {
  UpdateRedDotAppearance();
  UpdateRedDotPosition();
}

void RedDotComponent::ShowRedDotImmediate() {
  KillAnimation();
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  dot->SetActive(true);
  // A finished hide tween leaves scale and alpha at zero, so both are restored here.
  dot->transform()->SetLocalScale(Vector2::one());
  if (engine::CanvasGroup* group = _redDotCanvasGroup.Get()) group->SetAlpha(1.0f);
}

void RedDotComponent::HideRedDotImmediate() {
  KillAnimation();
  if (engine::GameObject* dot = _redDotInstance.Get()) dot->SetActive(false);
}

void RedDotComponent::KillAnimation() {
  // The hide tween's completion switches the dot off. ShowRedDotWithAnimation activates the dot
  // before calling this, so a kill that ran the completion would hide it again.
  if (_currentAnimation) _currentAnimation->Kill(false);
  _currentAnimation.reset();
}

void RedDotComponent::ShowRedDotWithAnimation() {
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  dot->SetActive(true);
  KillAnimation();
  engine::Transform* t = dot->transform();
  // Starts from nothing even if the dot was already visible, then grows to 1.2 in 0.2 s and
  // settles to 1.0 in 0.1 s, 0.3 s in all.
  t->SetLocalScale(Vector2::zero());
  engine::CanvasGroup* group = _redDotCanvasGroup.Get();
  if (group != nullptr) group->SetAlpha(0.0f);
  auto sequence = engine::Tweens::Sequence();
  if (_redDotRectTransform) {
    auto grow = engine::Tweens::Scale(t, 1.2f, 0.2f);
    grow->SetEase(engine::Ease::OutBack);
    auto settle = engine::Tweens::Scale(t, 1.0f, 0.1f);
    settle->SetEase(engine::Ease::InQuad);
    sequence->Append(grow).Append(settle);
    if (group != nullptr) {
      auto fade = engine::Tweens::Fade(group, 1.0f, 0.3f);
      fade->SetEase(engine::Ease::OutQuad);
      sequence->Join(fade);
    }
  } else if (group != nullptr) {
    auto fade = engine::Tweens::Fade(group, 1.0f, 0.3f);
    fade->SetEase(engine::Ease::OutQuad);
    sequence->Append(fade);
  }
  // Unscaled time keeps the badge moving while game time is slowed or paused.
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, dot);
  _currentAnimation = sequence;
}

// Begins from the current scale and alpha, so a hide that interrupts a show shrinks from the size
// reached. The dot stays active until the tween completes.
void RedDotComponent::HideRedDotWithAnimation() {
  KillAnimation();
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  auto sequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* group = _redDotCanvasGroup.Get()) {
    auto fade = engine::Tweens::Fade(group, 0.0f, 0.2f);
    fade->SetEase(engine::Ease::InQuad);
    sequence->Append(fade);
  }
  auto shrink = engine::Tweens::Scale(dot->transform(), 0.0f, 0.2f);
  shrink->SetEase(engine::Ease::InBack);
  sequence->Join(shrink);
  engine::Ref<engine::GameObject> target(dot);
  sequence->OnComplete([target] {
    if (engine::GameObject* go = target.Get()) go->SetActive(false);
  });
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, dot);
  _currentAnimation = sequence;
}

engine::Task<> RedDotComponent::RepositionNextFrameAsync() {
  co_await engine::NextFrame();
  // Nobody awaits this task, so the component may have been destroyed during the frame; that is
  // checked before its members are used.
  if (IsDestroyed()) co_return;
  if (_redDotInstance && _redDotRectTransform && _parentRectTransform) UpdateRedDotPosition();
}

void RedDotComponent::Awake() {
  // Must come first: creating the dot also places it, and placement needs this reference.
  _parentRectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (_autoCreateRedDot) {
    CreateRedDotInstance();
  } else if (engine::GameObject* laidOut = _redDotPrefabObject.Get()) {
    // A dot laid out within the element (the element itself or a descendant) serves as the dot.
    for (engine::Transform* t = laidOut->transform(); t != nullptr; t = t->parent()) {
      // Walking up from the laid-out object reaches this transform only if the object is the
      // element or lies beneath it. Any other object is not adopted.
      if (t == transform()) {
        _redDotInstance = laidOut;
        SetupRedDotComponents();
        HideRedDotImmediate();
        break;
      }
    }
  }
}

void RedDotComponent::Start() {
  // If SetNodeID has already registered the component, the guard in RegisterToManager makes this a
  // no-op.
  if (_autoRegister && !_nodeID.empty()) RegisterToManager();
}

// Places the dot at once for the element's present size and again next frame, in case layout
// changes on enabling.
void RedDotComponent::OnEnable() {
  if (!_redDotInstance || !_redDotRectTransform) return;
  UpdateRedDotPosition();
  if (gameObject()->activeInHierarchy()) RepositionNextFrameAsync().Forget();
}

void RedDotComponent::LateUpdate() {
  engine::RectTransform* parent = _parentRectTransform.Get();
  if (parent == nullptr) return;
  const Vector2 size = parent->size();
  if (size.x == _lastParentSize.x && size.y == _lastParentSize.y) return;
  // A negative stored width means no size has been recorded yet. The first pass only records; a
  // later change, say from 100 to 120 wide, places the dot again.
  const bool first = _lastParentSize.x < 0.0f;
  _lastParentSize = size;
  if (!first) UpdateRedDotPosition();
}

void RedDotComponent::OnDestroy() {
  // Unregistering comes first, while the id and manager reference are intact, so the manager is
  // told before the dot goes. An adopted laid-out dot is destroyed too.
  UnregisterFromManager();
  KillAnimation();
  if (engine::GameObject* dot = _redDotInstance.Get()) engine::Object::DestroyImmediate(dot);
  _redDotInstance = nullptr;
}

}  // namespace game
