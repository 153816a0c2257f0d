/*
 * Runs the screen from opening to close. OpenedAsync looks up the managers, wires the buttons,
 * builds the race tabs and picks the first selection, then RefreshAll draws everything that
 * depends on _currentRace and _currentType. Tabs and filters only change those two fields and call
 * RefreshAll again, which rebuilds the grid but keeps the tabs. Claims from the grid and from the
 * detail panel share ClaimAndRefreshAsync, which rebinds the one affected cell instead of
 * rebuilding the grid. ClosedAsync and OnDestroy both end in Cleanup.
 */
#include "game/progress/enemy_book/ui/EnemyBookUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/enemies/widgets/EnemyLabelComponent.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/progress/enemy_book/ui/EnemyBookItemUI.h"
#include "game/progress/enemy_book/ui/EnemyRaceCardUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/units/UnitIconComponent.h"

namespace game {

namespace {

void PlayTabSound() { AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f); }

// A filter button's look: the selected or unselected tab sprite in white, the label white when
// selected.
void ApplyFilterLook(engine::Button* button, engine::Text* label, bool selected,
                     const std::shared_ptr<const engine::Sprite>& selectedSprite,
                     const std::shared_ptr<const engine::Sprite>& unselectedSprite, engine::Color unselectedText) {
  if (button != nullptr)
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
      image->SetSprite(selected ? selectedSprite : unselectedSprite);
      image->SetColor(engine::Color::White());
    }
  if (label != nullptr) label->SetColor(selected ? engine::Color::White() : unselectedText);
}

// Lets callers write to optional labels without a check: an empty reference is skipped.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// The numbers don't follow the order of the races, so a new race needs its own case; without one
// it falls to the default and its tab gets no icon from here.
std::optional<int32_t> EnemyBookUI::RaceIconNumber(EEnemyRaceType race) {
  switch (race) {
    case EEnemyRaceType::Void: return 8;
    case EEnemyRaceType::Nature: return 1;
    case EEnemyRaceType::Machine: return 10;
    case EEnemyRaceType::AlienE: return 11;
    case EEnemyRaceType::Ice: return 6;
    case EEnemyRaceType::Fire: return 9;
    case EEnemyRaceType::Sea: return 7;
    case EEnemyRaceType::Rock: return 2;
    case EEnemyRaceType::Virus: return 3;
    case EEnemyRaceType::Demon: return 4;
    default: return std::nullopt;
  }
}

// A ratio of 0.375 gives 37.5, which goes to the even neighbour: "38%".
std::string EnemyBookUI::ProgressPercentText(float ratio) {
  // nearbyint rounds in the default mode, to nearest with halves to even (0.125 -> 12).
  return std::to_string(static_cast<int32_t>(std::nearbyint(static_cast<double>(ratio) * 100.0))) + "%";
}

// ---------------------------------------------------------------- opening and closing

engine::Task<> EnemyBookUI::OpenedAsync(UIParams) {
  // Looked up anew on each opening; any of the three may be null, so later uses check the pointer
  // first.
  _enemyBookManager = FindManagerQuietly<EnemyBookManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _redDotManager = FindManagerQuietly<RedDotManager>();
  if (_enemyBookManager == nullptr) RLog::LogError("[EnemyBookUI] EnemyBookManager를 찾을 수 없습니다");
  WireButtons();
  // Has to precede RefreshAll, which marks the selected one among the tabs built here.
  BuildRaceTabs();
  // These defaults stand when the manager is missing or has no races. None matches no bound race,
  // so no tab is then shown as selected unless the manager lists None itself.
  _currentRace = EEnemyRaceType::None;
  _currentType = EEnemyType::Normal;
  if (_enemyBookManager != nullptr && !_enemyBookManager->GetAvailableRaces().empty()) {
    _currentRace = _enemyBookManager->GetAvailableRaces().front();
    const std::vector<EEnemyType> types = _enemyBookManager->GetAvailableTypes(_currentRace);
    // A race without types keeps the Normal filter set above.
    if (!types.empty()) _currentType = types.front();
  }
  // Runs before RefreshAll points the filter badges at their nodes.
  if (_redDotManager != nullptr) _redDotManager->CheckEnemyBookRewardAvailability();
  RefreshAll();
  co_return;
}

engine::Task<> EnemyBookUI::ClosedAsync(UIParams) {
  Cleanup();
  co_return;
}

void EnemyBookUI::OnDestroy() {
  Cleanup();
  UIBase::OnDestroy();
}

void EnemyBookUI::CloseScreen() {
  AudioUtils::PlayButtonClick(1.0f);
  // The fallback lookup covers a call made before OpenedAsync has stored the manager.
  if (UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// May run twice, once on closing and again on destruction. The second run finds empty lists and no
// handlers, so it changes nothing.
void EnemyBookUI::Cleanup() {
  UnwireButtons();
  ClearEnemyItems();
  ClearRaceTabs();
  // The scroll animation carries the scroll view as its target, so this stops one still running
  // when the screen closes.
  if (engine::ScrollRect* scroll = _mainScrollRect.Get()) engine::Tweens::Kill(scroll);
}

void EnemyBookUI::WireButtons() {
  // Removing first keeps one handler per button when the screen is opened again; otherwise a
  // single tap would run its action several times.
  UnwireButtons();
  // Handlers are registered under this screen as owner, the key by which UnwireButtons later
  // removes them.
  auto wire = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (engine::Button* b = button.Get()) b->onClick.Add(this, handler);
  };
  wire(_closeButton, [this] { CloseScreen(); });
  wire(_bgCloseButton, [this] { CloseScreen(); });
  wire(_normalFilterButton, [this] { SelectType(EEnemyType::Normal); });
  wire(_eliteFilterButton, [this] { SelectType(EEnemyType::Elite); });
  wire(_bossFilterButton, [this] { SelectType(EEnemyType::Boss); });
  // The click handler can't await, so the task is detached; ClaimFromDetailAsync checks after its
  // await that the screen still exists.
  wire(_detailClaimButton, [this] { ClaimFromDetailAsync().Forget(); });
  wire(_detailCloseButton, [this] { HideDetail(); });
  wire(_detailBGCloseButton, [this] { HideDetail(); });
}

// The list must name every button that WireButtons wires, or a handler would keep pointing at this
// screen after Cleanup.
void EnemyBookUI::UnwireButtons() {
  for (const auto* button : {&_closeButton, &_bgCloseButton, &_normalFilterButton, &_eliteFilterButton,
                             &_bossFilterButton, &_detailClaimButton, &_detailCloseButton, &_detailBGCloseButton})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- tabs, filters, grid

void EnemyBookUI::ClearRaceTabs() {
  for (auto& [race, tab] : _raceTabs)
    if (EnemyRaceCardUI* view = tab.Get()) engine::Object::DestroyImmediate(view->gameObject());
  _raceTabs.clear();
}

// Destroys at once rather than at the end of the frame, so old cells no longer take up room in the
// grid when RefreshGrid adds new ones and the layout is measured.
void EnemyBookUI::ClearEnemyItems() {
  for (auto& item : _enemyItems)
    if (EnemyBookItemUI* view = item.Get()) engine::Object::DestroyImmediate(view->gameObject());
  _enemyItems.clear();
}

void EnemyBookUI::BuildRaceTabs() {
  engine::RectTransform* container = _raceTabContainer.Get();
  // Checked before clearing, so a missing part leaves the existing tabs in place. RefreshGrid does
  // the reverse and clears first.
  if (_enemyBookManager == nullptr || container == nullptr || !_enemyRaceCardPrefab) return;
  ClearRaceTabs();
  for (const EnemyBookRaceTab& tab : _enemyBookManager->GetRaceTabs()) {
    engine::GameObject* instance = engine::Object::Instantiate(*_enemyRaceCardPrefab, container->transform());
    if (instance == nullptr) continue;
    instance->SetName("EnemyRaceCardUI_" + std::string(engine::EnumToString(tab.Race)));
    auto* card = instance->GetComponent<EnemyRaceCardUI>();
    if (card == nullptr) continue;
    const std::optional<int32_t> number = RaceIconNumber(tab.Race);
    // The number fills {0} in the path, so Fire ends in "icon9". With no number the icon is null
    // and the card keeps the sprite it already shows.
    auto icon = number ? ResourceUtility::LoadSprite(engine::Format(RACE_ICON_FORMAT, *number)) : nullptr;
    // The callback captures this screen. SelectRace runs inside the tab's own click, which works
    // because RefreshAll only restyles the tabs and doesn't destroy them.
    card->Bind(tab.Race, tab.LocalizedName, icon, _selectedTabSprite, _unselectedTabSprite, _unselectedTextColor,
               tab.RedDotNodeID, [this](EEnemyRaceType race) { SelectRace(race); });
    _raceTabs[tab.Race] = card;
  }
}

// The order matters at the end: the grid has to be filled before the layouts are rebuilt, and the
// layouts rebuilt before the scroll step measures cell positions.
void EnemyBookUI::RefreshAll() {
  RefreshHeader();
  const std::pair<const engine::Ref<RedDotComponent>*, EEnemyType> badges[] = {
      {&_normalFilterRedDot, EEnemyType::Normal}, {&_eliteFilterRedDot, EEnemyType::Elite},
      {&_bossFilterRedDot, EEnemyType::Boss}};
  // A filter's badge node depends on the race as well as the type, so all three are pointed anew
  // whenever the race changes.
  for (const auto& [badge, type] : badges)
    if (RedDotComponent* b = badge->Get()) b->SetNodeID(EnemyBookRedDotKeys::Type(_currentRace, type));
  for (auto& [race, tab] : _raceTabs)
    if (EnemyRaceCardUI* view = tab.Get()) view->SetSelected(race == _currentRace);
  RefreshFilterVisuals();
  RefreshGrid();
  for (const auto& target : _layoutRebuildTargets)
    if (engine::RectTransform* rect = target.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  ScrollToFirstRewardable();
}

void EnemyBookUI::RefreshHeader() {
  if (_enemyBookManager == nullptr) return;
  const EnemyBookProgress progress = _enemyBookManager->GetProgress();
  SetText(_headerTotalText,
          engine::FormatOrVerbatim(LocalizationManager::GetLocalizedText("MonsterArchive_All"), progress.TotalCount));
  SetText(_headerDiscoveredText,
          engine::FormatOrVerbatim(LocalizationManager::GetLocalizedText("MonsterArchive_Discover"), progress.DiscoveredCount));
  SetText(_headerProgressText, ProgressPercentText(progress.Ratio));
  // The slider takes the unrounded ratio, so at 0.125 it stands at 0.125 while the text reads 12%.
  if (engine::Slider* slider = _headerProgressSlider.Get()) slider->SetValue(progress.Ratio);
}

void EnemyBookUI::RefreshFilterVisuals() {
  ApplyFilterLook(_normalFilterButton.Get(), _normalFilterButtonText.Get(), _currentType == EEnemyType::Normal,
                  _selectedTabSprite, _unselectedTabSprite, _unselectedTextColor);
  ApplyFilterLook(_eliteFilterButton.Get(), _eliteFilterButtonText.Get(), _currentType == EEnemyType::Elite,
                  _selectedTabSprite, _unselectedTabSprite, _unselectedTextColor);
  ApplyFilterLook(_bossFilterButton.Get(), _bossFilterButtonText.Get(), _currentType == EEnemyType::Boss,
                  _selectedTabSprite, _unselectedTabSprite, _unselectedTextColor);
}

void EnemyBookUI::RefreshGrid() {
  // Cleared before the checks, so cells of the previous selection don't stay on screen when
  // something needed below is missing.
  ClearEnemyItems();
  engine::RectTransform* grid = _gridContainer.Get();
  if (_enemyBookManager == nullptr || grid == nullptr || !_enemyItemPrefab) return;
  for (const EnemyBookCard& card : _enemyBookManager->GetCards(_currentRace, _currentType)) {
    engine::GameObject* instance = engine::Object::Instantiate(*_enemyItemPrefab, grid->transform());
    if (instance == nullptr) continue;
    instance->SetName("EnemyBookItemUI");
    auto* item = instance->GetComponent<EnemyBookItemUI>();
    if (item == nullptr) continue;
    item->Bind(card, [this](const EnemyBookCard& tapped) { OnItemClicked(tapped); });
    _enemyItems.emplace_back(item);
  }
}

void EnemyBookUI::SelectType(EEnemyType type) {
  PlayTabSound();
  // Set before RefreshAll, which reads it for the filter looks, the grid and the scroll target.
  _currentType = type;
  RefreshAll();
}

void EnemyBookUI::SelectRace(EEnemyRaceType race) {
  PlayTabSound();
  _currentRace = race;
  if (_enemyBookManager != nullptr) {
    const std::vector<EEnemyType> types = _enemyBookManager->GetAvailableTypes(race);
    // Keeps the current filter if the new race has that type, else takes the race's first. With
    // Boss selected, a race offering Normal and Elite switches to Normal, while one offering Elite
    // and Boss stays on Boss.
    if (!types.empty() && std::find(types.begin(), types.end(), _currentType) == types.end())
      _currentType = types.front();
  }
  RefreshAll();
}

// ---------------------------------------------------------------- claims

void EnemyBookUI::OnItemClicked(const EnemyBookCard& card) {
  // CanClaim comes from the card last bound to the cell, which is why a claim has to rebind the
  // cell: the next tap then opens the detail.
  if (card.CanClaim)
    ClaimFromGridAsync(card.EnemyID).Forget();
  else
    ShowDetail(card.EnemyID);
}

engine::Task<> EnemyBookUI::ClaimAndRefreshAsync(int32_t enemyID) {
  // Tells after the await whether the screen still exists; it may be destroyed while the claim is
  // pending, and members must not be touched then.
  engine::Ref<EnemyBookUI> self(this);
  EnemyBookManager* book = _enemyBookManager;
  if (book == nullptr) co_return;
  engine::Task<std::optional<EnemyBookManager::RewardMap>> claim = book->ClaimFirstKillRewardAsync(enemyID);
  std::optional<EnemyBookManager::RewardMap> rewards = co_await claim;
  if (!self) co_return;
  // A claim that returns nothing, or an empty map, shows no popup, but the header and the cell are
  // still refreshed below.
  if (rewards && !rewards->empty() && _uiManager != nullptr)
    if (RewardClaimPopupUI* popup = _uiManager->Show<RewardClaimPopupUI>())
      popup->ShowAlreadyClaimedRewards(*rewards, LocalizationManager::GetLocalizedText("congratulations"));
  RefreshHeader();
  // Read again from the manager because the card captured before the claim no longer describes the
  // kind's state.
  const std::optional<EnemyBookCard> card = _enemyBookManager != nullptr ? _enemyBookManager->GetCard(enemyID) : std::nullopt;
  if (!card) co_return;
  for (auto& item : _enemyItems) {
    EnemyBookItemUI* view = item.Get();
    // The player may have changed race or filter during the await. The kind then has no cell in
    // the grid and the loop ends without binding anything.
    if (view == nullptr || view->EnemyID() != enemyID) continue;
    view->Bind(*card, [this](const EnemyBookCard& tapped) { OnItemClicked(tapped); });
    break;
  }
}

engine::Task<> EnemyBookUI::ClaimFromGridAsync(int32_t enemyID) {
  engine::Ref<EnemyBookUI> self(this);
  engine::Task<> claim = ClaimAndRefreshAsync(enemyID);
  co_await claim;
  if (!self) co_return;
  // Leaves out the kind just handled, so the search moves on to another one.
  ScrollToFirstRewardable(enemyID);
}

engine::Task<> EnemyBookUI::ClaimFromDetailAsync() {
  if (_selectedEnemyID == InvalidEnemyID) co_return;
  engine::Ref<EnemyBookUI> self(this);
  // Copied before the await, since HideDetail or another ShowDetail can change the selection in
  // the meantime.
  const int32_t enemyID = _selectedEnemyID;
  engine::Task<> claim = ClaimAndRefreshAsync(enemyID);
  co_await claim;
  if (!self) co_return;
  // Fills the panel from fresh data, so a granted reward swaps the claim button for its disabled
  // counterpart.
  ShowDetail(enemyID);
}

// ---------------------------------------------------------------- scrolling

void EnemyBookUI::ScrollToFirstRewardable(std::optional<int32_t> excluded) {
  engine::ScrollRect* scroll = _mainScrollRect.Get();
  if (scroll == nullptr || _enemyBookManager == nullptr) return;
  // The search is limited to the selected race and type, the same pair that filled the grid, so
  // the result can be matched to a cell.
  const std::optional<int32_t> next = _enemyBookManager->GetNextRewardableEnemyID(_currentRace, _currentType, excluded);
  if (!next) return;
  engine::RectTransform* cell = nullptr;
  for (const auto& item : _enemyItems)
    if (EnemyBookItemUI* view = item.Get(); view != nullptr && view->EnemyID() == *next) {
      cell = view->gameObject()->GetComponent<engine::RectTransform>();
      break;
    }
  if (cell == nullptr) return;
  // Cells may have been created in this same call chain; without a forced update their corners
  // could still be those from before the layout.
  engine::Canvas::ForceUpdateCanvases();
  engine::RectTransform* content = scroll->content();
  engine::RectTransform* viewport = scroll->viewport();
  if (content == nullptr || viewport == nullptr) return;
  const auto cellCorners = cell->GetWorldCorners();
  const auto viewCorners = viewport->GetWorldCorners();
  // Corner 0 is the bottom and corner 1 the top. A cell from 120 to 220 in a view from 100 to 500
  // is left alone; one from 60 to 160 is scrolled to.
  if (cellCorners[0].y >= viewCorners[0].y && cellCorners[1].y <= viewCorners[1].y) return;  // fully visible
  const float scrollable = content->rect().height - viewport->rect().height;
  // A normalized position of 1 is the top and 0 the bottom. Content no taller than the viewport
  // keeps 1, which also avoids dividing by zero below.
  float target = 1.0f;
  if (scrollable > 0.0f) {
    const float y = content->transform()->InverseTransformPoint(cell->transform()->position()).y;
    // Distance from the content's top to the cell's top edge, taking the cell's position as its
    // centre and y as falling downwards. With content 1000, viewport 400, cell height 100 and y
    // -350, the distance is 300 of 600 scrollable, so the target is 0.5. A distance of 700 is
    // clamped to 600 and gives 0.
    const float distance = -(y + cell->rect().height * 0.5f);
    target = 1.0f - std::min(std::max(distance, 0.0f), scrollable) / scrollable;
  }
  // Two animations on the same scroll view would both write its position, so the earlier one is
  // stopped first.
  engine::Tweens::Kill(scroll);
  // The callbacks run on later frames, so they hold a checked reference and not the raw pointer.
  engine::Ref<engine::ScrollRect> view(scroll);
  auto tween = engine::Tweens::To<float>(
      [view] { return view ? view->verticalNormalizedPosition() : 0.0f; },
      [view](const float& v) {
        if (engine::ScrollRect* s = view.Get()) s->SetVerticalNormalizedPosition(v);
      },
      target, SCROLL_SECONDS);
  tween->SetEase(engine::Ease::OutCubic);
  tween->SetUpdate(engine::TweenTime::Unscaled);
  // Makes the animation findable by the Kill calls here and in Cleanup.
  tween->SetTarget(scroll);
  engine::Tweens::Link(*tween, scroll);
}

// ---------------------------------------------------------------- detail

void EnemyBookUI::ShowDetail(int32_t enemyID) {
  engine::GameObject* panel = _detailPanel.Get();
  if (_enemyBookManager == nullptr || panel == nullptr) return;
  const std::optional<EnemyBookDetail> detail = _enemyBookManager->GetDetail(enemyID);
  // An unknown kind returns before anything changes, so the panel and the selection stay as they
  // were.
  if (!detail) return;
  _selectedEnemyID = enemyID;
  panel->SetActive(true);
  if (engine::Button* backdrop = _detailBGCloseButton.Get()) backdrop->gameObject()->SetActive(true);
  const EnemyBookCard& card = detail->Card;
  engine::Image* image = _detailEnemyImage.Get();
  if (image != nullptr)
    if (auto sprite = ResourceUtility::LoadSprite(card.IconResourcePath)) image->SetSprite(sprite);
  // An undiscovered kind shows its sprite tinted black as a silhouette, with placeholder texts and
  // labels. Returning early leaves the statistics and reward widgets unfilled, which is why their
  // group is hidden.
  if (!card.IsUnlocked) {
    if (image != nullptr) image->SetColor(engine::Color::Black());
    SetText(_detailEnemyNameText, LocalizationManager::GetLocalizedText("unknown_enemy"));
    SetText(_detailEnemyDescriptionText, LocalizationManager::GetLocalizedText("unknown_enemy_desc"));
    if (EnemyLabelComponent* label = _enemyRaceLabel.Get()) label->SetRaceLabel(EEnemyRaceType::None);
    if (EnemyLabelComponent* label = _enemyTypeLabel.Get()) label->SetTypeLabel(EEnemyType::None);
    if (engine::GameObject* group = _detailUnlockedGroup.Get()) group->SetActive(false);
    return;
  }
  // Undoes the black tint left by an undiscovered kind shown earlier in the same panel.
  if (image != nullptr) image->SetColor(engine::Color::White());
  SetText(_detailEnemyNameText, card.LocalizedName);
  SetText(_detailEnemyDescriptionText, detail->LocalizedDescription);
  if (engine::GameObject* group = _detailUnlockedGroup.Get()) group->SetActive(true);
  if (EnemyLabelComponent* label = _enemyTypeLabel.Get()) label->SetTypeLabel(card.Type);
  if (EnemyLabelComponent* label = _enemyRaceLabel.Get()) label->SetRaceLabel(card.Race);
  RebuildRecommendedUnits(&detail->RecommendedUnits);
  SetText(_levelText, std::to_string(card.Level));
  SetText(_totalKillText, engine::Format("{0} / {1}", card.KillCount, card.KillsPerLevel));
  if (engine::Slider* gauge = _expGauge.Get()) gauge->SetValue(card.ExpRatio);
  // One decimal place: a bonus of 12.5 reads "+12.5%" after the localized label.
  SetText(_detailDamageBonusText,
          engine::Format("{0}+{1:F1}%", LocalizationManager::GetLocalizedText("enemy_damage_bonus"), detail->DamageBonus));
  if (ItemDisplayComponent* reward = _detailRewardDisplay.Get()) reward->SetupItem(detail->RewardCurrency, detail->RewardAmount);
  // Reached only for discovered kinds, so an unclaimed reward is enough to show the button and its
  // badge. The button and its disabled counterpart are never both active.
  const bool waiting = !detail->HasClaimedReward;
  if (engine::Button* claim = _detailClaimButton.Get()) claim->gameObject()->SetActive(waiting);
  if (engine::GameObject* claimed = _detailClaimButtonDisabled.Get()) claimed->SetActive(!waiting);
  if (RedDotComponent* badge = _detailClaimButtonRedDot.Get()) badge->SetRedDotActive(waiting);
}

void EnemyBookUI::HideDetail() {
  if (engine::GameObject* panel = _detailPanel.Get()) panel->SetActive(false);
  if (engine::Button* backdrop = _detailBGCloseButton.Get()) backdrop->gameObject()->SetActive(false);
  // Clearing the selection makes ClaimFromDetailAsync return at once until another kind is shown.
  _selectedEnemyID = InvalidEnemyID;
}

void EnemyBookUI::RebuildRecommendedUnits(const std::vector<EUnitType>* units) {
  engine::RectTransform* container = _unitContainer.Get();
  if (container == nullptr || !_unitCardPrefab) return;
  // Every child of the container is removed, whoever placed it there. The loop ends only because
  // DestroyImmediate lowers childCount at once; a deferred destroy would leave it spinning.
  engine::Transform* parent = container->transform();
  while (parent->childCount() > 0) engine::Object::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
  if (units == nullptr) return;
  for (const EUnitType unit : *units) {
    engine::GameObject* instance = engine::Object::Instantiate(*_unitCardPrefab, container->transform());
    if (instance == nullptr) continue;
    if (auto* icon = instance->GetComponent<UnitIconComponent>()) icon->Initialize(unit);
  }
}

}  // namespace game
