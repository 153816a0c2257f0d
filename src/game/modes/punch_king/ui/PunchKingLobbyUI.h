#pragma once
// The punch-king dungeon's entry screen (popup layer, destroyed on hide, beneath it the dungeon
// list): today's boss (picture, name, race type, debuff immunities), the challenges left of today's
// total, today's and this week's best damage, the weekly rank from the "/punchKing/enter" reply and
// the countdown to Friday 00:00 UTC. Opened with that reply (ServerResponse<PunchKingEnterResponse>)
// as its one parameter; without it the screen makes the call itself. An unclaimed previous-season
// reward opens PunchKingRankRewardPopupUI over the screen.
//
// The start button spends a challenge only once the battle can be entered (a scene manager is
// there) and ignores taps while a start is under way; the challenge goes back when the scene
// manager is gone after the spend. Purchase panel (100 gems a challenge, 2 a day), sweep (confirm,
// then the week's best pays), ranking, shop, rules and stage information. Main thread only; every
// step after a wait checks that the screen still exists.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/ServerResponse.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BossPreviewRenderer;
class EnemyDataSO;
class PunchKingDungeonManager;
class RedDotComponent;
class ResourceManager;
struct CurrencyChangedEventData;

class PunchKingLobbyUI : public UIBase {
 public:
  static constexpr int32_t MANAGER_RETRY_COUNT = 10;
  static constexpr int32_t MANAGER_RETRY_DELAY_MS = 100;
  static constexpr int32_t COUNTDOWN_INTERVAL_MS = 1000;

  // ---- layout ----
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _gameStartButton;
  engine::Ref<RedDotComponent> _gameStartRedDot;
  engine::Ref<engine::Button> _sweepButton;
  engine::Ref<engine::Button> _rankingButton;
  engine::Ref<engine::Button> _shopButton;
  engine::Ref<engine::Button> _ruleButton;
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Button> _purchaseChallengeButton;
  engine::Ref<engine::Image> _bossImage;
  // The live boss; a layout without it shows the picture in _bossImage instead.
  engine::Ref<BossPreviewRenderer> _bossPreviewRenderer;
  engine::Ref<engine::Text> _bossNameText;
  engine::Ref<engine::Text> _bossTypeText;
  engine::Ref<engine::Transform> _immunityIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _immunityIconPrefab;
  engine::Ref<engine::Text> _challengeCountText;
  engine::Ref<engine::Text> _weeklyResetCountdownText;
  engine::Ref<engine::Text> _todayBestDamageText;
  engine::Ref<engine::Text> _weeklyBestDamageText;
  engine::Ref<engine::Text> _currentRankingText;
  engine::Ref<engine::GameObject> _purchaseChallengePanel;
  engine::Ref<engine::Text> _purchaseTitleText;
  engine::Ref<engine::Text> _purchaseDescriptionText;
  engine::Ref<engine::Text> _currentGemText;
  engine::Ref<engine::Text> _afterPurchaseGemText;
  engine::Ref<engine::Text> _remainingPurchaseText;
  engine::Ref<engine::Button> _purchaseConfirmButton;
  engine::Ref<engine::Button> _purchaseCancelButton;
  engine::Ref<engine::Button> _purchasePanelCloseButton;
  engine::Ref<engine::Button> _gemPopupButton;
  engine::Ref<engine::Text> _titleText;

  // Sends "/punchKing/enter" and opens the screen with the reply: the dungeon list's tile and the
  // return from a run. A failed or missing reply toasts "maintenance_message"; no server: nothing.
  // A call that throws is logged under the caller's `failureLog` followed by its message, then
  // toasts the same.
  static constexpr const char* ENTER_FAILURE_LOG = "[PunchKingLobbyUI] Enter API 오류: ";
  static engine::Task<> EnterAndOpenAsync(std::string failureLog = ENTER_FAILURE_LOG);

  std::optional<UIType> ParentUIType() const override;
  void Opened(const UIParams& param) override;
  void OnDestroy() override;
  void Start() override;

  void UpdateUI();
  void CloseUI();
  void OnPreviousSeasonRewardClaimed() { UpdateUI(); }
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  static std::string FormatTimeSpan(engine::TimeSpan remaining);
  // The localisation key of an enemy race type ("enemy_type_unknown" for the others).
  static const char* GetEnemyRaceTypeLocalizationKey(EEnemyRaceType raceType);
  // The boss's enemy record "ScriptableObjects/EnemyData/{id}"; null without a resource manager
  // or a record.
  static engine::Task<std::shared_ptr<const EnemyDataSO>> LoadBossDataAsync(int32_t bossID);
  // The boss pictures shown so far, by boss id: shared by every opening for the life of the
  // process, so a reopened lobby shows the week's boss at once.
  inline static std::map<int32_t, std::shared_ptr<const engine::Sprite>> _bossImageCache;
  // The debuff pictures of the immunity row ("Sprites/UI/Debuff/{name}"), by debuff, with the same
  // lifetime; a picture not found is not kept, so the next rebuild looks again.
  inline static std::map<EDebuffType, std::shared_ptr<const engine::Sprite>> _debuffSpriteCache;

  void OnCloseButtonClicked() { CloseUI(); }
  void OnGameStartButtonClicked();
  void OnSweepButtonClicked();
  void OnRankingButtonClicked();
  void OnShopButtonClicked();
  void OnRuleButtonClicked();
  void OnStageInfoButtonClicked();
  void OnPurchaseChallengeButtonClicked();
  void OnPurchaseChallengeConfirmed();
  void HidePurchaseChallengePanel();
  void ShowGemShopPopup();

  bool IsInitialized() const { return _isInitialized; }
  int32_t CurrentRank() const { return _currentRank; }
  bool IsStartingGame() const { return _isStartingGame; }

 protected:
  void OnCreate() override;

 private:
  engine::Task<> InitializeAsync();
  engine::Task<> EnterAsync();
  void ProcessEnterResponse(const std::optional<ServerResponse<PunchKingEnterResponse>>& reply);
  engine::Task<> LoadBossInfoAsync(int32_t bossID);
  engine::Task<> StartGameAsync();
  engine::Task<> PurchaseAsync();
  engine::Task<> SweepAsync();
  engine::Task<> CountdownLoopAsync(engine::CancellationToken token);
  void StartWeeklyCountdown();
  void StopWeeklyCountdown();
  void ShowPurchaseChallengePanel();
  void UpdateGemCost();
  void UpdateRankText();
  void RebuildImmunityIcons(const std::vector<EDebuffType>& debuffTypes);
  static std::string DebuffDisplayName(EDebuffType type, ResourceManager* resources);
  static std::shared_ptr<const engine::Sprite> DebuffSprite(EDebuffType type, ResourceManager* resources);
  void Unsubscribe();
  void BindButtons();
  // Looked up on every use: never kept across a wait.
  static PunchKingDungeonManager* Manager();

  bool _isInitialized = false;
  bool _isStartingGame = false;
  bool _subscribed = false;
  std::shared_ptr<engine::CancellationTokenSource> _weeklyCountdownCts;
  std::vector<engine::Ref<engine::GameObject>> _createdImmunityIcons;
  std::optional<ServerResponse<PunchKingEnterResponse>> _enterResponse;
  int32_t _currentRank = -1;
};

}  // namespace game
