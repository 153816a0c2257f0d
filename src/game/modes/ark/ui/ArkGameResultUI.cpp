/*
 * Runs the screen shown after an Ark battle: it stops game time, pays for a cleared stage, draws
 * the outcome and sends the player on. Opened passes the result to ShowGameResult, which grants
 * first, then builds tiles and rows, then plays a chain of unscaled tweens that ends with the
 * buttons. CurrentOffer is the shared decision behind both the confirm label and the confirm
 * click. The exits go through RunCloseSteps, which acts once per opening. Auto mode is a
 * cancellable countdown on the confirm button that leads to the next stage.
 */
#include "game/modes/ark/ui/ArkGameResultUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/server/records/StageRecords.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"

namespace game {

namespace {

constexpr engine::Color PERFECT_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color HEALTHY_COLOR{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color LOW_HEALTH_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

// A reward slot counts only with a type other than -1 and an amount of at least 1. Granting and
// drawing both use this test, so they agree on which slots exist.
bool HoldsReward(ECurrencyType type, int32_t amount) { return static_cast<int32_t>(type) != -1 && amount >= 1; }

// May return null, so callers test the result before using it.
template <class T>
T* Find() {
  return FindManagerQuietly<T>();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Adds the canvas group on demand, so fades also work on objects built without one. Null in gives
// null out.
engine::CanvasGroup* GroupOf(engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  auto* group = go->GetComponent<engine::CanvasGroup>();
  return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}

// Game time stands still while this screen is open, so a tween on scaled time would never advance.
// The tween is returned so that calls can be chained.
engine::TweenPtr Unscaled(engine::TweenPtr tween) {
  tween->SetUpdate(engine::TweenTime::Unscaled);
  return tween;
}

}  // namespace

// The gem bonus applies to ArkGem only and is added before doubling, so it is doubled too. For 50
// gems, a bonus of 0.25 and a double: 12.5 rounds to 12 (halves go to the even number in the
// default rounding mode), 50 + 12 = 62, and 124 is granted.
int32_t ArkGameResultUI::GrantAmount(ECurrencyType type, int32_t amount, float gemBonus, bool doubled) {
  int32_t granted = amount;
  if (type == ECurrencyType::ArkGem && gemBonus > 0.0f) {
    const float bonus = gemBonus * static_cast<float>(amount);
    engine::AddSaturated(granted, engine::SaturateFloatToInt32(std::nearbyintf(bonus)));
  }
  // Doubled in 64 bits and then clamped; in 32 bits a large amount would overflow before it could
  // be limited.
  if (doubled) granted = engine::SaturateToInt32(int64_t{granted} * 2);
  return granted;
}

void ArkGameResultUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _confirmButton.Get()) {
    // Removing this object's handlers before adding keeps a repeated call from registering a click
    // twice. The other button and the toggle follow the same pattern.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnConfirmButtonClicked(); });
  }
  if (engine::Button* button = _returnButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnReturnButtonClicked(); });
  }
  if (engine::Toggle* toggle = _autoModeToggle.Get()) {
    toggle->onValueChanged.RemoveAll(this);
    toggle->onValueChanged.Add(this, [this](bool isOn) { OnAutoModeToggleChanged(isOn); });
  }
  // Everything starts hidden; UpdateResultDisplay and the animation later switch on what the
  // result calls for.
  Show(_resultPanel, false);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::CanvasGroup* group = _resultPanelCanvasGroup.Get()) group->SetAlpha(0.0f);
  Show(_successOverlay, false);
  Show(_failureOverlay, false);
  if (engine::Button* button = _confirmButton.Get()) button->gameObject()->SetActive(false);
  if (engine::Button* button = _returnButton.Get()) button->gameObject()->SetActive(false);
  Show(_autoModeRoot, false);
}

void ArkGameResultUI::OnDestroy() {
  CancelAutoCountdown();
  if (_showSequence) _showSequence->Kill();
  if (_buttonSequence) _buttonSequence->Kill();
  _rewardItemDisplayComponents.clear();
  // The tweens of single tiles and rows are held by neither sequence member, so they have to be
  // ended through the object they run under.
  engine::Tweens::KillAllUnder(gameObject());
}

// ---- opening ----

void ArkGameResultUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Stops the battle behind the screen. Closed undoes it, so every way out has to reach Closed.
  engine::Time::SetTimeScale(0.0f);
  // Cleared on each opening, or a screen that is shown again could not be closed.
  _closing = false;
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so a missing and
  // a mistyped parameter take the same path.
  const GameResultData* result = param.empty() ? nullptr : std::any_cast<GameResultData>(&param[0]);
  if (result == nullptr) {
    RLog::LogError("[ArkGameResultUI] 결과 데이터가 없습니다");
    // Nothing to show and no button to leave by: back to the lobby, so the battle does not stay
    // frozen behind an empty screen.
    ReturnToLobby();
    return;
  }
  const bool cleared = result->IsCleared;
  ShowGameResult(*result);
  AudioUtils::PlaySFXUnscaled(cleared ? "VictoryResult" : "DefeatResult", 1.0f, 1.0f).Forget();
}

// The order matters. The grant settles the double flag and the paid amounts, the tiles are drawn
// from those, and the animation derives its waiting times from the tiles and rows that exist by
// then. A failed stage records, pays and sends nothing.
void ArkGameResultUI::ShowGameResult(const GameResultData& result) {
  _resultData = result;
  _isDoubleRewardTriggered = false;
  _isCleared = result.IsCleared;
  _finalRewardAmounts.clear();
  if (_isCleared) {
    if (ArkManager* ark = Find<ArkManager>()) {
      ark->RecordStageClear(result.StageID);
      GrantStageRewards(*ark);
    }
    // Not awaited, so the screen appears without waiting for the network.
    SendArkClearDataToServerAsync(result.StageID).Forget();
  }
  UpdateResultDisplay();
  UpdateUnitStatsList();
  ShowResultAnimation();
}

// When the manager or the stage data is missing, this logs and returns with no double and no paid
// amounts, and the screen still opens.
void ArkGameResultUI::GrantStageRewards(ArkManager& ark) {
  StageManager* stages = Find<StageManager>();
  if (stages == nullptr) {
    RLog::LogError("[ArkGameResultUI] StageManager를 찾을 수 없습니다.");
    return;
  }
  std::shared_ptr<ArkStageDataSO> stage = stages->CurrentArkStageData();
  if (!stage) {
    RLog::LogError("[ArkGameResultUI] Ark 스테이지 데이터를 찾을 수 없습니다.");
    return;
  }
  // Rolled once, before the loop, so both reward slots are doubled together or not at all. The
  // tiles read the same flag later.
  _isDoubleRewardTriggered = ark.CheckStageRewardDoubleChance();
  const float gemBonus = ark.GetArkGemRewardBonus();
  const std::pair<ECurrencyType, int32_t> slots[] = {{stage->rewardType1, stage->rewardAmount1},
                                                     {stage->rewardType2, stage->rewardAmount2}};
  for (const auto& [type, amount] : slots) {
    if (!HoldsReward(type, amount)) continue;
    const int32_t granted = GrantAmount(type, amount, gemBonus, _isDoubleRewardTriggered);
    // What the grant paid, not what was asked: keys past the keepable count are exchanged.
    for (const auto& [paidType, paidAmount] : ark.GrantCurrency(type, granted))
      ArkManager::AddToRewardDict(_finalRewardAmounts, paidType, paidAmount);
  }
}

// The caller forgets this task, so nobody could catch an exception from it; the handler here turns
// it into a log line. No member is used after the await, so the screen may go away while the
// request is still running.
engine::Task<> ArkGameResultUI::SendArkClearDataToServerAsync(int32_t stageID) {
  try {
    ServerManager* server = Find<ServerManager>();
    ArkManager* ark = Find<ArkManager>();
    PlayerDataManager* player = Find<PlayerDataManager>();
    MembershipManager* membership = Find<MembershipManager>();
    if (server == nullptr || ark == nullptr) {
      RLog::LogError("[ArkGameResultUI] ServerManager 또는 ArkManager를 찾을 수 없습니다.");
      co_return;
    }
    ArkStageResultData data;
    // Only the server and Ark managers are required. Without the player or membership manager the
    // fields concerned are sent as 0.
    data.profile_border = player != nullptr ? player->EquippedFrameIndex() : 0;
    data.profile_icon = player != nullptr ? player->EquippedIconIndex() : 0;
    data.applied_pass_type = membership != nullptr ? membership->GetAppliedPassType() : 0;
    data.stage_id = stageID;
    data.atk = engine::SaturateFloatToInt32(std::nearbyintf(ark->GetArkBaseAttackPower()));
    data.card_count = ark->GetOwnedCardCount();
    engine::Task<std::optional<ServerObjectResponse>> send = server->SendArkResultAsync(data);
    co_await send;
  } catch (...) {
    RLog::LogError("[ArkGameResultUI] 방주 클리어 데이터 전송 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- display ----

bool ArkGameResultUI::IsNextStageAvailable() const {
  // True only with a result, an active Ark schedule and data for the stage whose ID follows this
  // one. Any manager that cannot be found means no.
  if (!_resultData) return false;
  ArkManager* ark = Find<ArkManager>();
  StageManager* stages = Find<StageManager>();
  if (ark == nullptr || !ark->IsArkScheduleActive() || stages == nullptr) return false;
  const int32_t next = _resultData->StageID + 1;
  stages->GetArkStageData(next);  // the table loads on first use
  return stages->HasArkStageData(next);
}

// Worked out afresh on every call, so a click follows the state at that moment, not the one at the
// time the label was drawn; if the schedule ends in between, a next-stage button leads to the
// lobby. The gacha is tested before the next stage and wins over it.
ArkGameResultUI::Offer ArkGameResultUI::CurrentOffer() const {
  if (!_isCleared || !_resultData) return Offer::Lobby;
  // The limit is the first stage past the threshold, so the threshold stage itself still offers
  // the gacha. With a threshold of 3, stages 1 to 3 would offer it and stage 4 would not.
  if (_resultData->StageID < ArkManager::GetArkStageID(ARK_GACHA_STAGE_THRESHOLD + 1)) return Offer::Gacha;
  return IsNextStageAvailable() ? Offer::NextStage : Offer::Lobby;
}

// Reads _resultData without a check, so ShowGameResult must have stored it first.
void ArkGameResultUI::UpdateResultDisplay() {
  const GameResultData& result = *_resultData;
  if (engine::Text* title = _resultTitleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("LocalizationTables",
                                                         _isCleared ? "challenge_complete" : "challenge_failed"));
  if (engine::Text* name = _stageNameText.Get()) {
    std::string text = LocalizationManager::GetLocalizedText(result.StageName);
    // An empty text or the key handed back unchanged both count as having no translation, and the
    // stage number is shown instead.
    if (text.empty() || text == result.StageName)
      text = engine::Format("STAGE {0}", ArkManager::GetArkStageNumber(result.StageID));
    name->SetText(text);
  }
  if (engine::Text* health = _baseHealthText.Get()) {
    // A failed stage hides this line altogether, so the texts and colours that follow matter only
    // after a clear.
    health->gameObject()->SetActive(_isCleared);
    if (result.BaseHealthPercentage >= 100.0f) {
      health->SetText(_isCleared ? LocalizationManager::GetLocalizedText("LocalizationTables", "perfect_clear") : "");
      health->SetColor(PERFECT_COLOR);
    } else {
      const std::string format = LocalizationManager::GetLocalizedText("LocalizationTables", "remaining_health");
      health->SetText(engine::FormatOrVerbatim(format, result.BaseHealthPercentage));
      // Exactly 50 percent counts as low and turns red; anything above it, up to full health, is
      // yellow.
      health->SetColor(result.BaseHealthPercentage > 50.0f ? HEALTHY_COLOR : LOW_HEALTH_COLOR);
    }
  }

  _canShowAutoMode = false;
  // These defaults already describe the lobby offer, so its case below changes no button and only
  // deals with the saved auto mode.
  std::string confirmKey = "ARK_RESULT_BTN_LOBBY";
  bool showConfirm = true;
  bool showReturn = false;
  switch (CurrentOffer()) {
    case Offer::Gacha:
      confirmKey = "ARK_RESULT_BTN_GACHA";
      break;
    case Offer::NextStage:
      confirmKey = "ARK_RESULT_BTN_NEXT_STAGE";
      showReturn = true;
      _canShowAutoMode = true;
      break;
    case Offer::Lobby:
      // A defeat switches auto mode off for later runs. A clear that merely has no next stage to
      // offer leaves the saved choice alone.
      if (!_isCleared) ArkManager::SetSavedAutoMode(false);
      break;
  }
  if (engine::Text* label = _confirmButtonText.Get()) label->SetText(LocalizationManager::GetLocalizedText(confirmKey));
  if (engine::Button* button = _confirmButton.Get()) {
    button->gameObject()->SetActive(showConfirm);
    // The confirm button moves aside only to make room for the return button; alone it sits at x
    // 0. Its height is kept.
    if (auto* rect = button->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({showReturn ? FOOT_BUTTON_OFFSET_X : 0.0f, rect->anchoredPosition().y});
  }
  if (engine::Button* button = _returnButton.Get()) button->gameObject()->SetActive(showReturn);
  if (engine::Text* label = _returnButtonText.Get())
    label->SetText(LocalizationManager::GetLocalizedText("ARK_RESULT_BTN_LOBBY"));
  // Has to come after the switch, which settles _canShowAutoMode.
  UpdateAutoModeArea();
  UpdateRewardItemList();
}

void ArkGameResultUI::UpdateAutoModeArea() {
  engine::GameObject* root = _autoModeRoot.Get();
  if (root == nullptr) return;
  if (!_canShowAutoMode) {
    root->SetActive(false);
    return;
  }
  root->SetActive(true);
  if (engine::Text* label = _autoModeLabel.Get()) label->SetText(LocalizationManager::GetLocalizedText("ARK_AUTO_MODE_LABEL"));
  const bool saved = ArkManager::GetSavedAutoMode();
  // Set without notifying: a normal change would call OnAutoModeToggleChanged and start the
  // countdown before the buttons have appeared.
  if (engine::Toggle* toggle = _autoModeToggle.Get()) toggle->SetIsOnWithoutNotify(saved);
  // Only noted here. The countdown starts when the button animation completes.
  _autoStartCountdownPending = saved;
}

// Tiles first show the stage's base amount, and ShowItemsSequentiallyAsync then counts them up to
// what was paid, for example from 50 to 124. After a failed stage, or without content, prefab or
// stage data, nothing is touched.
void ArkGameResultUI::UpdateRewardItemList() {
  engine::Transform* content = _itemScrollContent.Get();
  StageManager* stages = Find<StageManager>();
  std::shared_ptr<ArkStageDataSO> stage = stages != nullptr ? stages->CurrentArkStageData() : nullptr;
  if (!_isCleared || content == nullptr || !_itemDisplayPrefab || !stage) return;
  _rewardItemDisplayComponents.clear();
  // Walks backwards because each removal shifts the later indexes. Removal is immediate because
  // CalculateItemAnimationDuration counts the children soon after, and old tiles would lengthen
  // the wait.
  for (int32_t i = content->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(content->GetChild(i)->gameObject());
  const std::pair<ECurrencyType, int32_t> slots[] = {{stage->rewardType1, stage->rewardAmount1},
                                                     {stage->rewardType2, stage->rewardAmount2}};
  for (const auto& [type, amount] : slots) {
    if (!HoldsReward(type, amount)) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_itemDisplayPrefab, content);
    auto* item = object != nullptr ? object->GetComponent<ItemDisplayComponent>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[ArkGameResultUI] ItemDisplayComponent를 찾을 수 없습니다");
      continue;
    }
    item->SetupItem(type, amount);
    item->SetShowDetailPopup(true);
    item->SetInteractable(true);
    item->SetDoubleRewardDisplay(_isDoubleRewardTriggered);
    _rewardItemDisplayComponents.emplace_back(item);
    object->transform()->SetLocalScale({0.0f, 0.0f});
  }
  // A grant that paid another currency than the slot's (an exchanged key) gets a tile of its own.
  for (const auto& [type, amount] : _finalRewardAmounts) {
    const auto paid = type;  // a copy: clang 15 refuses to capture a structured binding
    const bool shown = std::any_of(_rewardItemDisplayComponents.begin(), _rewardItemDisplayComponents.end(),
                                   [paid](const auto& ref) { return ref.Get() && ref.Get()->GetCurrencyType() == paid; });
    if (shown || amount < 1) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_itemDisplayPrefab, content);
    auto* item = object != nullptr ? object->GetComponent<ItemDisplayComponent>() : nullptr;
    if (item == nullptr) continue;
    // Starts at 0 so that the count-up has a distance to cover, as this currency had no base
    // amount in the stage data.
    item->SetupItem(type, 0);
    item->SetInteractable(true);
    item->SetDoubleRewardDisplay(_isDoubleRewardTriggered);
    _rewardItemDisplayComponents.emplace_back(item);
    object->transform()->SetLocalScale({0.0f, 0.0f});
  }
}

void ArkGameResultUI::UpdateUnitStatsList() {
  engine::Transform* content = _unitStatsScrollContent.Get();
  if (content == nullptr || !_unitStatsDisplayPrefab) return;
  for (int32_t i = content->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(content->GetChild(i)->gameObject());
  std::vector<std::pair<EUnitType, std::shared_ptr<UnitDamageStats>>> rows(_resultData->UnitStats.begin(),
                                                                         _resultData->UnitStats.end());
  // Highest damage per second first. Missing stats count as 0, and the stable sort keeps equal
  // rows in the order the result lists them.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const float left = a.second ? a.second->DamagePerSecond : 0.0f;
    const float right = b.second ? b.second->DamagePerSecond : 0.0f;
    return left > right;
  });
  CardManager* cards = Find<CardManager>();
  for (const auto& [unit, stats] : rows) {
    engine::GameObject* object = engine::Object::Instantiate(*_unitStatsDisplayPrefab, content);
    auto* row = object != nullptr ? object->GetComponent<UnitStatsDisplayComponent>() : nullptr;
    if (row == nullptr) {
      RLog::LogError("[ArkGameResultUI] UnitStatsDisplayComponent를 찾을 수 없습니다");
      continue;
    }
    row->SetupUnitStats(unit, stats, cards != nullptr ? cards->GetUnitSelectionCount(unit) : 0, true);
    object->transform()->SetLocalScale({0.0f, 0.0f});
    GroupOf(object)->SetAlpha(0.0f);
  }
  // Measured from the rows themselves, so it has to follow the loop that creates them.
  FitPanelToUnitStats();
}

void ArkGameResultUI::FitPanelToUnitStats() {
  // A null or a plain Transform gives null in either cast, so the single check on panel covers the
  // whole chain.
  auto* list = dynamic_cast<engine::RectTransform*>(_unitStatsScrollContent.Get());
  auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
  if (panel == nullptr) return;
  const auto* layout = list->GetComponent<engine::VerticalLayoutGroup>();
  const float spacing = layout != nullptr ? layout->spacing : 0.0f;
  float needed = 0.0f;
  // Adds every row's height and a gap before each row but the first: three rows of 80 with a
  // spacing of 10 need 80 + 90 + 90 = 260. The clamp then stops a long list from growing the panel
  // without limit and a short one from collapsing it.
  for (int32_t i = 0; i < list->childCount(); ++i)
    if (auto* row = dynamic_cast<engine::RectTransform*>(list->GetChild(i)))
      needed += row->sizeDelta().y + (i > 0 ? spacing : 0.0f);
  FitPanelAroundArea(*panel, *list, std::clamp(needed, MIN_UNIT_STATS_HEIGHT, MAX_UNIT_STATS_HEIGHT));
}

// ---- animation (unscaled) ----

void ArkGameResultUI::SetInitialAnimationState() {
  // Puts everything at its starting point before the tweens run. The loop goes over addresses, so
  // the members are used in place and not copied.
  for (const auto* ref : {&_resultTitleText, &_stageNameText, &_baseHealthText}) {
    if (engine::Text* text = ref->Get()) {
      text->transform()->SetLocalScale({0.0f, 0.0f});
      GroupOf(text->gameObject())->SetAlpha(0.0f);
    }
  }
  if (engine::CanvasGroup* group = _resultPanelCanvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::GameObject* overlay = _successOverlay.Get()) {
    overlay->transform()->SetLocalScale({0.0f, 0.0f});
    overlay->SetActive(_isCleared);
  }
  if (engine::GameObject* overlay = _failureOverlay.Get()) {
    overlay->transform()->SetLocalScale({0.0f, 0.0f});
    overlay->SetActive(!_isCleared);
  }
  for (const auto* ref : {&_confirmButton, &_returnButton}) {
    if (engine::Button* button = ref->Get()) {
      button->transform()->SetLocalScale({0.0f, 0.0f});
      // Stays off until ShowButtonsAnimation has scaled the button in. This blocks early clicks,
      // and PlayerChoices relies on it to report nothing during the animation.
      button->SetInteractable(false);
    }
  }
}

float ArkGameResultUI::CalculateItemAnimationDuration() const {
  engine::Transform* content = _itemScrollContent.Get();
  if (content == nullptr) return 0.0f;
  int32_t n = 0;
  for (int32_t i = 0; i < content->childCount(); ++i)
    if (content->GetChild(i)->gameObject()->GetComponent<ItemDisplayComponent>() != nullptr) ++n;
  float seconds = 0.1f * static_cast<float>(n) + 0.3f;
  if (n >= 1 && !_finalRewardAmounts.empty()) seconds += 0.1f * static_cast<float>(n) + 0.15f + 0.6f;
  if (_isDoubleRewardTriggered) seconds += 0.08f * static_cast<float>(n) + 0.2f + 0.3f;
  return seconds;
}

void ArkGameResultUI::ShowResultAnimation() {
  // A sequence left from an earlier showing would go on firing its callbacks next to the new one.
  if (_showSequence) _showSequence->Kill();
  _showSequence = engine::Tweens::Sequence();
  _showSequence->SetUpdate(engine::TweenTime::Unscaled);
  if (engine::GameObject* panel = _resultPanel.Get()) {
    panel->SetActive(true);
  } else {
    RLog::LogError("[ArkGameResultUI] _resultPanel이 null입니다!");
  }
  SetInitialAnimationState();
  // The callbacks hold this reference and not the raw pointer, because they run later, when the
  // screen may already be destroyed.
  engine::Ref<ArkGameResultUI> self(this);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) {
    group->SetAlpha(0.0f);
    _showSequence->Append(engine::Tweens::Fade(group, 1.0f, _animationDuration));
  }
  _showSequence->AppendCallback([self] {
    ArkGameResultUI* screen = self.Get();
    if (screen == nullptr) return;
    engine::GameObject* overlay = (screen->_isCleared ? screen->_successOverlay : screen->_failureOverlay).Get();
    // A sequence of its own, so the texts play alongside the main chain, which goes on after 0.3
    // seconds and fades in the panel meanwhile.
    auto texts = engine::Tweens::Sequence();
    texts->SetUpdate(engine::TweenTime::Unscaled);
    if (overlay != nullptr) {
      texts->Append(engine::Tweens::Scale(overlay->transform(), 1.2f, 0.25f)->SetEase(engine::Ease::OutBack));
      texts->Append(engine::Tweens::Scale(overlay->transform(), 1.0f, 0.15f));
    }
    // With an overlay, the texts wait for its 0.25 second swell. They then start at 0.35, 0.45 and
    // 0.55; a missing text still uses up its step, so the others keep their times.
    const float start = overlay != nullptr ? 0.25f : 0.0f;
    float delay = 0.1f;
    for (const auto* ref : {&screen->_resultTitleText, &screen->_stageNameText, &screen->_baseHealthText}) {
      if (engine::Text* text = ref->Get()) {
        texts->Insert(start + delay, engine::Tweens::Scale(text->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
        texts->Insert(start + delay + 0.05f, engine::Tweens::Fade(GroupOf(text->gameObject()), 1.0f, 0.2f));
      }
      delay += 0.1f;
    }
    // No member holds this sequence, so linking it to the screen's object is what ties its life to
    // the screen.
    engine::Tweens::Link(*texts, screen->gameObject());
  });
  _showSequence->AppendInterval(0.3f);
  if (engine::CanvasGroup* group = _resultPanelCanvasGroup.Get())
    _showSequence->Append(engine::Tweens::Fade(group, 1.0f, _animationDuration));
  _showSequence->AppendCallback([self] {
    if (ArkGameResultUI* screen = self.Get()) screen->ShowItemsSequentiallyAsync().Forget();
  });
  // Evaluated now, while the chain is being built, so the tiles and the double flag must already
  // be in place. The interval stands in for awaiting the tile task.
  _showSequence->AppendInterval(CalculateItemAnimationDuration());
  _showSequence->AppendCallback([self] {
    if (ArkGameResultUI* screen = self.Get()) screen->ShowUnitStatsSequentiallyAsync().Forget();
  });
  const int32_t rows = _unitStatsScrollContent.Get() != nullptr ? _unitStatsScrollContent.Get()->childCount() : 0;
  // Matches ShowUnitStatsSequentiallyAsync: 75 ms per row plus the last row's 0.25 second tween.
  // Four rows give 0.55 seconds.
  _showSequence->AppendInterval(0.075f * static_cast<float>(rows) + 0.25f);
  _showSequence->AppendCallback([self] {
    if (ArkGameResultUI* screen = self.Get()) screen->ShowButtonsAnimation();
  });
  engine::Tweens::Link(*_showSequence, gameObject());
}

engine::Task<> ArkGameResultUI::ShowItemsSequentiallyAsync() {
  engine::Ref<ArkGameResultUI> self(this);
  // A copy, because closing or rebuilding clears the member while this coroutine is suspended.
  // Tiles destroyed meanwhile come back as null and are skipped.
  std::vector<engine::Ref<ItemDisplayComponent>> items = _rewardItemDisplayComponents;
  for (const auto& ref : items) {
    ItemDisplayComponent* item = ref.Get();
    if (item == nullptr) continue;
    item->transform()->SetLocalScale({0.0f, 0.0f});
    GroupOf(item->gameObject())->SetAlpha(0.0f);
  }
  for (const auto& ref : items) {
    ItemDisplayComponent* item = ref.Get();
    if (item == nullptr) continue;
    // The tweens are started, not awaited: each takes 0.3 seconds while the next tile follows
    // after 0.1, so they overlap in a wave.
    Unscaled(engine::Tweens::Scale(item->transform(), 1.0f, 0.3f))->SetEase(engine::Ease::OutBack);
    Unscaled(engine::Tweens::Fade(GroupOf(item->gameObject()), 1.0f, 0.3f));
    co_await engine::Delay(100, engine::DelayType::Unscaled);
    // Checked after each delay, before any member is used again, since the screen may have been
    // destroyed during the wait.
    if (!self) co_return;
  }
  if (!_finalRewardAmounts.empty()) {
    co_await engine::Delay(150, engine::DelayType::Unscaled);
    if (!self) co_return;
    for (const auto& ref : items) {
      ItemDisplayComponent* item = ref.Get();
      if (item == nullptr) continue;
      auto found = _finalRewardAmounts.find(item->GetCurrencyType());
      // A tile that already shows the paid amount, or whose currency was not paid, is passed over
      // without a delay.
      if (found == _finalRewardAmounts.end() || found->second == item->GetAmount()) continue;
      item->UpdateAmount(found->second, true, item->GetAmount());
      co_await engine::Delay(100, engine::DelayType::Unscaled);
      if (!self) co_return;
    }
  }
  if (_isDoubleRewardTriggered) {
    co_await engine::Delay(200, engine::DelayType::Unscaled);
    if (!self) co_return;
    for (const auto& ref : items) {
      ItemDisplayComponent* item = ref.Get();
      if (item == nullptr) continue;
      engine::Task<> bounce = item->PlayDoubleIconBounceAsync();
      co_await bounce;
      co_await engine::Delay(80, engine::DelayType::Unscaled);
      if (!self) co_return;
    }
  }
}

engine::Task<> ArkGameResultUI::ShowUnitStatsSequentiallyAsync() {
  engine::Ref<ArkGameResultUI> self(this);
  engine::Transform* content = _unitStatsScrollContent.Get();
  if (content == nullptr) co_return;
  // References are gathered first, so a row that disappears during the wave is skipped instead of
  // shifting the indexes of the rest.
  std::vector<engine::Ref<engine::GameObject>> rows;
  for (int32_t i = 0; i < content->childCount(); ++i) {
    engine::GameObject* row = content->GetChild(i)->gameObject();
    row->transform()->SetLocalScale({0.0f, 0.0f});
    if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    rows.emplace_back(row);
  }
  for (const auto& ref : rows) {
    engine::GameObject* row = ref.Get();
    if (row == nullptr) continue;
    Unscaled(engine::Tweens::Scale(row->transform(), 1.0f, 0.25f))->SetEase(engine::Ease::OutBack);
    Unscaled(engine::Tweens::Fade(GroupOf(row), 1.0f, 0.25f));
    co_await engine::Delay(75, engine::DelayType::Unscaled);
    if (!self) co_return;
  }
}

void ArkGameResultUI::ShowButtonsAnimation() {
  if (_buttonSequence) _buttonSequence->Kill();
  _buttonSequence = engine::Tweens::Sequence();
  _buttonSequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Ref<engine::Button> confirm = _confirmButton;
  engine::Ref<engine::Button> back = _returnButton;
  // Buttons switched off by UpdateResultDisplay are left out. Each one becomes clickable only when
  // its own scaling ends, the confirm button before the return button.
  if (engine::Button* button = confirm.Get(); button != nullptr && button->gameObject()->activeSelf()) {
    _buttonSequence->Append(engine::Tweens::Scale(button->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack));
    _buttonSequence->AppendCallback([confirm] {
      if (engine::Button* b = confirm.Get()) b->SetInteractable(true);
    });
  }
  if (engine::Button* button = back.Get(); button != nullptr && button->gameObject()->activeSelf()) {
    _buttonSequence->AppendInterval(0.05f);
    _buttonSequence->Append(engine::Tweens::Scale(button->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack));
    _buttonSequence->AppendCallback([back] {
      if (engine::Button* b = back.Get()) b->SetInteractable(true);
    });
  }
  engine::Ref<ArkGameResultUI> self(this);
  // The countdown begins only once the buttons are in place. The flag is consumed here, and a
  // toggle change in the meantime clears it, so the same request cannot start two countdowns.
  _buttonSequence->OnComplete([self] {
    ArkGameResultUI* screen = self.Get();
    if (screen == nullptr || !screen->_autoStartCountdownPending) return;
    screen->_autoStartCountdownPending = false;
    screen->StartAutoCountdownAsync().Forget();
  });
  engine::Tweens::Link(*_buttonSequence, gameObject());
}

// ---- buttons ----

void ArkGameResultUI::OnConfirmButtonClicked() {
  // Stopped before anything else, so that the countdown cannot also trigger the next stage while
  // the click is being handled.
  CancelAutoCountdown();
  switch (CurrentOffer()) {
    case Offer::Gacha:
      HandleGachaFlow();
      break;
    case Offer::NextStage:
      HandleNextStage();
      break;
    case Offer::Lobby:
      ReturnToLobby();
      break;
  }
}

void ArkGameResultUI::HandleGachaFlow() {
  ArkManager* ark = Find<ArkManager>();
  // With nothing left to draw, the shop would have no purpose, so the player gets a message and
  // goes to the lobby.
  if (ark != nullptr && !ark->HasAvailableGachaItems()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_select_full"));
    ReturnToLobby();
    return;
  }
  // The result closes before the shop is shown, so game time is restored by then.
  RunCloseSteps();
  UIManager* ui = Find<UIManager>();
  if (ArkShopPopup* shop = ui != nullptr ? ui->Show<ArkShopPopup>() : nullptr) {
    shop->OpenWithAutoGacha();
  } else if (SceneManager* scenes = Find<SceneManager>()) {
    // A shop that cannot open must not leave the player on a closed result screen.
    scenes->LoadLobbySceneAsync().Forget();
  }
}

void ArkGameResultUI::HandleNextStage() {
  // Taken before the close steps, so the rest does not depend on the state of the closed screen.
  const int32_t stageID = _resultData ? _resultData->StageID : 0;
  RunCloseSteps();
  ArkManager* ark = Find<ArkManager>();
  SceneManager* scenes = Find<SceneManager>();
  if (ark == nullptr || scenes == nullptr) {
    // Runs the close steps a second time, which does nothing because _closing is already set.
    ReturnToLobby();
    return;
  }
  const int32_t next = stageID + 1;
  StageManager* stages = Find<StageManager>();
  // The countdown arrives here without going through CurrentOffer, so the stage is checked again.
  // The getter comes first because it loads the table, and the ID test keeps the +1 from leaving
  // the Ark range.
  if (stages != nullptr && stages->GetArkStageData(next) != nullptr && stages->HasArkStageData(next) &&
      ArkManager::IsArkStageID(next)) {
    scenes->LoadGameSceneAsync(GameModeType::Ark, next).Forget();
  } else {
    scenes->LoadLobbySceneAsync().Forget();
  }
}

void ArkGameResultUI::ReturnToLobby() {
  RunCloseSteps();
  if (SceneManager* scenes = Find<SceneManager>()) scenes->LoadLobbySceneAsync().Forget();
}

void ArkGameResultUI::OnReturnButtonClicked() {
  CancelAutoCountdown();
  ReturnToLobby();
}

// ---- auto mode ----

void ArkGameResultUI::OnAutoModeToggleChanged(bool isOn) {
  // The choice is saved at once and read again by the next result screen.
  ArkManager::SetSavedAutoMode(isOn);
  // If the buttons are still animating, the pending start is dropped; otherwise it would follow
  // the one made here.
  _autoStartCountdownPending = false;
  if (isOn) {
    StartAutoCountdownAsync().Forget();
  } else {
    CancelAutoCountdown();
  }
}

engine::Task<> ArkGameResultUI::StartAutoCountdownAsync() {
  engine::Ref<ArkGameResultUI> self(this);
  // A restart cancels the running countdown first, so only the newest one can reach the next
  // stage.
  if (_autoCountdownCts) _autoCountdownCts->Cancel();
  _autoCountdownCts.emplace();
  // The coroutine keeps its own copy, since CancelAutoCountdown may empty the member during a
  // wait. This relies on copies sharing one cancellation state.
  engine::CancellationTokenSource source = *_autoCountdownCts;
  // Stored only if nothing is stored yet; a restart would otherwise take a label such as "Next(2)"
  // for the original.
  if (engine::Text* label = _confirmButtonText.Get(); label != nullptr && !_originalConfirmButtonText)
    _originalConfirmButtonText = label->text();
  // Shows the number, then waits a second. A count of 3 shows 3, 2 and 1 and moves on three
  // seconds after the start.
  for (int32_t i = AUTO_COUNTDOWN_SECONDS; i >= 1; --i) {
    if (engine::Text* label = _confirmButtonText.Get())
      label->SetText(engine::Format("{0}({1})", _originalConfirmButtonText.value_or(""), i));
    // Cancellation arrives as a flag instead of an exception, so stopping the countdown ends the
    // coroutine quietly.
    const bool canceled =
        co_await engine::SuppressCancellationThrow(engine::Delay(1000, engine::DelayType::Unscaled, source.Token()));
    if (canceled || !self || source.IsCancellationRequested()) co_return;
  }
  HandleNextStage();
}

void ArkGameResultUI::CancelAutoCountdown() {
  // May be called with no countdown running, as both halves test their optional first.
  if (_autoCountdownCts) {
    _autoCountdownCts->Cancel();
    _autoCountdownCts->Dispose();
    _autoCountdownCts.reset();
  }
  // Puts the plain label back and forgets it, so that the next countdown reads the label afresh.
  if (_originalConfirmButtonText) {
    if (engine::Text* label = _confirmButtonText.Get()) label->SetText(*_originalConfirmButtonText);
    _originalConfirmButtonText.reset();
  }
}

// ---- closing ----

void ArkGameResultUI::RunCloseSteps() {
  // The flag is set before hiding, so a call that comes back in during the close returns at once.
  if (_closing) return;
  _closing = true;
  if (UIManager* ui = Find<UIManager>()) {
    ui->Hide(this);
  } else {
    // Without a UI manager nobody else would call Closed, and game time would stay stopped.
    Closed({});
  }
}

void ArkGameResultUI::Closed(const UIParams& param) {
  CancelAutoCountdown();
  // Ends pending callbacks, so that no tile, row or button animation starts on a closed screen.
  if (_showSequence) _showSequence->Kill();
  if (_buttonSequence) _buttonSequence->Kill();
  _rewardItemDisplayComponents.clear();
  GameSpeedConstants::RestoreTimeScale();
  UIBase::Closed(param);
}

// ---- automation ----

bool ArkGameResultUI::IsAwaitingPlayer() const { return !PlayerChoices().empty(); }

// The way back to the lobby where the screen offers one beside its offer, else its one button.
std::vector<engine::GameObject*> ArkGameResultUI::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  // Nothing is offered without a result or once closing has begun, so IsAwaitingPlayer is false
  // then.
  if (!_resultData || _closing) return choices;
  for (const engine::Button* button : {_returnButton.Get(), _confirmButton.Get()}) {
    // Buttons are not interactable until their animation ends, so a choice appears only when a
    // click would work. The loop stops at the first usable button, so the list holds one entry at
    // most.
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable()) continue;
    choices.push_back(button->gameObject());
    break;
  }
  return choices;
}

}  // namespace game
