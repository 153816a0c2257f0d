/*
 * Shows pending join requests and sends accept or reject decisions, taking each row away before
 * the server answers. _cachedRequests is the popup's own copy of the list, and Render rebuilds the
 * rows from it, so a change to the list is followed by Render. Opened fills it from the guild
 * manager's cache when that is fresh, otherwise through FetchAsync. Decide and DoBulk remove
 * entries and start SendDecisionAsync, which puts an entry back if the decision is refused.
 */
#include "game/social/guild/ui/management/GuildJoinRequestManagementPopup.h"

#include <algorithm>
#include <functional>

#include "engine/object/Object.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GuildJoinRequestManagementPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void GuildJoinRequestManagementPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  auto close = [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildJoinRequestManagementPopup>();
  };
  GuildUtils::BindButton(_acceptAllButton.Get(), [this] { DoBulk(true); });
  GuildUtils::BindButton(_rejectAllButton.Get(), [this] { DoBulk(false); });
  GuildUtils::BindButton(_backgroundCloseButton.Get(), close);
  GuildUtils::BindButton(_closeButton.Get(), close);
  Subscribe();
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  // A fresh cache is drawn at once without a server call. Without a manager the other branch is
  // taken, where FetchAsync returns early.
  if (guild != nullptr && guild->IsJoinRequestsFresh()) {
    LoadFromCache(guild->CachedJoinRequests());
    Render();
  } else {
    FetchAsync().Forget();
  }
}

void GuildJoinRequestManagementPopup::Closed(const UIParams& param) {
  Unsubscribe();
  for (const auto& button : {_acceptAllButton, _rejectAllButton, _backgroundCloseButton, _closeButton})
    GuildUtils::UnbindButton(button.Get());
  ClearSlots();
  _cachedRequests.clear();
  UIBase::Closed(param);
}

void GuildJoinRequestManagementPopup::OnDestroy() { Unsubscribe(); }

void GuildJoinRequestManagementPopup::Subscribe() {
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // One flag stands for both subscriptions, so they are made and removed together.
  if (broker == nullptr || _subscribed) return;
  broker->Subscribe<GuildJoinTypeChangedMessage>(
      this, std::function<void(const GuildJoinTypeChangedMessage&)>([this](const GuildJoinTypeChangedMessage& message) {
        // Only a switch to FREE fetches the list again; a switch to another type leaves the rows
        // as they are.
        if (message.JoinType == EGuildJoinType::FREE) FetchAsync().Forget();
      }));
  broker->Subscribe<GuildLeftMessage>(this, std::function<void(const GuildLeftMessage&)>([](const GuildLeftMessage&) {
                                        if (UIManager* ui = FindManagerQuietly<UIManager>())
                                          ui->Hide<GuildJoinRequestManagementPopup>();
                                      }));
  _subscribed = true;
}

void GuildJoinRequestManagementPopup::Unsubscribe() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GuildJoinTypeChangedMessage>(this);
    broker->Unsubscribe<GuildLeftMessage>(this);
  }
  _subscribed = false;
}

void GuildJoinRequestManagementPopup::LoadFromCache(const std::optional<GuildJoinRequestListResponse>& list) {
  _cachedRequests.clear();
  // A missing list is treated as an empty one, so the next Render shows the empty label.
  if (!list || !list->requests) return;
  for (const GuildJoinRequestDoc& doc : *list->requests) _cachedRequests.push_back(doc.ToModel());
}

engine::Task<> GuildJoinRequestManagementPopup::FetchAsync() {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  auto refresh = [guild] { return guild->RefreshPendingJoinRequestsAsync(); };
  co_await GuildUtils::BehindLoadingPopupAsync(LocalizationManager::GetLocalizedText(LoadingLocalizeKey), refresh);
  // Past this point members are used, so a popup destroyed during the wait stops here.
  if (IsDestroyed()) co_return;
  // Looked up again because the manager found before the wait may be gone by now.
  guild = FindManagerQuietly<GuildManager>();
  // The outcome is judged by whether the cache now holds a list. An empty list counts as success
  // and shows the empty label; no list at all also toasts an error.
  if (guild != nullptr && guild->CachedJoinRequests()) {
    LoadFromCache(guild->CachedJoinRequests());
  } else {
    _cachedRequests.clear();
    GuildUtils::Toast(GuildErrorMessage::Resolve());
  }
  Render();
}

void GuildJoinRequestManagementPopup::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildJoinRequestReviewSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildJoinRequestManagementPopup::Render() {
  ClearSlots();
  // Set before the early return below, so the label is switched off again as soon as there are
  // requests.
  GuildUtils::SetShown(_emptyLabel.Get(), _cachedRequests.empty());
  if (_cachedRequests.empty()) return;
  if (!_slotContent || !_slotTemplate) {
    RLog::LogError("[GuildJoinRequestManagementPopup] 슬롯 컨테이너 또는 템플릿이 설정되지 않았습니다.");
    return;
  }
  for (const GuildJoinRequest& request : _cachedRequests) {
    engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _slotContent->transform());
    row->SetName("GuildJoinRequestReviewSlot_" + request.GamerId);
    auto* slot = row->GetComponent<GuildJoinRequestReviewSlot>();
    if (slot == nullptr) {
      engine::Object::Destroy(row);
      continue;
    }
    slot->Bind(request, [this](const GuildJoinRequest& r) { OnAcceptClicked(r); },
               [this](const GuildJoinRequest& r) { OnRejectClicked(r); });
    _spawnedSlots.emplace_back(slot);
  }
}

void GuildJoinRequestManagementPopup::OnAcceptClicked(const GuildJoinRequest& request) { Decide(request, true); }
void GuildJoinRequestManagementPopup::OnRejectClicked(const GuildJoinRequest& request) { Decide(request, false); }

void GuildJoinRequestManagementPopup::Decide(const GuildJoinRequest& request, bool accept) {
  if (request.GamerId.empty()) return;
  // Copied first because the reference may point into the row that raised the click, and Render
  // destroys that row before the decision is sent.
  const GuildJoinRequest decided = request;
  auto first = std::find_if(_cachedRequests.begin(), _cachedRequests.end(),
                            [&](const GuildJoinRequest& r) { return r.GamerId == decided.GamerId; });
  // Taken before the erase, while the index still fits the list: deciding B in [A, B, C] gives 1.
  // An id that is not listed gives the list's size.
  const size_t position = static_cast<size_t>(first - _cachedRequests.begin());
  // Removes every entry with this id, so a duplicate does not stay behind after the decision.
  std::erase_if(_cachedRequests, [&](const GuildJoinRequest& r) { return r.GamerId == decided.GamerId; });
  Render();
  SendDecisionAsync(decided, position, accept).Forget();
}

void GuildJoinRequestManagementPopup::DoBulk(bool accept) {
  if (_cachedRequests.empty()) return;
  // The loop runs over a copy, since the list is emptied first to clear the rows at once. Each
  // index in the copy is the entry's old position, and the sends do not wait for each other.
  const std::vector<GuildJoinRequest> copy = _cachedRequests;
  _cachedRequests.clear();
  Render();
  for (size_t i = 0; i < copy.size(); ++i)
    if (!copy[i].GamerId.empty()) SendDecisionAsync(copy[i], i, accept).Forget();
}

engine::Task<> GuildJoinRequestManagementPopup::SendDecisionAsync(GuildJoinRequest request, size_t position, bool accept) {
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  if (guild == nullptr) co_return;
  // Only the verdict and the message key leave the branches; each reply is local to its own.
  bool refused = false;
  std::string key;
  if (accept) {
    auto reply = co_await guild->AcceptJoinRequestAsync(request.GamerId);
    refused = !reply || reply->hasError;
    if (refused) key = GuildErrorMessage::Resolve(reply);
  } else {
    auto reply = co_await guild->RejectJoinRequestAsync(request.GamerId);
    refused = !reply || reply->hasError;
    if (refused) key = GuildErrorMessage::Resolve(reply);
  }
  if (!refused) co_return;
  // Comes before the destroyed test because it uses no member: a refusal is still reported when
  // the popup is gone.
  GuildUtils::Toast(key);
  if (IsDestroyed()) co_return;
  // The request is still pending on the server: list it again where it stood.
  const bool listed = std::any_of(_cachedRequests.begin(), _cachedRequests.end(),
                                  [&](const GuildJoinRequest& r) { return r.GamerId == request.GamerId; });
  // A fetch finished during the call may have listed the request again already; inserting it too
  // would show it twice.
  if (listed) co_return;
  // The list may be shorter by now, so the position is capped at its end. After rejecting all of
  // [A, B, C] with only C refused, position 2 becomes 0 and C goes into the empty list.
  const auto at = _cachedRequests.begin() + static_cast<std::ptrdiff_t>(std::min(position, _cachedRequests.size()));
  _cachedRequests.insert(at, std::move(request));
  Render();
}

}  // namespace game
