// RedDotManager: the broker messages and feature events that re-run the rules. Every handler
// runs inside the publisher's call; a handler that runs several rules runs them in the order
// below. A feature manager missing at subscription time gets no handler, and none is added
// later.

#include <string>
#include <utility>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/relics/RelicMessages.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The badge of a free reward; empty for none (the first-purchase benefit only after a purchase).
std::string FreeRewardRedDotNode(EFreeRewardId id) {
  // Maps a reward to the one node its state belongs to. An id without a badge, and the first
  // benefit before any purchase, give an empty name, which makes OnFreeRewardDispatched leave all
  // nodes alone.
  switch (id) {
    case EFreeRewardId::FirstPurchaseBenefit: {
      const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
      return player != nullptr && player->PurchaseIAPCount() >= 1 ? "Lobby.FirstBenefit" : "";
    }
    case EFreeRewardId::ShopDailyDailyFreeGem:
      return "Lobby.Shop.Daily.DailyGem";
    case EFreeRewardId::ShopTimeDailyFreeGem1:
      return "Lobby.Shop.Limited.DailyGem1";
    case EFreeRewardId::ShopTimeDailyFreeGem2:
      return "Lobby.Shop.Limited.DailyGem2";
    case EFreeRewardId::ShopTimeDailyFreeGem3:
      return "Lobby.Shop.Limited.DailyGem3";
    default:
      return "";
  }
}

// Subscribes one handler of the manager for message type T and remembers how to take it away.
// The broker may have been unbound (and freed) before the handlers are taken away: only a broker
// that is still the bound one is asked to drop them.
template <class T, class F>
void SubscribeRedDotHandler(pellum::IMessageBrokerService& broker, RedDotManager* manager,
                            std::vector<std::function<void()>>& unsubscribers, F handler) {
  // The wrapper turns whatever lambda comes in into the one callable type for T. The manager's
  // address is the subscriber key, and since Unsubscribe names only T and that key, the
  // subscriptions below give each message type a single handler and put several rules inside it
  // where needed.
  broker.Subscribe<T>(manager, std::function<void(const T&)>(std::move(handler)));
  // The closure keeps the broker's address itself and does not read _messageBroker, so it works
  // whatever that member holds by then. The address is only compared until it is known to be the
  // bound broker, and used after that.
  unsubscribers.emplace_back([subscribed = &broker, manager] {
    if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == subscribed)
      subscribed->Unsubscribe<T>(manager);
  });
}

}  // namespace

// Takes away all earlier handlers, then connects message handlers and feature events in
// alternating blocks. Without a broker the message blocks are skipped and the feature events are
// still hooked. Handlers capture this manager by raw pointer, so UnsubscribeFromEvents has to run
// before the manager goes away.
void RedDotManager::SubscribeToEvents() {
  // A second subscription replaces the first.
  for (const auto& unsubscribe : _brokerUnsubscribers) unsubscribe();
  for (const auto& unhook : _featureUnhooks) unhook();
  _brokerUnsubscribers.clear();
  _featureUnhooks.clear();
  // The pass events are static and their handles are overwritten further down. Without this
  // removal the old handles would be lost, and one level-up would run the pass rule twice after a
  // second subscription.
  RemoveBattlePassHandlers();
  // Collects the message subscriptions of all the blocks below, guild messages included, and is
  // moved into the member at the end. The feature hooks go straight into _featureUnhooks.
  std::vector<std::function<void()>> unsubscribers;
  // A feature manager's event handler, taken away again only from a manager that is still the
  // one found (a manager put in its place has none of ours).
  auto hook = [this]<class M, class E, class F>(M* manager, E& event, F handler) {
    // The handle is kept by value because Remove needs it to find this one handler again.
    const engine::EventHandle handle = event.Add(std::move(handler));
    // The event is a member of the feature manager, so the captured reference is only good while
    // that manager lives. That is why the lookup compares addresses first and the event is touched
    // only on a match.
    _featureUnhooks.emplace_back([manager, &event, handle] {
      if (FindManagerQuietly<M>() == manager) event.Remove(handle);
    });
  };
  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    // T appears in no parameter and so cannot be deduced from the handler. Each call therefore
    // names the message type through operator() explicitly.
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<DailyQuestCompletedEventData>(
        [this](const DailyQuestCompletedEventData&) { SetRedDotActive("Lobby.Quest.Daily", true); });
    // Claiming one quest does not prove that nothing else waits, so the rule is run again, whereas
    // a completion is reason enough to light the node at once.
    on.template operator()<DailyQuestRewardClaimedEventData>(
        [this](const DailyQuestRewardClaimedEventData&) { CheckDailyQuestRewardAvailability(); });
    on.template operator()<GuideQuestProgressEventData>([this](const GuideQuestProgressEventData& message) {
      // Progress short of completion leaves the badge as it is; it does not turn it off.
      if (message.IsCompleted) SetRedDotActive("Lobby.Quest.Guide", true);
    });
    on.template operator()<GuideQuestRewardClaimedMessage>(
        [this](const GuideQuestRewardClaimedMessage&) { SetRedDotActive("Lobby.Quest.Guide", false); });
    on.template operator()<PatrolRewardAvailableMessage>(
        [this](const PatrolRewardAvailableMessage&) { CheckPatrolRewardAvailability(); });
    on.template operator()<PatrolRewardEventData>([this](const PatrolRewardEventData& message) {
      // The message carries a patrol type, and this badge belongs to the normal patrol. Rewards of
      // another type do not re-run the rule.
      if (message.PatrolType == EPatrolType::Normal) CheckPatrolRewardAvailability();
    });
    on.template operator()<UnreadMailAvailableMessage>(
        [this](const UnreadMailAvailableMessage&) { SetRedDotActive("Setting.Mail", true); });
    on.template operator()<MailCheckedMessage>([this](const MailCheckedMessage&) { SetRedDotActive("Setting.Mail", false); });
    on.template operator()<BattlePassRewardAvailableMessage>(
        [this](const BattlePassRewardAvailableMessage&) { SetRedDotActive("Lobby.BattlePass", true); });
    on.template operator()<BattlePassRewardClaimedMessage>(
        [this](const BattlePassRewardClaimedMessage&) { SetRedDotActive("Lobby.BattlePass", false); });
  }

  // The pass manager's events are static: hooked whether or not a pass manager exists.
  _battlePassLevelUpHandle =
      BattlePassManager::OnLevelUp.Add([this](const std::string&, int32_t) { CheckBattlePassIndividualRewards(); });
  // The event outlives this object and the handler captures it, so the handle must be kept for
  // RemoveBattlePassHandlers. The arguments are ignored: the rule looks at the passes again as a
  // whole.
  _battlePassRewardClaimedHandle = BattlePassManager::OnRewardClaimed.Add(
      [this](const std::string&, int32_t, int32_t) { CheckBattlePassIndividualRewards(); });

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<ChipSynthesizeAvailableMessage>([this](const ChipSynthesizeAvailableMessage&) {
      ChipManager* chips = FindManagerQuietly<ChipManager>();
      if (chips == nullptr) return;
      // The order matters: the first call has the manager work out its list of possible
      // compositions, and the badge then follows whether that list is empty. Without a chip
      // manager the badge stays as it was.
      chips->SetCompositionAvailableChipsDTO();
      SetRedDotActive("Lobby.Character.ChipSynthesis", !chips->GetCompositionAvailableChipsDTO().empty());
    });
    on.template operator()<ChipSynthesizedEventData>([this](const ChipSynthesizedEventData&) {
      // The badge goes dark first and the rule then runs, so it lights up again if another
      // synthesis is still possible.
      SetRedDotActive("Lobby.Character.ChipSynthesis", false);
      CheckChipSynthesizeAvailability();
    });
    // A completed stage can bring a new box reward within reach, so the box rule looks for one
    // right away.
    on.template operator()<StageCompletedMessage>([this](const StageCompletedMessage&) { CheckTreasureBoxAvailability(); });
  }

  if (ChipManager* chips = FindManagerQuietly<ChipManager>()) {
    // A changed inventory bears on both questions, which chips could be equipped and which could
    // be combined, so both rules run. The same holds for equipping a chip below.
    hook(chips, chips->OnChipInventoryChanged, [this] {
      CheckChipEquipAvailability();
      CheckChipSynthesizeAvailability();
    });
    hook(chips, chips->OnChipEquipped, [this](EquipmentType, int32_t, const ChipManager::ChipPtr&, bool) {
      CheckChipEquipAvailability();
      CheckChipSynthesizeAvailability();
    });
    // A new slot gives chips another place to go but adds no chip, so only the equip rule runs.
    hook(chips, chips->OnSlotUnlocked, [this](EquipmentType, int32_t) { CheckChipEquipAvailability(); });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    // The message itself is handed on here, where most handlers only use its arrival as a signal
    // to look again.
    on.template operator()<EquipmentEnhanceEventData>(
        [this](const EquipmentEnhanceEventData& message) { UpdateEquipmentEnhancementRedDot(message); });
  }

  if (EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>()) {
    // The rule asks for better equipment in the inventory, so its answer can change from either
    // side: what is worn, handled here, or what is owned, handled by the next hook.
    hook(equipment, equipment->OnEquipmentEquipped,
         [this](EquipmentType, const EquipmentManager::EquipmentPtr&) { CheckEquipmentUpgradeAvailability(); });
    hook(equipment, equipment->OnInventoryChanged, [this] { CheckEquipmentUpgradeAvailability(); });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<DailyGoldRewardAvailableMessage>(
        [this](const DailyGoldRewardAvailableMessage&) { SetRedDotActive("Lobby.Ranking.DailyGoldReward", true); });
    on.template operator()<DailyGoldRewardClaimedMessage>(
        [this](const DailyGoldRewardClaimedMessage&) { SetRedDotActive("Lobby.Ranking.DailyGoldReward", false); });
    on.template operator()<RankingLikeCompletedMessage>(
        [this](const RankingLikeCompletedMessage&) { SetRedDotActive("Lobby.Ranking", false); });
    on.template operator()<FirstChargeRewardAvailableMessage>(
        [this](const FirstChargeRewardAvailableMessage&) { SetRedDotActive("Lobby.FirstCharge", true); });
    on.template operator()<NewbiePackageRewardAvailableMessage>(
        [this](const NewbiePackageRewardAvailableMessage&) { SetRedDotActive("Lobby.NewbiePackage", true); });
    // The package rule decides its own badge again, and both skin rules follow so that a skin
    // gained with the package shows without waiting for another event.
    on.template operator()<NewbiePackageRewardClaimedMessage>([this](const NewbiePackageRewardClaimedMessage&) {
      CheckNewbiePackageRewardAvailability();
      CheckSkinAvailability();
      CheckUnitSkinAvailability();
    });
    on.template operator()<MembershipRewardAvailableMessage>(
        [this](const MembershipRewardAvailableMessage&) { SetRedDotActive("Lobby.Membership", true); });
    // Claims and status changes both run the rule instead of writing a fixed state, since the
    // message alone does not tell whether another membership reward is waiting.
    on.template operator()<MembershipRewardClaimedMessage>(
        [this](const MembershipRewardClaimedMessage&) { CheckMembershipRewardAvailability(); });
    on.template operator()<MembershipStatusChangedMessage>(
        [this](const MembershipStatusChangedMessage&) { CheckMembershipRewardAvailability(); });
    on.template operator()<ValueMembershipUnlockedMessage>(
        [this](const ValueMembershipUnlockedMessage&) { SetRedDotActive("Lobby.Membership", true); });
    // Several dungeon rules depend on the day: the daily grant, the lobby visit, the race entries
    // and the races open today. A badge that went dark yesterday can therefore be due again with
    // no action by the player.
    on.template operator()<DailyResetMessage>([this](const DailyResetMessage&) {
      CheckDungeonChallengeAvailability();
      CheckEventZerglingFreeDrawAvailability();
    });
    on.template operator()<SupplyStaminaAvailableMessage>([this](const SupplyStaminaAvailableMessage&) {
      // The stamina manager is expected here; without it the badge goes dark.
      const StaminaManager* stamina = FindManagerQuietly<StaminaManager>();
      SetRedDotActive("Stamina", stamina != nullptr && stamina->GetAvailableSupplyStaminaBundleCount() > 0);
    });
    on.template operator()<TreasureBoxAvailableMessage>(
        [this](const TreasureBoxAvailableMessage&) { CheckTreasureBoxAvailability(); });
    on.template operator()<TreasureBoxRewardClaimedEventData>(
        [this](const TreasureBoxRewardClaimedEventData&) { CheckTreasureBoxAvailability(); });
    on.template operator()<FreeGoldAvailableMessage>(
        [this](const FreeGoldAvailableMessage&) { SetRedDotActive("Lobby.Shop.Free", true); });
    on.template operator()<FreeGoldClaimedMessage>(
        [this](const FreeGoldClaimedMessage&) { SetRedDotActive("Lobby.Shop.Free", false); });
    on.template operator()<FreeRewardEventData>(
        [this](const FreeRewardEventData& message) { OnFreeRewardDispatched(message.FreeRewardId); });
    // A gold shop purchase re-runs the whole shop rule, because the shop node above also depends
    // on the time-limited items and the event tabs. Running the gold rule alone would leave that
    // node as it was.
    on.template operator()<GoldShopPurchaseEventData>(
        [this](const GoldShopPurchaseEventData&) { CheckShopFreeItemAvailability(); });
    on.template operator()<EnemyBookEventData>([this](const EnemyBookEventData&) { CheckEnemyBookRewardAvailability(); });
    // The three skin messages run the same two rules in the same order, since none of them says
    // here which of the two badges is affected.
    on.template operator()<SkinUnlockedMessage>([this](const SkinUnlockedMessage&) {
      CheckSkinAvailability();
      CheckUnitSkinAvailability();
    });
    on.template operator()<SkinEquippedMessage>([this](const SkinEquippedMessage&) {
      CheckSkinAvailability();
      CheckUnitSkinAvailability();
    });
    on.template operator()<SkinRankUpMessage>([this](const SkinRankUpMessage&) {
      CheckSkinAvailability();
      CheckUnitSkinAvailability();
    });
    // The message is not examined for the currency that changed, so one spend of any currency runs
    // the full list in OnCurrencyChanged.
    on.template operator()<CurrencyChangedEventData>([this](const CurrencyChangedEventData&) { OnCurrencyChanged(); });
    on.template operator()<HeroUpgradeEventData>([this](const HeroUpgradeEventData&) { CheckHeroUpgradeAvailability(); });
    on.template operator()<UnitUpgradeCompletedEventData>(
        [this](const UnitUpgradeCompletedEventData&) { CheckUnitUpgradeAvailability(); });
  }

  // Unit skins are followed through their own events as well as through the skin messages above.
  // The rule works from current state, so running it twice for one change gives the same result.
  if (UnitSkinManager* unitSkins = FindManagerQuietly<UnitSkinManager>()) {
    hook(unitSkins, unitSkins->OnSkinUnlocked, [this](int32_t) { CheckUnitSkinAvailability(); });
    hook(unitSkins, unitSkins->OnSkinRankUp, [this](int32_t, int32_t) { CheckUnitSkinAvailability(); });
    hook(unitSkins, unitSkins->OnSkinEquipped, [this](int32_t) { CheckUnitSkinAvailability(); });
    // None of the skin messages subscribed above stands for taking a skin off, so this event is
    // what re-runs the rule in that case.
    hook(unitSkins, unitSkins->OnSkinUnequipped, [this](EUnitType) { CheckUnitSkinAvailability(); });
  }
  if (VordanUpgradeManager* vordan = FindManagerQuietly<VordanUpgradeManager>())
    hook(vordan, vordan->OnVordanUpgradeCompleted, [this] { CheckVordanUpgradeAvailability(); });
  if (VordanSkinManager* vordanSkins = FindManagerQuietly<VordanSkinManager>()) {
    hook(vordanSkins, vordanSkins->OnSkinUnlocked, [this](int32_t) { CheckVordanSkinAvailability(); });
    hook(vordanSkins, vordanSkins->OnSkinRankUp, [this](int32_t, int32_t) { CheckVordanSkinAvailability(); });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    // CheckShopFreeItemAvailability does not include the special-price shop, so its purchases need
    // a handler of their own.
    on.template operator()<SpecialPriceShopPurchaseEventData>(
        [this](const SpecialPriceShopPurchaseEventData&) { CheckSpecialPriceShopFreeItemAvailability(); });
  }

  if (VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>())
    hook(skills, skills->OnSkillUpgradeCompleted, [this](EVordanSkillType) { CheckVordanSkillUpgradeAvailability(); });
  if (MinionManager* minions = FindManagerQuietly<MinionManager>()) {
    // Unlocking and promoting both change what can be upgraded next, so each leads to the same
    // rule. The minion's id is ignored because the rule is not limited to one minion.
    hook(minions, minions->OnMinionUnlocked, [this](int32_t) { CheckMinionUpgradeAvailability(); });
    hook(minions, minions->OnMinionPromoted, [this](int32_t) { CheckMinionUpgradeAvailability(); });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    // Quest, progress and milestone messages share one rule, which sets the day nodes and the
    // milestone node together.
    on.template operator()<NewbieTrainingQuestEventData>(
        [this](const NewbieTrainingQuestEventData&) { CheckNewbieTrainingRewardAvailability(); });
    on.template operator()<NewbieTrainingProgressUpdatedMessage>(
        [this](const NewbieTrainingProgressUpdatedMessage&) { CheckNewbieTrainingRewardAvailability(); });
    on.template operator()<NewbieTrainingMilestoneEventData>(
        [this](const NewbieTrainingMilestoneEventData&) { CheckNewbieTrainingRewardAvailability(); });
    // Relic changes lead to the unit upgrade rule. The relic ticket badge is refreshed from
    // OnCurrencyChanged instead.
    on.template operator()<RelicAcquiredMessage>([this](const RelicAcquiredMessage&) { CheckUnitUpgradeAvailability(); });
    on.template operator()<RelicEnhancedMessage>([this](const RelicEnhancedMessage&) { CheckUnitUpgradeAvailability(); });
    on.template operator()<RelicRankedUpMessage>([this](const RelicRankedUpMessage&) { CheckUnitUpgradeAvailability(); });
    on.template operator()<ContentsContinueClaimChangedEventData>(
        [this](const ContentsContinueClaimChangedEventData&) { CheckContentsContinueRewardAvailability(); });
    // The level change runs the same rule as the claim change above, so a reward reached by level
    // shows without a claim message.
    on.template operator()<PlayerLevelChangedData>(
        [this](const PlayerLevelChangedData&) { CheckContentsContinueRewardAvailability(); });
    // The guild handlers are added to the same list and are therefore taken away together with the
    // others.
    SubscribeGuildMessages(broker, unsubscribers);
  }

  // From here on the member holds the only means of taking the message handlers away. It was
  // emptied at the start, so nothing from an earlier subscription is overwritten.
  _brokerUnsubscribers = std::move(unsubscribers);
}

// Undoes everything SubscribeToEvents set up. A second call does nothing more: both lists are
// empty and both pass handles are 0 by then.
void RedDotManager::UnsubscribeFromEvents() {
  for (const auto& unsubscribe : _brokerUnsubscribers) unsubscribe();
  _brokerUnsubscribers.clear();
  // With the broker forgotten, a later SubscribeToEvents hooks only the feature events and the
  // pass events until a broker is set again.
  _messageBroker = nullptr;
  RemoveBattlePassHandlers();
  for (const auto& unhook : _featureUnhooks) unhook();
  _featureUnhooks.clear();
}

// Sorts guild messages by how much they can change. Joining, an updated guild, a new leader, a new
// join type and a new member refresh all guild badges; the narrower messages run the one rule they
// concern.
void RedDotManager::SubscribeGuildMessages(pellum::IMessageBrokerService& broker,
                                           std::vector<std::function<void()>>& unsubscribers) {
  auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
  on.template operator()<GuildJoinedMessage>([this](const GuildJoinedMessage&) { RunFullGuildRefresh(); });
  on.template operator()<GuildUpdatedMessage>([this](const GuildUpdatedMessage&) { RunFullGuildRefresh(); });
  on.template operator()<GuildLeaderChangedMessage>([this](const GuildLeaderChangedMessage&) { RunFullGuildRefresh(); });
  on.template operator()<GuildJoinTypeChangedMessage>([this](const GuildJoinTypeChangedMessage&) { RunFullGuildRefresh(); });
  on.template operator()<GuildMemberJoinedMessage>([this](const GuildMemberJoinedMessage&) { RunFullGuildRefresh(); });
  // After leaving there is no guild left to ask, so the badges are cleared instead of worked out
  // again.
  on.template operator()<GuildLeftMessage>([this](const GuildLeftMessage&) { ClearGuildRedDots(); });
  on.template operator()<GuildPendingJoinRequestCountChangedMessage>(
      [this](const GuildPendingJoinRequestCountChangedMessage&) { CheckGuildJoinRequestAvailability(); });
  on.template operator()<GuildDailyDonationChangedMessage>(
      [this](const GuildDailyDonationChangedMessage&) { CheckGuildDonationAvailability(); });
  on.template operator()<GuildDiscountTodayChangedMessage>(
      [this](const GuildDiscountTodayChangedMessage&) { CheckGuildSupplyDiscountAvailability(); });
  on.template operator()<GuildMainRedDotChangedMessage>(
      [this](const GuildMainRedDotChangedMessage&) { CheckGuildMainRedDotAvailability(); });
  // This and the next four clan quest messages all lead to the mission rule, because a claim,
  // progress or experience can each change whether something is left to collect.
  on.template operator()<ClanQuestStatusRefreshedMessage>(
      [this](const ClanQuestStatusRefreshedMessage&) { CheckGuildMissionAvailability(); });
  on.template operator()<ClanQuestProgressChangedMessage>(
      [this](const ClanQuestProgressChangedMessage&) { CheckGuildMissionAvailability(); });
  on.template operator()<ClanQuestClaimedMessage>([this](const ClanQuestClaimedMessage&) { CheckGuildMissionAvailability(); });
  on.template operator()<ClanQuestProgressTierClaimedMessage>(
      [this](const ClanQuestProgressTierClaimedMessage&) { CheckGuildMissionAvailability(); });
  on.template operator()<ClanQuestExpChangedMessage>(
      [this](const ClanQuestExpChangedMessage&) { CheckGuildMissionAvailability(); });
  // The raid rule is also run at the end of CheckDungeonChallengeAvailability, so the raid badge
  // follows both this message and the daily reset while the dungeon feature is open.
  on.template operator()<GuildRaidStatusUpdatedMessage>(
      [this](const GuildRaidStatusUpdatedMessage&) { CheckGuildRaidAvailability(); });
  // Runs for any unlocked content: the message is not checked, and the guild rule finds out for
  // itself whether anything changed for it.
  on.template operator()<ContentUnlockedMessage>([this](const ContentUnlockedMessage&) { CheckGuildAvailability(); });
}

void RedDotManager::RemoveBattlePassHandlers() {
  // A handle of 0 means that nothing is hooked. Setting both back to 0 below lets this be called
  // repeatedly, also before the first subscription, without removing a handler twice.
  if (_battlePassLevelUpHandle != 0) BattlePassManager::OnLevelUp.Remove(_battlePassLevelUpHandle);
  if (_battlePassRewardClaimedHandle != 0) BattlePassManager::OnRewardClaimed.Remove(_battlePassRewardClaimedHandle);
  _battlePassLevelUpHandle = 0;
  _battlePassRewardClaimedHandle = 0;
}

// Runs twelve rules whose answers can depend on a balance, one after another inside the
// publisher's call. The time they take is added to each currency change, which matters when a rule
// is added here or made slower. An exception in one of them keeps the later ones from running,
// since nothing is caught here.
void RedDotManager::OnCurrencyChanged() {
  CheckHeroUpgradeAvailability();
  CheckUnitUpgradeAvailability();
  CheckSkinAvailability();
  CheckUnitSkinAvailability();
  CheckEquipmentEnhancementAvailability();
  CheckShopFreeItemAvailability();
  CheckVordanUpgradeAvailability();
  CheckVordanSkinAvailability();
  CheckVordanSkillUpgradeAvailability();
  CheckMinionGachaAvailability();
  CheckMinionUpgradeAvailability();
  CheckRelicGachaTicketAvailability();
}

void RedDotManager::OnFreeRewardDispatched(EFreeRewardId freeRewardId) {
  const std::string node = FreeRewardRedDotNode(freeRewardId);
  if (node.empty()) return;
  // The message does not say whether the reward became available or was claimed: the node takes
  // what the free-reward manager answers now, so it stays lit while the reward waits.
  FreeRewardManager* rewards = FindManagerQuietly<FreeRewardManager>();
  // After a daily gem is claimed the manager answers that it can no longer be claimed, and the
  // node goes dark; the same message sent when the gem becomes available lights it. Without a
  // free-reward manager the node goes dark.
  SetRedDotActive(node, rewards != nullptr && rewards->CanClaim(freeRewardId));
}

}  // namespace game
