// The card manager's read-only chain and combination queries: the chain around a card, its
// pattern and the cards each pattern draws, promotion-chain cards, the out-of-battle unlock of a
// card and the combination rows of a hero. Nothing here changes any state.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <set>

#include "game/battle/cards/CardManager.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace game {

namespace {

// Answers chain questions by walking _allCardData, where a link is stored on the child as a parent
// ID, so finding children means scanning the table. GetFullChainCards gathers everything connected
// to a card, DetectChainPattern classifies that group, and GetChainDisplayCards hands it to one of
// four builders, which start again from the chain's first root. The combination side is separate:
// GetCombineCardsForUnit joins ParseCombineCondition and IsCardUnlocked into one row per combo
// card.
bool ChainHasParent(const CardDataSO& card, int32_t parentID) {
  return std::find(card.parentCardIDs.begin(), card.parentCardIDs.end(), parentID) != card.parentCardIDs.end();
}

// A card that stands alone also counts as a root, since having no parents is the whole test.
bool IsChainRoot(const CardDataSO& card) { return card.parentCardIDs.empty(); }

// The cards of the table, in table order, that name the card as a parent.
CardManager::CardList ChildCardsIn(const CardManager::CardList& table, const CardDataSO& card) {
  CardManager::CardList children;
  // Null table entries are dropped here, so callers can dereference every child without a check.
  // Grandchildren are not included.
  for (const auto& other : table) {
    if (other != nullptr && ChainHasParent(*other, card.cardID)) children.push_back(other);
  }
  return children;
}

// The first card of the chain without parents, or none.
CardManager::CardPtr FirstChainRoot(const CardManager::CardList& chain) {
  // Order matters when a chain has several roots. The list comes from the depth-first walk, so the
  // root reached first from the starting card wins, not the first one in the table.
  for (const auto& card : chain) {
    if (card != nullptr && IsChainRoot(*card)) return card;
  }
  return nullptr;
}

}  // namespace

// Linear scan in which the first match wins. An unknown ID gives nullptr, which the chain walk
// treats as the end of a branch.
CardManager::CardPtr CardManager::FindCardByID(int32_t cardID) const {
  for (const auto& card : _allCardData) {
    if (card != nullptr && card->cardID == cardID) return card;
  }
  return nullptr;
}


// Direct neighbours only: parents in the order the card lists them, then children in table order.
// The card itself is left out, and parent IDs absent from the table are skipped.
CardManager::CardList CardManager::GetChainRelatedCards(const CardPtr& mainCard) const {
  CardList related;
  if (mainCard == nullptr || _allCardData.empty()) return related;
  for (int32_t parentID : mainCard->parentCardIDs) {
    if (CardPtr parent = FindCardByID(parentID)) related.push_back(parent);
  }
  for (const auto& child : ChildCardsIn(_allCardData, *mainCard)) related.push_back(child);
  return related;
}

// Returns the whole connected group, with mainCard first. Because links are followed both ways,
// siblings and other parents of a shared child are included too.
CardManager::CardList CardManager::GetFullChainCards(const CardPtr& mainCard) const {
  CardList chain;
  if (mainCard == nullptr || _allCardData.empty()) return chain;
  std::set<int32_t> visited;
  CollectChainRecursive(mainCard, chain, visited);
  return chain;
}

void CardManager::CollectChainRecursive(const CardPtr& card, CardList& fullChain, std::set<int32_t>& visited) const {
  // Marking the ID before recursing is what ends the walk: a parent leads back to its child and
  // the child to its parent. With root 1 and children 2 and 3, starting at 2 gives 2, 1, 3, as the
  // second visit to 2 returns here.
  if (card == nullptr || !visited.insert(card->cardID).second) return;
  fullChain.push_back(card);
  for (int32_t parentID : card->parentCardIDs) CollectChainRecursive(FindCardByID(parentID), fullChain, visited);
  for (const auto& child : ChildCardsIn(_allCardData, *card)) CollectChainRecursive(child, fullChain, visited);
}

bool CardManager::IsPromotionChainCard(const CardPtr& card) {
  return card != nullptr && card->cardType == ECardType::Promotion && !card->parentCardIDs.empty();
}


// The shape is judged from the root, so with a single root any card of the chain gets the same
// answer. A chain in which every card has a parent has no root and counts as Single.
EChainCardPattern CardManager::DetectChainPattern(const CardPtr& mainCard) const {
  if (mainCard == nullptr || _allCardData.empty()) return EChainCardPattern::Single;
  const CardList chain = GetFullChainCards(mainCard);
  const CardPtr root = FirstChainRoot(chain);
  if (root == nullptr) return EChainCardPattern::Single;
  const CardList rootChildren = ChildCardsIn(_allCardData, *root);
  // With two or more branches, the question is whether one card follows all of them. If 2 and 3
  // both lead to 4, the sets {4} and {4} share 4 and the result is BranchMerge; if they lead to 4
  // and 5, nothing is shared and it is Double.
  if (rootChildren.size() >= 2) {
    std::optional<std::set<int32_t>> common;
    for (const auto& child : rootChildren) {
      std::set<int32_t> ids;
      for (const auto& grandchild : ChildCardsIn(_allCardData, *child)) ids.insert(grandchild->cardID);
      // The first branch seeds the set. Starting from an empty set instead would make every later
      // intersection empty, hence the optional that tells "not started" from "nothing shared".
      if (!common.has_value()) {
        common = std::move(ids);
        continue;
      }
      std::set<int32_t> both;
      // The algorithm needs sorted inputs, which std::set provides, and an output that does not
      // overlap them, so the result goes into a separate set first.
      std::set_intersection(common->begin(), common->end(), ids.begin(), ids.end(), std::inserter(both, both.begin()));
      common = std::move(both);
    }
    return common.has_value() && !common->empty() ? EChainCardPattern::BranchMerge : EChainCardPattern::Double;
  }
  // The size test covers the whole connected group, so 1 to 2 to 3 qualifies, while a two-card
  // chain, a four-card line or an extra parent on the middle card falls through to Single.
  if (chain.size() == 3 && rootChildren.size() == 1 && ChildCardsIn(_allCardData, *rootChildren.front()).size() == 1) {
    return EChainCardPattern::LinearThree;
  }
  return EChainCardPattern::Single;
}

// The pattern is the caller's and is not checked against the chain, so the builders cope with a
// chain of another shape by returning fewer cards.
CardManager::CardList CardManager::GetChainDisplayCards(const CardPtr& mainCard, EChainCardPattern pattern) const {
  if (mainCard == nullptr || _allCardData.empty()) return {};
  const CardList chain = GetFullChainCards(mainCard);
  if (chain.empty() || !engine::EnumIsDefined(pattern)) return {mainCard};
  switch (pattern) {
    case EChainCardPattern::Double: return GetDoubleChainCards(mainCard, chain);
    case EChainCardPattern::LinearThree: return GetLinearThreeChainCards(mainCard, chain);
    case EChainCardPattern::BranchMerge: return GetBranchMergeChainCards(mainCard, chain);
    case EChainCardPattern::Single: break;
  }
  return GetSingleChainCards(mainCard, chain);
}

CardManager::CardList CardManager::GetSingleChainCards(const CardPtr& mainCard, const CardList& fullChain) const {
  const CardPtr root = FirstChainRoot(fullChain);
  if (root == nullptr) return {mainCard};
  CardList cards{root};
  // Searching the walk order instead of the table favours the starting card: if mainCard is itself
  // a child of the root, it comes first in fullChain and is the one shown.
  for (const auto& card : fullChain) {
    if (card != nullptr && ChainHasParent(*card, root->cardID)) {
      cards.push_back(card);
      break;
    }
  }
  return cards;
}

CardManager::CardList CardManager::GetDoubleChainCards(const CardPtr& mainCard, const CardList& fullChain) const {
  const CardPtr root = FirstChainRoot(fullChain);
  if (root == nullptr) return {mainCard};
  CardList cards{root};
  const CardList children = ChildCardsIn(_allCardData, *root);
  // Takes the first two children in table order, so a root with three or more branches still
  // yields three cards at most.
  for (size_t i = 0; i < children.size() && i < 2; ++i) cards.push_back(children[i]);
  return cards;
}

CardManager::CardList CardManager::GetLinearThreeChainCards(const CardPtr& mainCard, const CardList& fullChain) const {
  const CardPtr root = FirstChainRoot(fullChain);
  if (root == nullptr) return {mainCard};
  CardList cards{root};
  const CardList middle = ChildCardsIn(_allCardData, *root);
  // A chain that stops early returns what was found: the root alone, or the root and its first
  // child.
  if (middle.empty()) return cards;
  cards.push_back(middle.front());
  const CardList last = ChildCardsIn(_allCardData, *middle.front());
  if (!last.empty()) cards.push_back(last.front());
  return cards;
}

CardManager::CardList CardManager::GetBranchMergeChainCards(const CardPtr& mainCard, const CardList& fullChain) const {
  const CardPtr root = FirstChainRoot(fullChain);
  if (root == nullptr) return {mainCard};
  CardList cards{root};
  const CardList branches = ChildCardsIn(_allCardData, *root);
  if (branches.size() < 2) return cards;
  for (const auto& branch : branches) cards.push_back(branch);
  for (const auto& card : _allCardData) {
    // A merging card needs at least two parents, so cards with fewer are passed over before the
    // branch test.
    if (card == nullptr || card->parentCardIDs.size() <= 1) continue;
    // The card must name every branch as a parent. With branches 2, 3 and 4, one that lists just 2
    // and 3 is not taken; the first full match in table order ends the search.
    const bool mergesAll = std::all_of(branches.begin(), branches.end(),
                                       [&](const CardPtr& branch) { return ChainHasParent(*card, branch->cardID); });
    if (mergesAll) {
      cards.push_back(card);
      break;
    }
  }
  return cards;
}

// The level is that of the unitType passed in, not of the card's targetUnit. Reaching the limit
// exactly is enough.
bool CardManager::IsCardUnlocked(const CardPtr& card, EUnitType unitType) {
  if (card == nullptr) return false;
  return GetOutgameLevel(unitType) >= card->unitLevelLimit;
}

std::pair<std::optional<EUnitType>, int32_t> CardManager::ParseCombineCondition(EUnitRankType combineCondition) {
  if (combineCondition == EUnitRankType::None) return {std::nullopt, 0};
  const auto name = engine::EnumName(combineCondition);
  if (!name.has_value()) return {std::nullopt, 0};
  const std::string_view text = *name;
  size_t digit = std::string_view::npos;
  // Searches from the end for the last digit, which splits the name into hero and rank: a name of
  // the form Marine3 gives Marine and 3.
  for (size_t i = text.size(); i-- > 0;) {
    // The cast matters because std::isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
      digit = i;
      break;
    }
  }
  if (digit == std::string_view::npos || digit == 0) return {std::nullopt, 0};
  const std::string_view head = text.substr(0, digit);
  const std::string_view tail = text.substr(digit);
  if (std::isalpha(static_cast<unsigned char>(head.front())) == 0) return {std::nullopt, 0};
  const auto unit = engine::EnumTryParse<EUnitType>(head, true);
  int32_t rank = 0;
  const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), rank);
  // The rank must use up the whole tail. For a name like Marine3x, parsing stops at x, end falls
  // short and the result is no hero with rank 0.
  if (!unit.has_value() || error != std::errc() || end != tail.data() + tail.size()) return {std::nullopt, 0};
  return {*unit, rank};
}

// Acquired and locked cards are listed as well, with flags to tell them apart.
std::vector<CombineCardInfo> CardManager::GetCombineCardsForUnit(EUnitType unitType) {
  std::vector<CombineCardInfo> rows;
  for (const auto& card : _allCardData) {
    if (card == nullptr || card->cardType != ECardType::Combo || card->targetUnit != unitType) continue;
    CombineCardInfo info;
    info.CombineCard = card;
    info.MainUnitType = unitType;
    info.MainRequiredRank = card->cardRank;
    // A condition that cannot be parsed does not drop the row; it leaves the condition hero empty
    // and its rank 0.
    const auto [condition, rank] = ParseCombineCondition(card->combineCondition);
    info.ConditionUnitType = condition;
    info.ConditionRequiredRank = rank;
    info.IsAcquired = _acquiredCardIDs.contains(card->cardID);
    info.IsUnlocked = IsCardUnlocked(card, unitType);
    rows.push_back(std::move(info));
  }
  return rows;
}

}  // namespace game
