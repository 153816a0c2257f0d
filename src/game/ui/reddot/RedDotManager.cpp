/*
 * Keeps two maps under the same dotted ids, one of tree nodes and one of badge lists, so a node
 * can exist without badges. A state change enters through SetRedDotActive, climbs the parent
 * links, and reaches badges through UpdateNodeComponents and other listeners through the event.
 * Registration works the other way round: a badge brings its id, the missing nodes are made, and
 * the current state is handed back to it. Loading has to fill the tree before the rules run,
 * because setting an unknown id does nothing.
 */
#include "game/ui/reddot/RedDotManager.h"

#include <algorithm>
#include <exception>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

REGISTER_MANAGER(RedDotManager);

RedDotManager::RedDotManager() {
  SetInitializePriority(50);
  SetAutoInitialize(true);
}

RedDotManager::~RedDotManager() { RemoveBattlePassHandlers(); }

// Looks up without inserting, unlike operator[], so asking for an unknown id gives null and leaves
// the map as it was.
RedDotNode::Ptr RedDotManager::Find(const std::string& nodeID) const {
  auto it = _redDotNodes.find(nodeID);
  return it != _redDotNodes.end() ? it->second : nullptr;
}

void RedDotManager::AddNode(const std::string& nodeID, const std::string& displayName,
                            const std::string& parentNodeID) {
  // A known id keeps its name, parent and state, so callers may repeat this freely. It also means
  // that a second call cannot link a node left as a root by the first.
  if (_redDotNodes.count(nodeID) != 0) return;
  auto node = std::make_shared<RedDotNode>(nodeID, displayName, parentNodeID);
  _redDotNodes.emplace(nodeID, node);
  if (parentNodeID.empty()) return;
  if (RedDotNode::Ptr parent = Find(parentNodeID)) {
    parent->AddChild(node);
    node->SetParent(parent);
  }
}

void RedDotManager::SetRedDotActive(const std::string& nodeID, bool isActive) {
  RedDotNode::Ptr node = Find(nodeID);
  if (!node) return;
  const bool old = node->IsActive;
  node->SetActive(isActive);
  // Without a change neither badges nor listeners hear anything, which keeps repeated rule runs
  // quiet.
  if (old == isActive) return;
  // The node must already hold its new state here, since each ancestor is recomputed from its
  // children.
  PropagateToParents(*node);
  UpdateNodeComponents(nodeID);
  OnRedDotStateChanged.Invoke(nodeID, isActive);
}

void RedDotManager::SetRedDotActive(const std::string& nodeID, bool isActive, engine::Vector2 size) {
  RedDotNode::Ptr node = Find(nodeID);
  if (!node) return;
  const bool old = node->IsActive;
  node->SetActive(isActive);
  // The size may be new even when the state is not, so the badges are still updated, but ancestors
  // and the event are left out. Ancestor badges never receive this size.
  if (old == isActive) {
    UpdateNodeComponents(nodeID, &size);
    return;
  }
  PropagateToParents(*node);
  UpdateNodeComponents(nodeID, &size);
  OnRedDotStateChanged.Invoke(nodeID, isActive);
}

bool RedDotManager::IsRedDotActive(const std::string& nodeID) const {
  RedDotNode::Ptr node = Find(nodeID);
  return node && node->IsActive;
}

void RedDotManager::PropagateToParents(const RedDotNode& node) {
  for (RedDotNode::Ptr ancestor = node.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    const bool anyActive = ancestor->AnyChildActive();
    // An ancestor that already matches ends the climb, as those above depend on it and not on the
    // node below. With "A.B" and "A.C" both on, turning "A.B" off leaves "A" on through "A.C", so
    // nothing from "A" upwards is touched.
    if (anyActive == ancestor->IsActive) return;
    ancestor->SetActive(anyActive);
    UpdateNodeComponents(ancestor->NodeID);
    OnRedDotStateChanged.Invoke(ancestor->NodeID, anyActive);
  }
}

void RedDotManager::UpdateNodeComponents(const std::string& nodeID, const engine::Vector2* size) {
  auto it = _nodeComponents.find(nodeID);
  if (it == _nodeComponents.end()) return;
  // Read once before the walk, so one pass hands the same value to each badge.
  const bool state = IsRedDotActive(nodeID);
  // A badge whose screen was destroyed without unregistering is skipped; it stays in the list.
  // A badge may unregister (or destroy another) while it takes the state: walk a copy.
  const std::vector<engine::Ref<RedDotComponent>> current = it->second;
  for (const auto& ref : current) {
    RedDotComponent* badge = ref.Get();
    if (badge == nullptr) continue;
    if (size != nullptr) {
      badge->SetRedDotActive(state, size->x, size->y);
    } else {
      badge->SetRedDotActive(state);
    }
  }
}

void RedDotManager::CreateNodeHierarchy(const std::string& fullNodeID) {
  if (fullNodeID.empty()) return;
  std::string prefix;
  size_t start = 0;
  // Goes from the shortest prefix to the longest so that AddNode finds each parent in place.
  // "A.B.C" gives "A" (start 0), "A.B" (start 2) and "A.B.C" (start 4), where no further dot is
  // found and the loop ends.
  while (start <= fullNodeID.size()) {
    const size_t dot = fullNodeID.find('.', start);
    const std::string segment = fullNodeID.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const std::string previous = prefix;
    // The start test tells the first segment from a later one that follows an empty prefix: ".A"
    // yields ".A" at its second step, not "A". The prefix thus stays an exact leading part of the
    // full id.
    prefix = previous.empty() && start == 0 ? segment : previous + "." + segment;
    if (_redDotNodes.count(prefix) == 0) AddNode(prefix, segment, previous);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
}

void RedDotManager::RegisterComponent(const std::string& nodeID, RedDotComponent* component) {
  auto& badges = _nodeComponents[nodeID];
  for (const auto& held : badges) {
    // A badge already held under this id returns here, without a second state push.
    if (held.Get() == component) return;
  }
  badges.emplace_back(component);
  if (_redDotNodes.count(nodeID) == 0) CreateNodeHierarchy(nodeID);
  // Only the newcomer is told the state; nothing has changed in the tree, so no event is raised.
  if (RedDotNode::Ptr node = Find(nodeID); node && component != nullptr) component->SetRedDotActive(node->IsActive);
}

void RedDotManager::UnregisterComponent(const std::string& nodeID, RedDotComponent* component) {
  auto it = _nodeComponents.find(nodeID);
  if (it == _nodeComponents.end()) return;
  auto& badges = it->second;
  badges.erase(std::remove_if(badges.begin(), badges.end(),
                              [component](const auto& held) { return held && held.Get() == component; }),
               badges.end());
  // Dropping an empty list keeps the map's size equal to the number of ids with entries, which
  // GetManagerInfo reports. The node itself stays.
  if (badges.empty()) _nodeComponents.erase(it);
}

std::vector<RedDotNode::Ptr> RedDotManager::GetRootNodes() const {
  std::vector<RedDotNode::Ptr> roots;
  for (const auto& [id, node] : _redDotNodes) {
    // Includes nodes that name a parent but were never linked to it. The order follows the hash
    // map and is not fixed.
    if (!node->GetParent()) roots.push_back(node);
  }
  return roots;
}

// A rule absent from this list gets no start-up evaluation and waits for some other trigger to run
// it.
void RedDotManager::CheckInitialStates() {
  CheckHasAnyBattlePassRewards();
  CheckDailyQuestRewardAvailability();
  CheckGuideQuestCompletion();
  CheckContentsContinueRewardAvailability();
  CheckHeroUpgradeAvailability();
  CheckUnitUpgradeAvailability();
  CheckChipSynthesizeAvailability();
  CheckChipEquipAvailability();
  CheckMembershipRewardAvailability();
  CheckTreasureBoxAvailability();
  CheckDungeonChallengeAvailability();
  CheckSupplyStaminaAvailable();
  CheckEquipmentEnhancementAvailability();
  CheckEquipmentUpgradeAvailability();
  CheckFreeRewardAvailability();
  CheckNewbiePackageRewardAvailability();
  CheckRankingLikeAvailability();
  CheckShopFreeItemAvailability();
  CheckEnemyBookRewardAvailability();
  CheckBattlePassIndividualRewards();
  CheckSkinAvailability();
  CheckHeroSkinSkillEquipAvailability();
  CheckProfileIconFirstUnlock();
  CheckProfileFrameFirstUnlock();
  CheckProfileIconTabFirstUnlock();
  CheckProfileFrameTabFirstUnlock();
  CheckUnitSkinAvailability();
  CheckUnitSkinSkillEquipAvailability();
  CheckVordanSkinSkillEquipAvailability();
  CheckPatrolRewardAvailability();
  CheckVordanUpgradeAvailability();
  CheckVordanSkinAvailability();
  CheckVordanSkillUpgradeAvailability();
  CheckEventZerglingFreeDrawAvailability();
  CheckArkUpgradeAvailability();
  CheckArkGachaAvailability();
  CheckArkPatrolRewardAvailability();
  CheckArkPassRewardAvailability();
  CheckArkLobbyEntryAvailability();
  CheckSpecialPriceShopFreeItemAvailability();
  CheckMinionBattlePassRewardAvailability();
  CheckMinionGachaAvailability();
  CheckMinionUpgradeAvailability();
  CheckNewbieTrainingRewardAvailability();
  CheckRelicPityAvailability();
  CheckRelicGachaTicketAvailability();
  CheckGuildAvailability();
}

engine::Task<> RedDotManager::InitializeAsync() {
  _messageBroker = &ResolveBroker();
  co_await LoadRedDotDataAsync();
  SubscribeToEvents();
  CheckInitialStates();
  co_await BaseManager::InitializeAsync();
}

engine::Task<> RedDotManager::LoadRedDotDataAsync() {
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다");
    co_return;
  }
  RedDotConfigData::RegisterAssetLoader();
  std::string failure;
  try {
    std::shared_ptr<const RedDotConfigData> loaded = co_await resources->LoadResourceAsync<RedDotConfigData>(CONFIG_PATH);
    if (!loaded) {
      // The default configuration is only stored; its records are not turned into nodes, so in
      // this case the tree comes from EnsureEssentialNodes.
      _configData = CreateDefaultConfig();
    } else {
      _configData = std::move(loaded);
      InitializeNodesFromConfig();
    }
    EnsureEssentialNodes();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  // Both kinds of exception meet in this one fallback. Nodes made before the throw remain, and the
  // built-in ones are added around them.
  if (!failure.empty()) {
    RLog::LogError("레드닷 설정 로드 실패: " + failure);
    _configData = CreateDefaultConfig();
    EnsureEssentialNodes();
  }
}

void RedDotManager::InitializeNodesFromConfig() {
  if (!_configData) {
    RLog::LogError("[RedDotManager] _configData가 null입니다.");
    return;
  }
  if (!_configData->HasNodeList()) {
    RLog::LogError("[RedDotManager] _configData.Nodes가 null입니다.");
    return;
  }
  for (const auto& record : _configData->Nodes()) {
    if (!record) continue;
    auto node = std::make_shared<RedDotNode>(record->NodeID(), record->DisplayName(), record->ParentNodeID());
    // Set directly, with no propagation or event, so a parent starts with the state of its own
    // record.
    node->SetActive(record->IsActive());
    // Assignment lets the last record of an id take the entry, whereas AddNode keeps the first.
    _redDotNodes[record->NodeID()] = node;
    if (record->ParentNodeID().empty()) continue;
    // A record naming itself as parent stays a root: as its own child it would count itself
    // among its children, so once lit it could never go off through them (and would hold itself).
    if (RedDotNode::Ptr parent = Find(record->ParentNodeID()); parent && parent != node) {
      parent->AddChild(node);
      node->SetParent(parent);
    }
  }
}

void RedDotManager::Cleanup() {
  // Handlers go first, so none of them runs against the emptied maps.
  UnsubscribeFromEvents();
  _redDotNodes.clear();
  _nodeComponents.clear();
  // IsInitialized keeps its value: the badges keep showing their last state.
}

std::string RedDotManager::GetManagerInfo() const {
  return "RedDotManager - Initialized: " + BoolText(IsInitialized()) + ", Nodes: " + std::to_string(_redDotNodes.size()) +
         ", Components: " + std::to_string(_nodeComponents.size());
}

}  // namespace game
