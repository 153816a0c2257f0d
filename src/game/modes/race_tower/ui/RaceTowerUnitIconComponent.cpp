/*
 * Shows a unit's icon and name, and animates the change from one race's tower to another. The
 * switch slides the panel out on one side, swaps its content out of view and slides it in from the
 * other, while the hero image drops and rises with the next race's sprite. The resting height and
 * the animating flag are shared between the switch and ResetPosition, which puts everything back
 * at once.
 */
#include "game/modes/race_tower/ui/RaceTowerUnitIconComponent.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Enum.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"

namespace game {

std::optional<std::string> RaceTowerUnitIconComponent::GetUnitIconPath(EUnitType unitType) {
  // The enumerator's name becomes the file name, so renaming one changes the path it loads. None
  // and undefined values have no path.
  if (unitType == EUnitType::None || !engine::EnumIsDefined(unitType)) return std::nullopt;
  return "Sprites/UI/Icons/Unit/" + engine::EnumToString(unitType);
}

void RaceTowerUnitIconComponent::UpdateUnitIcon(EUnitType unitType) {
  _unitType = unitType;
  const auto path = GetUnitIconPath(unitType);
  engine::Image* icon = _iconImage.Get();
  // The name does not depend on the image, so it is set even when the sprite cannot be loaded. A
  // type without a path leaves the earlier name and icon standing.
  if (path)
    if (engine::Text* name = _nameText.Get()) name->SetText(TextUtility::GetUnitName(unitType));
  if (!path || icon == nullptr) return;
  if (auto sprite = ResourceUtility::LoadSprite(*path)) {
    icon->SetSprite(sprite);
    // Opaque white draws the sprite in its own colours, whatever tint or transparency the image
    // had.
    icon->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  }
}

void RaceTowerTowerSwitchController::Awake() {
  CacheContainerWidth();
  if (engine::Image* unit = _unitRepresent.Get()) {
    if (engine::RectTransform* rect = unit->rectTransform()) _unitBaseY = rect->anchoredPosition().y;
  }
}

void RaceTowerTowerSwitchController::CacheContainerWidth() {
  engine::RectTransform* panel = _towerContainer.Get();
  const float width = panel != nullptr ? panel->rect().width : 0.0f;
  // A panel that has no width yet falls back to the screen width, so the slide still has a
  // distance to cover.
  _containerWidth = width > 0.0f ? width : engine::UiSystem::Current().screenSize.x;
}

std::shared_ptr<const engine::Sprite> RaceTowerTowerSwitchController::GetUnitSprite(EUnitRaceType raceType) const {
  // The first entry for a race wins; without one the result is null and the image keeps its
  // sprite.
  for (const RaceUnitSprite& entry : _raceUnitSprites)
    if (entry.raceType == raceType) return entry.sprite;
  return nullptr;
}

namespace {

// The hero image shows the race's sprite when it has one (opaque, as drawn); else it keeps its own.
void ShowRaceSprite(engine::Image* unit, std::shared_ptr<const engine::Sprite> sprite) {
  if (unit == nullptr || !sprite) return;
  unit->SetSprite(std::move(sprite));
  unit->SetColor(engine::Color::White());
}

}  // namespace

void RaceTowerTowerSwitchController::SetUnit(EUnitRaceType raceType) {
  if (engine::Image* unit = _unitRepresent.Get()) {
    ShowRaceSprite(unit, GetUnitSprite(raceType));
    if (engine::RectTransform* rect = unit->rectTransform())
      rect->SetAnchoredPosition({rect->anchoredPosition().x, _unitBaseY});
  }
}

void RaceTowerTowerSwitchController::ResetPosition() {
  if (engine::RectTransform* panel = _towerContainer.Get()) {
    // A running tween would move the panel again after the reset, so it is killed before the
    // position is set.
    engine::Tweens::Kill(panel);
    panel->SetAnchoredPosition({0.0f, panel->anchoredPosition().y});
  }
  if (engine::Image* unit = _unitRepresent.Get()) {
    if (engine::RectTransform* rect = unit->rectTransform()) {
      engine::Tweens::Kill(rect);
      rect->SetAnchoredPosition({rect->anchoredPosition().x, _unitBaseY});
    }
  }
  _isAnimating = false;
}

engine::Task<> RaceTowerTowerSwitchController::SwitchAsync(bool toRight, std::function<void()> onSetupNext,
                                                            EUnitRaceType nextRace) {
  engine::RectTransform* panel = _towerContainer.Get();
  // During a slide, or without a panel, the next content is set up at once, so the caller's change
  // is not lost.
  if (_isAnimating || panel == nullptr) {
    if (onSetupNext) onSetupNext();
    co_return;
  }
  engine::Ref<RaceTowerTowerSwitchController> self(this);
  engine::Ref<engine::RectTransform> panelRef(panel);
  _isAnimating = true;
  if (_containerWidth <= 0.0f) CacheContainerWidth();
  const float w = _containerWidth;
  const float y = panel->anchoredPosition().y;
  // With a width of 1000 and toRight, the panel leaves to 1000, is placed at -1000 and slides in
  // to 0.
  auto out = engine::Tweens::AnchorPos(panel, {toRight ? w : -w, y}, _switchDuration);
  out->SetEase(_switchEase);
  engine::Ref<engine::RectTransform> unitRef(_unitRepresent ? _unitRepresent.Get()->rectTransform() : nullptr);
  // The hero rests where the lobby's layout last placed it (a layout fitted to the screen may have
  // moved it since it woke), and comes back there.
  if (engine::RectTransform* unit = unitRef.Get()) _unitBaseY = unit->anchoredPosition().y;
  // Resting at 300 with a drop of 200, the hero sinks to 100 and later rises back to 300.
  const float dropped = _unitBaseY - _unitDropDistance;
  if (engine::RectTransform* unit = unitRef.Get()) {
    engine::Tweens::Kill(unit);
    engine::Tweens::AnchorPos(unit, {unit->anchoredPosition().x, dropped}, _switchDuration)->SetEase(engine::Ease::InCubic);
  }
  co_await engine::Tweens::WaitForCompletion(out);
  // The controller or the panel may have been destroyed during the wait.
  if (!self || !panelRef) co_return;
  // The content changes here, while the panel is out of view.
  if (onSetupNext) onSetupNext();
  if (engine::RectTransform* unit = unitRef.Get()) {
    ShowRaceSprite(_unitRepresent.Get(), GetUnitSprite(nextRace));
    // The drop may not have quite ended with the panel's slide, so it is stopped and the hero set
    // to the low point before rising.
    engine::Tweens::Kill(unit);
    unit->SetAnchoredPosition({unit->anchoredPosition().x, dropped});
    engine::Tweens::AnchorPos(unit, {unit->anchoredPosition().x, _unitBaseY}, _switchDuration)->SetEase(engine::Ease::OutCubic);
  }
  panelRef.Get()->SetAnchoredPosition({toRight ? -w : w, y});
  auto in = engine::Tweens::AnchorPos(panelRef.Get(), {0.0f, y}, _switchDuration);
  in->SetEase(_switchEase);
  co_await engine::Tweens::WaitForCompletion(in);
  if (!self) co_return;
  // Cleared only after the slide in, so until then further calls take the immediate path above.
  _isAnimating = false;
}

}  // namespace game
