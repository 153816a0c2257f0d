/*
 * Fills a bubble with reward icons, puts it near a target and plays its entrance and exit as tween
 * sequences. ShowPreview drops the cells of the previous call, builds new ones, places the bubble
 * and then starts the pop-in; ClosePopup plays the reverse and switches the whole object off at
 * the end. Both keep their animation in _showSequence and kill the one stored there before
 * replacing it, so an entrance and an exit don't compete for the same scale and alpha.
 */
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"

#include <any>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// The bubble starts inactive at scale zero and the backdrop at alpha zero, because the first
// pop-in animates up from these values.
void TreasureBoxPreviewPopup::Awake() {
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::RectTransform* bubble = _popupContainer.Get()) {
    bubble->SetLocalScale({0.0f, 0.0f});
    bubble->gameObject()->SetActive(false);
  }
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetAlpha(0.0f);
}

void TreasureBoxPreviewPopup::OnDestroy() {
  if (_showSequence) _showSequence->Kill();
  _showSequence.reset();
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  ClearContent();
}

std::string TreasureBoxPreviewPopup::TitleOf(ETreasureBoxType type) {
  switch (type) {
    case ETreasureBoxType::FirstClear: return LocalizationManager::GetLocalizedText("first_clear");
    case ETreasureBoxType::HealthOver: return LocalizationManager::GetLocalizedText("second_clear");
    case ETreasureBoxType::Perfect: return LocalizationManager::GetLocalizedText("perfect_clear_t");
  }
  // Reached by a value that none of the cases names; this text is not localized.
  return "Box";
}

// Null chip and equipment lists just skip those two sections, whereas null rewards are logged as
// an error.
void TreasureBoxPreviewPopup::ShowPreview(ETreasureBoxType type, const RewardList* rewards, engine::RectTransform* target,
                                          std::function<void()> onClose) {
  ShowPreview(type, rewards, nullptr, nullptr, target, std::move(onClose));
}

// Cells that are already gone give null from Get() and are skipped; both lists are emptied either
// way, so the next pop-in sees just the new cells.
void TreasureBoxPreviewPopup::ClearContent() {
  for (auto& icon : _itemDisplayComponents)
    if (ItemDisplayComponent* alive = icon.Get()) engine::Object::Destroy(alive->gameObject());
  for (auto& cell : _otherComponents)
    if (engine::Component* alive = cell.Get()) engine::Object::Destroy(alive->gameObject());
  _itemDisplayComponents.clear();
  _otherComponents.clear();
}

// Returns null when the prefab is not set. The callers then leave their loop, so a missing prefab
// is logged once per list and not once per entry.
engine::GameObject* TreasureBoxPreviewPopup::MakeCell(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                                      const char* what) {
  if (!prefab) {
    RLog::LogError(std::string("[TreasureBoxPreviewPopup] ") + what + " 프리팹이 설정되지 않았습니다.");
    return nullptr;
  }
  return engine::Object::Instantiate(*prefab, _rewardItemContainer.Get());
}

void TreasureBoxPreviewPopup::ShowPreview(ETreasureBoxType type, const RewardList* rewards,
                                          const std::vector<std::shared_ptr<Chip>>* chips,
                                          const std::vector<std::shared_ptr<Equipment>>* equipments,
                                          engine::RectTransform* target, std::function<void()> onClose) {
  _onCloseCallback = std::move(onClose);
  // ClosePopup leaves the object inactive and the backdrop deaf to touches, so both are undone
  // before anything is shown.
  gameObject()->SetActive(true);
  if (engine::Image* backdrop = _backgroundImage.Get()) backdrop->SetRaycastTarget(true);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetBlocksRaycasts(true);
  if (engine::Text* title = _treasureBoxTypeText.Get()) title->SetText(TitleOf(type));

  ClearContent();
  if (!_currencyIconPrefab) {
    RLog::LogError("[TreasureBoxPreviewPopup] 재화 아이콘 프리팹이 설정되지 않았습니다.");
  } else if (rewards == nullptr) {
    RLog::LogError("[TreasureBoxPreviewPopup] rewards가 null입니다.");
  } else {
    for (const auto& [currency, amount] : *rewards) {
      if (amount <= 0) continue;
      engine::GameObject* icon = engine::Object::Instantiate(*_currencyIconPrefab, _rewardItemContainer.Get());
      auto* display = icon->GetComponent<ItemDisplayComponent>();
      if (display == nullptr) {
        RLog::LogError("[TreasureBoxPreviewPopup] ItemDisplayComponent를 찾을 수 없습니다");
        // The cell is not in a list yet, so ClearContent could not remove it later; it has to be
        // destroyed here.
        engine::Object::Destroy(icon);
        continue;
      }
      display->SetupItem(currency, amount);
      _itemDisplayComponents.emplace_back(display);
    }
  }
  if (chips != nullptr) {
    for (const auto& chip : *chips) {
      engine::GameObject* cell = MakeCell(_chipCellPrefab, "칩 셀");
      if (cell == nullptr) break;
      auto* item = cell->GetComponent<ChipInventoryItem>();
      if (item == nullptr) {
        RLog::LogError("[TreasureBoxPreviewPopup] ChipInventoryItem 컴포넌트를 찾을 수 없습니다.");
        engine::Object::Destroy(cell);
        continue;
      }
      item->Initialize(chip, true);
      // The handler holds its own shared_ptr to the chip, so the chip outlives the caller's list
      // for as long as the cell can be tapped.
      item->OnChipClicked.Add(this, [chip](ChipInventoryItem*) {
        if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipDescriptionPopup>({std::any(chip)});
      });
      _otherComponents.emplace_back(item);
    }
  }
  if (equipments != nullptr) {
    for (const auto& piece : *equipments) {
      engine::GameObject* cell = MakeCell(_equipmentCellPrefab, "장비 셀");
      if (cell == nullptr) break;
      auto* item = cell->GetComponent<EquipmentInventoryItem>();
      if (item == nullptr) {
        RLog::LogError("[TreasureBoxPreviewPopup] EquipmentInventoryItem 컴포넌트를 찾을 수 없습니다.");
        engine::Object::Destroy(cell);
        continue;
      }
      item->Initialize(piece, true);
      item->OnItemClicked.Add(this, [](std::shared_ptr<Equipment> tapped) { EquipmentResultDetailPopup::ShowFor(std::move(tapped)); });
      _otherComponents.emplace_back(item);
    }
  }
  if (target != nullptr) PositionPopupNearTarget(target);

  // A hide that is still running would go on shrinking the bubble and switch the object off at its
  // end, under the new icons.
  if (_showSequence) _showSequence->Kill();
  _showing = true;
  engine::RectTransform* bubble = _popupContainer.Get();
  if (bubble == nullptr) return;
  bubble->gameObject()->SetActive(true);
  engine::Ref<TreasureBoxPreviewPopup> self(this);
  _showSequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get())
    _showSequence->Join(engine::Tweens::Fade(group, 1.0f, _animationDuration));
  _showSequence->Join(engine::Tweens::Scale(bubble, 1.0f, _animationDuration)->SetEase(engine::Ease::OutBack));
  // Icons start popping once the bubble has grown, and they overlap: with the default 0.3 s
  // duration three icons start at 0.3, 0.4 and 0.5 s, and the last one is done at 0.8 s.
  float at = _animationDuration;
  const auto pop = [&](engine::Transform* icon) {
    // Set to zero at once and not when the icon's turn comes, so that icons don't show at full
    // size while the bubble is still growing.
    icon->SetLocalScale({0.0f, 0.0f});
    _showSequence->Insert(at, engine::Tweens::Scale(icon, 1.0f, ICON_POP_SECONDS)->SetEase(engine::Ease::OutBounce));
    at += ICON_SPACING_SECONDS;
  };
  for (auto& icon : _itemDisplayComponents)
    if (ItemDisplayComponent* alive = icon.Get()) pop(alive->transform());
  for (auto& cell : _otherComponents)
    if (engine::Component* alive = cell.Get()) pop(alive->transform());
  // The condition holds a Ref and not a bare this, so it can still be evaluated after the popup
  // has been destroyed.
  _showSequence->SetLink([self] { return static_cast<bool>(self); });
}

// The result is the bubble's centre. Example: canvas 1000 x 600, bubble 200 x 100, target (450,
// 280). The right edge would be at 550, past 500, so x becomes 400. Above the target y is 340 with
// its top at 390, past 300, so the bubble goes below at y = 220, giving (400, 220).
engine::Vector2 TreasureBoxPreviewPopup::PlaceNear(engine::Vector2 target, engine::Vector2 bubble, engine::Vector2 canvas) {
  const float w = bubble.x, h = bubble.y, W = canvas.x, H = canvas.y;
  float x = target.x;
  if (x - w / 2 < -W / 2) {
    x = w / 2 - W / 2;
  } else if (x + w / 2 > W / 2) {
    x = W / 2 - w / 2;
  }
  // The centre is 0.6 of the height away and the edge 0.5, which leaves a gap of a tenth of the
  // bubble's height to the target point.
  float y = target.y + 0.6f * h;
  if (y + h / 2 > H / 2) {
    y = target.y - 0.6f * h;
    if (y - h / 2 < -H / 2) y = 0.0f;
  } else if (y - h / 2 < -H / 2) {
    // Reached when the target lies below the canvas: with height 600, bubble 100 and target y
    // -400, y is -340 and is raised to -250, so the bubble rests on the bottom edge.
    y = h / 2 - H / 2;
  }
  return {x, y};
}

// The target may sit under another parent, so its position goes from world to screen to the
// canvas's local space before PlaceNear can compare it with the canvas size. Each early return
// leaves the bubble at its last position.
void TreasureBoxPreviewPopup::PositionPopupNearTarget(engine::RectTransform* target) {
  engine::RectTransform* bubble = _popupContainer.Get();
  if (bubble == nullptr) return;
  auto* canvas = GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr || canvas->rectTransform() == nullptr) return;
  // Our canvases carry no camera of their own: the point goes through the main camera's view,
  // and without one the bubble stays where it is.
  if (engine::Camera::main() == nullptr) return;
  engine::RectTransform* area = canvas->rectTransform();
  engine::Vector2 local;
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(target->position());
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, local);
  const engine::Vector2 size = area->size();
  bubble->SetAnchoredPosition(PlaceNear(local, bubble->size(), size));
}

void TreasureBoxPreviewPopup::ClosePopup() {
  // Touches are released at the start of the hide, so the fading backdrop no longer catches taps
  // meant for the screen behind it.
  if (engine::Image* backdrop = _backgroundImage.Get()) backdrop->SetRaycastTarget(false);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetBlocksRaycasts(false);
  if (_showSequence) _showSequence->Kill();
  _showing = false;
  engine::Ref<TreasureBoxPreviewPopup> self(this);
  _showSequence = engine::Tweens::Sequence();
  if (engine::RectTransform* bubble = _popupContainer.Get())
    _showSequence->Join(engine::Tweens::Scale(bubble, 0.0f, _animationDuration)->SetEase(engine::Ease::InBack));
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get())
    _showSequence->Join(engine::Tweens::Fade(group, 0.0f, _animationDuration));
  // The objects stay active until the tween is done, since the bubble must still be drawn while it
  // shrinks.
  _showSequence->OnComplete([self] {
    TreasureBoxPreviewPopup* alive = self.Get();
    if (alive == nullptr) return;
    if (engine::RectTransform* bubble = alive->_popupContainer.Get()) bubble->gameObject()->SetActive(false);
    alive->gameObject()->SetActive(false);
  });
  _showSequence->SetLink([self] { return static_cast<bool>(self); });
  // Calls a copy, so a callback that shows the popup again can replace _onCloseCallback while it
  // is still running.
  if (auto callback = _onCloseCallback) callback();
}

}  // namespace game
