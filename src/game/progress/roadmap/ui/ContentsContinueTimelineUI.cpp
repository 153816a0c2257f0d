/*
 * Fills the timeline popup on opening and animates it in and out. OpenedAsync drops the previous
 * sections, groups the roadmap entries by level, builds the sections in sequence and only then
 * starts the opening animation, so the popup appears with its content in place. Each step that
 * waits holds a Ref to the popup and stops if the popup was destroyed meanwhile. The buttons only
 * ask the UI manager to hide the popup; the closing animation runs in ClosedAsync.
 */
#include "game/progress/roadmap/ui/ContentsContinueTimelineUI.h"

#include <iterator>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueLevelSectionUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/animation/PopupListAnimations.h"

namespace game {

void ContentsContinueTimelineUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
}

// Removes the listeners registered in OnCreate, whose lambdas capture this and must not outlive
// the popup.
void ContentsContinueTimelineUI::OnDestroy() {
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
}

void ContentsContinueTimelineUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// A section that is already destroyed yields null from its Ref and is skipped; the list is emptied
// either way.
void ContentsContinueTimelineUI::ClearLevelSections() {
  for (auto& section : _levelSections)
    if (ContentsContinueLevelSectionUI* view = section.Get()) engine::Object::DestroyImmediate(view->gameObject());
  _levelSections.clear();
}

engine::Task<> ContentsContinueTimelineUI::OpenedAsync(UIParams) {
  engine::Ref<ContentsContinueTimelineUI> self(this);
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  if (manager == nullptr) co_return;
  if (engine::Text* title = _titleText.Get())
    title->SetText(LocalizationManager::GetLocalizedText("ContentsContinuePopupTitle"));
  // Old sections must go before new ones are created under the same parent, or a second opening
  // would list every level twice.
  ClearLevelSections();
  engine::Task<> build = CreateLevelSections(manager->GetActiveContents());
  co_await build;
  if (!self) co_return;
  engine::Task<> open = PopupListAnimations::OpenAsync(_canvasGroup, _popupTransform);
  co_await open;
}

engine::Task<> ContentsContinueTimelineUI::CreateLevelSections(const std::vector<ContentsContinueDataData>& entries) {
  engine::Ref<ContentsContinueTimelineUI> self(this);
  // The roadmap keeps its entries by level and then index: grouping keeps that order inside a level.
  std::map<int32_t, std::vector<ContentsContinueDataData>> groups;
  for (const ContentsContinueDataData& entry : entries) groups[entry.levelCount].push_back(entry);
  auto* player = FindManagerQuietly<PlayerDataManager>();
  // Without player data the level counts as 0, so sections for levels above 0 are drawn as not
  // reached.
  const int32_t level = player != nullptr ? player->CurrentLevel() : 0;
  size_t position = 0;
  // Waiting for each section before starting the next keeps the instances under the parent in the
  // map's ascending level order.
  for (auto it = groups.begin(); it != groups.end(); ++it, ++position) {
    const auto next = std::next(it);
    const bool isLast = next == groups.end();
    // For levels 5 and 10 with the player at 7, the first call passes unlocked true, next unlocked
    // false, first true and last false; the second passes false, false, false and true. The isLast
    // test has to come before next->first, because next is the end iterator on the last round.
    engine::Task<> section = CreateLevelSection(it->first, it->second, level >= it->first,
                                                !isLast && level >= next->first, position == 0, isLast);
    co_await section;
    if (!self) co_return;
  }
}

engine::Task<> ContentsContinueTimelineUI::CreateLevelSection(int32_t level,
                                                              const std::vector<ContentsContinueDataData>& entries,
                                                              bool isUnlocked, bool nextSectionUnlocked, bool isFirst,
                                                              bool isLast) {
  engine::Ref<ContentsContinueTimelineUI> self(this);
  engine::RectTransform* list = _contentPreviewListParent.Get();
  if (list == nullptr || !_contentPreviewLevelSectionPrefab) co_return;
  engine::GameObject* instance = engine::Object::Instantiate(*_contentPreviewLevelSectionPrefab, list->transform());
  if (instance == nullptr) co_return;
  instance->SetName("ContentsContinueLevelSectionUI");
  engine::Ref<ContentsContinueLevelSectionUI> section(instance->GetComponent<ContentsContinueLevelSectionUI>());
  if (!section) co_return;
  engine::Task<> init = section->Initialize(level, entries);
  co_await init;
  // Both the popup and the new section may have been destroyed during the wait, so both are
  // checked before the line is coloured and the section recorded.
  if (!self || !section) co_return;
  section->UpdateProgressLine(isUnlocked, nextSectionUnlocked, isFirst, isLast);
  _levelSections.push_back(section);
}

engine::Task<> ContentsContinueTimelineUI::ClosedAsync(UIParams) {
  // Played before the animation is awaited, so the sound comes at the start of the closing.
  AudioUtils::PlayButtonClick();
  engine::Task<> close = PopupListAnimations::CloseAsync(_canvasGroup, _popupTransform, false);
  co_await close;
}

}  // namespace game
