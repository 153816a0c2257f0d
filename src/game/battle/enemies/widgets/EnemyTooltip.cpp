/*
 * Loads an enemy's row or takes a debuff's data, fills in the name and description, then places,
 * animates and later hides one tooltip. Both show paths end in PlayShowAsync; HideAsync and
 * HideTooltipImmediate end the showing and run the close action. The coroutines share _showSerial:
 * a newer show or hide raises it, and a coroutine that wakes to a different number stops.
 * _isVisible turns true only when the show animation has finished, and stays true until a hide has
 * finished.
 */
#include "game/battle/enemies/widgets/EnemyTooltip.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

namespace {

// Falls back to the key itself when the localisation has no text, so a missing entry is seen on
// screen instead of an empty line.
std::string TooltipTextOf(const std::string& key) {
  std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() ? key : text;
}

}  // namespace

void EnemyTooltip::Awake() {
  if (engine::GameObject* container = _tooltipContainer.Get()) container->SetActive(false);
  if (engine::CanvasGroup* group = _tooltipCanvasGroup.Get()) group->SetAlpha(0.0f);
}

void EnemyTooltip::Start() { FindCanvas(); }

// Fills only the references that are still empty, so ones set beforehand win. The root of the
// enclosing canvas is preferred; a canvas found elsewhere is the last resort. Place calls this
// again, because Start may not have run yet when the first tooltip is asked for.
void EnemyTooltip::FindCanvas() {
  if (_parentCanvas.Get() == nullptr) {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr) canvas = canvas->rootCanvas();
    if (canvas == nullptr) canvas = engine::Object::FindObjectOfType<engine::Canvas>();
    _parentCanvas.Reset(canvas);
  }
  if (_tooltipRectTransform.Get() == nullptr) {
    if (engine::GameObject* container = _tooltipContainer.Get())
      _tooltipRectTransform.Reset(container->GetComponent<engine::RectTransform>());
  }
}

void EnemyTooltip::OnDestroy() { KillSequence(); }

void EnemyTooltip::KillSequence() {
  if (_animationSequence) _animationSequence->Kill();
  _animationSequence.reset();
}

// The member is emptied before the call, so a stored action runs at most once, and an action that
// opens the tooltip again can store its own callback without it being wiped here.
void EnemyTooltip::RunCloseAction() {
  CloseAction action = std::move(_onCloseCallback);
  _onCloseCallback = nullptr;
  if (action) action();
}

// With a canvas width of 1080, a box width of 400 and a margin of 20, x is kept between 20 − 1080
// = −1060 and 1080 − 400 − 20 = 660, so 700 becomes 660.
engine::Vector2 EnemyTooltip::Clamp(engine::Vector2 p, engine::Vector2 canvas, engine::Vector2 box, float m) {
  if (p.x < m - canvas.x) p.x = m - canvas.x;
  else if (p.x > canvas.x - box.x - m) p.x = canvas.x - box.x - m;
  if (p.y < m - canvas.y) p.y = m - canvas.y;
  else if (p.y > canvas.y - box.y - m) p.y = canvas.y - box.y - m;
  return p;
}

// Overlay canvases have no camera: a world point of the UI is its screen point.
void EnemyTooltip::Place(engine::Vector3 worldPosition) {
  FindCanvas();
  engine::RectTransform* rect = _tooltipRectTransform.Get();
  engine::Canvas* canvas = _parentCanvas.Get();
  if (rect == nullptr || canvas == nullptr || canvas->rectTransform() == nullptr) return;
  const engine::RectTransform* canvasRect = canvas->rectTransform();
  const engine::Vector2 local = canvasRect->ScreenToLocal({worldPosition.x, worldPosition.y}) + _offset;
  rect->SetAnchoredPosition(Clamp(local, canvasRect->size(), rect->size(), _screenMargin));
}

void EnemyTooltip::ShowTooltip(int32_t enemyID, engine::Vector3 worldPosition, CloseAction onClose) {
  // Must come before the new callback is stored: hiding runs the stored close action, which at
  // this point still belongs to the previous opener. A tooltip in the middle of its hide animation
  // counts as visible too.
  if (_isVisible) HideTooltipImmediate();
  _currentEnemyID = enemyID;
  _onCloseCallback = std::move(onClose);
  ShowEnemyAsync(enemyID, worldPosition).Forget();
}

engine::Task<> EnemyTooltip::ShowEnemyAsync(int32_t enemyID, engine::Vector3 worldPosition) {
  const uint32_t serial = ++_showSerial;
  bool noResourceManager = false;
  std::shared_ptr<const EnemyDataSO> data = co_await EnemyDisplayComponent::LoadEnemyDataAsync(enemyID, noResourceManager);
  // A newer show or a hide during the load has raised the serial, so this late result must not
  // overwrite its texts.
  if (IsDestroyed() || serial != _showSerial) co_return;
  if (data || !noResourceManager) _currentEnemyData = data;
  if (!_currentEnemyData) {
    RLog::LogError(engine::Format("적 데이터를 로드할 수 없어 툴팁을 표시하지 않습니다: {0}", enemyID));
    co_return;
  }
  _lastWorldPosition = worldPosition;
  Place(worldPosition);
  if (engine::Text* name = _enemyNameText.Get()) {
    name->SetText(EnemyDisplayComponent::LocalizedOrKey(_currentEnemyData->enemyName));
    name->SetColor(EnemyDisplayComponent::KindColor(_currentEnemyData->enemyType, engine::Color::White(),
                                                    EnemyDisplayComponent::ELITE_COLOR, EnemyDisplayComponent::BOSS_COLOR));
  }
  if (engine::Text* description = _enemyDescriptionText.Get())
    description->SetText(EnemyDisplayComponent::LocalizedOrKey(_currentEnemyData->enemyDescription));
  co_await PlayShowAsync();
}

void EnemyTooltip::ShowDebuffTooltip(EDebuffType type, std::shared_ptr<const DebuffDataSO> data,
                                     engine::Vector3 worldPosition, CloseAction onClose) {
  if (_isVisible) HideTooltipImmediate();
  _currentDebuffData = std::move(data);
  _currentDebuffType = type;
  _onCloseCallback = std::move(onClose);
  if (!_currentDebuffData) {
    RLog::LogError("디버프 데이터가 없어 툴팁을 표시하지 않습니다: " + std::string(engine::EnumToString(type)));
    return;
  }
  // No load is awaited here, so the serial is raised directly. This drops an enemy load still
  // under way, and must precede PlayShowAsync, which only reads the serial.
  ++_showSerial;
  _lastWorldPosition = worldPosition;
  Place(worldPosition);
  if (engine::Text* name = _enemyNameText.Get()) {
    name->SetText(TooltipTextOf(_currentDebuffData->debuffName));
    name->SetColor(EnemyDisplayComponent::ELITE_COLOR);
  }
  if (engine::Text* description = _enemyDescriptionText.Get())
    description->SetText(TooltipTextOf(_currentDebuffData->debuffDescription));
  PlayShowAsync().Forget();
}

engine::Task<> EnemyTooltip::PlayShowAsync() {
  KillSequence();
  // The screens that own a tooltip keep its object switched off until it is first asked for.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  engine::GameObject* container = _tooltipContainer.Get();
  // Comes after the object's own activation, since Awake switches the container off if it first
  // runs there.
  if (container != nullptr) container->SetActive(true);
  const uint32_t serial = _showSerial;
  co_await engine::NextFrame();
  if (IsDestroyed() || serial != _showSerial) co_return;
  Place(_lastWorldPosition);
  auto sequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* group = _tooltipCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    sequence->Append(engine::Tweens::Fade(group, 1.0f, _showDuration));
  }
  // The container pointer was taken before the awaited frame, so it is checked again before use.
  engine::Transform* target = container != nullptr && engine::IsAlive(container) ? container->transform() : transform();
  target->SetLocalScale({0.0f, 0.0f});
  sequence->Join(engine::Tweens::Scale(target, 1.0f, _showDuration)->SetEase(engine::Ease::OutBack));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  _animationSequence = sequence;
  co_await engine::Tweens::WaitForCompletion(sequence);
  // A sequence killed midway does not count as shown. Only a full run under the same serial makes
  // the tooltip visible, and Update ignores touches until then.
  if (IsDestroyed() || serial != _showSerial || !sequence->IsComplete()) co_return;
  _isVisible = true;
}

engine::Task<> EnemyTooltip::HideAsync() {
  KillSequence();
  // Raising the serial stops a show that is still waiting and also an earlier hide, so when two
  // hides overlap only the later one reaches RunCloseAction.
  const uint32_t serial = ++_showSerial;
  engine::GameObject* container = _tooltipContainer.Get();
  auto sequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* group = _tooltipCanvasGroup.Get()) sequence->Append(engine::Tweens::Fade(group, 0.0f, _hideDuration));
  engine::Transform* target = container != nullptr ? container->transform() : transform();
  sequence->Join(engine::Tweens::Scale(target, 0.0f, _hideDuration)->SetEase(engine::Ease::InBack));
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  _animationSequence = sequence;
  co_await engine::Tweens::WaitForCompletion(sequence);
  if (IsDestroyed() || serial != _showSerial) co_return;
  if (engine::GameObject* c = _tooltipContainer.Get()) c->SetActive(false);
  _isVisible = false;
  // Runs last, so an opener that shows a new tooltip from its close action finds this one already
  // hidden.
  RunCloseAction();
}

void EnemyTooltip::HideTooltip() {
  if (!_isVisible) return;
  HideAsync().Forget();
}

void EnemyTooltip::HideTooltipImmediate() {
  KillSequence();
  ++_showSerial;
  if (engine::GameObject* container = _tooltipContainer.Get()) container->SetActive(false);
  if (engine::CanvasGroup* group = _tooltipCanvasGroup.Get()) group->SetAlpha(0.0f);
  _isVisible = false;
  RunCloseAction();
}

void EnemyTooltip::Update() {
  if (!_isVisible || engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  const engine::RectTransform* rect = _tooltipRectTransform.Get();
  if (rect == nullptr || _parentCanvas.Get() == nullptr) return;
  if (!engine::RectTransformUtility::RectangleContainsScreenPoint(rect, touch.position)) HideTooltip();
}

}  // namespace game
