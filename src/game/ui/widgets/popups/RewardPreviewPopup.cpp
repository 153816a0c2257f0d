/*
 * Fills a bubble with tiles for a reward map and optional chips and equipment, places it beside a
 * target and animates it in and out. ShowPreview works in a fixed order: title, old tiles removed,
 * new ones built, panel placed, animation started, because the animation walks the two entry lists
 * the earlier steps filled. Showing and closing share one sequence, and each stops the running one
 * before starting its own. Closing keeps the tiles; they go at the next ShowPreview or on
 * destruction.
 */
#include "game/ui/widgets/popups/RewardPreviewPopup.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// Sets the resting state that a finished close also leaves: zero scale, zero alpha and an inactive
// panel.
void RewardPreviewPopup::Awake() {
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, &RewardPreviewPopup::ClosePopup);
  if (engine::RectTransform* panel = _popupContainer.Get()) {
    panel->SetLocalScale({0.0f, 0.0f});
    panel->gameObject()->SetActive(false);
  }
  if (engine::CanvasGroup* background = _background.Get()) background->SetAlpha(0.0f);
}

// The sequence stops before the tiles go, so it can't go on driving objects that are being
// destroyed.
void RewardPreviewPopup::OnDestroy() {
  StopAnimation();
  ClearEntries();
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
}

void RewardPreviewPopup::ShowPreview(const RewardMap* rewards, engine::RectTransform* targetTransform,
                                     std::function<void()> onClose, const std::string& overrideTitle) {
  ShowPreview(rewards, nullptr, nullptr, targetTransform, std::move(onClose), {}, overrideTitle);
}

// A null chip or equipment list adds no tiles. A null map is logged, yet the other two lists are
// still shown. The tiles get their own copies of the chips and equipment, so the caller's vectors
// need to live only for the call.
void RewardPreviewPopup::ShowPreview(const RewardMap* rewards, const std::vector<Chip>* generatedChips,
                                     const std::vector<Equipment>* generatedEquipments,
                                     engine::RectTransform* targetTransform, std::function<void()> onClose,
                                     const std::string& titleLocalizationKey, const std::string& overrideTitle) {
  _onCloseCallback = std::move(onClose);
  gameObject()->SetActive(true);
  if (engine::Image* image = _backgroundImage.Get()) image->SetRaycastTarget(true);
  if (engine::CanvasGroup* background = _background.Get()) background->SetBlocksRaycasts(true);
  if (engine::Text* title = _titleText.Get()) {
    // The first non-empty source wins: overrideTitle as given, then the caller's key, then the
    // default key, then "rewards"; all but the first are localised.
    if (!overrideTitle.empty()) {
      title->SetText(overrideTitle);
    } else {
      // The conditional yields a temporary string, whose life the const reference extends to the
      // end of the block.
      const std::string& key = !titleLocalizationKey.empty() ? titleLocalizationKey
                               : !_defaultTitleLocalizationKey.empty() ? _defaultTitleLocalizationKey
                                                                       : std::string("rewards");
      title->SetText(LocalizationManager::GetLocalizedText(key.empty() ? std::string("rewards") : key));
    }
  }
  ClearEntries();
  CreateEntries(rewards, generatedChips, generatedEquipments);
  if (targetTransform != nullptr) PlaceNextTo(targetTransform);
  PlayShowAnimation();
}

// Tiles that are already gone give null and are skipped. The lists must be emptied too, since
// PlayShowAnimation walks them.
void RewardPreviewPopup::ClearEntries() {
  for (const auto& ref : _itemDisplayComponents)
    if (ItemDisplayComponent* tile = ref.Get()) engine::Object::Destroy(tile->gameObject());
  for (const auto& ref : _otherComponents)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  _itemDisplayComponents.clear();
  _otherComponents.clear();
}

void RewardPreviewPopup::CreateEntries(const RewardMap* rewards, const std::vector<Chip>* chips,
                                       const std::vector<Equipment>* equipments) {
  engine::RectTransform* container = _rewardItemContainer.Get();
  if (rewards == nullptr) {
    RLog::LogError("[RewardPreviewPopup] rewards가 null입니다.");
  } else if (!_itemDisplayPrefab) {
    RLog::LogError("[RewardPreviewPopup] 아이템 템플릿이 없습니다.");
  } else {
    for (const auto& [type, amount] : *rewards) {
      if (amount < 1) continue;
      engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayPrefab, container);
      auto* tile = go ? go->GetComponent<ItemDisplayComponent>() : nullptr;
      if (tile == nullptr) {
        RLog::LogError("[RewardPreviewPopup] ItemDisplayComponent를 찾을 수 없습니다.");
        // Without this the unusable instance would stay in the container, tracked by neither list.
        if (go != nullptr) engine::Object::Destroy(go);
        continue;
      }
      tile->SetupItem(type, amount);
      _itemDisplayComponents.emplace_back(tile);
    }
  }
  // The chip and equipment tiles show display copies; an equipment tile opens the item's detail.
  if (chips != nullptr) {
    for (const auto& chip : *chips) {
      if (!_chipItemPrefab) {
        RLog::LogError("[RewardPreviewPopup] 칩 아이템 템플릿이 설정되지 않았습니다.");
        // The template is the same for every chip, so leaving the loop logs the error once instead
        // of once per chip; equipment is still built.
        break;
      }
      engine::GameObject* go = engine::Object::Instantiate(*_chipItemPrefab, container);
      auto* cell = go != nullptr ? go->GetComponent<ChipInventoryItem>() : nullptr;
      if (cell == nullptr) {
        RLog::LogError("[RewardPreviewPopup] ChipInventoryItem 컴포넌트를 찾을 수 없습니다.");
        if (go != nullptr) engine::Object::Destroy(go);
        continue;
      }
      cell->Initialize(std::make_shared<Chip>(chip), true);
      cell->OnChipClicked.Add(this, &ChipDescriptionPopup::ShowForCell);
      _otherComponents.emplace_back(go);
    }
  }
  if (equipments != nullptr) {
    for (const auto& equipment : *equipments) {
      if (!_equipmentItemPrefab) {
        RLog::LogError("[RewardPreviewPopup] 장비 아이템 템플릿이 설정되지 않았습니다.");
        break;
      }
      engine::GameObject* go = engine::Object::Instantiate(*_equipmentItemPrefab, container);
      auto* cell = go != nullptr ? go->GetComponent<EquipmentInventoryItem>() : nullptr;
      if (cell == nullptr) {
        RLog::LogError("[RewardPreviewPopup] EquipmentInventoryItem 컴포넌트를 찾을 수 없습니다.");
        if (go != nullptr) engine::Object::Destroy(go);
        continue;
      }
      cell->Initialize(std::make_shared<Equipment>(equipment), true);
      cell->OnItemClicked.Add(this, [](std::shared_ptr<Equipment> item) { EquipmentResultDetailPopup::ShowFor(std::move(item)); });
      _otherComponents.emplace_back(go);
    }
  }
}

// Works from the canvas's middle, for a panel positioned by its own middle. On a 1000×800 canvas a
// 300×200 panel for a target at (450, 100) gets x = 350, which puts its right edge at 500, and y =
// 100 + 120 = 220.
engine::Vector2 RewardPreviewPopup::BubblePosition(engine::Vector2 target, engine::Vector2 panel, engine::Vector2 canvas) {
  float x = target.x;
  const float w = panel.x, h = panel.y, W = canvas.x, H = canvas.y;
  if (x - w / 2 < -W / 2) x = w / 2 - W / 2;
  else if (x + w / 2 > W / 2) x = W / 2 - w / 2;
  float y = target.y + BUBBLE_OFFSET * h;
  // Without room above, the bubble goes under the target: for y = 350 the top would reach 570,
  // past 400, so y becomes 350 - 120 = 230. If neither side fits it is centred vertically, as a
  // 500 high panel is for a target at y = 100.
  if (y + h / 2 > H / 2) {
    y = target.y - BUBBLE_OFFSET * h;
    if (y - h / 2 < -H / 2) y = 0.0f;
  } else if (y - h / 2 < -H / 2) {
    // Reached only when the target lies below the canvas's bottom edge by more than a tenth of the
    // panel's height, as the offset of 0.6 exceeds half the height by 0.1.
    y = h / 2 - H / 2;
  }
  return {x, y};
}

// Places the panel once; it doesn't follow a target that moves later.
void RewardPreviewPopup::PlaceNextTo(engine::RectTransform* target) {
  engine::RectTransform* panel = _popupContainer.Get();
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  if (panel == nullptr || target == nullptr || canvas == nullptr) return;
  engine::RectTransform* canvasRect = canvas->rectTransform();
  if (canvasRect == nullptr) return;
  // Overlay canvases place their elements in screen pixels: a world position is a screen point.
  const engine::Vector2 local = canvasRect->ScreenToLocal(target->position());
  panel->SetAnchoredPosition(BubblePosition(local, panel->size(), canvasRect->size()));
}

void RewardPreviewPopup::StopAnimation() {
  if (_showSequence && _showSequence->IsActive()) _showSequence->Kill();
  _showSequence.reset();
}

void RewardPreviewPopup::PlayShowAnimation() {
  // A close still running must be stopped first, or its completion would deactivate the bubble
  // being shown again.
  StopAnimation();
  engine::RectTransform* panel = _popupContainer.Get();
  _showSequence = engine::Tweens::Sequence();
  if (panel != nullptr) {
    panel->gameObject()->SetActive(true);
    _showSequence->Insert(0.0f, engine::Tweens::Scale(panel, 1.0f, _animationDuration)->SetEase(engine::Ease::OutBack));
  }
  if (engine::CanvasGroup* background = _background.Get())
    _showSequence->Insert(0.0f, engine::Tweens::Fade(background, 1.0f, _animationDuration));
  int32_t k = 0;
  auto addEntry = [&](engine::Transform* entry) {
    if (entry == nullptr) return;
    // Shrunk at once, or the tile would stand at full size until its turn comes.
    entry->SetLocalScale({0.0f, 0.0f});
    // k counts live tiles across both lists, so chips and equipment carry on the stagger. With 0.3
    // s for the panel, the third tile starts at 0.3 + 0.2 = 0.5 s and ends at 0.8 s.
    _showSequence->Insert(_animationDuration + 0.1f * static_cast<float>(k++),
                          engine::Tweens::Scale(entry, 1.0f, 0.3f)->SetEase(engine::Ease::OutBounce));
  };
  for (const auto& ref : _itemDisplayComponents)
    if (ItemDisplayComponent* tile = ref.Get()) addEntry(tile->transform());
  for (const auto& ref : _otherComponents)
    if (engine::GameObject* go = ref.Get()) addEntry(go->transform());
  _showSequence->SetUpdate(engine::TweenTime::Scaled);
  engine::Tweens::Link(*_showSequence, this);
}

void RewardPreviewPopup::ClosePopup() {
  // Input goes off before the shrink starts, so a second tap during it can't close the bubble
  // again; ShowPreview turns it back on.
  if (engine::Image* image = _backgroundImage.Get()) image->SetRaycastTarget(false);
  if (engine::CanvasGroup* background = _background.Get()) background->SetBlocksRaycasts(false);
  StopAnimation();
  engine::RectTransform* panel = _popupContainer.Get();
  _showSequence = engine::Tweens::Sequence();
  if (panel != nullptr) _showSequence->Insert(0.0f, engine::Tweens::Scale(panel, 0.0f, _animationDuration)->SetEase(engine::Ease::InBack));
  if (engine::CanvasGroup* background = _background.Get())
    _showSequence->Insert(0.0f, engine::Tweens::Fade(background, 0.0f, _animationDuration));
  // The completion runs later, when the popup may be gone, so it holds a Ref and checks it.
  engine::Ref<RewardPreviewPopup> self(this);
  _showSequence->OnComplete([self] {
    RewardPreviewPopup* popup = self.Get();
    if (popup == nullptr) return;
    if (engine::RectTransform* p = popup->_popupContainer.Get()) p->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(false);
  });
  _showSequence->SetUpdate(engine::TweenTime::Scaled);
  engine::Tweens::Link(*_showSequence, this);
  if (_onCloseCallback) _onCloseCallback();
}

}  // namespace game
