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
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The badge of a free reward; empty for none (the first-purchase benefit only after a purchase).
std::string FreeRewardRedDotNode(EFreeRewardId id) {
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
  broker.Subscribe<T>(manager, std::function<void(const T&)>(std::move(handler)));
  unsubscribers.emplace_back([subscribed = &broker, manager] {
    if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == subscribed)
      subscribed->Unsubscribe<T>(manager);
  });
}

}  // namespace

void RedDotManager::SubscribeToEvents() {
  // A second subscription replaces the first.
  for (const auto& unsubscribe : _brokerUnsubscribers) unsubscribe();
  for (const auto& unhook : _featureUnhooks) unhook();
  _brokerUnsubscribers.clear();
  _featureUnhooks.clear();
  std::vector<std::function<void()>> unsubscribers;
  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<DailyQuestCompletedEventData>(
        [this](const DailyQuestCompletedEventData&) { SetRedDotActive("Lobby.Quest.Daily", true); });
    on.template operator()<DailyQuestRewardClaimedEventData>(
        [this](const DailyQuestRewardClaimedEventData&) { CheckDailyQuestRewardAvailability(); });
    on.template operator()<GuideQuestProgressEventData>([this](const GuideQuestProgressEventData& message) {
      if (message.IsCompleted) SetRedDotActive("Lobby.Quest.Guide", true);
    });
    on.template operator()<GuideQuestRewardClaimedMessage>(
        [this](const GuideQuestRewardClaimedMessage&) { SetRedDotActive("Lobby.Quest.Guide", false); });
    on.template operator()<PatrolRewardAvailableMessage>(
        [this](const PatrolRewardAvailableMessage&) { CheckPatrolRewardAvailability(); });
    on.template operator()<PatrolRewardEventData>([this](const PatrolRewardEventData& message) {
      if (message.PatrolType == EPatrolType::Normal) CheckPatrolRewardAvailability();
    });
    on.template operator()<UnreadMailAvailableMessage>(
        [this](const UnreadMailAvailableMessage&) { SetRedDotActive("Setting.Mail", true); });
    on.template operator()<MailCheckedMessage>([this](const MailCheckedMessage&) { SetRedDotActive("Setting.Mail", false); });
    on.template operator()<BattlePassRewardAvailableMessage>(
        [this](const BattlePassRewardAvailableMessage&) { SetRedDotActive("Lobby.BattlePass", true); });
    on.template operator()<BattlePassRewardClaimedMessage>(
        [this](const BattlePassRewardClaimedMessage&) { SetRedDotActive("Lobby.BattlePass", false); });
    on.template operator()<ChipSynthesizeAvailableMessage>([this](const ChipSynthesizeAvailableMessage&) {
      ChipManager* chips = FindManagerQuietly<ChipManager>();
      if (chips == nullptr) return;
      chips->SetCompositionAvailableChipsDTO();
      SetRedDotActive("Lobby.Character.ChipSynthesis", !chips->GetCompositionAvailableChipsDTO().empty());
    });
    on.template operator()<ChipSynthesizedEventData>([this](const ChipSynthesizedEventData&) {
      SetRedDotActive("Lobby.Character.ChipSynthesis", false);
      CheckChipSynthesizeAvailability();
    });
    on.template operator()<StageCompletedMessage>([this](const StageCompletedMessage&) { CheckTreasureBoxAvailability(); });
    on.template operator()<EquipmentEnhanceEventData>(
        [this](const EquipmentEnhanceEventData& message) { UpdateEquipmentEnhancementRedDot(message); });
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
    on.template operator()<NewbiePackageRewardClaimedMessage>([this](const NewbiePackageRewardClaimedMessage&) {
      CheckNewbiePackageRewardAvailability();
      CheckSkinAvailability();
      CheckUnitSkinAvailability();
    });
    on.template operator()<MembershipRewardAvailableMessage>(
        [this](const MembershipRewardAvailableMessage&) { SetRedDotActive("Lobby.Membership", true); });
    on.template operator()<MembershipRewardClaimedMessage>(
        [this](const MembershipRewardClaimedMessage&) { CheckMembershipRewardAvailability(); });
    on.template operator()<MembershipStatusChangedMessage>(
        [this](const MembershipStatusChangedMessage&) { CheckMembershipRewardAvailability(); });
    on.template operator()<ValueMembershipUnlockedMessage>(
        [this](const ValueMembershipUnlockedMessage&) { SetRedDotActive("Lobby.Membership", true); });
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
    on.template operator()<GoldShopPurchaseEventData>(
        [this](const GoldShopPurchaseEventData&) { CheckShopFreeItemAvailability(); });
    on.template operator()<EnemyBookEventData>([this](const EnemyBookEventData&) { CheckEnemyBookRewardAvailability(); });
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
    on.template operator()<CurrencyChangedEventData>([this](const CurrencyChangedEventData&) { OnCurrencyChanged(); });
    on.template operator()<HeroUpgradeEventData>([this](const HeroUpgradeEventData&) { CheckHeroUpgradeAvailability(); });
    on.template operator()<UnitUpgradeCompletedEventData>(
        [this](const UnitUpgradeCompletedEventData&) { CheckUnitUpgradeAvailability(); });
  }

  if (VordanUpgradeManager* vordan = FindManagerQuietly<VordanUpgradeManager>()) {
    const engine::EventHandle handle = vordan->OnVordanUpgradeCompleted.Add([this] { CheckVordanUpgradeAvailability(); });
    _featureUnhooks.emplace_back([vordan, handle] {
      if (FindManagerQuietly<VordanUpgradeManager>() == vordan) vordan->OnVordanUpgradeCompleted.Remove(handle);
    });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<SpecialPriceShopPurchaseEventData>(
        [this](const SpecialPriceShopPurchaseEventData&) { CheckSpecialPriceShopFreeItemAvailability(); });
  }

  if (VordanSkillManager* skills = FindManagerQuietly<VordanSkillManager>()) {
    const engine::EventHandle handle =
        skills->OnSkillUpgradeCompleted.Add([this](EVordanSkillType) { CheckVordanSkillUpgradeAvailability(); });
    _featureUnhooks.emplace_back([skills, handle] {
      if (FindManagerQuietly<VordanSkillManager>() == skills) skills->OnSkillUpgradeCompleted.Remove(handle);
    });
  }

  if (_messageBroker != nullptr) {
    pellum::IMessageBrokerService& broker = *_messageBroker;
    auto on = [&]<class T>(auto handler) { SubscribeRedDotHandler<T>(broker, this, unsubscribers, std::move(handler)); };
    on.template operator()<NewbieTrainingQuestEventData>(
        [this](const NewbieTrainingQuestEventData&) { CheckNewbieTrainingRewardAvailability(); });
    on.template operator()<NewbieTrainingProgressUpdatedMessage>(
        [this](const NewbieTrainingProgressUpdatedMessage&) { CheckNewbieTrainingRewardAvailability(); });
    on.template operator()<NewbieTrainingMilestoneEventData>(
        [this](const NewbieTrainingMilestoneEventData&) { CheckNewbieTrainingRewardAvailability(); });
    on.template operator()<ContentsContinueClaimChangedEventData>(
        [this](const ContentsContinueClaimChangedEventData&) { CheckContentsContinueRewardAvailability(); });
    on.template operator()<PlayerLevelChangedData>(
        [this](const PlayerLevelChangedData&) { CheckContentsContinueRewardAvailability(); });
  }

  _brokerUnsubscribers = std::move(unsubscribers);
}

void RedDotManager::UnsubscribeFromEvents() {
  for (const auto& unsubscribe : _brokerUnsubscribers) unsubscribe();
  _brokerUnsubscribers.clear();
  _messageBroker = nullptr;
  for (const auto& unhook : _featureUnhooks) unhook();
  _featureUnhooks.clear();
}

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
  SetRedDotActive(node, rewards != nullptr && rewards->CanClaim(freeRewardId));
}

}  // namespace game
