/*
 * Chooses between two sprites for an image, using the membership state and the selected stage.
 * Start launches a load that finds the managers, fetches both sprites and then sets
 * _isInitialized; until that flag is set UpdateAdSprite returns without drawing. Calls that come
 * too early are therefore made good by the draw at the end of InitializeAsync. After that the
 * image is redrawn on a membership message, on enabling and on a change of the Ark flag.
 */
#include "game/ui/widgets/buttons/AdStatusImageController.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {
constexpr const char* AD_ICON_TAG = "[AdStatusImageController] ";
}  // namespace

void AdStatusImageController::Awake() {
  if (!_targetImage) _targetImage.Reset(gameObject()->GetComponent<engine::Image>());
}

void AdStatusImageController::OnEnable() {
  // Messages sent while the component was disabled were not received, so the sprite is chosen
  // again here. On the first enable nothing is loaded yet and the draw waits for InitializeAsync.
  if (_isInitialized) UpdateAdSprite();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) _messageBroker->Subscribe(this, &AdStatusImageController::OnMembershipStatusChanged);
}

void AdStatusImageController::OnDisable() {
  // The broker goes with the root object, which may already be gone: only the one still bound.
  auto* bound = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr && bound == _messageBroker) bound->Unsubscribe<MembershipStatusChangedMessage>(this);
  _messageBroker = nullptr;
}

void AdStatusImageController::Start() {
  if (_initializationStarted) return;
  _initializationStarted = true;
  InitializeAsync().Forget();
}

engine::Task<> AdStatusImageController::InitializeAsync() {
  Managers* root = Managers::Instance();
  if (root == nullptr) {
    RLog::LogError(std::string(AD_ICON_TAG) + "Managers.Instance가 null입니다.");
    co_return;
  }
  _membershipManager = root->GetManager<MembershipManager>();
  _resourceManager = root->GetManager<ResourceManager>();
  if (_membershipManager == nullptr) {
    RLog::LogError(std::string(AD_ICON_TAG) + "MembershipManager를 찾을 수 없습니다.");
    co_return;
  }
  if (_resourceManager == nullptr) {
    RLog::LogError(std::string(AD_ICON_TAG) + "ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  co_await LoadSpritesAsync();
  // The load can outlast the component, so a destroyed one stops here instead of being marked
  // ready and drawn.
  if (IsDestroyed()) co_return;
  _isInitialized = true;
  UpdateAdSprite();
}

engine::Task<> AdStatusImageController::LoadSpritesAsync() {
  // Failures are logged and not passed on, so InitializeAsync still marks the component ready with
  // one or both sprites empty. An exception from the first load also skips the second.
  try {
    _adRemovedSprite = co_await _resourceManager->LoadResourceAsync<engine::Sprite>(AD_REMOVED_SPRITE);
    if (!_adRemovedSprite) RLog::LogError(std::string(AD_ICON_TAG) + "icon_ad 스프라이트를 로드할 수 없습니다.");
    _adActiveSprite = co_await _resourceManager->LoadResourceAsync<engine::Sprite>(AD_ACTIVE_SPRITE);
    if (!_adActiveSprite) RLog::LogError(std::string(AD_ICON_TAG) + "icon_ad1 스프라이트를 로드할 수 없습니다.");
  } catch (...) {
    RLog::LogError(std::string(AD_ICON_TAG) + "스프라이트 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void AdStatusImageController::SetArkContext(bool isArk) {
  _forceArkContext = isArk;
  if (_isInitialized) UpdateAdSprite();
}

bool AdStatusImageController::IsInArkContext() const {
  // The flag can force the Ark context on but not off: with it false, the selected stage still
  // decides.
  if (_forceArkContext) return true;
  Managers* root = Managers::Instance();
  SceneManager* scenes = root != nullptr ? root->GetManager<SceneManager>() : nullptr;
  if (scenes == nullptr || scenes->SelectedStageID < 1) return false;
  return ArkManager::IsArkStageID(scenes->SelectedStageID);
}

void AdStatusImageController::UpdateAdSprite() {
  engine::Image* image = _targetImage.Get();
  if (!_isInitialized || image == nullptr || _membershipManager == nullptr) return;
  bool adRemoved = _membershipManager->HasAdRemoval();
  // The Ark removal is looked at just when the general one is absent. For example, with no general
  // removal, an Ark stage selected and the Ark removal active, adRemoved becomes true; on a stage
  // outside Ark it stays false.
  if (!adRemoved && IsInArkContext()) adRemoved = _membershipManager->IsArkAdRemovalActive();
  const auto& chosen = adRemoved ? _adRemovedSprite : _adActiveSprite;
  // A sprite that failed to load leaves the image showing what it had before.
  if (chosen) image->SetSprite(chosen);
}

void AdStatusImageController::OnMembershipStatusChanged(const MembershipStatusChangedMessage&) { UpdateAdSprite(); }

}  // namespace game
