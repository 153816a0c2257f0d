/*
 * Fills a popup with two lists of rows built from what the managers supply. OpenedAsync waits for
 * the base opening, stores the manager pointers and then runs the two refreshes, which rely on
 * those pointers, so a refresh before the first opening finds them null. Each refresh destroys its
 * earlier rows first; the row vectors record what has to be destroyed on closing or destruction.
 * Both buttons lead through ClosePanel to the UI manager, which does the hiding.
 */
#include "game/ui/widgets/stats/HeroStatInfoPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/unlock/CardUnlockStatItem.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/stats/StatInfoItem.h"

namespace game {

namespace {

// Adds the component when the prefab lacks one. Null means that no row could be made, which the
// refreshes take as a reason to stop.
template <class T>
T* CreateRow(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, engine::Transform* parent) {
  if (!prefab || parent == nullptr) return nullptr;
  engine::GameObject* row = engine::Object::Instantiate(*prefab, parent);
  if (row == nullptr) return nullptr;
  T* item = row->GetComponent<T>();
  return item != nullptr ? item : row->AddComponent<T>();
}

// Destroys the whole game object of a row, not only its component. A row that is already gone has
// an empty reference and is skipped.
template <class T>
void DestroyRows(std::vector<engine::Ref<T>>& rows) {
  for (const auto& row : rows)
    if (T* item = row.Get()) engine::Object::Destroy(item->gameObject());
  rows.clear();
}

}  // namespace

void HeroStatInfoPanel::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto& ref : {_backgroundButton, _closeButton})
    if (engine::Button* button = ref.Get()) {
      button->onClick.Clear();
      button->onClick.Add(this, [this] { ClosePanel(); });
    }
}

void HeroStatInfoPanel::OnDestroy() {
  for (const auto& ref : {_backgroundButton, _closeButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
  ClearStatItems();
  ClearCardItems();
}

engine::Task<> HeroStatInfoPanel::OpenedAsync(UIParams param) {
  // The panel can be destroyed while the base opening is suspended, so the coroutine keeps a
  // reference and tests it before touching any member.
  engine::Ref<HeroStatInfoPanel> self(this);
  co_await UIBase::OpenedAsync(std::move(param));
  if (!self) co_return;
  _heroUpgradeManager = FindManagerQuietly<HeroUpgradeManager>();
  _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  _cardManager = FindManagerQuietly<CardManager>();
  RefreshStatInfo();
  RefreshCardInfo();
}

void HeroStatInfoPanel::Closed(const UIParams& param) {
  ClearStatItems();
  ClearCardItems();
  UIBase::Closed(param);
}

void HeroStatInfoPanel::ClosePanel() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void HeroStatInfoPanel::ClearStatItems() { DestroyRows(_statItems); }
void HeroStatInfoPanel::ClearCardItems() { DestroyRows(_cardItems); }

void HeroStatInfoPanel::RefreshStatInfo() {
  ClearStatItems();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  auto records = resources->LoadAllResourcesInFolder<StatInfoDataSO>(StatInfoDataSO::FOLDER);
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
  for (const auto& record : records) {
    if (!record || record->index == 0) continue;
    StatInfoItem* item = CreateRow<StatInfoItem>(_statItemPrefab, _statItemParent.Get());
    if (item == nullptr) return;
    item->SetData(record->titleText, GetStatValue(record->index));
    _statItems.emplace_back(item);
  }
}

std::string HeroStatInfoPanel::GetStatValue(int32_t index) {
  if (_heroUpgradeManager == nullptr || _damageCalculationManager == nullptr) return "0";
  if (index == 1)
    return engine::Format("{0:F2}", _damageCalculationManager->CalculateBaseDamageOnly(EUnitType::Marine, 1.0f, 0.0f, {}, false));
  if (index < 2 || index > 7) return "0";
  const std::array<float, 6> bonuses = _heroUpgradeManager->GetCurrentUpgradeStats();
  return engine::Format("+{0:F2}%", bonuses[static_cast<size_t>(index - 2)]);
}

void HeroStatInfoPanel::RefreshCardInfo() {
  ClearCardItems();
  if (_cardManager == nullptr || _heroUpgradeManager == nullptr) return;
  const HeroUpgradeManager::RankRow rank = _heroUpgradeManager->CurrentRankData();
  const int32_t currentRank = rank != nullptr ? rank->rankID : 0;
  CardManager::CardList cards = _cardManager->GetUnitCards(EUnitType::Marine);
  // With rank 3, cards of limits 2 and 3 stay while 1 and 4 go. Without a rank row the rank is 0
  // and no card can pass. Null cards go here too, since the sort below dereferences its entries.
  std::erase_if(cards, [currentRank](const CardManager::CardPtr& card) {
    return card == nullptr || card->unitLevelLimit <= 1 || card->unitLevelLimit > currentRank;
  });
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a->unitLevelLimit < b->unitLevelLimit; });
  for (const CardManager::CardPtr& card : cards) {
    CardUnlockStatItem* item = CreateRow<CardUnlockStatItem>(_cardItemPrefab, _cardItemParent.Get());
    if (item == nullptr) return;
    item->SetData(card);
    _cardItems.emplace_back(item);
  }
}

}  // namespace game
