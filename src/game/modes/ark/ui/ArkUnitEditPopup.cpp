/*
 * Lets the player equip cards on one unit. The loadout is a flat id list in the Ark save, four
 * entries to a rank: three normal slots, then one promotion slot, with 0 for empty. Taps write to
 * that list directly, after which AfterCardChanged saves it and RefreshData rebuilds the slots,
 * the inventory and the highlight from it. The rule methods decide what may be equipped and where,
 * and Close refuses to hide the popup while the deck breaks them.
 */
#include "game/modes/ark/ui/ArkUnitEditPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardDetailPanelOpener.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkCardSlotUI.h"
#include "game/save/SaveRecords.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/UIParamValues.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"

namespace game {

namespace {

std::string Text(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// Counts repeats, since several copies of one card can be equipped at once.
int32_t CountOf(const std::vector<int32_t>& ids, int32_t id) {
  return static_cast<int32_t>(std::count(ids.begin(), ids.end(), id));
}

using arkui::ClearChildren;

// A card with an empty value list also counts as zero, because all_of is true for an empty range.
bool IsEffectZero(const CardDataSO& card) {
  return std::all_of(card.effectValues.begin(), card.effectValues.end(), [](float v) { return v == 0.0f; });
}

}  // namespace

void ArkUnitEditPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { Close(); });
  if (engine::Button* button = _scrollButton.Get()) button->onClick.Add(this, [this] { OnClickScrollButton(); });
}

// Points into the mutable save, so writing through it changes the loadout at once, though Save
// still has to be called. It depends on _currentUnitType and is null without a manager or a save
// record, which callers must check.
ArkUnitConfiguration* ArkUnitEditPopup::Config() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkSaveDataType* record = ark != nullptr ? ark->MutableSaveData() : nullptr;
  return record != nullptr ? &record->GetUnitConfiguration(_currentUnitType) : nullptr;
}

// Takes the unit as parameter 0, either as EUnitType or as a plain integer, and an optional change
// callback as parameter 1. The unit must be stored before the badge is cleared and the data
// refreshed, since both work on _currentUnitType.
void ArkUnitEditPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  isScrollUp = true;
  if (engine::RectTransform* arrow = _scrollArrow.Get()) arrow->SetLocalScale({arrow->localScale().x, 1.0f});
  if (engine::RectTransform* box = _inventoryBox.Get()) box->SetAnchoredPosition({box->anchoredPosition().x, 0.0f});
  // Dropped first so that an opening without a callback does not keep calling the previous
  // opener's.
  _onCardChanged = {};
  if (const auto* callback = UIParamAt<std::function<void()>>(param, 1)) _onCardChanged = *callback;
  std::optional<int32_t> unit;
  if (const auto* type = UIParamAt<EUnitType>(param, 0)) unit = static_cast<int32_t>(*type);
  if (const auto* value = UIParamAt<int32_t>(param, 0)) unit = *value;
  if (!unit) {
    Close();
    return;
  }
  _currentUnitType = *unit;
  if (engine::Image* icon = _unitIcon.Get()) {
    if (auto sprite = ResourceUtility::GetUnitImage(static_cast<EUnitType>(_currentUnitType))) icon->SetSprite(sprite);
  }
  ClearNewCardRedDot();
  RefreshData();
}

// The new-card badge of this unit is seen now.
void ArkUnitEditPopup::ClearNewCardRedDot() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->MutableSaveData() == nullptr) return;
  auto& fresh = ark->MutableSaveData()->newCardUnits;
  // A unit without a new-card mark leaves here, which avoids a needless save on each opening.
  if (std::find(fresh.begin(), fresh.end(), _currentUnitType) == fresh.end()) return;
  std::erase(fresh, _currentUnitType);
  ark->Save();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
    dots->SetRedDotActive("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(_currentUnitType)), false);
}

// Makes room for the ranks the unit has: rank 2 needs 2 * 4 = 8 entries. The list only grows, and
// the added zeros are empty slots, so cards already equipped keep their indices.
void ArkUnitEditPopup::EnsureSlotCapacity() {
  ArkUnitConfiguration* config = Config();
  if (config == nullptr) return;
  const size_t needed = static_cast<size_t>(_currentRank * 4);
  if (config->equippedCardIds.size() < needed) config->equippedCardIds.resize(needed, 0);
}

// Rebuilds the whole view from the save, and the order matters. The rank sets the slot capacity,
// the unlock states must be current before the rank groups are drawn from them, and the highlight
// comes last because it searches the newly built groups.
void ArkUnitEditPopup::RefreshData() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->MutableSaveData() == nullptr) return;
  BuildNotOwnedInventoryOnce();
  // A unit with no rank yet is treated as rank 1, so it has at least four slots.
  _currentRank = std::max(ark->SaveData()->GetUnitRank(_currentUnitType), 1);
  EnsureSlotCapacity();
  if (engine::Text* name = _unitNameText.Get()) {
    auto* damage = FindManagerQuietly<DamageCalculationManager>();
    const EUnitRaceType race = damage != nullptr ? damage->GetUnitRaceType(static_cast<EUnitType>(_currentUnitType))
                                                 : static_cast<EUnitRaceType>(0);
    name->SetText(TextUtility::GetUnitName(static_cast<EUnitType>(_currentUnitType)) + " - " +
                  TextUtility::GetRaceTypeName(race));
  }
  UpdateRankAndStars();
  UpdateUnlockReadyStates();
  UpdateEquippedSlots();
  UpdateInventory();
  // The slots under these containers have just been replaced, so the layout is computed now
  // instead of waiting for the next layout pass.
  for (const auto* ref : {&_ownedInventoryContainer, &_notOwnedInventoryContainer})
    if (engine::Transform* t = ref->Get())
      if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  if (engine::RectTransform* box = _inventoryBox.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  UpdateEquipNextHighlight();
}

std::vector<std::shared_ptr<CardDataSO>> ArkUnitEditPopup::UnitCards() const {
  std::vector<std::shared_ptr<CardDataSO>> cards;
  CardManager* manager = FindManagerQuietly<CardManager>();
  if (manager == nullptr) return cards;
  for (const auto& card : manager->AllCardData())
    if (card && static_cast<int32_t>(card->targetUnit) == _currentUnitType) cards.push_back(card);
  return cards;
}

// Both inventory lists use this test, so a card hidden from one is hidden from the other too.
bool ArkUnitEditPopup::IsListedCard(const CardDataSO& card) {
  return card.cardType != ECardType::Spawn && card.cardID != EXCLUDED_CARD_ID && !IsEffectZero(card);
}

std::vector<ArkCardSlotUI*> ArkUnitEditPopup::NotOwnedSlots() const {
  std::vector<ArkCardSlotUI*> slots;
  if (engine::Transform* container = _notOwnedInventoryContainer.Get())
    for (int32_t i = 0; i < container->childCount(); ++i)
      if (auto* slot = container->GetChild(i)->gameObject()->GetComponent<ArkCardSlotUI>()) slots.push_back(slot);
  return slots;
}

void ArkUnitEditPopup::BuildNotOwnedInventoryOnce() {
  // Unlike the owned list, this one survives a refresh for the same unit, which spares rebuilding
  // it after each tap. An empty container does not count as built and is filled again.
  engine::Transform* container = _notOwnedInventoryContainer.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (container == nullptr || !_cardSlotPrefab || ark == nullptr) return;
  // The list belongs to one unit: opening the popup for another unit builds it again.
  if (_notOwnedListUnit == _currentUnitType && container->childCount() > 0) return;
  ClearChildren(container);
  _notOwnedListUnit = _currentUnitType;
  for (const auto& card : UnitCards()) {
    if (!IsListedCard(*card) || ark->GetCardOwnedCount(card->cardID) >= 1) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_cardSlotPrefab, container);
    auto* slot = object != nullptr ? object->GetComponent<ArkCardSlotUI>() : nullptr;
    if (slot == nullptr) continue;
    slot->Init(card, true, false, false, [this](ArkCardSlotUI* s) { OnInventorySlotClicked(s); }, -1, false,
               Text("ark_card_list_not_owned"));
  }
}

// Counts filled slots, leaving out empty ones and ids that have no card data. An empty filter
// accepts every card.
int32_t ArkUnitEditPopup::GetEquippedCardCount(const std::function<bool(const CardDataSO&)>& filter) {
  ArkUnitConfiguration* config = Config();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (config == nullptr || cards == nullptr) return 0;
  int32_t count = 0;
  for (int32_t id : config->equippedCardIds) {
    if (id < 1) continue;
    auto card = cards->GetCardData(id);
    if (card && (!filter || filter(*card))) ++count;
  }
  return count;
}

// Four cards make one step of the rank image, and the remainder drives the stars: 7 cards give
// rank image 1 and star image 3, while 8 cards give rank image 2 and star image 0.
void ArkUnitEditPopup::UpdateRankAndStars() {
  const int32_t n = GetEquippedCardCount();
  if (engine::Image* image = _rankImage.Get(); image != nullptr && !rankImageList.empty()) {
    const size_t index = static_cast<size_t>(std::min(std::clamp(n / 4, 0, 2), static_cast<int32_t>(rankImageList.size()) - 1));
    image->SetSprite(rankImageList[index]);
  }
  if (engine::Image* image = _starProgressImage.Get(); image != nullptr && !starProgressImageList.empty()) {
    const int32_t size = static_cast<int32_t>(starProgressImageList.size());
    int32_t index = std::clamp(n % 4, 0, std::min(size - 1, 4));
    // From 12 cards on, the rank image has no further step, so a remainder of 0 means a full row
    // and not a fresh one. With 12 cards the last star image, index 4, is shown if the list has
    // it.
    if (n > 11 && n % 4 == 0 && size > 4) index = 4;
    image->SetSprite(starProgressImageList[static_cast<size_t>(index)]);
  }
}

// True when the rank's four slots all hold known cards of the right kind. Rank 2 covers indices 4
// to 7.
bool ArkUnitEditPopup::IsRankFullyEquipped(int32_t rankLevel) {
  ArkUnitConfiguration* config = Config();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (config == nullptr || cards == nullptr) return false;
  const size_t base = static_cast<size_t>(rankLevel - 1) * 4;
  if (config->equippedCardIds.size() < base + 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    auto card = cards->GetCardData(config->equippedCardIds[base + k]);
    if (!card) return false;
    // Rejects both mistakes in one test: a promotion card in one of the first three slots, and any
    // other card in the fourth.
    if ((k == 3) != (card->cardType == ECardType::Promotion)) return false;
  }
  return true;
}

// Filling rank 1 marks rank 2 as ready, and filling rank 2 marks rank 3. Marks are only added
// here, so taking a card out later does not withdraw one. The save is written once, and only if a
// mark was added.
void ArkUnitEditPopup::UpdateUnlockReadyStates() {
  ArkUnitConfiguration* config = Config();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (config == nullptr || ark == nullptr) return;
  bool added = false;
  for (int32_t rank = 1; rank <= 2; ++rank) {
    auto& ready = config->unlockReadyRanks;
    if (std::find(ready.begin(), ready.end(), rank + 1) != ready.end() || !IsRankFullyEquipped(rank)) continue;
    ready.push_back(rank + 1);
    added = true;
  }
  if (added) ark->Save();
}

bool ArkUnitEditPopup::HasPromotionCardForRank(int32_t rank) {
  ArkUnitConfiguration* config = Config();
  CardManager* cards = FindManagerQuietly<CardManager>();
  // The promotion slot is the last of its rank: for rank 2 this is (2 - 1) * 4 + 3 = 7.
  const size_t index = static_cast<size_t>(rank - 1) * 4 + 3;
  if (config == nullptr || cards == nullptr || index >= config->equippedCardIds.size()) return false;
  auto card = cards->GetCardData(config->equippedCardIds[index]);
  return card && card->cardType == ECardType::Promotion && card->cardRank <= rank;
}

// Destroys the old groups and creates new ones, so slot pointers taken before this call are no
// longer usable afterwards.
void ArkUnitEditPopup::UpdateEquippedSlots() {
  ClearChildren(_equippedSlotContainer.Get());
  _rankGroups.clear();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  CardManager* cards = FindManagerQuietly<CardManager>();
  ArkUnitConfiguration* config = Config();
  if (ark == nullptr || cards == nullptr || config == nullptr || _equippedSlotContainer.Get() == nullptr || !_rankGroupPrefab)
    return;
  // Shows the unit's own ranks plus those ready to unlock. A rank 1 unit with rank 2 marked ready
  // gets two groups, the second offering the unlock. A promotion card in the current rank's fourth
  // slot also brings up the next group.
  int32_t count = _currentRank;
  for (int32_t rank : config->unlockReadyRanks) count = std::max(count, rank);
  if (_currentRank <= 2 && HasPromotionCardForRank(_currentRank)) count = std::max(count, _currentRank + 1);
  for (int32_t rank = 1; rank <= std::min(count, MAX_RANK_LEVEL); ++rank)
    if (ArkUnitRankSlotGroupUI* group = CreateRankGroup(rank, *config, cards)) _rankGroups.emplace_back(group);
  // An equipped chain or combo card can lose its condition later, for instance when its parent
  // card is removed. Each one is therefore tested again on every rebuild and marked unavailable
  // with the reason, but it stays equipped.
  for (const auto& ref : _rankGroups) {
    ArkUnitRankSlotGroupUI* group = ref.Get();
    for (int32_t k = 0; group != nullptr && k < 4; ++k) {
      ArkCardSlotUI* slot = group->GetSlotUI(k);
      if (slot == nullptr || !slot->CardData()) continue;
      const CardDataSO& card = *slot->CardData();
      std::string reason;
      if ((card.cardType == ECardType::Chain || card.cardType == ECardType::Combo) && !IsChainOrComboSatisfied(&card, reason)) {
        slot->SetForceUnavailable(true, reason);
      } else {
        slot->SetForceUnavailable(false, "");
      }
    }
  }
}

ArkUnitRankSlotGroupUI* ArkUnitEditPopup::CreateRankGroup(int32_t rank, const ArkUnitConfiguration& config, CardManager* cards) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  engine::GameObject* object = engine::Object::Instantiate(*_rankGroupPrefab, _equippedSlotContainer.Get());
  auto* group = object != nullptr ? object->GetComponent<ArkUnitRankSlotGroupUI>() : nullptr;
  if (group == nullptr || ark == nullptr) return nullptr;
  object->SetName("ArkRankGroup" + std::to_string(rank));
  group->Init(rank, [this](int32_t target) { OnRankUnlockClicked(target); });
  group->BindSlotEvents([this](ArkCardSlotUI* s) { OnEquippedSlotClicked(s); });
  const bool ready = std::find(config.unlockReadyRanks.begin(), config.unlockReadyRanks.end(), rank) !=
                     config.unlockReadyRanks.end();
  // The cost is looked up by the rank below the one being unlocked, as OnRankUnlockClicked does,
  // so the price shown and the price checked agree.
  group->Refresh(_currentUnitType, config, _currentRank, cards, ark->GetUnitRankUpCost(rank - 1), ready);
  return group;
}

void ArkUnitEditPopup::UpdateInventory() {
  ClearChildren(_ownedInventoryContainer.Get());
  _inventorySlots.clear();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkUnitConfiguration* config = Config();
  if (ark == nullptr || config == nullptr || FindManagerQuietly<CardManager>() == nullptr) return;
  auto cards = UnitCards();
  // Owned cards come first, larger counts ahead, and the id settles ties. Owned counts of 0, 2 and
  // 5 are listed as 5, 2, 0.
  std::stable_sort(cards.begin(), cards.end(), [ark](const auto& a, const auto& b) {
    const int32_t ownedA = ark->GetCardOwnedCount(a->cardID);
    const int32_t ownedB = ark->GetCardOwnedCount(b->cardID);
    if ((ownedA > 0) != (ownedB > 0)) return ownedA > 0;
    if (ownedA > 0 && ownedA != ownedB) return ownedA > ownedB;
    return a->cardID < b->cardID;
  });
  if (_ownedInventoryContainer.Get() == nullptr || !_cardSlotPrefab) return;
  for (const auto& card : cards) {
    if (!IsListedCard(*card)) continue;
    // Each copy not yet equipped gets a slot of its own: 3 owned and 1 equipped give 2 slots.
    // Unowned cards yield 0, so the loop below adds nothing for them.
    const int32_t free = ark->GetCardOwnedCount(card->cardID) - CountOf(config->equippedCardIds, card->cardID);
    for (int32_t copy = 0; copy < free; ++copy) {
      engine::GameObject* object = engine::Object::Instantiate(*_cardSlotPrefab, _ownedInventoryContainer.Get());
      auto* slot = object != nullptr ? object->GetComponent<ArkCardSlotUI>() : nullptr;
      if (slot == nullptr) continue;
      std::string reason;
      // A card that cannot be equipped is still listed, and its reason is handed to the slot.
      const bool equippable = IsEquippable(card.get(), reason);
      slot->Init(card, false, false, true, [this](ArkCardSlotUI* s) { OnInventorySlotClicked(s); }, -1, equippable, reason);
      _inventorySlots.emplace_back(slot);
    }
  }
}

// ---- the rules ----

bool ArkUnitEditPopup::AreNormalSlotsFilled(int32_t rankIndex) {
  // The argument counts from 0, unlike the rank levels elsewhere, which start at 1. An id without
  // card data still counts as filling its slot, but a promotion card in a normal slot does not.
  ArkUnitConfiguration* config = Config();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (config == nullptr) return false;
  const size_t base = static_cast<size_t>(rankIndex) * 4;
  for (size_t k = 0; k < 3; ++k) {
    if (base + k >= config->equippedCardIds.size()) return false;
    const int32_t id = config->equippedCardIds[base + k];
    if (id < 1) return false;
    auto card = cards != nullptr ? cards->GetCardData(id) : nullptr;
    if (card && card->cardType == ECardType::Promotion) return false;
  }
  return true;
}

// Looks only at ranks the unit already has. An index beyond the end of the list is not an empty
// slot, which is why EnsureSlotCapacity runs before the rules are asked.
bool ArkUnitEditPopup::HasEmptyNormalSlot() {
  ArkUnitConfiguration* config = Config();
  if (config == nullptr) return false;
  for (int32_t rank = 0; rank < _currentRank; ++rank)
    for (size_t k = 0; k < 3; ++k) {
      const size_t index = static_cast<size_t>(rank) * 4 + k;
      if (index < config->equippedCardIds.size() && config->equippedCardIds[index] == 0) return true;
    }
  return false;
}

// A promotion slot opens once the three normal slots of its rank are filled.
bool ArkUnitEditPopup::HasEligiblePromotionSlot(std::string& reason) {
  ArkUnitConfiguration* config = Config();
  reason.clear();
  if (config == nullptr) return false;
  bool anyFilled = false;
  for (int32_t rank = 0; rank < _currentRank; ++rank) {
    if (!AreNormalSlotsFilled(rank)) continue;
    anyFilled = true;
    const size_t promo = static_cast<size_t>(rank) * 4 + 3;
    if (promo < config->equippedCardIds.size() && config->equippedCardIds[promo] == 0) return true;
  }
  // Tells the two failures apart: some rank has its normal slots filled but its promotion slot is
  // taken, or no rank has them filled yet.
  reason = Text(anyFilled ? "ARK_CARD_DESC_3" : "ARK_CARD_DESC_5");
  return false;
}

// One equipped parent is enough, and a card without parents passes that part. A combo card with a
// combine condition must also meet the condition on another unit. No card at all counts as
// satisfied.
bool ArkUnitEditPopup::IsChainOrComboSatisfied(const CardDataSO* card, std::string& reason) {
  reason.clear();
  if (card == nullptr) return true;
  ArkUnitConfiguration* config = Config();
  if (!card->parentCardIDs.empty()) {
    const bool parentEquipped = config != nullptr && std::any_of(card->parentCardIDs.begin(), card->parentCardIDs.end(), [config](int32_t id) {
                                  return CountOf(config->equippedCardIds, id) > 0;
                                });
    if (!parentEquipped) {
      reason = Text("ARK_CARD_DESC_4");
      return false;
    }
  }
  if (card->cardType == ECardType::Combo && card->combineCondition != EUnitRankType::None) {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    // The condition packs a unit and a rank into one value. That unit must be in the deck and have
    // at least that rank.
    const auto [unit, rank] = ArkManager::ParseCombineCondition(static_cast<int32_t>(card->combineCondition));
    const bool held = ark != nullptr && ark->SaveData() != nullptr && ark->IsUnitInDeck(unit) &&
                      ark->SaveData()->GetUnitRank(unit) >= rank;
    if (!held) {
      reason = Text("ARK_CARD_DESC_6");
      return false;
    }
  }
  return true;
}

// The order of the tests decides which reason the player reads when several apply: rank first,
// then copies owned, parents, combine condition, and finally a free slot.
bool ArkUnitEditPopup::IsEquippable(const CardDataSO* card, std::string& reason) {
  reason.clear();
  ArkUnitConfiguration* config = Config();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (card == nullptr || config == nullptr || ark == nullptr) return false;
  if (_currentRank < card->cardRank) {
    reason = Text("ARK_CARD_DESC_2");
    return false;
  }
  // With 2 copies owned and 2 equipped no copy is left, so the card is refused even when slots are
  // free.
  if (CountOf(config->equippedCardIds, card->cardID) >= ark->GetCardOwnedCount(card->cardID)) {
    reason = Text("ark_card_list_not_owned");
    return false;
  }
  if (!card->parentCardIDs.empty() &&
      std::none_of(card->parentCardIDs.begin(), card->parentCardIDs.end(),
                   [config](int32_t id) { return CountOf(config->equippedCardIds, id) > 0; })) {
    reason = Text("ARK_CARD_DESC_4");
    return false;
  }
  if ((card->cardType == ECardType::Chain || card->cardType == ECardType::Combo) && !IsChainOrComboSatisfied(card, reason))
    return false;
  if (card->cardType == ECardType::Promotion) return HasEligiblePromotionSlot(reason);
  if (!HasEmptyNormalSlot()) {
    reason = Text("ARK_CARD_DESC_3");
    return false;
  }
  return true;
}

// Fills from the lowest rank upwards. A promotion card skips ranks below its own: one of rank 2
// passes over index 3 and takes index 7, provided indices 4 to 6 are filled. When nothing fits,
// slotIndex stays -1.
bool ArkUnitEditPopup::TryFindEmptySlotIndex(const CardDataSO& card, int32_t& slotIndex) {
  slotIndex = -1;
  ArkUnitConfiguration* config = Config();
  if (config == nullptr) return false;
  const auto& ids = config->equippedCardIds;
  for (int32_t rank = 1; rank <= _currentRank; ++rank) {
    const size_t base = static_cast<size_t>(rank - 1) * 4;
    if (card.cardType == ECardType::Promotion) {
      if (AreNormalSlotsFilled(rank - 1) && rank >= card.cardRank && base + 3 < ids.size() && ids[base + 3] == 0) {
        slotIndex = static_cast<int32_t>(base + 3);
        return true;
      }
      continue;
    }
    for (size_t k = 0; k < 3; ++k) {
      if (base + k < ids.size() && ids[base + k] == 0) {
        slotIndex = static_cast<int32_t>(base + k);
        return true;
      }
    }
  }
  return false;
}

// Checks one rank and, through recursion, the ranks under it. With requireFull every slot must
// hold a card. Without it gaps are allowed, but the cards present must still obey the rules. The
// text in detail names the first rule broken.
bool ArkUnitEditPopup::IsTierCompleteInternal(int32_t rankLevel, CardManager* cards, bool requireFull,
                                              std::string& detail) {
  detail.clear();
  ArkUnitConfiguration* config = Config();
  if (config == nullptr) {
    detail = "unitConfig or equippedCardIds null";
    return false;
  }
  if (cards == nullptr) {
    detail = "cardManager null";
    return false;
  }
  if (rankLevel >= 2) {
    std::string lower;
    // Lower ranks must be full whatever the caller asked for this one, so checking rank 3
    // leniently still demands complete ranks 1 and 2.
    if (!IsTierCompleteInternal(rankLevel - 1, cards, true, lower)) {
      detail = engine::Format("lowerTierIncomplete(rank {0}): {1}", rankLevel - 1, lower);
      return false;
    }
  }
  const std::vector<int32_t>& ids = config->equippedCardIds;
  const int32_t base = (rankLevel - 1) * 4;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t index = base + k;
    if (index >= static_cast<int32_t>(ids.size())) {
      if (requireFull) detail = engine::Format("slot out of range idx={0}", index);
      // The list ends here, so the remaining slots of this rank do not exist. That is acceptable
      // only when gaps are allowed.
      return !requireFull;
    }
    const int32_t id = ids[static_cast<size_t>(index)];
    if (id < 1) {
      if (!requireFull) continue;
      detail = engine::Format("empty slot idx={0}", index);
      return false;
    }
    const auto card = cards->GetCardData(id);
    if (!card) {
      detail = engine::Format("card data null id={0}", id);
      return false;
    }
    if (k == 3) {
      if (card->cardType != ECardType::Promotion) {
        detail = engine::Format("promo slot not promotion idx={0}", index);
        return false;
      }
      if (card->cardRank > rankLevel) {
        detail = engine::Format("promo rank too high idx={0} rank={1}", index, card->cardRank);
        return false;
      }
      // Gaps are tolerated in a lenient check only while the promotion slot is empty. A promotion
      // card above a missing normal card breaks the rule.
      if (!AreNormalSlotsFilled(rankLevel - 1)) {
        detail = engine::Format("normal slots not filled for rank {0}", rankLevel);
        return false;
      }
    } else if (card->cardType == ECardType::Promotion) {
      detail = engine::Format("promotion in normal slot idx={0}", index);
      return false;
    }
    std::string why;
    if ((card->cardType == ECardType::Chain || card->cardType == ECardType::Combo) && !IsChainOrComboSatisfied(card.get(), why)) {
      detail = engine::Format("chain/combo unmet idx={0} reason={1}", index, why);
      return false;
    }
  }
  return true;
}

// Walks the ranks up to the last one holding a card and stops at the first that fails. An empty
// loadout passes, so a unit without cards does not keep the popup open.
bool ArkUnitEditPopup::WalkDeckCompleteness(std::string* reason) {
  ArkUnitConfiguration* config = Config();
  CardManager* cards = FindManagerQuietly<CardManager>();
  if (config == nullptr || cards == nullptr) {
    if (reason != nullptr) *reason = config == nullptr ? "unitConfig null" : "cardManager null";
    return false;
  }
  const std::vector<int32_t>& ids = config->equippedCardIds;
  int32_t last = -1;
  for (int32_t i = static_cast<int32_t>(ids.size()) - 1; i >= 0 && last < 0; --i)
    if (ids[static_cast<size_t>(i)] >= 1) last = i;
  if (last < 0) {
    if (reason != nullptr) *reason = "no cards but IsDeckComplete returned false";
    return true;
  }
  // With the last card at index 5, lastRank is 5 / 4 + 1 = 2: rank 1 must be full, while rank 2
  // may still have gaps.
  const int32_t lastRank = last / 4 + 1;
  for (int32_t rank = 1; rank <= lastRank; ++rank) {
    const bool requireFull = rank < lastRank;
    std::string detail;
    if (IsTierCompleteInternal(rank, cards, requireFull, detail)) continue;
    if (reason != nullptr)
      *reason = engine::Format("rank={0}, requireFull={1}, detail={2}", rank, requireFull ? "True" : "False", detail);
    return false;
  }
  if (reason != nullptr) *reason = "unknown";
  return true;
}

bool ArkUnitEditPopup::IsDeckComplete() { return WalkDeckCompleteness(nullptr); }

std::string ArkUnitEditPopup::GetDeckIncompleteReason() {
  std::string reason;
  WalkDeckCompleteness(&reason);
  return reason;
}

bool ArkUnitEditPopup::IsTierComplete(int32_t rankLevel, CardManager* cardManager) {
  if (Config() == nullptr || cardManager == nullptr) return false;
  std::string detail;
  // Gaps in this rank are allowed, but lower ranks must be full.
  return IsTierCompleteInternal(rankLevel, cardManager, false, detail);
}

// ---- taps ----

void ArkUnitEditPopup::AfterCardChanged() {
  // The change is saved and the deck's completion updated before the view is redrawn. The opener's
  // callback runs last, so it sees the finished state.
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) {
    ark->Save();
    ark->RefreshDeckCompletionForUnit(_currentUnitType);
  }
  RefreshData();
  if (_onCardChanged) _onCardChanged();
}

void ArkUnitEditPopup::OnEquippedSlotClicked(ArkCardSlotUI* slot) {
  if (slot == nullptr || !slot->CardData() || FindManagerQuietly<ArkManager>() == nullptr) return;
  ArkUnitConfiguration* config = Config();
  if (config == nullptr) return;
  EnsureSlotCapacity();
  auto& ids = config->equippedCardIds;
  const int32_t index = slot->SlotIndex();
  // The slot's own index is preferred because the same card may be equipped more than once.
  // Without a usable index, the first entry with this card id is cleared, so a single copy is
  // removed either way.
  if (index >= 0 && index < static_cast<int32_t>(ids.size())) {
    ids[static_cast<size_t>(index)] = 0;
  } else if (auto found = std::find(ids.begin(), ids.end(), slot->CardData()->cardID); found != ids.end()) {
    *found = 0;
  }
  AfterCardChanged();
}

void ArkUnitEditPopup::OnInventorySlotClicked(ArkCardSlotUI* slot) {
  if (slot == nullptr || !slot->CardData()) return;
  const CardDataSO& card = *slot->CardData();
  // Locked and unowned cards open their details, equipped ones are taken off, and only what
  // remains is tested for equipping. A card that fails the test shows its details too.
  if (slot->IsLocked() || !slot->IsOwned()) {
    ShowCardDetail(card);
    return;
  }
  if (slot->IsEquipped()) {
    OnEquippedSlotClicked(slot);
    return;
  }
  std::string reason;
  if (!IsEquippable(&card, reason)) {
    ShowCardDetail(card);
    return;
  }
  int32_t index = -1;
  if (!TryFindEmptySlotIndex(card, index)) {
    ToastManager::ShowToast(Text("ARK_CARD_DESC_3"));
    return;
  }
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  ArkUnitConfiguration* config = Config();
  if (ark == nullptr || config == nullptr) return;
  if (CountOf(config->equippedCardIds, card.cardID) >= ark->GetCardOwnedCount(card.cardID)) {
    ToastManager::ShowToast(Text("ark_card_list_not_owned"));
    return;
  }
  // The index lies inside the list, because TryFindEmptySlotIndex returns only positions it has
  // compared with the list's size.
  config->equippedCardIds[static_cast<size_t>(index)] = card.cardID;
  // The refresh behind this call destroys the tapped slot, so neither the slot nor its card may be
  // used after it.
  AfterCardChanged();
}

void ArkUnitEditPopup::OnRankUnlockClicked(int32_t targetRank) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->SaveData() == nullptr) return;
  const int32_t cost = ark->GetUnitRankUpCost(targetRank - 1);
  // Checked before asking, so the confirmation does not appear when the Ark gold falls short of
  // the cost.
  if (ark->SaveData()->arkGold < cost) {
    ToastManager::ShowToast(Text("insufficient_currency"));
    return;
  }
  // The confirmation is answered later, when this popup may be gone or showing another unit. The
  // unit is therefore captured by value, and the view is refreshed only if the popup still exists.
  engine::Ref<ArkUnitEditPopup> self(this);
  const int32_t unit = _currentUnitType;
  ConfirmPopupUI::ShowConfirmPopup(LocalizationManager::GetLocalizedTextFormat("ARK_UNIT_RANKUP_CONFIRM", cost),
                                   Text("unlock_prefix"), Text("cancel"), [self, unit] {
                                     ArkManager* manager = FindManagerQuietly<ArkManager>();
                                     if (manager == nullptr) return;
                                     manager->UpgradeUnitRank(unit);
                                     ToastManager::ShowToast(Text("toast_unlock"));
                                     if (ArkUnitEditPopup* popup = self.Get()) popup->RefreshData();
                                   });
}

void ArkUnitEditPopup::ShowCardDetail(const CardDataSO& card) {
  if (FindManagerQuietly<UIManager>() == nullptr) {
    RLog::LogError("UIManager를 찾을 수 없습니다.");
    return;
  }
  if (card.cardType == ECardType::Spawn) return;
  CardManager* cards = FindManagerQuietly<CardManager>();
  // Fetched again from the manager because the panel is opened with the shared record, while this
  // method receives only a reference.
  auto record = cards != nullptr ? cards->GetCardData(card.cardID) : nullptr;
  if (!record) return;
  CardDetailPanelOpener opener;
  opener.OpenCardDetailPanel(record, record->cardType);
}

// Marks the slot to fill next. Empty normal slots of all the unit's ranks go first, and promotion
// slots are considered only when none is left.
void ArkUnitEditPopup::UpdateEquipNextHighlight() {
  if (ArkCardSlotUI* current = _currentHighlightedSlot.Get()) current->SetNextEquipHighlight(false);
  _currentHighlightedSlot = {};
  ArkUnitConfiguration* config = Config();
  if (config == nullptr || _rankGroups.empty() || FindManagerQuietly<CardManager>() == nullptr) return;
  const auto& ids = config->equippedCardIds;
  int32_t target = -1;
  for (int32_t rank = 0; rank < _currentRank && target < 0; ++rank)
    for (int32_t k = 0; k < 3 && target < 0; ++k) {
      const size_t index = static_cast<size_t>(rank * 4 + k);
      if (index < ids.size() && ids[index] == 0) target = static_cast<int32_t>(index);
    }
  for (int32_t rank = 0; rank < _currentRank && target < 0; ++rank) {
    const size_t promo = static_cast<size_t>(rank * 4 + 3);
    if (AreNormalSlotsFilled(rank) && promo < ids.size() && ids[promo] == 0) target = static_cast<int32_t>(promo);
  }
  if (target < 0) return;
  for (const auto& ref : _rankGroups) {
    ArkUnitRankSlotGroupUI* group = ref.Get();
    // The remainder gives the place within a group and SlotIndex confirms the group: target 6 asks
    // each group for slot 2, and only the one whose slot has index 6 matches.
    ArkCardSlotUI* slot = group != nullptr ? group->GetSlotUI(target % 4) : nullptr;
    if (slot == nullptr || slot->SlotIndex() != target) continue;
    slot->SetNextEquipHighlight(true);
    _currentHighlightedSlot = slot;
    return;
  }
}

void ArkUnitEditPopup::Close() {
  // An incomplete deck keeps the popup open with a message. Without a configuration the deck also
  // reads as incomplete, so the second test lets the popup close when there is nothing to correct.
  if (!IsDeckComplete() && Config() != nullptr) {
    ToastManager::ShowToast(Text("ARK_DECK_IMPERFECTION"));
    return;
  }
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->Save();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkUnitEditPopup>();
}

// The raised position is y = 0 and the lowered one is -_scrollMovePositionY, matching the reset in
// Opened. The arrow flips at once through its y scale, while the box glides.
void ArkUnitEditPopup::OnClickScrollButton() {
  isScrollUp = !isScrollUp;
  if (engine::RectTransform* arrow = _scrollArrow.Get()) arrow->SetLocalScale({arrow->localScale().x, isScrollUp ? 1.0f : -1.0f});
  if (engine::RectTransform* box = _inventoryBox.Get()) {
    const float y = isScrollUp ? 0.0f : -_scrollMovePositionY;
    engine::Tweens::AnchorPos(box, {box->anchoredPosition().x, y}, _scrollMoveTime)->SetEase(engine::Ease::OutCubic);
  }
}

}  // namespace game
