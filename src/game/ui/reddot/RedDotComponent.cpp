#include "game/ui/reddot/RedDotComponent.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/HideUnderOpenScreen.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

using engine::Vector2;

RedDotComponent::Placement RedDotComponent::PlacementFor(RedDotPosition position, Vector2 size, Vector2 customOffset) {
  const float w = size.x;
  const float h = size.y;
  Vector2 anchor{1.0f, 1.0f};
  Vector2 offset{-w / 2.0f, -h / 2.0f};
  switch (position) {
    case RedDotPosition::TopLeft: anchor = {0.0f, 1.0f}; offset = {w / 2.0f, -h / 2.0f}; break;
    case RedDotPosition::TopRight: break;
    case RedDotPosition::TopCenter: anchor = {0.5f, 1.0f}; offset = {0.0f, -h / 2.0f}; break;
    case RedDotPosition::BottomLeft: anchor = {0.0f, 0.0f}; offset = {w / 2.0f, h / 2.0f}; break;
    case RedDotPosition::BottomRight: anchor = {1.0f, 0.0f}; offset = {-w / 2.0f, h / 2.0f}; break;
    case RedDotPosition::BottomCenter: anchor = {0.5f, 0.0f}; offset = {0.0f, h / 2.0f}; break;
    case RedDotPosition::CenterLeft: anchor = {0.0f, 0.5f}; offset = {w / 2.0f, 0.0f}; break;
    case RedDotPosition::CenterRight: anchor = {1.0f, 0.5f}; offset = {-w / 2.0f, 0.0f}; break;
    case RedDotPosition::Center: anchor = {0.5f, 0.5f}; offset = {0.0f, 0.0f}; break;
    case RedDotPosition::Custom: return {{0.5f, 0.5f}, customOffset};
  }
  return {anchor, {offset.x + customOffset.x, offset.y + customOffset.y}};
}

void RedDotComponent::SetNodeID(const std::string& nodeID) {
  if (nodeID == _nodeID) return;
  UnregisterFromManager();
  _nodeID = nodeID;
  if (_autoRegister && !_nodeID.empty()) RegisterToManager();
}

RedDotComponent* RedDotComponent::BindFirstOrNew(engine::GameObject* element, const std::string& nodeID) {
  if (element == nullptr) return nullptr;
  auto* badge = element->GetComponentInChildren<RedDotComponent>(true);
  if (badge == nullptr) badge = element->AddComponent<RedDotComponent>();
  badge->SetNodeID(nodeID);
  return badge;
}

RedDotComponent* RedDotComponent::FitToHost(engine::GameObject& element, float fraction) {
  auto* badge = element.GetComponent<RedDotComponent>();
  if (badge == nullptr) badge = element.AddComponent<RedDotComponent>();
  badge->_hostHeightFraction = fraction;
  badge->RefreshAppearance();
  return badge;
}

void RedDotComponent::RegisterToManager() {
  if (_isRegistered || _nodeID.empty()) return;
  RedDotManager* manager = FindRootManager<RedDotManager>();
  _redDotManager = manager;
  if (manager == nullptr) return;
  _isRegistered = true;
  manager->RegisterComponent(_nodeID, this);
}

void RedDotComponent::UnregisterFromManager() {
  if (!_isRegistered) return;
  if (RedDotManager* manager = _redDotManager.Get(); manager != nullptr && !_nodeID.empty()) {
    manager->UnregisterComponent(_nodeID, this);
  }
  _isRegistered = false;
  _redDotManager = nullptr;
}

void RedDotComponent::SetRedDotActive(bool isActive) {
  if (isActive == _isActive && !_showInInactiveState) return;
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
  _sizeHandedIn = true;
  _hostHeightFraction = 0.0f;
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
  SetupRedDotComponents();
  UpdateRedDotAppearance();
  UpdateRedDotPosition();
  if (_showInInactiveState || _isActive) {
    ShowRedDotImmediate();
  } else {
    HideRedDotImmediate();
  }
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
  layout->ignoreLayout = true;
}

Vector2 RedDotComponent::AppliedSize() const {
  Vector2 size = _redDotSize;
  // A dot nobody sized on an element with a label is fitted to the element as FitToHost fits it,
  // so the shipped dot does not outgrow a small button and spill onto its neighbours.
  const bool unsized = !_sizeHandedIn && _redDotSize.x == SHIPPED_SIZE.x && _redDotSize.y == SHIPPED_SIZE.y;
  const float fraction = _hostHeightFraction > 0.0f ? _hostHeightFraction : (unsized && HostHasLabel() ? HOST_FRACTION : 0.0f);
  if (fraction > 0.0f) {
    // Until the element has a height (a layout group sizes it later) the largest fitted dot.
    const engine::RectTransform* host = _parentRectTransform.Get();
    const float height = host != nullptr ? host->size().y : 0.0f;
    const float side = height > 0.0f ? std::clamp(height * fraction, HOST_FIT_MIN_SIZE, HOST_FIT_MAX_SIZE)
                                     : HOST_FIT_MAX_SIZE;
    size = {side, side};
  }
  if (!_ignoreUIScale) return size;
  // Constant pixel size: undo the canvas scaling that the element's canvas applies.
  engine::Canvas* canvas = engine::Canvas::SortingCanvasOf(gameObject());
  if (canvas != nullptr && canvas->rootCanvas() != nullptr) {
    const float scale = canvas->rootCanvas()->scaleFactor();
    if (scale > 0.0f) return {size.x / scale, size.y / scale};
  }
  return size;
}

void RedDotComponent::UpdateRedDotAppearance() {
  if (engine::Image* image = _redDotImage.Get()) image->SetColor(_redDotColor);
  if (engine::RectTransform* rect = _redDotRectTransform.Get()) rect->SetSizeDelta(AppliedSize());
}

void RedDotComponent::UpdateRedDotPosition() {
  engine::RectTransform* rect = _redDotRectTransform.Get();
  if (rect == nullptr || !_parentRectTransform) return;
  if (engine::GameObject* dot = _redDotInstance.Get()) {
    auto* layout = dot->GetComponent<engine::LayoutElement>();
    if (layout == nullptr) layout = dot->AddComponent<engine::LayoutElement>();
    layout->ignoreLayout = true;
  }
  const Vector2 size = AppliedSize();
  // The whole dot lies inside the element's corner or edge, never astride its border.
  const Placement placement = PlacementFor(_position, size, _customOffset);
  rect->SetAnchors(placement.anchor, placement.anchor);
  rect->SetAnchoredPosition(InsetFromFrame(placement, size, _parentRectTransform->size()));
  rect->SetSizeDelta(size);
}

Vector2 RedDotComponent::InsetFromFrame(const Placement& placement, Vector2 size, Vector2 hostSize) {
  // A dot flush with the element's corner lies on the button's drawn border; moved a quarter of its
  // side further in it reads as the button's own, inside its frame. A holder no larger than the dot
  // keeps it where it is.
  const auto inset = [](float anchor, float side, float hostSide) {
    if (anchor == 0.5f) return 0.0f;
    const float room = std::max(0.0f, (hostSide - side) / 2.0f);
    const float step = std::min(side * FRAME_INSET_FRACTION, room);
    return anchor < 0.5f ? step : -step;
  };
  return {placement.position.x + inset(placement.anchor.x, size.x, hostSize.x),
          placement.position.y + inset(placement.anchor.y, size.y, hostSize.y)};
}

bool RedDotComponent::HostHasLabel() const {
  const engine::GameObject* dot = _redDotInstance.Get();
  for (const engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    bool onDot = false;
    for (const engine::Transform* t = text->transform(); t != nullptr && dot != nullptr; t = t->parent())
      onDot = onDot || t->gameObject() == dot;
    if (!onDot) return true;
  }
  return false;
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
  dot->transform()->SetLocalScale(Vector2::one());
  if (engine::CanvasGroup* group = _redDotCanvasGroup.Get()) group->SetAlpha(1.0f);
}

void RedDotComponent::HideRedDotImmediate() {
  KillAnimation();
  if (engine::GameObject* dot = _redDotInstance.Get()) dot->SetActive(false);
}

void RedDotComponent::KillAnimation() {
  if (_currentAnimation) _currentAnimation->Kill(false);
  _currentAnimation.reset();
}

void RedDotComponent::ShowRedDotWithAnimation() {
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  dot->SetActive(true);
  KillAnimation();
  engine::Transform* t = dot->transform();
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
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*sequence, dot);
  _currentAnimation = sequence;
}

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
  if (IsDestroyed()) co_return;
  if (_redDotInstance && _redDotRectTransform && _parentRectTransform) UpdateRedDotPosition();
}

void RedDotComponent::Awake() {
  _parentRectTransform = gameObject()->GetComponent<engine::RectTransform>();
  if (_autoCreateRedDot) {
    CreateRedDotInstance();
  } else if (engine::GameObject* laidOut = _redDotPrefabObject.Get()) {
    // A dot laid out within the element (the element itself or a descendant) serves as the dot.
    for (engine::Transform* t = laidOut->transform(); t != nullptr; t = t->parent()) {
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
  if (_autoRegister && !_nodeID.empty()) RegisterToManager();
}

void RedDotComponent::OnEnable() {
  if (!_redDotInstance || !_redDotRectTransform) return;
  UpdateRedDotPosition();
  if (gameObject()->activeInHierarchy()) RepositionNextFrameAsync().Forget();
}

// The screen the badge's element belongs to, of those open, and whether a popup stands open over
// it: its dot, which may reach past its element, is then hidden with the element's screen under
// the popup, so no popup shows a dot of the screen below it.
bool RedDotComponent::UnderOpenPopup() const {
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return false;
  const std::vector<UIBase*> open = ui->OpenScreensTopFirst();
  const UIBase* screen = nullptr;
  for (const engine::Transform* t = transform(); t != nullptr && screen == nullptr; t = t->parent()) {
    const auto* owner = t->gameObject()->GetComponent<UIBase>();
    if (owner != nullptr && std::find(open.begin(), open.end(), owner) != open.end()) screen = owner;
  }
  if (screen == nullptr) return false;
  // Only a popup drawn over the dot counts: one on a canvas below the dot's (a page under the
  // bottom tab bar) leaves the bar's dots in sight.
  const engine::Canvas* own = engine::Canvas::SortingCanvasOf(gameObject());
  const int32_t ownOrder = own != nullptr ? own->sortingOrder() : 0;
  const engine::RectTransform* dotRect = _redDotRectTransform.Get();
  if (dotRect == nullptr) return false;
  const auto dot = dotRect->GetWorldCorners();
  const auto overlaps = [&](const engine::Graphic& g) {
    const auto c = g.rectTransform()->GetWorldCorners();
    return c[0].x < dot[2].x && dot[0].x < c[2].x && c[0].y < dot[2].y && dot[0].y < c[2].y;
  };
  for (const UIBase* over : open) {
    if (over == screen) return false;
    if (over->uiPosition != eUIPosition::Popup) continue;
    const engine::Canvas* canvas = engine::Canvas::SortingCanvasOf(over->gameObject());
    if ((canvas != nullptr ? canvas->sortingOrder() : 0) < ownOrder) continue;
    // Covered where the popup lays a veil or a panel (a graphic that takes taps, half opaque or
    // more) over the dot; a popup that leaves the dot's place clear (a page stopping above the
    // bottom tab bar) leaves it in sight.
    for (const engine::Graphic* g : over->gameObject()->GetComponentsInChildren<engine::Graphic>(false))
      if (g->isActiveAndEnabled() && g->raycastTarget() && g->EffectiveAlpha() >= 0.5f && overlaps(*g)) return true;
  }
  return false;
}

void RedDotComponent::ApplyCover() {
  engine::GameObject* dot = _redDotInstance.Get();
  if (dot == nullptr) return;
  const bool covered = UnderOpenPopup();
  HiddenUnderScreenGroup* group = _coverGroup.Get();
  if (group == nullptr) {
    if (!covered) return;
    group = dot->AddComponent<HiddenUnderScreenGroup>();
    group->SetBlocksRaycasts(false);
    _coverGroup = group;
  }
  const float alpha = covered ? 0.0f : 1.0f;
  if (group->alpha() != alpha) group->SetAlpha(alpha);
}

void RedDotComponent::LateUpdate() {
  ApplyCover();
  engine::RectTransform* parent = _parentRectTransform.Get();
  if (parent == nullptr) return;
  const Vector2 size = parent->size();
  if (size.x == _lastParentSize.x && size.y == _lastParentSize.y) return;
  const bool first = _lastParentSize.x < 0.0f;
  _lastParentSize = size;
  if (!first) UpdateRedDotPosition();
}

void RedDotComponent::OnDestroy() {
  UnregisterFromManager();
  KillAnimation();
  if (engine::GameObject* dot = _redDotInstance.Get()) engine::Object::DestroyImmediate(dot);
  _redDotInstance = nullptr;
}

}  // namespace game
