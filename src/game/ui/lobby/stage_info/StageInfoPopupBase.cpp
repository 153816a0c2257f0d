/*
 * Builds and clears the areas of a stage information popup from lists of enemy ids and rewards.
 * The show methods store or pass on their list, destroy the previous slots or items and
 * instantiate new ones; enemy slots are then filled by detached tasks. Boss and elite enemies use
 * fixed layouts instead, paged through _currentEliteBossIndex. A tap on an enemy comes back
 * through OnEnemyClicked, which places the one tooltip made in OnCreate. Derived popups steer the
 * differences through the virtual hooks.
 */
#include "game/ui/lobby/stage_info/StageInfoPopupBase.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

void StageInfoPopupBase::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* close : {&_backgroundButton, &_closeButton})
    if (engine::Button* button = close->Get()) button->onClick.Add(this, [this] { ClosePopup(); });
  if (engine::Button* button = _previousEnemyButton.Get()) button->onClick.Add(this, [this] { ShowPreviousEliteBossEnemy(); });
  if (engine::Button* button = _nextEnemyButton.Get()) button->onClick.Add(this, [this] { ShowNextEliteBossEnemy(); });
  BindButtons();
  // Body and background start invisible and stay so until PlayShowAnimation brings them in.
  if (engine::RectTransform* body = _popupContainer.Get()) body->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  // One tooltip is made per popup, under its transform, and kept inactive until needed. If the
  // template or its component is missing, _currentTooltip stays empty and enemy taps do nothing.
  if (const auto prefab = engine::Templates::Find(TOOLTIP_PATH)) {
    if (engine::GameObject* object = engine::Object::Instantiate(*prefab, transform())) {
      _currentTooltip.Reset(object->GetComponent<EnemyTooltip>());
      object->SetActive(false);
    }
  }
}

void StageInfoPopupBase::OnDestroy() {
  StopShowAnimation();
  CleanupNormalEnemyDisplays();
  CleanupRewardItems();
}

EnemyTooltip* StageInfoPopupBase::Tooltip() const { return _currentTooltip.Get(); }

void StageInfoPopupBase::ClosePopup() {
  if (EnemyTooltip* tooltip = _currentTooltip.Get(); tooltip != nullptr && tooltip->IsVisible()) {
    // Hidden without its animation, since the popup around it is about to go; CleanupContent uses
    // the animated way.
    tooltip->HideTooltipImmediate();
  }
  if (UIManager* ui = ClosingUIManager()) ui->Hide(this);
}

UIManager* StageInfoPopupBase::ClosingUIManager() const { return FindManagerQuietly<UIManager>(); }

void StageInfoPopupBase::PlayShowAnimation() {
  // A sequence still running from an earlier opening would otherwise go on scaling and fading the
  // same objects.
  StopShowAnimation();
  _showSequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) {
    _showSequence->Insert(0.0f, engine::Tweens::Fade(background, BACKGROUND_ALPHA, _animationDuration));
  }
  if (engine::RectTransform* body = _popupContainer.Get()) {
    body->SetLocalScale({0.0f, 0.0f});
    // Inserted at 0 like the fade, so both run side by side. OutBack makes the body grow slightly
    // past full size before it settles at 1.
    _showSequence->Insert(0.0f, engine::Tweens::Scale(body, 1.0f, _animationDuration)->SetEase(engine::Ease::OutBack));
  }
  engine::Tweens::Link(*_showSequence, this);
}

void StageInfoPopupBase::StopShowAnimation() {
  if (_showSequence && _showSequence->IsActive()) _showSequence->Kill();
  _showSequence.reset();
}

void StageInfoPopupBase::CleanupContent() {
  StopShowAnimation();
  CleanupNormalEnemyDisplays();
  CleanupRewardItems();
  if (EnemyTooltip* tooltip = _currentTooltip.Get(); tooltip != nullptr && tooltip->IsVisible()) tooltip->HideTooltip();
}

// ---- enemies ----

void StageInfoPopupBase::ShowEnemies(std::vector<int32_t> eliteBossIDs, std::vector<int32_t> normalIDs) {
  _eliteBossEnemyIDs = std::move(eliteBossIDs);
  _normalEnemyIDs = std::move(normalIDs);
  // The previous list may have been longer, so an old index could lie past the end of the new one.
  _currentEliteBossIndex = 0;
  DisplayEliteBossEnemies();
  DisplayNormalEnemies();
}

void StageInfoPopupBase::DisplayEliteBossEnemies() {
  // The three conditions exclude each other, so one of the overlay, the single layout and the
  // multi layout is shown for whatever count.
  const size_t count = _eliteBossEnemyIDs.size();
  ShowObject(_noEliteBossOverlay, count == 0);
  ShowObject(_singleEnemyLayout, count == 1);
  ShowObject(_multiEnemyLayout, count >= 2);
  if (count == 1) {
    SetupEnemyDisplay(_singleEnemyDisplay.Get(), _eliteBossEnemyIDs.front());
  } else if (count >= 2) {
    // The page count is handed over before UpdateMultiEnemyDisplay selects a page by its index.
    if (EnemyDisplayComponent* multi = _multiEnemyDisplay.Get()) multi->Initialize(static_cast<int32_t>(count));
    UpdateMultiEnemyDisplay();
  }
}

void StageInfoPopupBase::UpdateMultiEnemyDisplay() {
  EnemyDisplayComponent* multi = _multiEnemyDisplay.Get();
  const bool paged = multi != nullptr && _currentEliteBossIndex < static_cast<int32_t>(_eliteBossEnemyIDs.size());
  if (paged) {
    SetupEnemyDisplay(multi, _eliteBossEnemyIDs[static_cast<size_t>(_currentEliteBossIndex)]);
    multi->SetToggleState(_currentEliteBossIndex);
  }
  // With no page to show, a popup whose ArrowsNeedAPage is true leaves the arrows as they are;
  // otherwise they are switched on regardless.
  if (!paged && ArrowsNeedAPage()) return;
  for (const auto* arrow : {&_previousEnemyButton, &_nextEnemyButton})
    if (engine::Button* button = arrow->Get()) button->gameObject()->SetActive(true);
}

void StageInfoPopupBase::ShowPreviousEliteBossEnemy() {
  // The sound comes before the count check, so a press is heard even when there is nothing to page
  // through.
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  const auto count = static_cast<int32_t>(_eliteBossEnemyIDs.size());
  if (count < 2) return;
  // The count is added first because % keeps the sign of a negative left side in C++: from index 0
  // of 3, (3 + 0 - 1) % 3 gives 2, whereas -1 % 3 would give -1.
  _currentEliteBossIndex = (count + _currentEliteBossIndex - 1) % count;
  UpdateMultiEnemyDisplay();
}

void StageInfoPopupBase::ShowNextEliteBossEnemy() {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  const auto count = static_cast<int32_t>(_eliteBossEnemyIDs.size());
  if (count < 2) return;
  // Wraps at the end: from index 2 of 3, 3 % 3 gives 0.
  _currentEliteBossIndex = (_currentEliteBossIndex + 1) % count;
  UpdateMultiEnemyDisplay();
}

void StageInfoPopupBase::SetupEnemyDisplay(EnemyDisplayComponent* display, int32_t enemyID) {
  // Detached, so the caller goes on to the next slot without waiting for this one to fill.
  if (display != nullptr) SetupEnemyDisplayAsync(display, enemyID).Forget();
}

engine::Task<> StageInfoPopupBase::SetupEnemyDisplayAsync(EnemyDisplayComponent* display, int32_t enemyID) {
  if (display == nullptr) co_return;
  // The click handler holds a Ref instead of a bare this, so a tap arriving after the popup is
  // gone finds null and does nothing.
  engine::Ref<StageInfoPopupBase> self(this);
  auto onClick = [self](int32_t id, engine::Vector3 at) {
    if (StageInfoPopupBase* popup = self.Get()) popup->OnEnemyClicked(id, at);
  };
  co_await display->SetupAsync(enemyID, onClick, this);
}

void StageInfoPopupBase::RemoveEnemyClickHandlers() {
  for (const auto& slot : _normalEnemyDisplays)
    if (EnemyDisplayComponent* display = slot.Get()) display->OnEnemyClicked.RemoveAll(this);
  // These two displays belong to the layout and are not destroyed by the cleanup, so their
  // handlers have to be taken off explicitly.
  for (EnemyDisplayComponent* display : {_singleEnemyDisplay.Get(), _multiEnemyDisplay.Get()})
    if (display != nullptr) display->OnEnemyClicked.RemoveAll(this);
}

void StageInfoPopupBase::ShowNormalEnemies(std::vector<int32_t> normalIDs) {
  _normalEnemyIDs = std::move(normalIDs);
  DisplayNormalEnemies();
}

void StageInfoPopupBase::DisplayNormalEnemies() {
  // Done before the checks below, so old slots disappear even when no new ones can be made.
  CleanupNormalEnemyDisplays();
  engine::Transform* parent = _normalEnemiesContainer.Get();
  if (parent == nullptr || !_enemyDisplayPrefab) return;
  for (size_t i = 0; i < _normalEnemyIDs.size(); ++i) {
    engine::GameObject* slot = engine::Object::Instantiate(*_enemyDisplayPrefab, parent);
    auto* display = slot != nullptr ? slot->GetComponent<EnemyDisplayComponent>() : nullptr;
    if (display == nullptr) continue;
    // The line separates a slot from the one before it, so the first has none: three enemies show
    // two lines.
    display->SetPartitionLineActive(i > 0);
    SetupEnemyDisplay(display, _normalEnemyIDs[i]);
    _normalEnemyDisplays.emplace_back(display);
  }
}

void StageInfoPopupBase::OnEnemyClicked(int32_t enemyID, engine::Vector3 worldPosition) {
  EnemyTooltip* tooltip = _currentTooltip.Get();
  if (tooltip == nullptr) return;
  // Moving from one enemy to another ends the old tooltip at once, so that it is not still closing
  // when the same object is shown again.
  if (tooltip->IsVisible()) tooltip->HideTooltipImmediate();
  // The offset shifts x and y and leaves depth alone: with the default (0, 100), a tap at (50, 20)
  // puts the tooltip at (50, 120).
  const engine::Vector3 at{worldPosition.x + _tooltipOffset.x, worldPosition.y + _tooltipOffset.y, worldPosition.z};
  if (!TooltipHasCloseCallback()) {
    tooltip->ShowTooltip(enemyID, at, {});
    return;
  }
  engine::Ref<StageInfoPopupBase> self(this);
  tooltip->ShowTooltip(enemyID, at, [self] {
    if (StageInfoPopupBase* popup = self.Get()) popup->OnTooltipClosed();
  });
}

void StageInfoPopupBase::CleanupNormalEnemyDisplays() { DestroyAll(_normalEnemyDisplays); }

// ---- rewards ----

void StageInfoPopupBase::ShowRewards(const RewardMap& rewards) {
  ShowRewardEntries(std::vector<RewardMap::Entry>(rewards.begin(), rewards.end()));
}

void StageInfoPopupBase::ShowRewardEntries(const std::vector<RewardMap::Entry>& rewards) {
  // Items are replaced, not added to, and the old ones go even if the container or prefab is
  // unset.
  CleanupRewardItems();
  engine::Transform* parent = _rewardScrollContent.Get();
  if (parent == nullptr || !_rewardItemPrefab) return;
  for (const auto& [type, amount] : rewards) {
    engine::GameObject* object = engine::Object::Instantiate(*_rewardItemPrefab, parent);
    auto* item = object != nullptr ? object->GetComponent<ItemDisplayComponent>() : nullptr;
    if (item == nullptr) continue;
    // The row's tiles are small: each shows its picture and amount, its name in the detail a tap opens.
    item->SetShowNameText(false);
    item->SetupItem(type, amount);
    item->SetShowDetailPopup(true);
    item->SetInteractable(true);
    _rewardItems.emplace_back(item);
  }
  // Runs after the loop because the layout needs the final number of items and the size of the
  // first one.
  FitRewardRows();
}

void StageInfoPopupBase::CleanupRewardItems() { DestroyAll(_rewardItems); }

void StageInfoPopupBase::FitRewardRows() {
  engine::Transform* parent = _rewardScrollContent.Get();
  auto* grid = parent != nullptr ? parent->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
  auto* row = parent != nullptr ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // The empty check also guarantees at least one row below, so the division by rows cannot be by
  // zero.
  if (grid == nullptr || row == nullptr || _rewardItems.empty()) return;
  const auto* tile = _rewardItems.front() ? _rewardItems.front()->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Has to precede the width calculation, which reads cellSize; all tiles take the size of the
  // first.
  if (tile != nullptr) grid->cellSize = tile->sizeDelta();
  const auto tiles = static_cast<int32_t>(_rewardItems.size());
  const float width = row->sizeDelta().x - grid->padding.left - grid->padding.right;
  // n tiles need n cells but only n - 1 gaps, so one gap is added to the width before dividing:
  // width 430, cell 100 and spacing 10 give 440 / 110 = 4. A row narrower than one tile still
  // counts as fitting one.
  const int32_t fit = std::max(1, static_cast<int32_t>((width + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x)));
  // Rounds up: 6 tiles where 4 fit give (6 + 3) / 4 = 2 rows.
  const int32_t rows = (tiles + fit - 1) / fit;
  // Rounds up again to spread the tiles evenly: 6 tiles in 2 rows give (6 + 1) / 2 = 3, and 7 give
  // 4. The result does not exceed fit, because rows was itself rounded up.
  grid->constraintCount = (tiles + rows - 1) / rows;
}

}  // namespace game
