#pragma once
// The notification-badge tree behind every red dot of the lobby: a forest of nodes keyed by
// dotted ids ("Lobby.Shop.Daily", "Setting.Mail"); a node with children is on while any child is.
// Features turn nodes on and off with SetRedDotActive; badges (RedDotComponent) register under a
// node id and receive its state. Everything runs on the main thread, synchronously: a change
// updates the ancestors' badges and raises their events first (lowest ancestor up), then the
// node's own badges and event.
//
// The tree starts from "ScriptableObjects/RedDotConfig" (parents listed before children; when the
// asset is missing a default configuration is kept), then the built-in nodes are added where
// missing, and it grows from badge registrations, AddNode and the rules. Initialisation then
// subscribes the handlers and runs the start-up evaluation of the rules. No node is ever removed
// while running; Cleanup takes the handlers away and empties the tree and the badge lists.

#include <cstdint>
#include <functional>
#include <initializer_list>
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
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/RedDotConfigData.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/packages/EFreeRewardId.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/ui/reddot/RedDotNode.h"

namespace game {

class ArkManager;
class BattlePassManager;
class Chip;
class ChipManager;
class EnemyBookManager;
class GuildManager;
class RedDotComponent;
struct EquipmentEnhanceEventData;

class RedDotManager : public BaseManager {
 public:
  static constexpr int32_t ChipSlotCount = 6;
  static constexpr const char* CONFIG_PATH = RedDotConfigData::PATH;

  RedDotManager();
  // Takes the static battle-pass handlers away when Cleanup did not.
  ~RedDotManager() override;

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

  // ---- availability rules ----
  // Each rule asks the feature managers and sets its nodes; it keeps nothing between runs, so a
  // second run leaves the same states. A rule whose feature manager is missing sets nothing.

  // The shops (RedDotManagerShopRules.cpp). Item nodes ("Lobby.Shop.General.Gold.Item_{id}",
  // "Lobby.Shop.Daily.Item_{id}") are set only where a badge or a screen made them; a group node is
  // set after its items to their OR.
  virtual void CheckShopFreeItemAvailability();
  virtual void CheckGoldShopFreeItemAvailability();
  virtual bool CheckGoldShopFreeItemAvailabilityInternal();
  virtual void CheckTimeLimitedShopFreeItemAvailability();
  virtual bool CheckTimeLimitedShopFreeItemAvailabilityInternal();
  virtual void CheckTimeLimitedShopDailyFreeItemAvailability();
  virtual void CheckTimeLimitedShopWeeklyFreeItemAvailability();
  virtual void CheckTimeLimitedShopMonthlyFreeItemAvailability();
  // Some free item of the cycle can be bought now; the seasonal cycle never counts.
  virtual bool CheckTimeLimitedShopCycleFreeItems(EShopCycleType cycleType);
  virtual void CheckDailyShopFreeItemAvailability();
  virtual void CheckSpecialPriceShopFreeItemAvailability();
  // The event-shop tab nodes ("Lobby.Shop.Event" and one per event shop under it), made before
  // the event shop sets them; each is made once.
  void EnsureEventShopNodes();
  void EnsureEventShopNode(const std::unordered_map<std::string, RedDotNode::Ptr>& nodes, const std::string& parent,
                           EEventType eventType);

  // The character screens (RedDotManagerCharacterRules.cpp). Unit, skin and minion item nodes are
  // made on demand; the first-unlock badges read the local "RedDot.FirstUnlock.*" keys (1: unlocked
  // and not seen yet) and never write them.
  virtual void CheckHeroUpgradeAvailability();
  virtual void CheckUnitUpgradeAvailability();
  virtual void CheckSkinAvailability();
  virtual void CheckUnitSkinAvailability();
  virtual void CheckHeroSkinSkillEquipAvailability();
  // Without a unit type every EUnitType, None included.
  virtual void CheckUnitSkinSkillEquipAvailability(std::optional<EUnitType> unitType = std::nullopt);
  virtual void CheckVordanSkinSkillEquipAvailability();
  virtual void CheckVordanUpgradeAvailability();
  virtual void CheckVordanSkillUpgradeAvailability();
  virtual void CheckVordanSkinAvailability();
  virtual void CheckMinionGachaAvailability();
  virtual void CheckMinionUpgradeAvailability();

  // Equipment, chips and relics. "Lobby.Character.Equipment.{type}" is on while the inventory
  // holds an item stronger than the one equipped in that slot, "Lobby.Character.Equipment" while
  // any type does; without the equipment manager it sets nothing.
  virtual void CheckEquipmentUpgradeAvailability();
  // Has the equipment manager announce each equipped item's enhancement (EquipmentEnhanceEventData),
  // which UpdateEquipmentEnhancementRedDot turns into the workshop badges.
  virtual void CheckEquipmentEnhancementAvailability();
  virtual void UpdateEquipmentEnhancementRedDot(const EquipmentEnhanceEventData& eventData);
  virtual void CheckChipSynthesizeAvailability();
  virtual void CheckChipEquipAvailability();
  // Some chip of the inventory is worth socketing (CanChipTriggerAttention).
  bool HasEquippableChip(const ChipManager& chipManager) const;
  // No equipped chip of the same effect in the chip's socket group is of a higher rarity or has
  // equal values, and either such a chip is equipped (a weaker one) or an unlocked socket is free.
  bool CanChipTriggerAttention(const ChipManager& chipManager, const Chip* chip) const;
  virtual void CheckRelicGachaTicketAvailability();
  virtual void CheckRelicPityAvailability();

  // Lobby rewards, packages, membership, passes, quests and the profile
  // (RedDotManagerLobbyRules.cpp).
  virtual void CheckFreeRewardAvailability();
  virtual void CheckSupplyStaminaAvailable();
  virtual void CheckRankingLikeAvailability();
  // "Lobby.TreasureBox.Normal" / ".Elite" while a cleared stage of that track has a box to open.
  // Without the treasure-box manager it sets nothing.
  virtual void CheckTreasureBoxAvailability();
  virtual void CheckContentsContinueRewardAvailability();
  virtual void CheckNewbiePackageRewardAvailability();
  // "Lobby.Membership", the claim badges "Lobby.Membership.Item<index>" (a held lifetime
  // membership also sets its time-limited twin) and the VIP / VVIP summaries.
  virtual void CheckMembershipRewardAvailability();
  virtual void CheckHasAnyBattlePassRewards();
  // The level, daily, horde, skin, Ark and minion pass badges, in that order.
  virtual void CheckBattlePassIndividualRewards();
  virtual void CheckLevelBattlePassRewardAvailability();
  virtual void CheckDailyBattlePassRewardAvailability();
  virtual void CheckHordeBattlePassRewardAvailability();
  virtual void CheckSkinBattlePassRewardAvailability();
  virtual void CheckMinionBattlePassRewardAvailability();
  // Some level up to the pass's current one has a claimable reward on one of its three tracks.
  bool CheckBattlePassHasClaimableRewards(const BattlePassManager& battlePassManager,
                                          const std::string& battlePassTypeID) const;
  virtual void CheckDailyQuestRewardAvailability();
  virtual void CheckGuideQuestCompletion();
  // The newbie training's badges: "Lobby.NewbieTraining.Day{n}" is on for a day up to today with
  // a completed, unclaimed quest; "Lobby.NewbieTraining.Milestone" while a reached milestone has a
  // reward to claim on the free track, or on the premium track once it is unlocked. Without the
  // training the day nodes go off and the milestone node keeps its state.
  virtual void CheckNewbieTrainingRewardAvailability();
  // The profile popup's first-unlock badges: "Lobby.Profile.Icon_{i}" is on while the local key
  // "RedDot.FirstUnlock.ProfileIcon.{i}" holds 1 (unlocked, not seen yet); then the tab node
  // "Lobby.Profile.IconTab" is on while any catalogue icon's key holds 1. Without an index every
  // icon of the catalogue is checked (nothing without a catalogue). Frames likewise with
  // "Lobby.Profile.Frame_{i}", "RedDot.FirstUnlock.ProfileFrame.{i}" and "Lobby.Profile.FrameTab".
  // A failure is swallowed: a badge never stops its caller.
  virtual void CheckProfileIconFirstUnlock(std::optional<int32_t> iconIndex = std::nullopt);
  virtual void CheckProfileFrameFirstUnlock(std::optional<int32_t> frameIndex = std::nullopt);
  virtual void CheckProfileIconTabFirstUnlock();
  virtual void CheckProfileFrameTabFirstUnlock();

  // Dungeons, patrol and the Ark (RedDotManagerModeRules.cpp).
  virtual void CheckDungeonChallengeAvailability();
  virtual void CheckLuckyDungeonAvailability();
  virtual void CheckHordeDungeonAvailability();
  virtual void CheckPunchKingDungeonAvailability();
  virtual void CheckRaceTowerDungeonAvailability();
  virtual void CheckPatrolRewardAvailability();
  virtual void CheckArkUpgradeAvailability();
  virtual void CheckArkGachaAvailability();
  virtual void CheckArkPatrolRewardAvailability();
  virtual void CheckArkPassRewardAvailability();
  virtual void CheckArkLobbyEntryAvailability();
  // One stat upgrade of the Ark is affordable at the normal or the premium price.
  bool CanUpgradeArkStat(const ArkManager& arkManager, bool isAtk) const;
  bool CanAffordArkUpgrade(const ArkManager& arkManager, bool isAtk, bool isPremium) const;

  // The events (RedDotManagerEventRules.cpp; the lobby's event button refreshes them every
  // second). Each event's subtree under "Lobby.Event" is made the first time its rule runs.
  virtual void CheckEventZerglingFreeDrawAvailability();
  virtual void CheckWastelandRevivalAvailability();
  void EnsureWRNodes();
  virtual void CheckCurtainCallAvailability();
  void CheckCurtainCallEntryAvailability() { CheckCurtainCallAvailability(); }
  void EnsureCurtainCallNodes();
  virtual void CheckLuckyRollAvailability();
  void CheckLuckyRollEntryAvailability() { CheckLuckyRollAvailability(); }
  void EnsureLuckyRollNodes();
  virtual void CheckLuckyRoll2Availability();
  void EnsureLuckyRoll2Nodes();
  virtual void CheckLuckyMinionAvailability();
  void EnsureLuckyMinionNodes();
  virtual void CheckLuckyCapsuleAvailability();
  void EnsureLuckyCapsuleNodes();
  virtual void CheckGaranbeeAvailability();
  void EnsureGaranbeeNodes();
  virtual void CheckInfinityCraftAvailability();
  void EnsureInfinityCraftNodes();
  virtual void CheckBurgerPyramidAvailability();
  void EnsureBurgerPyramidNodes();

  // The guild badges (RedDotManagerGuildRules.cpp): from the guild manager's caches once they are
  // loaded, from the server's one-call summary until then. All but the raid badge clear while the
  // guild content is locked.
  virtual void CheckGuildAvailability();
  virtual void CheckGuildMainRedDotAvailability();
  virtual void CheckGuildJoinRequestAvailability();
  virtual void CheckGuildMissionAvailability();
  virtual void CheckGuildDonationAvailability();
  virtual void CheckGuildSupplyDiscountAvailability();
  virtual void CheckGuildRaidAvailability();

  // The enemy book's subtree under "Lobby.Headquarter.EnemyBook": race, type and card nodes
  // (EnemyBookRedDotKeys), built once from the book's lists; a build that failed part-way resumes
  // on the next run. A card node is on while its first-kill reward waits; type and race nodes are
  // set to the OR of their children, the root follows by propagation. Without the book it sets
  // nothing.
  virtual void CheckEnemyBookRewardAvailability();
  void EnsureEnemyBookRedDotTree(const EnemyBookManager& enemyBookManager);

  // The start-up evaluation of the availability rules, in its fixed order; the lobby runs it
  // again after it opens.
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
  // The built-in nodes (RedDotManagerCatalogue.cpp): the fixed list in its order, the Vordan-skill
  // family and, when the minion table is there, the minion family.
  void EnsureEssentialNodes();
  // The broker messages and feature events that re-run the rules (RedDotManagerSubscriptions.cpp).
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void OnCurrencyChanged();
  void OnFreeRewardDispatched(EFreeRewardId freeRewardId);
  void RemoveBattlePassHandlers();
  void SubscribeGuildMessages(pellum::IMessageBrokerService& broker, std::vector<std::function<void()>>& unsubscribers);
  // The guild rules' helpers.
  static bool IsGuildContentUnlocked();
  void ClearGuildRedDots();
  void DeactivateAllGuildMissionDynamicNodes();
  void RunFullGuildRefresh();
  engine::Task<> RefreshGuildRaidRedDotAsync(GuildManager* guildManager);
  // One battle pass's badge from CheckBattlePassHasClaimableRewards; nothing without the pass manager.
  void SetBattlePassRedDot(const char* battlePassTypeID, const char* nodeID);
  // Adds each (suffix, display name) under the event node, each only when missing.
  void EnsureEventNodes(const char* eventNode, const char* eventDisplayName,
                        std::initializer_list<std::pair<const char*, const char*>> children);
  // The lucky-roll shape shared by the four roulette events.
  void CheckRouletteEventAvailability(EEventType eventType, const char* nodePrefix);
  RedDotNode::Ptr Find(const std::string& nodeID) const;

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::unordered_map<std::string, RedDotNode::Ptr> _redDotNodes;
  std::unordered_map<std::string, std::vector<engine::Ref<RedDotComponent>>> _nodeComponents;
  std::shared_ptr<const RedDotConfigData> _configData;
  bool _enemyBookRedDotTreeBuilt = false;  // set once the enemy-book subtree is built
  // What SubscribeToEvents set up, each with its undoing: the broker handlers, the feature events.
  std::vector<std::function<void()>> _brokerUnsubscribers;
  std::vector<std::function<void()>> _featureUnhooks;
  engine::EventHandle _battlePassLevelUpHandle = 0;
  engine::EventHandle _battlePassRewardClaimedHandle = 0;
};

}  // namespace game
