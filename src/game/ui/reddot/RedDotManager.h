#pragma once
// The notification-badge tree behind every red dot of the lobby: a forest of nodes keyed by
// dotted ids ("Lobby.Shop.Daily", "Setting.Mail"); a node with children is on while any child is.
// Features turn nodes on and off with SetRedDotActive; badges (RedDotComponent) register under a
// node id and receive its state. Everything runs on the main thread, synchronously: a change
// updates the ancestors' badges and raises their events first (lowest ancestor up), then the
// node's own badges and event.
//
// The tree starts from "ScriptableObjects/RedDotConfig" (parents listed before children); when
// the asset is missing, a default configuration is kept and the tree grows from badge
// registrations, AddNode and the checks. No node is ever removed while running; Cleanup empties
// the tree and the badge lists.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/RedDotConfigData.h"
#include "game/ui/reddot/RedDotNode.h"

namespace game {

class RedDotComponent;

class RedDotManager : public BaseManager {
 public:
  static constexpr int32_t ChipSlotCount = 6;
  static constexpr const char* CONFIG_PATH = RedDotConfigData::PATH;

  RedDotManager();

  // (node id, new state), raised for every node whose state changed, ancestors first.
  engine::Event<const std::string&, bool> OnRedDotStateChanged;

  // Creates a node when the id is new; links it when the parent exists already (a node created
  // before its parent stays a root).
  void AddNode(const std::string& nodeID, const std::string& displayName, const std::string& parentNodeID);
  // Sets an existing node; an unknown id is ignored.
  void SetRedDotActive(const std::string& nodeID, bool isActive);
  // As above, handing the badge size to the node's badges (also when the state is unchanged).
  void SetRedDotActive(const std::string& nodeID, bool isActive, engine::Vector2 size);
  void SetRedDotActive(const std::string& nodeID, bool isActive, float size) {
    SetRedDotActive(nodeID, isActive, engine::Vector2{size, size});
  }
  bool IsRedDotActive(const std::string& nodeID) const;

  // Badge binding: a badge is held once per id; registering creates the node (and its missing
  // ancestors) when the id is new and pushes the node's state to the badge.
  void RegisterComponent(const std::string& nodeID, RedDotComponent* component);
  void UnregisterComponent(const std::string& nodeID, RedDotComponent* component);

  std::unordered_map<std::string, RedDotNode::Ptr> GetAllNodes() const { return _redDotNodes; }
  std::vector<RedDotNode::Ptr> GetRootNodes() const;
  std::shared_ptr<const RedDotConfigData> ConfigData() const { return _configData; }

  // The event badges the lobby's event button refreshes every second, and the exchange shop's
  // nodes. Their rules read the event services; until those are wired they set nothing.
  void CheckEventZerglingFreeDrawAvailability() {}
  void CheckWastelandRevivalAvailability() {}
  void CheckCurtainCallAvailability() {}
  void CheckLuckyRollAvailability() {}
  void CheckLuckyRoll2Availability() {}
  void CheckLuckyMinionAvailability() {}
  void CheckLuckyCapsuleAvailability() {}
  void CheckGaranbeeAvailability() {}
  void CheckBurgerPyramidAvailability() {}
  void EnsureEventShopNodes() {}
  // The membership claim badges ("Lobby.Membership.Item<index>"); their rule reads the membership
  // service and is not wired yet, so it sets nothing.
  void CheckMembershipRewardAvailability() {}
  // The Ark badges ("Lobby.Ark.Entry", the upgrade and gacha nodes, "Lobby.Ark.Patrol"); their
  // rules read the Ark lobby's screens and are not wired yet, so they set nothing.
  void CheckArkUpgradeAvailability() {}
  void CheckArkGachaAvailability() {}
  void CheckArkLobbyEntryAvailability() {}
  void CheckArkPatrolRewardAvailability() {}

  // The shop badges (RedDotManagerShopRules.cpp): "Lobby.Shop.Daily.Item_{id}" for every active
  // free daily-shop row that can be bought now ("Lobby.Shop.Daily" while one is), and
  // "Lobby.Shop.Gold" (under "Lobby.Shop") while a free gold-shop row can be claimed; re-tested
  // after every gold-shop purchase message. Without the shop the rule sets nothing.
  void CheckDailyShopFreeItemAvailability();
  void CheckShopFreeItemAvailability();
  void CheckSpecialPriceShopAvailability();

  // The character screen's badges: "Lobby.Character.Equipment.{type}" while the inventory holds
  // an item stronger than the one equipped in that slot, "Lobby.Character.Equipment" while any
  // type does. Without the equipment manager it sets nothing.
  void CheckEquipmentUpgradeAvailability();

  // "Lobby.TreasureBox.Normal" / ".Elite" while a cleared stage of that track has a box to open.
  // Without the treasure-box manager it sets nothing.
  void CheckTreasureBoxAvailability();

  // The enemy book's badges: "Lobby.Headquarter.EnemyBook.{race}.{type}.Enemy_{id}" on while a
  // discovered kind's reward waits (its type, race and the book's root follow); re-tested on every
  // EnemyBookEventData and after each claim. Without the book it sets nothing.
  void CheckEnemyBookRewardAvailability();

  // The profile popup's first-unlock badges: "Lobby.Profile.Icon_{i}" is on while the local key
  // "RedDot.FirstUnlock.ProfileIcon.{i}" holds 1 (unlocked, not seen yet); then the tab node
  // "Lobby.Profile.IconTab" is on while any catalogue icon's key holds 1. Without an index every
  // icon of the catalogue is checked (nothing without a catalogue). Frames likewise with
  // "Lobby.Profile.Frame_{i}", "RedDot.FirstUnlock.ProfileFrame.{i}" and "Lobby.Profile.FrameTab".
  // A failure is swallowed: a badge never stops its caller.
  void CheckProfileIconFirstUnlock(std::optional<int32_t> iconIndex = std::nullopt);
  void CheckProfileFrameFirstUnlock(std::optional<int32_t> frameIndex = std::nullopt);
  void CheckProfileIconTabFirstUnlock();
  void CheckProfileFrameTabFirstUnlock();

  // The start-up evaluation of the availability rules; the lobby runs it again after it opens.
  void CheckInitialStates();

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // "RedDotManager - Initialized: {bool}, Nodes: {n}, Components: {ids with badges}"
  std::string GetManagerInfo() const;

  // Makes every prefix of a dotted id that is missing ("A", "A.B", "A.B.C"), each named by its
  // last segment and linked under the one before.
  void CreateNodeHierarchy(const std::string& fullNodeID);

 private:
  void PropagateToParents(const RedDotNode& node);
  void CheckProfileFirstUnlock(bool icons, std::optional<int32_t> index);
  void CheckProfileTabFirstUnlock(bool icons);
  void UpdateNodeComponents(const std::string& nodeID, const engine::Vector2* size = nullptr);
  engine::Task<> LoadRedDotDataAsync();
  static std::shared_ptr<RedDotConfigData> CreateDefaultConfig() { return RedDotConfigData::CreateDefault(); }
  void InitializeNodesFromConfig();
  // The node ids the manager adds by itself; none until the badge catalogue exists.
  void EnsureEssentialNodes() {}
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  RedDotNode::Ptr Find(const std::string& nodeID) const;

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::unordered_map<std::string, RedDotNode::Ptr> _redDotNodes;
  std::unordered_map<std::string, std::vector<engine::Ref<RedDotComponent>>> _nodeComponents;
  std::shared_ptr<const RedDotConfigData> _configData;
  [[maybe_unused]] bool _enemyBookRedDotTreeBuilt = false;  // set once the enemy-book subtree is built
};

}  // namespace game
