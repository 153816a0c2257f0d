/*
 * Draws one roadmap entry as a card and forwards its button taps to the manager and the route
 * system. Initialize copies the entry, reads its claimed flag once, then sets up the badge and
 * buttons before the first RefreshUI. What is shown follows from CurrentState, which combines that
 * cached flag with the player's present level. The level check, badge node and reward popup are
 * shared with ContentsContinueItemUI, so both views of an entry use the same red dot.
 */
#include "game/progress/roadmap/ui/ContentsContinueCardUI.h"

#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueTimelineUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

engine::Task<> ContentsContinueCardUI::Initialize(const ContentsContinueDataData& entry) {
  // The entry is copied because taps and refreshes read it long after this call.
  _contentData = entry;
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  _isClaimed = manager != nullptr && manager->IsClaimed(entry.index);
  if (engine::Text* text = _contenTitleText.Get()) text->SetText(LocalizationManager::GetLocalizedText(entry.title));
  if (engine::Text* text = _unlockLevelText.Get()) text->SetText(LocalizationManager::GetLocalizedText(entry.desc2));
  if (engine::Text* text = _claimButtonText.Get()) text->SetText(LocalizationManager::GetLocalizedText("claim_button"));
  if (engine::Text* text = _moveToContentButtonText.Get())
    text->SetText(LocalizationManager::GetLocalizedText("guide_quest_shortcut"));
  // The tile keeps its own tap (the item detail); claiming goes through the claim button only.
  if (ItemDisplayComponent* reward = _unlockRewardDisplay.Get()) reward->SetupItem(entry.currencyType, entry.amount);
  // Comes before RefreshUI, which switches the red dot only when a badge component exists and
  // addresses the node added here.
  SetupRedDotSystem();
  BindButtonEvents();
  RefreshUI();
  co_return;
}

// A badge assigned beforehand is kept; otherwise one is taken from or fitted to the claim button
// if _autoCreateRedDot allows it. Without a claim button no node is added.
void ContentsContinueCardUI::SetupRedDotSystem() {
  engine::Button* claim = _claimButton.Get();
  if (!_contentData || claim == nullptr) return;
  if (!_redDotComponent && _autoCreateRedDot) {
    auto* badge = RedDotComponent::OwnOrFitted(*claim->gameObject());
    _redDotComponent = badge;
  }
  if (RedDotComponent* badge = _redDotComponent.Get())
    badge->SetNodeID(ContentsContinueItemUI::AddItemNode(_contentData->index));
}

void ContentsContinueCardUI::BindButtonEvents() {
  if (engine::Button* button = _claimButton.Get()) {
    // Dropping this card's handlers first keeps a repeated Initialize from stacking them, which
    // would run one tap twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClaimButtonClicked(); });
  }
  if (engine::Button* button = _moveToContentButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnMoveToContentButtonClicked(); });
  }
}

bool ContentsContinueCardUI::IsLevelUnlocked() const {
  return _contentData && ContentsContinueItemUI::PlayerReached(_contentData->levelCount);
}

// Claimed is tested first, so a claimed entry stays claimed whatever the level. Before Initialize
// there is no entry and the result is Locked.
ContentsContinueCardUI::State ContentsContinueCardUI::CurrentState() const {
  if (_isClaimed) return State::Claimed;
  return IsLevelUnlocked() ? State::Claimable : State::Locked;
}

// Can be called again whenever the level may have changed. For an entry at level 20, a player at
// 19 gets Locked and at 20 gets Claimable.
void ContentsContinueCardUI::RefreshUI() {
  if (!_contentData) return;
  const State state = CurrentState();
  if (engine::Button* claim = _claimButton.Get()) claim->gameObject()->SetActive(state != State::Claimed);
  // The claimed look stays as it was once the claim button is gone.
  if (engine::GameObject* overlay = _claimButtonClaimed.Get(); overlay != nullptr && state != State::Claimed)
    overlay->SetActive(state == State::Locked);
  if (engine::Button* move = _moveToContentButton.Get()) move->gameObject()->SetActive(state == State::Claimed);
  if (_redDotComponent)
    if (auto* dots = FindManagerQuietly<RedDotManager>())
      dots->SetRedDotActive(engine::Format(ContentsContinueItemUI::ITEM_NODE_FORMAT, _contentData->index),
                            state == State::Claimable);
}

// A locked card ignores the tap here, although its button stays active under the overlay. The
// manager checks level and claim again, and a refusal leaves the card unchanged.
void ContentsContinueCardUI::OnClaimButtonClicked() {
  if (!_contentData || !IsLevelUnlocked()) return;
  auto* manager = FindManagerQuietly<ContentsContinueManager>();
  if (manager == nullptr) {
    RLog::LogError("[ContentsContinueCardUI] ContentsContinueManager를 찾을 수 없습니다.");
    return;
  }
  std::optional<std::map<ECurrencyType, int32_t>> granted;
  if (!manager->ClaimContentReward(_contentData->index, granted)) return;
  ContentsContinueItemUI::ShowRewardPopup(granted);
  // The manager publishes its claim message before returning, so a RefreshUI run from that message
  // still sees the old flag; the refresh below brings the card up to date.
  _isClaimed = true;
  RefreshUI();
}

void ContentsContinueCardUI::OnMoveToContentButtonClicked() {
  // An entry without a route leaves the timeline open.
  if (!_contentData || _contentData->EAcquisitionRouteType.empty()) return;
  auto* routes = FindManagerQuietly<AcquisitionRouteManager>();
  if (routes == nullptr) {
    RLog::LogError("[ContentsContinueCardUI] AcquisitionRouteManager를 찾을 수 없습니다.");
    return;
  }
  // Only the first route is used, even when the entry lists several. The timeline is hidden after
  // the route has been started, and it stays open if the route manager is absent.
  routes->ExecuteAcquisitionRoute(_contentData->EAcquisitionRouteType.front());
  if (auto* ui = FindManagerQuietly<UIManager>()) ui->Hide<ContentsContinueTimelineUI>();
}

// The handlers capture this, so they must be gone before the card is, in case a button outlives
// it.
void ContentsContinueCardUI::OnDestroy() {
  if (engine::Button* button = _claimButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _moveToContentButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
