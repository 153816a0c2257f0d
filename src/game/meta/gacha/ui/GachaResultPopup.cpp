/*
 * Shows the chips of a finished draw as cells that pop in one after another, and offers to draw
 * again. Opened receives the gacha type and chips and starts DisplayGachaResult, which prices the
 * draw buttons and runs CreateChipItems under a token that is cancelled by closing, destruction or
 * a newer display. Drawing again hides this popup's object, resets the open GachaEffectPopup and
 * awaits the draw; the new chips arrive through GachaManager's OnGachaResult and are handed to
 * that effect popup, not shown here directly. The subscription therefore outlasts Closed and ends
 * only in OnDestroy.
 */
#include "game/meta/gacha/ui/GachaResultPopup.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/gacha/ui/GachaEffectPopup.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {
// Seconds to milliseconds, rounded to nearest by the added half: 0.0996 gives 99.6 + 0.5, cut to
// 100. Negative delays count as zero.
int32_t ResultDelayMs(float seconds) { return static_cast<int32_t>(std::max(0.0f, seconds) * 1000.0f + 0.5f); }

// The drawn chips fill their area: one row of up to five, a second row for a ten draw, each cell
// as wide as the row allows and taller than wide, as the cells are drawn. A single chip's cell
// takes the area's whole height (MAX_CELL_WIDTH is that height's width), so no band lies between
// it and the buttons under it.
constexpr float MAX_CELL_WIDTH = 500.0f;
// Height per unit of width, so the widest cell of 500 is 700 tall.
constexpr float CELL_HEIGHT_RATIO = 1.4f;
// The chip's picture, as a share of the cell's width at most.
constexpr float ICON_SHARE = 0.6f;

// Picks the largest cell that fits both ways. Ten chips with a constraintCount of 5 give 5 columns
// and (10 + 4) / 5 = 2 rows. In an area of 1000 by 700 with spacing 10, the width allows (1000 -
// 40) / 5 = 192 and the height (700 - 10) / 2 / 1.4, about 246, so cells become 192 by 268.8.
// Fewer chips than the constraint use fewer, wider columns.
void FitCells(engine::RectTransform& area, size_t count) {
  auto* grid = area.gameObject()->GetComponent<engine::GridLayoutGroup>();
  if (grid == nullptr || count == 0) return;
  const int32_t columns = std::clamp(static_cast<int32_t>(count), 1, std::max(1, grid->constraintCount));
  const int32_t rows = static_cast<int32_t>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  const engine::Vector2 room = area.sizeDelta();
  const float byWidth = (room.x - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float byHeight = (room.y - grid->spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows) / CELL_HEIGHT_RATIO;
  // The floor of 1 keeps the cell size positive when the spacing uses up the whole area.
  const float width = std::max(1.0f, std::min({MAX_CELL_WIDTH, byWidth, byHeight}));
  grid->cellSize = {width, width * CELL_HEIGHT_RATIO};
}

}  // namespace

void GachaResultPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, &GachaResultPopup::OnCloseButtonClicked);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, &GachaResultPopup::OnCloseButtonClicked);
  // The two counts bound here are the only ones DrawAgainAsync has a draw call for.
  if (engine::Button* b = _singleGachaButton.Get()) b->onClick.Add(this, [this] { OnAdditionalGachaButtonClicked(1); });
  if (engine::Button* b = _tenGachaButton.Get()) b->onClick.Add(this, [this] { OnAdditionalGachaButtonClicked(10); });
}

void GachaResultPopup::OnDestroy() {
  if (_animationSequence) _animationSequence->Kill();
  // Destroyed without closing, a running cell creation stops here too.
  if (_lifetimeCts) {
    _lifetimeCts->Cancel();
    _lifetimeCts->Dispose();
    _lifetimeCts.reset();
  }
  CancelChipCreation();
  Unsubscribe();
  for (engine::Button* b : {_closeButton.Get(), _backgroundButton.Get(), _singleGachaButton.Get(), _tenGachaButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

void GachaResultPopup::Subscribe() {
  // One subscription per popup, however often it opens.
  if (_subscribed) return;
  // With no manager yet, _subscribed stays false, so the next opening tries again.
  if (GachaManager* gacha = FindManagerQuietly<GachaManager>()) {
    gacha->OnGachaResult.Add(this, &GachaResultPopup::OnAdditionalGachaResult);
    _subscribed = true;
  }
}

void GachaResultPopup::Unsubscribe() {
  if (!_subscribed) return;
  if (GachaManager* gacha = FindManagerQuietly<GachaManager>()) gacha->OnGachaResult.Remove(this, &GachaResultPopup::OnAdditionalGachaResult);
  _subscribed = false;
}

// Must run before the buttons are filled, since UpdateAdditionalGachaButtons takes its sprites
// from _currencyIcons. A currency without data, path or sprite is skipped and keeps any icon
// loaded earlier.
void GachaResultPopup::LoadIcons() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  try {
    for (ECurrencyType type : {ECurrencyType::Gem, ECurrencyType::RareGachaKey, ECurrencyType::EpicGachaKey}) {
      auto data = wallet->GetCurrencyData(type);
      if (data == nullptr || data->iconPath.empty()) continue;
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) _currencyIcons[type] = sprite;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaResultPopup] 재화 아이콘 로드 실패: ") + e.what());
  }
}

void GachaResultPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Each opening gets its own lifetime source. Cancelling the previous one also stops a cell
  // creation still linked to it.
  if (_lifetimeCts) {
    _lifetimeCts->Cancel();
    _lifetimeCts->Dispose();
  }
  _lifetimeCts.emplace();
  CancelChipCreation();
  Subscribe();
  LoadIcons();
  if (param.size() >= 2) {
    // The type is stored before the chips are displayed, because the costs on the draw buttons
    // depend on it. Parameters of other types are ignored.
    if (const auto* type = std::any_cast<EGachaType>(&param[0])) _currentGachaType = *type;
    if (const auto* chips = std::any_cast<ChipList>(&param[1])) DisplayGachaResult(*chips).Forget();
  }
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("congratulations"));
}

void GachaResultPopup::Closed(const UIParams& param) {
  // Creation is cancelled before the cells are destroyed, so that a run waiting between two cells
  // does not go on adding to the emptied list.
  if (_animationSequence) _animationSequence->Kill();
  if (_lifetimeCts) _lifetimeCts->Cancel();
  CancelChipCreation();
  DestroyChipItems();
  UIBase::Closed(param);
}

// An empty list changes nothing. The chips are taken by value because the coroutine outlives the
// call that started it.
engine::Task<> GachaResultPopup::DisplayGachaResult(ChipList chips) {
  if (chips.empty()) co_return;
  // DrawAgainAsync switches this object off without closing the popup, so it has to be switched on
  // again here.
  gameObject()->SetActive(true);
  for (engine::Button* b : {_singleGachaButton.Get(), _tenGachaButton.Get()})
    if (b != nullptr) b->gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  DestroyChipItems();
  CancelChipCreation();
  UpdateAdditionalGachaButtons();
  // Closed cancels the lifetime source but leaves it in place. A token linked to it would be
  // cancelled from the start, hence the fresh one.
  if (!_lifetimeCts || _lifetimeCts->IsCancellationRequested()) _lifetimeCts.emplace();
  auto run = std::make_shared<engine::CancellationTokenSource>(engine::CancellationTokenSource::CreateLinked({_lifetimeCts->Token()}));
  _chipCreationCts = run;
  co_await CreateChipItems(std::move(chips), run->Token());
  // During the await a newer display may have put its own source in the field. Comparing with the
  // local copy keeps this older run from cancelling the newer one.
  if (_chipCreationCts == run) CancelChipCreation();
}

// Creates one cell per pass and waits before revealing it, so with a delay of 0.1 seconds the
// tenth chip starts to grow after about one second. Cancellation ends the loop quietly and leaves
// the finished cells to DestroyChipItems.
engine::Task<> GachaResultPopup::CreateChipItems(ChipList chips, engine::CancellationToken token) {
  engine::RectTransform* area = _chipDisplayArea.Get();
  if (!_chipItemPrefab || area == nullptr) co_return;
  // Has to come first: the cell size set here is read below for each cell's rectangle and picture.
  FitCells(*area, chips.size());
  for (const auto& chip : chips) {
    if (token.IsCancellationRequested()) co_return;
    if (IsDestroyed()) co_return;
    auto* item = engine::Object::Instantiate<ChipInventoryItem>(*_chipItemPrefab, _chipDisplayArea.Get());
    if (item == nullptr) continue;
    item->Initialize(chip, true);
    if (const auto* grid = area->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
      // The drawn chip names itself inside its cell (grade and slot kind), as a granted chip does.
      WidgetTemplates::DressChipAsItemTile(*item, item->_quantityText.Get());
      if (auto* rect = item->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(grid->cellSize);
      // The slot-type plate leads the name's line (the kind it shows captioned there), the count
      // alone in the foot.
      // The picture grows with the cell the result draws large.
      if (auto* named = item->GetComponent<NamedTileLayout>()) {
        // Only ever enlarges the picture: a cell 192 wide asks for 115.2, which applies if the
        // tile's own limit is smaller. Arrange must follow for the new limit to take effect.
        named->_iconMaxSide = std::max(named->_iconMaxSide, ICON_SHARE * grid->cellSize.x);
        named->Arrange();
      }
    }
    item->OnChipClicked.Add(this, &GachaResultPopup::OnChipItemClicked);
    _chipItems.emplace_back(item);
    // The cell can be destroyed during the delay, so it is reached afterwards through this ref and
    // not through the raw pointer.
    engine::Ref<ChipInventoryItem> cell(item);
    // Zero scale keeps the cell invisible until its delay is over; the tween below then brings it
    // to 1.
    item->transform()->SetLocalScale({0.0f, 0.0f});
    // Cancellation comes back as true here instead of as an exception. The wait follows the game's
    // time scale, while the growth below runs in unscaled time.
    if (co_await engine::SuppressCancellationThrow(engine::Delay(ResultDelayMs(_chipAppearDelay), engine::DelayType::Scaled, token)))
      co_return;
    if (IsDestroyed()) co_return;
    if (ChipInventoryItem* alive = cell.Get()) {
      engine::TweenPtr grow = engine::Tweens::Scale(alive->transform(), 1.0f, 0.3f);
      grow->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
      // Ties the tween to the cell's object, which may be destroyed within the 0.3 seconds.
      engine::Tweens::Link(*grow, alive->gameObject());
    }
  }
}

// Clearing the field also tells a DisplayGachaResult still awaiting its run that the run is no
// longer current. Calling it with nothing running does nothing.
void GachaResultPopup::CancelChipCreation() {
  if (_chipCreationCts) {
    if (!_chipCreationCts->IsCancellationRequested()) _chipCreationCts->Cancel();
    _chipCreationCts->Dispose();
    _chipCreationCts.reset();
  }
}

void GachaResultPopup::DestroyChipItems() {
  for (const auto& ref : _chipItems)
    if (ChipInventoryItem* item = ref.Get()) {
      // The handler goes first, so a cell being removed can no longer open a chip description.
      item->OnChipClicked.RemoveAll(this);
      engine::Object::Destroy(item->gameObject());
    }
  _chipItems.clear();
}

void GachaResultPopup::UpdateAdditionalGachaButtons() {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  // Fills one draw button. The cost calculation returns the currency along with the amount, so the
  // two buttons may show different icons. With no loaded sprite the image keeps what it had, and a
  // missing button skips its texts too.
  const auto fill = [&](const engine::Ref<engine::Button>& button, int32_t count, const engine::Ref<engine::Text>& desc,
                        const engine::Ref<engine::Text>& cost, const engine::Ref<engine::Image>& icon) {
    if (!button) return;
    const auto [currency, amount] = gacha->CalculateGachaCost(_currentGachaType, count);
    if (engine::Text* text = desc.Get()) text->SetText(LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", {count}));
    if (engine::Text* text = cost.Get()) text->SetText(std::to_string(amount));
    if (engine::Image* image = icon.Get()) {
      const auto found = _currencyIcons.find(currency);
      if (found != _currencyIcons.end()) {
        image->SetSprite(found->second);
        ResourceUtility::ApplyCurrencyIconScale(image, currency);
      }
    }
  };
  fill(_singleGachaButton, 1, _singleGachaDescText, _singleGachaCostText, _singleGachaCostIcon);
  fill(_tenGachaButton, 10, _tenGachaDescText, _tenGachaCostText, _tenGachaCostIcon);
}

void GachaResultPopup::OnAdditionalGachaButtonClicked(int32_t count) { DrawAgainAsync(count).Forget(); }

// Without the means for the draw it opens the gem shop and leaves the shown result untouched.
// Otherwise success needs little here, because the chips travel through OnAdditionalGachaResult;
// only failure has to be reported to the effect popup.
engine::Task<> GachaResultPopup::DrawAgainAsync(int32_t count) {
  GachaManager* gacha = FindManagerQuietly<GachaManager>();
  if (gacha == nullptr) co_return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (!gacha->CanDrawGacha(_currentGachaType, count)) {
    if (ui != nullptr) ui->Show<GemShopPopup>();
    co_return;
  }
  gameObject()->SetActive(false);
  // Held as a ref, since the effect popup may be destroyed while the draw is awaited.
  engine::Ref<GachaEffectPopup> effect;
  if (ui != nullptr) {
    effect = dynamic_cast<GachaEffectPopup*>(ui->IsOpened<GachaEffectPopup>());
    // Reset before the draw starts, so that the popup is waiting again when the new chips reach
    // its Initialize.
    if (GachaEffectPopup* popup = effect.Get()) popup->ResetGachaEffect();
  }
  bool ok = false;
  if (count == 1) ok = co_await gacha->DrawSingleGachaAsync(_currentGachaType);
  else if (count == 10) ok = co_await gacha->DrawTenGachaAsync(_currentGachaType);
  // The await may outlast this popup, so its members are not touched before this check.
  if (IsDestroyed()) co_return;
  if (ok) {
    // Prices are worked out again, as the draw may have changed what the next one costs.
    UpdateAdditionalGachaButtons();
  } else if (GachaEffectPopup* popup = effect.Get()) {
    popup->InitializeFailed();
  }
}

// Draws of another gacha type are ignored. The chips go to the effect popup only if it is open;
// otherwise they are dropped here.
void GachaResultPopup::OnAdditionalGachaResult(EGachaType type, const ChipList& chips) {
  if (chips.empty() || type != _currentGachaType) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* effect = dynamic_cast<GachaEffectPopup*>(ui->IsOpened<GachaEffectPopup>())) effect->Initialize(chips);
}

void GachaResultPopup::OnChipItemClicked(ChipInventoryItem* item) {
  if (item == nullptr || item->GetChip() == nullptr) return;
  try {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ChipDescriptionPopup>({item->GetChip()});
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GachaResultPopup] 칩 상세정보 팝업 표시 실패: ") + e.what());
  }
}

void GachaResultPopup::OnCloseButtonClicked() {
  AudioUtils::PlaySFXUnscaled("BottomTab").Forget();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    // The effect popup lies open beneath the result, so closing has to hide both.
    ui->Hide<GachaEffectPopup>();
    ui->Hide(this);
  }
}

}  // namespace game
