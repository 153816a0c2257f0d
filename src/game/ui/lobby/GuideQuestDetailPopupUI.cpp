/*
 * Shows one guide quest in a popup and turns a tap on its shortcut into navigation. Opening stores
 * the quest, fills the texts, reward and shortcut from it, then starts the show animation without
 * waiting for it. The quest's condition decides where the shortcut leads: the lobby's stage
 * selection, a screen or an acquisition route. Running tweens sit in a table by key, which closing
 * and destruction both empty.
 */
#include "game/ui/core/ScreenNames.h"
#include "game/ui/lobby/GuideQuestDetailPopupUI.h"

#include <exception>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

namespace {

// Fallback selections for when the stage manager reports a highest unlocked stage of 0 or less.
constexpr int32_t FIRST_NORMAL_STAGE = 2001;
constexpr int32_t FIRST_ELITE_STAGE = 3001;

}  // namespace

void GuideQuestDetailPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  InitializeButtons();
}

void GuideQuestDetailPopupUI::OnDestroy() {
  KillAllTweens();
  for (engine::Button* button : {_closeButton.Get(), _closeBackgroundButton.Get(), _shortcutButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void GuideQuestDetailPopupUI::InitializeButtons() {
  for (engine::Button* button : {_closeButton.Get(), _closeBackgroundButton.Get()}) {
    if (button == nullptr) continue;
    // Removing this popup's handlers before adding one keeps a single handler per button, even if
    // the setup runs again.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &GuideQuestDetailPopupUI::OnCloseButtonClicked);
  }
  if (engine::Button* button = _shortcutButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &GuideQuestDetailPopupUI::OnShortcutButtonClicked);
  }
}

void GuideQuestDetailPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Needs at least two parameters, with the quest at index 0. Otherwise Initialize is skipped, so
  // neither the content nor the show animation is refreshed.
  if (param.size() < 2) return;
  const auto* quest = UIParamAt<GuideQuestData>(param, 0);
  if (quest == nullptr) return;
  Initialize(*quest);
}

void GuideQuestDetailPopupUI::Closed(const UIParams& param) {
  // Stops the show before the base class closes the popup, so no fade or scale is still running by
  // then.
  KillAllTweens();
  UIBase::Closed(param);
}

void GuideQuestDetailPopupUI::Initialize(const GuideQuestData& quest) {
  // Stored as a member because the shortcut tap reads the condition long after the opening
  // parameters were handled.
  _currentQuest = quest;
  UpdateUI();
  ShowWithAnimation().Forget();
}

void GuideQuestDetailPopupUI::UpdateUI() {
  if (!_currentQuest) return;
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText("guide_quest_title"));
  if (engine::Text* name = _questNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(_currentQuest->questName));
  SetupRewardDisplay();
  SetupShortcutButton();
}

void GuideQuestDetailPopupUI::SetupRewardDisplay() {
  engine::Transform* container = _rewardContainer.Get();
  if (container == nullptr) return;
  // The children are collected before any is destroyed, since destroying inside the index loop
  // would shift the rest: with three children, removing index 0 moves the second into its place
  // and index 1 would skip it.
  std::vector<engine::GameObject*> children;
  for (int32_t i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i)->gameObject());
  for (engine::GameObject* child : children) engine::Object::DestroyImmediate(child);
  // Without a prefab the old reward is already gone, so the container stays empty.
  if (_rewardItemPrefab == nullptr) return;
  auto* item = engine::Object::Instantiate<ItemDisplayComponent>(*_rewardItemPrefab, container);
  if (item == nullptr) return;
  item->SetupItem(_currentQuest->rewardCurrencyType, _currentQuest->rewardAmount);
  item->gameObject()->SetActive(true);
}

void GuideQuestDetailPopupUI::SetupShortcutButton() {
  const std::string caption = LocalizationManager::GetLocalizedText("guide_quest_shortcut");
  if (engine::Text* text = _shortcutButtonText.Get()) text->SetText(caption);
  // Visibility follows the caption alone: an empty text hides the button, whatever the quest's
  // condition is.
  if (engine::Button* button = _shortcutButton.Get()) button->gameObject()->SetActive(!caption.empty());
}

void GuideQuestDetailPopupUI::OnCloseButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuideQuestDetailPopupUI>();
}

void GuideQuestDetailPopupUI::OnShortcutButtonClicked() {
  if (_currentQuest) HandleShortcutAction(_currentQuest->condition);
}

// Covers just the conditions served by an acquisition route; the others give nullopt, including
// those HandleShortcutAction deals with itself before asking here.
std::optional<EAcquisitionRouteType> GuideQuestDetailPopupUI::RouteOf(EGuideQuestCondition condition) {
  switch (condition) {
    case EGuideQuestCondition::MarineUpgrade: return EAcquisitionRouteType::HeroUpgrade;
    case EGuideQuestCondition::UnitUpgrade: return EAcquisitionRouteType::UnitUpgrade;
    case EGuideQuestCondition::EquipmentEnhance: return EAcquisitionRouteType::Enhance;
    case EGuideQuestCondition::ChipEquip: return EAcquisitionRouteType::Equipment;
    default: return std::nullopt;
  }
}

void GuideQuestDetailPopupUI::HandleShortcutAction(EGuideQuestCondition condition) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The popup is hidden before navigating. The condition was passed by value, so it doesn't depend
  // on the popup's stored quest from here on.
  ui->Hide<GuideQuestDetailPopupUI>();
  switch (condition) {
    case EGuideQuestCondition::StageClear:
    case EGuideQuestCondition::LevelUp: MoveToLatestStage(); return;
    case EGuideQuestCondition::EliteStageClear: MoveToLatestEliteStage(); return;
    case EGuideQuestCondition::PatrolRewardClaim: ScreenTypeRegistry::Show(*ui, ScreenNames::PATROL_UI); return;
    default: break;
  }
  // A condition with neither a case above nor a route ends here, with the popup hidden and nothing
  // opened.
  if (const std::optional<EAcquisitionRouteType> route = RouteOf(condition)) {
    if (auto* routes = FindManagerQuietly<AcquisitionRouteManager>()) routes->ExecuteAcquisitionRoute(*route);
    else RLog::LogError("[GuideQuestDetailPopupUI] AcquisitionRouteManager를 찾을 수 없습니다: " + engine::EnumToString(*route));
  }
}

void GuideQuestDetailPopupUI::MoveToLatestStage() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* lobby = ui != nullptr ? dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>()) : nullptr;
  auto* stages = FindManagerQuietly<StageUnlockManager>();
  if (lobby == nullptr || stages == nullptr) return;
  const int32_t highest = stages->GetHighestUnlockedStageID(EStageType::Normal);
  // For example, a highest stage of 2007 selects 2007, while 0 selects 2001.
  lobby->SetSelectedStage(highest > 0 ? highest : FIRST_NORMAL_STAGE);
}

void GuideQuestDetailPopupUI::MoveToLatestEliteStage() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* lobby = ui != nullptr ? dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>()) : nullptr;
  if (lobby == nullptr) return;
  // The switch to elite happens even when no stage manager is found; in that case no stage is
  // selected afterwards.
  lobby->SwitchStageType(EStageType::Elite);
  if (auto* stages = FindManagerQuietly<StageUnlockManager>()) {
    const int32_t highest = stages->GetHighestUnlockedStageID(EStageType::Elite);
    lobby->SetSelectedStage(highest > 0 ? highest : FIRST_ELITE_STAGE);
  }
}

// ---- the show animation ----

// A killed tween resumes its waiting show at once, which edits the table: each is taken out first.
void GuideQuestDetailPopupUI::KillTween(const std::string& key) {
  const auto it = _tweens.find(key);
  if (it == _tweens.end()) return;
  engine::TweenPtr tween = std::move(it->second);
  _tweens.erase(it);
  if (tween) tween->Kill();
}

void GuideQuestDetailPopupUI::KillAllTweens() {
  std::map<std::string, engine::TweenPtr> running;
  // The loop walks a local map, so a show that resumes during Kill and looks up its key in _tweens
  // can't invalidate the iterator.
  running.swap(_tweens);
  for (auto& [key, tween] : running)
    if (tween) tween->Kill();
}

engine::Task<> GuideQuestDetailPopupUI::ShowWithAnimation() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::Transform* content = _content.Get();
  // If either target is missing, the popup appears without animation.
  if (group == nullptr || content == nullptr) co_return;
  // On reopening mid-animation, the earlier show loses its entry and resumes here, before the new
  // sequence is stored, so it finds nothing to erase.
  KillTween(SHOW_TWEEN);
  group->SetAlpha(0.0f);
  content->SetLocalScale({START_SCALE, START_SCALE});
  engine::SequencePtr show = engine::Tweens::Sequence();
  show->Join(engine::Tweens::Fade(group, 1.0f, SHOW_SECONDS));
  // OutBack carries the scale slightly past 1.0 before it settles, while the fade runs alongside
  // for the same duration.
  show->Join(engine::Tweens::Scale(content, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack));
  engine::Tweens::Link(*show, this);
  _tweens[SHOW_TWEEN] = show;
  // The popup may be destroyed during the wait, so members are touched afterwards only if this
  // reference still resolves.
  engine::Ref<GuideQuestDetailPopupUI> self(this);
  try {
    // An exception from the wait is swallowed so that the cleanup below still runs.
    co_await engine::Tweens::WaitForCompletion(show);
  } catch (...) {
  }
  // Only the showing that is still the stored one drops its key.
  if (self.Get() != nullptr) {
    const auto it = _tweens.find(SHOW_TWEEN);
    if (it != _tweens.end() && it->second == show) _tweens.erase(it);
  }
}

}  // namespace game
