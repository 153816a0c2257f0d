/*
 * Runs a popup that shows a level-up page, unit pages or both in a row, reusing one panel and
 * swapping its two containers. A Show method fills the state and draws the first page, Opened
 * plays the entrance, and each confirm tap moves to the next unit, then the next queue entry, then
 * ClosePopup. ClosePopup only starts the exit animation; its completion asks the UI manager to
 * hide the popup, and Closed then runs the stored callback and the tutorial check. The panel's
 * canvas group acts as the touch gate, shut while a tap is handled and during the exit.
 */
#include "game/ui/lobby/LevelUpAndUnlockPopupUI.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

// Reads only the first record in the type's folder. An empty result means no usable record, and
// GetUnitNameFromData then takes the default name.
template <class T>
std::string FirstUnitName(ResourceManager& resources) {
  auto records = resources.LoadAllResourcesInFolder<T>(T::FOLDER);
  return records.empty() || !records.front() ? std::string() : records.front()->unitName;
}

// One row ties a unit type to the loader of its own record class. The loader is a plain function
// pointer, so rows of different record types fit in one table.
struct UnitNameSource {
  EUnitType type;
  std::string (*firstName)(ResourceManager&);
  const char* defaultName;  // null: the type's own name
};

// A type without a row still gets a name, the enum's own, through GetDefaultUnitName. A new unit
// needs a row here before its data record is read.
const UnitNameSource UNIT_NAMES[] = {
    {EUnitType::Marine, FirstUnitName<MarineDataSO>, "우주해병"},
    {EUnitType::Turret, FirstUnitName<TurretDataSO>, "터렛"},
    {EUnitType::Archon, FirstUnitName<ArchonDataSO>, "정화자"},
    {EUnitType::DrFrost, FirstUnitName<DrFrostDataSO>, "눈사람"},
    {EUnitType::Marauder, FirstUnitName<MarauderDataSO>, "핵주먹"},
    {EUnitType::Templer, FirstUnitName<TemplerDataSO>, "사도"},
    {EUnitType::Dragoon, FirstUnitName<DragoonDataSO>, "거북이"},
    {EUnitType::Vessel, FirstUnitName<VesselDataSO>, "지우개"},
    {EUnitType::Carrier, FirstUnitName<CarrierDataSO>, "우주모함"},
    {EUnitType::Ninja, FirstUnitName<NinjaDataSO>, nullptr},
    {EUnitType::Thor, FirstUnitName<ThorDataSO>, nullptr},
    {EUnitType::AirMan, FirstUnitName<AirManDataSO>, nullptr},
};

// The pointer leads into the static table, so it stays valid, and it is null for a type that has
// no row.
const UnitNameSource* FindUnitNames(EUnitType type) {
  for (const UnitNameSource& source : UNIT_NAMES)
    if (source.type == type) return &source;
  return nullptr;
}

}  // namespace

// Rewards and callback are taken by value and moved in, so a queued entry owns its data and
// doesn't depend on the caller's variables while earlier pages are showing.
LevelUpAndUnlockPopupUI::PopupData LevelUpAndUnlockPopupUI::PopupData::CreateLevelUp(const LevelUpRecord& record,
                                                                                     RewardMap rewards,
                                                                                     Callback onClose, bool isLast) {
  PopupData data;
  data.mode = PopupMode::LevelUp;
  data.levelUpRecord = record;
  data.rewards = std::move(rewards);
  data.onClose = std::move(onClose);
  data.isLast = isLast;
  return data;
}

// The level-up record and rewards keep their defaults; ProcessNextPopup doesn't read them in this
// mode.
LevelUpAndUnlockPopupUI::PopupData LevelUpAndUnlockPopupUI::PopupData::CreateUnitUnlock(std::vector<EUnitType> units,
                                                                                        Callback onClose,
                                                                                        bool isLast) {
  PopupData data;
  data.mode = PopupMode::UnitUnlock;
  data.unlockedUnits = std::move(units);
  data.onClose = std::move(onClose);
  data.isLast = isLast;
  return data;
}

void LevelUpAndUnlockPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // The panel starts invisible and deaf to taps, so nothing can be pressed before the entrance or
  // a queued page opens the touch gate.
  if (engine::CanvasGroup* group = _popupGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (engine::CanvasGroup* background = _backgroundGroup.Get()) background->SetAlpha(0.0f);
  // Both pages start hidden. UpdateLevelUpUI and UpdateUnitUnlockUI each turn their own container
  // on and the other off.
  if (engine::GameObject* levelUp = _levelUpContainer.Get()) levelUp->SetActive(false);
  if (engine::GameObject* unlock = _unitUnlockContainer.Get()) unlock->SetActive(false);
  // Confirm and background share one handler, so a tap beside the panel moves on just like the
  // button. Removing this popup's handlers first keeps a single one per button, as two would skip
  // a page on one tap.
  for (engine::Button* button : {_confirmButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) {
      button->onClick.RemoveAll(this);
      button->onClick.Add(this, [this] { OnConfirmButtonClicked(); });
    }
}

void LevelUpAndUnlockPopupUI::OnDestroy() {
  // The running sequence animates this popup's own parts, so it is stopped before they go.
  KillAnimation();
  ClearRewardItems();
  for (engine::Button* button : {_confirmButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void LevelUpAndUnlockPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  PlayShowAnimation();
  TellBottomTab(true);
}

void LevelUpAndUnlockPopupUI::Closed(const UIParams& param) {
  // The flag is read before the callback runs, since a callback that shows another page on this
  // popup would overwrite it.
  if (_shouldCheckTutorialOnClose) CheckAndStartTutorialOnClose();
  ClearRewardItems();
  // The callback is moved out of the member before it is called. It therefore runs once per close,
  // and a new callback stored during the call is not wiped afterwards.
  if (Callback callback = std::exchange(_onCloseCallback, {})) callback();
  TellBottomTab(false);
  UIBase::Closed(param);
}

void LevelUpAndUnlockPopupUI::TellBottomTab(bool opened) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // With no open tab bar the cast gives null and there is nothing to tell.
  auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>());
  if (tabs == nullptr) return;
  if (opened) {
    tabs->OnLevelUpPopupOpened();
  } else {
    tabs->OnLevelUpPopupClosed();
  }
}

void LevelUpAndUnlockPopupUI::ShowContinuousPopups(const std::optional<LevelUpRecord>& levelUpRecord,
                                                   const RewardMap& rewards,
                                                   const std::vector<EUnitType>& unlockedUnits, Callback onAllClose) {
  // Entries left from an earlier flow are dropped, so the new flow starts with its own first page.
  _popupQueue.clear();
  _isProcessingQueue = true;
  // The last entry carries the flow's close callback, so it also runs when there are no units.
  if (levelUpRecord) {
    // Example: a record with two units queues two entries, a level-up with no callback and last
    // false, then one unit entry holding both units with onAllClose and last true. A record with
    // no units queues one level-up entry that has the callback and last true.
    const bool last = unlockedUnits.empty();
    _popupQueue.push_back(PopupData::CreateLevelUp(*levelUpRecord, rewards, last ? onAllClose : Callback{}, last));
  }
  if (!unlockedUnits.empty()) _popupQueue.push_back(PopupData::CreateUnitUnlock(unlockedUnits, onAllClose, true));
  ProcessNextPopup();
}

void LevelUpAndUnlockPopupUI::ProcessNextPopup() {
  // Reached by the confirm tap on the last page. The flag is cleared before closing, so the popup
  // no longer counts as running a queue.
  if (_popupQueue.empty()) {
    _isProcessingQueue = false;
    ClosePopup();
    return;
  }
  PopupData data = std::move(_popupQueue.front());
  _popupQueue.pop_front();
  // The flag and the callback belong to the page now on show. A page that isn't last stores false
  // and an empty callback, so neither the tutorial check nor the flow's end is triggered early.
  _shouldCheckTutorialOnClose = data.isLast;
  _onCloseCallback = std::move(data.onClose);
  if (data.mode == PopupMode::UnitUnlock) {
    _currentMode = PopupMode::UnitUnlock;
    _unlockedUnits = std::move(data.unlockedUnits);
    // One queue entry holds all the units, so the index restarts here and the confirm handler
    // steps through them without touching the queue.
    _currentUnlockIndex = 0;
    UpdateUnitUnlockUI();
  } else {
    _currentMode = PopupMode::LevelUp;
    _levelUpRecord = data.levelUpRecord;
    _levelUpRewards = std::move(data.rewards);
    UpdateLevelUpUI();
  }
  // OnConfirmButtonClicked shut the touch gate before calling this, so the new page has to open it
  // again or it could not be confirmed.
  SetTouchable(true);
}

void LevelUpAndUnlockPopupUI::ShowLevelUp(const LevelUpRecord& levelUpRecord, const RewardMap& rewards,
                                          Callback onClose, bool hasFollowUpUnlockPopup) {
  _currentMode = PopupMode::LevelUp;
  _levelUpRecord = levelUpRecord;
  _levelUpRewards = rewards;
  _onCloseCallback = std::move(onClose);
  // When an unlock popup follows, the tutorial check is left to that popup's close, so the
  // tutorial doesn't start between the two.
  _shouldCheckTutorialOnClose = !hasFollowUpUnlockPopup;
  UpdateLevelUpUI();
}

void LevelUpAndUnlockPopupUI::ShowUnitUnlock(const std::vector<EUnitType>& unlockedUnits, Callback onClose) {
  _currentMode = PopupMode::UnitUnlock;
  _unlockedUnits = unlockedUnits;
  _currentUnlockIndex = 0;
  _onCloseCallback = std::move(onClose);
  _shouldCheckTutorialOnClose = true;
  UpdateUnitUnlockUI();
}

void LevelUpAndUnlockPopupUI::UpdateLevelUpUI() {
  if (engine::GameObject* levelUp = _levelUpContainer.Get()) levelUp->SetActive(true);
  if (engine::GameObject* unlock = _unitUnlockContainer.Get()) unlock->SetActive(false);
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", "level_up_title"));
  if (_levelUpRecord) {
    if (engine::Text* previous = _previousLevelText.Get()) previous->SetText(std::to_string(_levelUpRecord->fromLevel));
    if (engine::Text* current = _currentLevelText.Get()) current->SetText(std::to_string(_levelUpRecord->toLevel));
  }
  AudioUtils::PlaySFX("RewardPopup", 1.0f).Forget();

  // Items from the previous page are removed before the container and template are checked, so a
  // page that can't build items doesn't show old rewards.
  ClearRewardItems();
  engine::Transform* container = _rewardsContainer.Get();
  if (container == nullptr || !_itemDisplayPrefab) return;
  for (const auto& [type, amount] : _levelUpRewards) {
    auto* item = engine::Object::Instantiate<ItemDisplayComponent>(*_itemDisplayPrefab, container);
    if (item == nullptr) continue;
    item->SetupItem(type, amount);
    // The items are for display only: they take no taps and open no detail popup.
    item->SetInteractable(false);
    item->_showDetailPopupOnClick = false;
    _itemDisplayComponents.emplace_back(item);
  }
}

void LevelUpAndUnlockPopupUI::UpdateUnitUnlockUI() {
  // An empty list or an index outside it leaves the page as it was. This check also guards the
  // element access below.
  if (_unlockedUnits.empty() || _currentUnlockIndex < 0 ||
      static_cast<size_t>(_currentUnlockIndex) >= _unlockedUnits.size())
    return;
  if (engine::GameObject* levelUp = _levelUpContainer.Get()) levelUp->SetActive(false);
  if (engine::GameObject* unlock = _unitUnlockContainer.Get()) unlock->SetActive(true);
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("ui_unlocked"));
  const EUnitType unit = _unlockedUnits[static_cast<size_t>(_currentUnlockIndex)];
  if (engine::Image* icon = _unitIconImage.Get())
    if (auto sprite = ResourceUtility::LoadSprite(CardVisualConfig::GetUnitIconPath(unit))) {
      icon->SetSprite(sprite);
      // White removes any tint the image had in the layout, so the icon shows its own colours.
      icon->SetColor(engine::Color::White());
    }
  if (engine::Text* name = _unitNameText.Get())
    name->SetText(LocalizationManager::GetLocalizedText(GetUnitNameFromData(unit)));
}

std::string LevelUpAndUnlockPopupUI::GetUnitNameFromData(EUnitType unitType) {
  const UnitNameSource* source = FindUnitNames(unitType);
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  // Three cases end in the default name: a type without a table row, no resource manager, and a
  // record without a name. Example: Dragoon without a record gives "거북이", while Ninja without one
  // gives its enum name, as its default is null.
  if (source != nullptr && resources != nullptr) {
    std::string name = source->firstName(*resources);
    if (!name.empty()) return name;
  }
  return GetDefaultUnitName(unitType);
}

std::string LevelUpAndUnlockPopupUI::GetDefaultUnitName(EUnitType unitType) {
  const UnitNameSource* source = FindUnitNames(unitType);
  if (source != nullptr && source->defaultName != nullptr) return source->defaultName;
  return engine::EnumToString(unitType);
}

void LevelUpAndUnlockPopupUI::OnConfirmButtonClicked() {
  // The gate is shut first, so a second tap can't act while this one is handled. It opens again
  // only when another page follows; on the way to closing it stays shut, so the exit can't be
  // started twice by tapping.
  SetTouchable(false);
  // Example with three units: at index 0 and 1 the sum is below 3 and the next unit is shown; at
  // index 2 it equals 3, so the tap goes to the queue or the close. The mode test keeps a unit
  // list from an earlier page from affecting a level-up page.
  if (_currentMode == PopupMode::UnitUnlock && static_cast<size_t>(_currentUnlockIndex) + 1 < _unlockedUnits.size()) {
    ShowNextUnitUnlock();
    SetTouchable(true);
  } else if (_isProcessingQueue) {
    ProcessNextPopup();
  } else {
    ClosePopup();
  }
  AudioUtils::PlayButtonClick(1.0f);
}

void LevelUpAndUnlockPopupUI::ShowNextUnitUnlock() {
  if (_currentMode != PopupMode::UnitUnlock || _unlockedUnits.empty()) return;
  ++_currentUnlockIndex;
  if (static_cast<size_t>(_currentUnlockIndex) < _unlockedUnits.size()) {
    UpdateUnitUnlockUI();
  } else {
    // The confirm handler calls this only when a next unit exists, so this branch serves direct
    // callers that step past the last unit.
    ClosePopup();
  }
}

bool LevelUpAndUnlockPopupUI::IsAwaitingPlayer() const {
  const engine::GameObject* object = gameObject();
  // A hidden popup, or one about to be destroyed, awaits nothing, even if its canvas group still
  // has touch turned on.
  if (object == nullptr || !object->activeInHierarchy() || IsDestroyPending()) return false;
  // This matters for queued pages, where ProcessNextPopup can open the touch gate while the
  // entrance is still playing. A finished sequence, or none at all, passes.
  if (_animationSequence && !_animationSequence->IsFinished()) return false;
  const engine::CanvasGroup* group = _popupGroup.Get();
  return group != nullptr && group->interactable() && group->blocksRaycasts();
}

std::vector<engine::GameObject*> LevelUpAndUnlockPopupUI::PlayerChoices() const {
  if (!IsAwaitingPlayer()) return {};
  // Only the first usable button is returned, confirm before background, because both lead to the
  // same handler and listing both would offer one choice twice.
  for (engine::Button* button : {_confirmButton.Get(), _backgroundButton.Get()}) {
    if (button != nullptr && button->gameObject()->activeInHierarchy() && button->interactable() &&
        engine::CanvasGroup::EffectiveBlocksRaycasts(button->gameObject()))
      return {button->gameObject()};
  }
  return {};
}

void LevelUpAndUnlockPopupUI::SetTouchable(bool touchable) {
  engine::CanvasGroup* group = _popupGroup.Get();
  if (group == nullptr) return;
  // Both switches move together, and IsAwaitingPlayer requires both, so code that changes just one
  // of them makes the popup stop awaiting the player.
  group->SetInteractable(touchable);
  group->SetBlocksRaycasts(touchable);
}

void LevelUpAndUnlockPopupUI::KillAnimation() {
  // The member is emptied before the kill, so code that runs during the kill doesn't find the old
  // sequence there.
  if (engine::SequencePtr running = std::exchange(_animationSequence, nullptr)) running->Kill();
}

void LevelUpAndUnlockPopupUI::PlayShowAnimation() {
  KillAnimation();
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* background = _backgroundGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(background, 1.0f, 0.3f * _showDuration));
  if (engine::RectTransform* container = _popupContainer.Get()) {
    // Set to zero on each opening, so the growth starts from nothing whatever scale the container
    // was left with.
    container->SetLocalScale({0.0f, 0.0f});
    sequence->Insert(0.0f, engine::Tweens::Scale(container, 1.0f, _showDuration)->SetEase(engine::Ease::OutBack));
  }
  if (engine::CanvasGroup* group = _popupGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(group, 1.0f, _showDuration));
  // Unscaled time lets the entrance finish, and the touch gate open, even when game time is slowed
  // or stopped.
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  // The callback holds a Ref rather than this, so a popup destroyed before the end is found to be
  // null and skipped.
  engine::Ref<LevelUpAndUnlockPopupUI> self(this);
  sequence->OnComplete([self] {
    if (LevelUpAndUnlockPopupUI* popup = self.Get()) popup->SetTouchable(true);
  });
  _animationSequence = sequence;
}

void LevelUpAndUnlockPopupUI::ClosePopup() {
  // Touch goes off before the exit starts, so no tap reaches a panel that is shrinking away.
  SetTouchable(false);
  // An entrance still playing is stopped, since it would drive the same scale and alpha values
  // against the exit.
  KillAnimation();
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  if (engine::RectTransform* container = _popupContainer.Get())
    sequence->Insert(0.0f, engine::Tweens::Scale(container, 0.0f, _hideDuration)->SetEase(engine::Ease::InBack));
  if (engine::CanvasGroup* group = _popupGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(group, 0.0f, _hideDuration));
  if (engine::CanvasGroup* background = _backgroundGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(background, 0.0f, _hideDuration));
  // A popup without any of them still takes its hide time.
  if (sequence->ItemCount() == 0) sequence->AppendInterval(_hideDuration);
  sequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Ref<LevelUpAndUnlockPopupUI> self(this);
  sequence->OnComplete([self] {
    LevelUpAndUnlockPopupUI* popup = self.Get();
    if (popup == nullptr) return;
    // Hiding waits for the end of the exit, since doing it at the tap would cut the animation off.
    // With the default times that is 0.2 s after the close began.
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(popup);
  });
  _animationSequence = sequence;
}

void LevelUpAndUnlockPopupUI::ClearRewardItems() {
  // An item may already be gone, in which case its Ref gives null and is skipped. The rest are
  // destroyed at once, so UpdateLevelUpUI can refill the container without old items beside the
  // new ones.
  for (auto& item : _itemDisplayComponents)
    if (ItemDisplayComponent* display = item.Get()) engine::Object::DestroyImmediate(display->gameObject());
  _itemDisplayComponents.clear();
}

// The task is not awaited, so Closed goes on at once and the check runs on its own after the
// delay.
void LevelUpAndUnlockPopupUI::CheckAndStartTutorialOnClose() { DelayedCheckAndStartTutorialAsync().Forget(); }

engine::Task<> LevelUpAndUnlockPopupUI::DelayedCheckAndStartTutorialAsync() {
  try {
    // No member of the popup is read after this wait. The managers are looked up afresh, so the
    // check doesn't depend on the popup still existing.
    co_await engine::Delay(TUTORIAL_DELAY_MS, engine::DelayType::Unscaled);
    auto* tutorial = FindManagerQuietly<TutorialManager>();
    auto* profile = FindManagerQuietly<PlayerDataManager>();
    if (tutorial == nullptr || profile == nullptr) co_return;
    // The tutorial must be active, block 3 completed, block 4 current and the level at least 5.
    // Example: level 4 stops here even with the right blocks, while level 5 goes on to the patrol
    // unlock check.
    if (!tutorial->IsTutorialActive() || profile->CurrentLevel() < TUTORIAL_MIN_LEVEL ||
        !tutorial->IsBlockCompleted(3) || tutorial->GetCurrentBlock() != 4)
      co_return;
    auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
    if (unlocks == nullptr || !unlocks->IsContentUnlocked(static_cast<EContentType>(PATROL_CONTENT))) co_return;
    co_await tutorial->StartPatrolTutorialAsync();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[LevelUpAndUnlockPopupUI] 튜토리얼 확인 중 오류: ") + e.what());
  }
}

}  // namespace game
