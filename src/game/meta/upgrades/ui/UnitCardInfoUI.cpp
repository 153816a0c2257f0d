/*
 * Fills the popup that lists one unit's cards, grouped by rank. Opening it reads the unit type
 * from the first parameter, writes the name and level, then rebuilds the list: card data is
 * collected, sorted by card type, split by rank and turned into a title and a block of cells per
 * rank. The unit type stored on the way also decides whether the bottom tab HUD is hidden at
 * opening and shown again at closing. What a rebuild creates is tracked in lists, which are
 * emptied before the next rebuild and at closing.
 */
#include "game/meta/upgrades/ui/UnitCardInfoUI.h"

#include <algorithm>
#include <any>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/upgrades/ui/UnitCardRules.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/units/UnitCardItem.h"

namespace game {

namespace {

// Fallback for when no DamageCalculationManager is found. The caller passes the result through
// GetLocalizedText like the regular name.
std::string FixedUnitName(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Marine: return "마린";
    case EUnitType::Turret: return "터렛";
    case EUnitType::Archon: return "아콘";
    case EUnitType::DrFrost: return "닥터 프로스트";
    case EUnitType::Marauder: return "마라우더";
    case EUnitType::Templer: return "템플러";
    case EUnitType::Dragoon: return "드라군";
    case EUnitType::Vessel: return "베슬";
    case EUnitType::Carrier: return "캐리어";
    default: return engine::EnumToString(unitType);
  }
}

}  // namespace

// When no sprite loads for the rank, the icon keeps its current picture.
void UnitCardInfoRankTitle::SetupRankIcon(int32_t rank) {
  _rank = rank;
  if (engine::Image* icon = _rankIcon.Get())
    if (auto sprite = CardVisualConfig::LoadRankIcon(rank)) icon->SetSprite(sprite);
}

void UnitCardInfoUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
  if (engine::Button* close = _closeButton.Get())
    close->onClick.Add(this, [this] {
      AudioUtils::PlayButtonClick();
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    });
}

// The parameters are taken by value so that they live in the coroutine frame across the awaits.
engine::Task<> UnitCardInfoUI::OpenedAsync(UIParams param) {
  // The popup can be destroyed while the card list is awaited, so this reference is tested before
  // any member is touched again.
  engine::Ref<UnitCardInfoUI> self(this);
  engine::Task<> base = UIBase::OpenedAsync(param);
  // The pointer form of any_cast gives null for another type instead of throwing; the name, level
  // and list are then left as they are.
  if (!param.empty())
    if (const EUnitType* unit = std::any_cast<EUnitType>(&param.front())) co_await ShowUnitCardInfo(*unit);
  if (!self) co_return;
  // Must follow ShowUnitCardInfo, which sets the unit type tested here.
  if (_currentUnitType == EUnitType::Marine)
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<BottomTabHUD>();
  co_await base;
}

void UnitCardInfoUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Mirrors the test made at opening, so the HUD comes back only for the unit that hid it.
  if (_currentUnitType == EUnitType::Marine)
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<BottomTabHUD>();
  ClearCreated();
}

engine::Task<> UnitCardInfoUI::ShowUnitCardInfo(EUnitType unitType) {
  // Stored first because the rebuild reads the unit from this field, not from an argument.
  _currentUnitType = unitType;
  if (engine::Text* name = _unitNameText.Get()) {
    auto* damage = FindManagerQuietly<DamageCalculationManager>();
    name->SetText(LocalizationManager::GetLocalizedText(damage != nullptr ? damage->GetUnitName(unitType)
                                                                           : FixedUnitName(unitType)));
  }
  if (engine::Text* level = _unitLevelText.Get())
    level->SetText(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table(LocalizationManager::DEFAULT_TABLE),
                                                              "unit_level_format", UnitCardRules::CurrentLevel(unitType)));
  co_await RebuildCardListAsync();
}

// Cells go before the rank blocks that parent them. An object already gone yields null from its
// reference and is skipped.
void UnitCardInfoUI::ClearCreated() {
  for (auto& item : _createdCardItems)
    if (UnitCardItem* cell = item.Get()) engine::Object::DestroyImmediate(cell->gameObject());
  for (auto& section : _createdRankSections)
    if (engine::GameObject* go = section.Get()) engine::Object::DestroyImmediate(go);
  _createdCardItems.clear();
  _createdRankSections.clear();
  _cardDisplayData.clear();
}

engine::Task<> UnitCardInfoUI::RebuildCardListAsync() {
  auto* cards = FindManagerQuietly<CardManager>();
  // Leaves before ClearCreated, so a list already on screen stays when there is no card manager.
  if (cards == nullptr) co_return;
  ClearCreated();
  const int32_t level = UnitCardRules::CurrentLevel(_currentUnitType);
  for (const auto& card : cards->GetUnitCards(_currentUnitType)) {
    if (!card) continue;
    // Locked cards are listed too; the flag only marks them.
    auto data = UnitCardDisplayData::CreateFromCardData(card, UnitCardRules::IsCardUnlocked(*card, _currentUnitType), level);
    if (!data) continue;
    // A chain card carries the cards its chain shows; a combo card its (empty) related list.
    if (data->HasChainRelation) data->RelatedCards = cards->GetChainDisplayCards(card, cards->DetectChainPattern(card));
    else if (data->HasCombineRelation) data->RelatedCards = cards->GetCombineRelatedCards(card);
    _cardDisplayData.push_back(std::move(data));
  }
  // Sorting before the grouping gives every rank the same type order, and the stable sort keeps
  // the manager's order within a type. Cards A (rank 2, order 1), B (rank 1, order 0) and C (rank
  // 2, order 0) sort to B, C, A, which gives rank 1: B and rank 2: C, A.
  std::stable_sort(_cardDisplayData.begin(), _cardDisplayData.end(), [](const auto& a, const auto& b) {
    return CardVisualConfig::GetCardTypeSortOrder(a->CardType) < CardVisualConfig::GetCardTypeSortOrder(b->CardType);
  });
  // The map walks ranks in ascending order. Cards of rank 0 or below get no cell, though their
  // data stays in _cardDisplayData.
  std::map<int32_t, std::vector<std::shared_ptr<UnitCardDisplayData>>> byRank;
  for (const auto& data : _cardDisplayData)
    if (data->Rank > 0) byRank[data->Rank].push_back(data);

  engine::Transform* container = _rankContainer.Get();
  for (const auto& [rank, group] : byRank) {
    engine::Transform* block = nullptr;
    if (container != nullptr && _rankTitlePrefab && _rankBlockPrefab) {
      engine::GameObject* title = engine::Object::Instantiate(*_rankTitlePrefab, container);
      if (auto* heading = title->GetComponent<UnitCardInfoRankTitle>()) heading->SetupRankIcon(rank);
      engine::GameObject* blockObject = engine::Object::Instantiate(*_rankBlockPrefab, container);
      title->SetName("RankTitle_" + std::to_string(rank));
      blockObject->SetName("RankBlock_" + std::to_string(rank));
      _createdRankSections.emplace_back(title);
      _createdRankSections.emplace_back(blockObject);
      block = blockObject->transform();
    }
    // Without the cell prefab the titles and blocks are still created, only empty.
    if (block == nullptr || !_unitCardItemPrefab) continue;
    for (const auto& data : group) {
      auto* cell = engine::Object::Instantiate<UnitCardItem>(*_unitCardItemPrefab, block);
      if (cell == nullptr) continue;
      cell->Initialize(data, this);
      cell->UpdateCardTextColor();
      _createdCardItems.emplace_back(cell);
    }
  }
  // Not awaited, so the rebuild completes without waiting for the scroll's frames.
  ScrollToTopAsync().Forget();
}

engine::Task<> UnitCardInfoUI::ScrollToTopAsync() {
  engine::Ref<UnitCardInfoUI> self(this);
  for (int32_t i = 0; i < SCROLL_TOP_DELAY_FRAMES; ++i) co_await engine::NextFrame();
  // The reference comes first: after the frames waited the popup may be destroyed, and the other
  // two tests need it alive.
  if (!self || !gameObject()->activeInHierarchy() || !enabled()) co_return;
  // A vertical position of 1 is the top; the horizontal one is passed back unchanged.
  if (engine::ScrollRect* scroll = _scrollRect.Get())
    scroll->SetNormalizedPosition({scroll->horizontalNormalizedPosition(), 1.0f});
}

void UnitCardInfoUI::ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) {
  if (!cardData) return;
  UnitCardRules::OpenCardDetail(*cardData, false);
}

}  // namespace game
