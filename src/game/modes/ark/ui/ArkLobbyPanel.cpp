/*
 * Drives the Ark mode lobby screen: fills its widgets from the game managers, plays the opening
 * and closing animations, and sends button presses to popups or to the battle scene. OpenPanel is
 * the way in: it fills the content, applies a layout with or without animation, then offers the
 * patrol and package popups. While the panel is enabled, broker messages refresh single areas and
 * Update keeps the countdown current. Most managers are looked up quietly on use, so an area whose
 * manager is absent is skipped or gets a fallback. The layouts write back positions cached on
 * first enable, so that caching has to come before they run.
 */
#include "game/modes/ark/ui/ArkLobbyPanel.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/modes/ark/ui/ArkIntroPanel.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/modules/ArkModuleListPopup.h"
#include "game/modes/ark/ui/ArkPatrolUI.h"
#include "game/modes/ark/ui/ArkStageInfoPopup.h"
#include "game/modes/ark/ui/ArkUpgradePopup.h"
#include "game/modes/ark/ui/shop/ArkVvipPackagePopupUI.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"

namespace game {

namespace {

constexpr engine::Color COUNTDOWN_WARNING_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

using arkui::SetShown;

// Reaches the game object behind a component reference, giving null for an unset reference, so the
// result can go straight into SetShown.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
  T* c = ref.Get();
  return c != nullptr ? c->gameObject() : nullptr;
}

// Gives a button one handler per owner. An unset reference is ignored, so optional buttons need no
// check at the call site.
void Bind(const engine::Ref<engine::Button>& ref, engine::Component* owner, std::function<void()> handler) {
  if (engine::Button* button = ref.Get()) {
    // The owner's earlier handler goes first. SetupButtons runs on each opening, and without this
    // a press would fire once for every time the panel had been opened.
    button->onClick.RemoveAll(owner);
    button->onClick.Add(owner, std::move(handler));
  }
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& ref, float alpha) {
  if (engine::CanvasGroup* group = ref.Get()) group->SetAlpha(alpha);
}

// Changes y alone and keeps the current x, so vertical moves don't disturb horizontal placement;
// SetX is the mirror of it.
void SetY(engine::RectTransform* rect, float y) {
  if (rect != nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void SetX(engine::RectTransform* rect, float x) {
  if (rect != nullptr) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

}  // namespace

// ---- pure rules ----

int32_t ArkLobbyPanel::DisplayedStageNumber(int32_t cleared, bool hasStageManager, bool currentStageHasData) {
  // Normally the next stage to play is shown: 0 cleared gives 1, 5 cleared gives 6. When the stage
  // manager exists but the current stage has no data, the last cleared number stays, so 5 cleared
  // gives 5 and the title doesn't announce a stage that can't be played.
  if (cleared < 1 || !hasStageManager || currentStageHasData) return cleared + 1;
  return cleared;
}

// Chooses which enemy goes in each picture place. With elites, one place holds the first elite and
// the rest are random normals; without elites, distinct normals fill the places in list order. The
// result has exactly `places` entries, or none when there are no places or no enemies at all.
std::vector<int32_t> ArkLobbyPanel::BuildEnemyPreview(const std::vector<int32_t>& enemyIDs,
                                                      const std::vector<int32_t>& eliteEnemyIDs, int32_t places,
                                                      engine::Random& random) {
  std::vector<int32_t> preview;
  if (places <= 0) return preview;
  std::vector<int32_t> normals;
  // Repeats are dropped but first-seen order is kept: {5, 5, 7} becomes {5, 7}. The order matters
  // below, where the list is cut from the front.
  for (int32_t id : enemyIDs)
    if (std::find(normals.begin(), normals.end(), id) == normals.end()) normals.push_back(id);
  // Must not be called while normals is empty, since there would be no valid index. Both paths
  // below make sure of that first.
  auto pick = [&random, &normals] { return normals[static_cast<size_t>(random.Range(0, static_cast<int32_t>(normals.size())))]; };
  if (!eliteEnemyIDs.empty()) {
    const int32_t elite = eliteEnemyIDs.front();
    // An elite may also be listed among the normal enemies. Taking it out here keeps elites out of
    // the normal places.
    std::erase_if(normals, [&eliteEnemyIDs](int32_t id) {
      return std::find(eliteEnemyIDs.begin(), eliteEnemyIDs.end(), id) != eliteEnemyIDs.end();
    });
    // With nothing but elites in the stage, the first elite stands in as the normal, so pick has
    // something to draw and every place shows it.
    if (normals.empty()) normals.push_back(elite);
    // These draws are independent, so the same normal enemy can appear more than once.
    for (int32_t i = 0; i < places; ++i) preview.push_back(pick());
    // Range leaves out its upper bound, as pick relies on, so four or more places put the elite at
    // index 1 or 2. Smaller rows use the middle: 3 places give 1, 2 places give 1, and 1 place
    // gives min(0, 0) = 0, which stays inside the vector.
    const int32_t place = places > 3 ? random.Range(1, 3) : std::min(places / 2, places - 1);
    preview[static_cast<size_t>(place)] = elite;
    return preview;
  }
  if (normals.empty()) return preview;
  if (static_cast<int32_t>(normals.size()) < places) {
    // Each distinct enemy is shown once before any repeats: {5, 7} with 4 places gives 5, 7 and
    // then two random draws from that pair.
    preview = normals;
    while (static_cast<int32_t>(preview.size()) < places) preview.push_back(pick());
  } else {
    preview.assign(normals.begin(), normals.begin() + places);
  }
  return preview;
}

// Returns the countdown text and sets `color` on every path, so the caller may pass in an
// uninitialised one.
std::string ArkLobbyPanel::FormatCountdown(engine::TimeSpan remaining, engine::Color& color) {
  // Tested before the three-minute limit because zero and negative times would pass that test too
  // and read as closing soon.
  if (remaining.Ticks() <= 0) {
    color = COUNTDOWN_WARNING_COLOR;
    return LocalizationManager::GetLocalizedText("ark_event_ended");
  }
  // Exactly 3 minutes still counts as closing soon. UpdateCountdown hides the caption at the same
  // limit, so the two values have to change together.
  if (remaining.TotalMinutes() <= 3.0) {
    color = COUNTDOWN_WARNING_COLOR;
    return LocalizationManager::GetLocalizedText("ark_closing_soon");
  }
  color = engine::Color::White();
  // Hours and minutes are the parts left over after whole days, padded to two digits: 1 day, 2
  // hours and 5 minutes reads "1d 02h 05m".
  return engine::Format("{0}d {1:D2}h {2:D2}m", remaining.Days(), remaining.Hours(), remaining.Minutes());
}

// ---- lifecycle ----

void ArkLobbyPanel::OnEnable() {
  // Has to come before a layout or animation moves the boxes, because the positions read here are
  // what later openings return to.
  CacheDefaultPositions();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<ArkModuleStatusChangedMessage>(this, &ArkLobbyPanel::OnModuleStatusChanged);
    _messageBroker->Subscribe<ArkStatUpgradedMessage>(this, &ArkLobbyPanel::OnArkStatUpgraded);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &ArkLobbyPanel::OnCurrencyChanged);
    _messageBroker->Subscribe<MembershipStatusChangedMessage>(this, &ArkLobbyPanel::OnMembershipStatusChangedForVvipIcon);
  }
  Bind(_arkVvipPackageButton, this, [this] { OnArkVvipPackageButtonClicked(); });
}

void ArkLobbyPanel::OnDisable() {
  // The stored broker is used only if the installer still hands out that same one. After a
  // teardown or replacement the raw pointer could refer to a destroyed object.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<ArkModuleStatusChangedMessage>(this);
    _messageBroker->Unsubscribe<ArkStatUpgradedMessage>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
    _messageBroker->Unsubscribe<MembershipStatusChangedMessage>(this);
  }
  _messageBroker = nullptr;
  if (engine::Button* button = _arkVvipPackageButton.Get()) button->onClick.RemoveAll(this);
  CleanUp();
  // The scroll is stopped and its flags reset together, so a panel disabled in mid-scroll doesn't
  // come back believing that the scroll is running or the unit list is open.
  if (_scrollUpSequence) _scrollUpSequence->Kill();
  _isScrollAnimating = false;
  _isUnitListOpen = false;
}

void ArkLobbyPanel::CleanUp() {
  if (_openSequence) _openSequence->Kill();
  if (_unitListScrollTweener) _unitListScrollTweener->Kill();
}

void ArkLobbyPanel::Update() { UpdateCountdown(); }

void ArkLobbyPanel::CacheDefaultPositions() {
  // Runs once per panel. A second reading could happen while boxes are shifted by an animation,
  // and that shifted place would then become the default.
  if (_isCachePosition) return;
  _isCachePosition = true;
  // An unset reference yields 0, which does no harm because SetX and SetY skip the same unset
  // reference later.
  auto y = [](const auto& ref) { return ref.Get() != nullptr ? ref.Get()->anchoredPosition().y : 0.0f; };
  auto x = [](const auto& ref) { return ref.Get() != nullptr ? ref.Get()->anchoredPosition().x : 0.0f; };
  _stageNameDefaultYPosition = y(_stageNameBox);
  _stageInfoBoxDefaultYPosition = y(_stageInfoBox);
  _rewardListButtonDefaultYPosition = y(_rewardListButtonRectTransform);
  _rightButtonDefaultXPosition = x(_rightButtonBox);
  _leftButtonDefaultXPosition = x(_leftButtonBox);
  _slotBoxDefaultYPosition = y(_slotBox);
  _arkDefaultYPosition = y(_arkImage);
  // The authored tint is kept so that ApplySharedOpeningLayout can restore it with full opacity.
  if (engine::RectTransform* ark = _arkImage.Get())
    if (auto* image = ark->gameObject()->GetComponent<engine::Image>()) _arkDefaultColor = image->color();
  _arkCloseUpDefaultYPosition = y(_arkCloseUpRectTransform);
  // Remembers the parent the unit selection box had at first, as the box's home in the hierarchy.
  if (engine::RectTransform* box = _unitSelectionBox.Get()) _unitSelectionBoxRoot = box->transform()->parent();
}

// ---- opening ----

void ArkLobbyPanel::OpenPanel(bool skipAnimation) {
  // Reopens the start button: OnStartButtonClicked sets this flag when a battle begins to load and
  // ignores presses until it is cleared here.
  _isStarting = false;
  Init();
  Setup(skipAnimation);
  // The popups are offered after Setup, once the lobby is filled and laid out. The two checks are
  // independent, so both popups can open on one visit, patrol first.
  CheckAndShowPatrolRewards();
  CheckAndShowArkVvipPackagePopup();
}

// Refreshes the content without touching positions or the opening animation. Setup depends on
// where it calls this relative to the layout.
void ArkLobbyPanel::Init() {
  UpdateEquippedSlots();
  UpdateCurrency();
  UpdateAttackPower();
  UpdateStageName();
  UpdateEnemyPreview();
  UpdateStageRewardUI();
  UpdateModuleIcons();
  UpdateUnitList();
  InitializeRedDot();
  UpdateStartButtonState();
  UpdateArkVvipPackageIconVisibility();
}

// Refreshes much the same content as Init on a panel that is already open. It leaves badge node
// IDs and the package icon alone and recomputes the unlockable slot badges instead.
void ArkLobbyPanel::RefreshAfterSkipPackage() {
  UpdateEquippedSlots();
  UpdateCurrency();
  UpdateAttackPower();
  UpdateStageName();
  UpdateEnemyPreview();
  UpdateStageRewardUI();
  UpdateModuleIcons();
  UpdateUnitList();
  RefreshUnlockableSlotRedDots();
  UpdateStartButtonState();
}

void ArkLobbyPanel::Setup(bool skipAnimation) {
  // Activation comes first so that OnEnable can cache the default positions before the layouts
  // below write them back.
  gameObject()->SetActive(true);
  SetupButtons();
  if (skipAnimation) {
    Init();
    ApplyImmediateLayout();
  } else {
    // The layout must come before Init here. It sets the enemy pictures to alpha 0, and Init turns
    // them white and opaque again through ApplyEnemyPreview. The opening animation fades only the
    // group around them, so in the reverse order the pictures would stay invisible.
    ApplyAnimatedStartLayout();
    Init();
    PlayOpenAnimation();
  }
}

void ArkLobbyPanel::SetupButtons() {
  Bind(_unitButton, this, [this] { PlayUnitListScrollUp(); });
  Bind(_unitListScrollDownButton, this, [this] { PlayUnitListScrollDown(); });
  Bind(_unitListScrollDownButton2, this, [this] { PlayUnitListScrollDown(); });
  Bind(_arkInfoButton, this, [this] { OpenRulePopup(); });
  Bind(_moduleListButton, this, [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkModuleListPopup>();
  });
  Bind(_slotEditOverlayButton, this, [this] { PlayUnitListScrollUp(); });
  Bind(_slotEditOverlayButton2, this, [this] { PlayUnitListScrollUp(); });
  Bind(_startButton, this, [this] { OnStartButtonClicked(); });
  Bind(_patrolButton, this, [this] { OnPatrolButtonClicked(); });
  Bind(_unitDeselectButton, this, [this] { OnUnitDeselectClicked(); });
  Bind(_unitSelectButton, this, [this] { OnUnitSelectClicked(); });
  Bind(_unitEditButton, this, [this] { OnUnitEditClicked(); });
  // The attack power box may come without a button, so one is added on first use and found again
  // on later openings. It follows the same remove-then-add rule as Bind.
  if (engine::GameObject* box = _attackPowerBox.Get()) {
    auto* button = box->GetComponent<engine::Button>();
    if (button == nullptr) button = box->AddComponent<engine::Button>();
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] {
      OpenUpgradePopup(true);
      AudioUtils::PlayButtonClick();
    });
  }
  Bind(_shopButton, this, [] {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkShopPopup>();
  });
  Bind(_rankingButton, this, [this] { OpenRankingPopup(); });
  Bind(_stageInfoButton, this, [this] {
    AudioUtils::PlayButtonClick();
    OpenStageInfoPopup();
  });
  Bind(_rewardListButton, this, [this] {
    AudioUtils::PlayButtonClick();
    OpenRewardListPopup();
  });
  Bind(_subRewardButton, this, [this] { OpenNextRewardDetailPopup(); });
  // The index is captured by value, so each handler keeps its own slot number after the loop has
  // moved on.
  for (size_t i = 0; i < _slotEditButtons.size(); ++i)
    Bind(_slotEditButtons[i], this, [this, i] { OnSlotEditButtonClicked(static_cast<int32_t>(i)); });
}

// Resets whatever the unit list scroll or an earlier closing may have moved or hidden, giving both
// kinds of opening the same base. Each caller then sets the alphas and the top and bottom bars
// itself.
void ArkLobbyPanel::ApplySharedOpeningLayout() {
  SetX(_rightButtonBox.Get(), _rightButtonDefaultXPosition);
  SetX(_leftButtonBox.Get(), _leftButtonDefaultXPosition);
  SetY(_stageNameBox.Get(), _stageNameDefaultYPosition);
  SetY(_stageInfoBox.Get(), _stageInfoBoxDefaultYPosition);
  SetY(_rewardListButtonRectTransform.Get(), _rewardListButtonDefaultYPosition);
  SetShown(_attackPowerBox.Get(), true);
  SetShown(_buttonBox.Get(), true);
  SetShown(ObjectOf(_unitListScrollDownButton), false);
  SetShown(ObjectOf(_unitListScrollDownButton2), false);
  // The unit list starts closed: its box is hidden and its group transparent, and the scroll-down
  // buttons are hidden with it.
  SetShown(_unitListBox.Get(), false);
  SetAlpha(_unitListCanvasGroup, 0.0f);
  SetY(_slotBox.Get(), _slotBoxDefaultYPosition);
  if (engine::Image* background = _backgroundImage.Get()) background->transform()->SetLocalScale({1.0f, 1.0f});
  if (engine::RectTransform* ark = _arkImage.Get()) {
    ark->gameObject()->SetActive(true);
    SetY(ark, _arkDefaultYPosition);
    ark->SetLocalScale({1.0f, 1.0f});
    if (auto* image = ark->gameObject()->GetComponent<engine::Image>()) {
      // Starts from the cached tint and forces alpha to 1, so an ark picture that was faded out
      // comes back solid in its own colour.
      engine::Color color = _arkDefaultColor;
      color.a = 1.0f;
      image->SetColor(color);
    }
  }
  if (engine::RectTransform* closeUp = _arkCloseUpRectTransform.Get()) {
    // The close-up waits at its wide scale and below its default height. With a default y of 100
    // and a move of 40 it is parked at 60, hidden until it is needed.
    closeUp->SetLocalScale({_arkCloseUpImageWideScale, _arkCloseUpImageWideScale});
    SetY(closeUp, _arkCloseUpDefaultYPosition - _arkCloseUpMoveYPosition);
    closeUp->gameObject()->SetActive(false);
  }
  SetSlotEditOverlayActive(true);
}

void ArkLobbyPanel::SetEnemyPicturesAlpha(float alpha) {
  for (const auto& ref : _enemyImageList)
    if (engine::Image* image = ref.Get()) {
      auto color = image->color();
      color.a = alpha;
      image->SetColor(color);
    }
}

// Writes the end state of the opening animation directly. A new element in PlayOpenAnimation needs
// its final value here too, or the two ways of opening will look different.
void ArkLobbyPanel::ApplyImmediateLayout() {
  ApplySharedOpeningLayout();
  SetAlpha(_stageInfoBoxCanvasGroup, 1.0f);
  SetAlpha(_rewardListButtonCanvasGroup, 1.0f);
  SetEnemyPicturesAlpha(1.0f);
  SetShown(_enemyBox.Get(), true);
  SetY(_topRectTransform.Get(), 0.0f);
  SetY(_bottomRectTransform.Get(), 0.0f);
  SetAlpha(_topCanvasGroup, 1.0f);
  SetAlpha(_bottomCanvasGroup, 1.0f);
  SetAlpha(_enemyListCanvasGroup, 1.0f);
}

// The enemy list group keeps whatever alpha it has: the enemy box stays hidden until the
// opening animation ends and fades the group in.
void ArkLobbyPanel::ApplyAnimatedStartLayout() {
  // The shared reset goes first, since the lines below override parts of what the panel shows.
  ApplySharedOpeningLayout();
  SetAlpha(_stageInfoBoxCanvasGroup, 0.0f);
  SetAlpha(_rewardListButtonCanvasGroup, 0.0f);
  SetEnemyPicturesAlpha(0.0f);
  SetShown(_enemyBox.Get(), false);
  // The bars start off their resting y of 0 by equal and opposite amounts: a distance of 200 puts
  // the top at +200 and the bottom at -200. PlayOpenAnimation brings both back to 0.
  SetY(_topRectTransform.Get(), static_cast<float>(_openMoveYPosition));
  SetY(_bottomRectTransform.Get(), -static_cast<float>(_openMoveYPosition));
  SetAlpha(_topCanvasGroup, 0.0f);
  SetAlpha(_bottomCanvasGroup, 0.0f);
}

// Slides the bars in and fades the groups together, then reveals the enemy list as a second step.
// It expects ApplyAnimatedStartLayout to have set the starting values.
void ArkLobbyPanel::PlayOpenAnimation() {
  if (_openSequence) _openSequence->Kill();
  _openSequence = engine::Tweens::Sequence();
  // Unscaled time keeps the lobby moving even when the game's time scale is zero or slowed.
  _openSequence->SetUpdate(engine::TweenTime::Unscaled);
  // The empty interval gives the joined tweens a common step to start from, whichever references
  // happen to be set.
  _openSequence->AppendInterval(0.0f);
  if (engine::RectTransform* top = _topRectTransform.Get()) _openSequence->Join(engine::Tweens::AnchorPos(top, {top->anchoredPosition().x, 0.0f}, _openFadeTime));
  if (engine::RectTransform* bottom = _bottomRectTransform.Get())
    _openSequence->Join(engine::Tweens::AnchorPos(bottom, {bottom->anchoredPosition().x, 0.0f}, _openFadeTime));
  for (const auto* ref : {&_topCanvasGroup, &_bottomCanvasGroup, &_stageInfoBoxCanvasGroup, &_rewardListButtonCanvasGroup})
    if (engine::CanvasGroup* group = ref->Get()) _openSequence->Join(engine::Tweens::Fade(group, 1.0f, _openFadeTime));
  // The callback holds a reference it can check instead of a bare `this`, because the panel may be
  // destroyed before the sequence ends.
  engine::Ref<ArkLobbyPanel> self(this);
  _openSequence->OnComplete([self] {
    ArkLobbyPanel* panel = self.Get();
    if (panel == nullptr) return;
    SetShown(panel->_enemyBox.Get(), true);
    if (engine::CanvasGroup* group = panel->_enemyListCanvasGroup.Get()) {
      // The group may still have an alpha left from an earlier visit, so it is zeroed before
      // fading in. This fade runs separately from _openSequence, over half the opening time.
      group->SetAlpha(0.0f);
      engine::Tweens::Fade(group, 1.0f, panel->_openFadeTime * 0.5f)->SetUpdate(engine::TweenTime::Unscaled);
    }
  });
  engine::Tweens::Link(*_openSequence, gameObject());
}

// Plays the way out and then hands over to ClosePanel. It reuses _openSequence, so closing during
// the opening stops that animation and the two don't pull on the same boxes.
void ArkLobbyPanel::PlayPanelClose(std::function<void()> callback) {
  if (_openSequence) _openSequence->Kill();
  _openSequence = engine::Tweens::Sequence();
  _openSequence->SetUpdate(engine::TweenTime::Unscaled);
  if (engine::CanvasGroup* group = _enemyListCanvasGroup.Get())
    _openSequence->Append(engine::Tweens::Fade(group, 0.0f, _openFadeTime * 0.5f));
  // Opens a new step after the enemy fade. Without it the tweens below would join that fade and
  // run alongside it. With a fade time of 0.4 s, the list takes 0.2 s and the bars the next 0.4 s.
  _openSequence->AppendInterval(0.0f);
  if (engine::RectTransform* top = _topRectTransform.Get())
    _openSequence->Join(engine::Tweens::AnchorPos(top, {top->anchoredPosition().x, static_cast<float>(_openMoveYPosition)}, _openFadeTime));
  if (engine::RectTransform* bottom = _bottomRectTransform.Get())
    _openSequence->Join(
        engine::Tweens::AnchorPos(bottom, {bottom->anchoredPosition().x, -static_cast<float>(_openMoveYPosition)}, _openFadeTime));
  for (const auto* ref : {&_topCanvasGroup, &_bottomCanvasGroup, &_stageInfoBoxCanvasGroup})
    if (engine::CanvasGroup* group = ref->Get()) _openSequence->Join(engine::Tweens::Fade(group, 0.0f, _openFadeTime));
  engine::Ref<ArkLobbyPanel> self(this);
  // ClosePanel takes its own copy of the callback, so the function stays alive even if
  // deactivating the panel ends the sequence that holds this one.
  _openSequence->OnComplete([self, callback = std::move(callback)] {
    if (ArkLobbyPanel* panel = self.Get()) panel->ClosePanel(callback);
  });
  engine::Tweens::Link(*_openSequence, gameObject());
}

void ArkLobbyPanel::ClosePanel(std::function<void()> callback) {
  SetShown(_enemyBox.Get(), false);
  _isScrollAnimating = false;
  // The callback runs while the panel is still active; deactivation comes last because it sets off
  // the OnDisable teardown. An empty callback is allowed.
  if (callback) callback();
  gameObject()->SetActive(false);
}

// ---- areas ----

int32_t ArkLobbyPanel::CurrentStageID() const {
  // Without the manager the first Ark stage stands in, so callers get a usable ID in either case.
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr ? ark->GetCurrentArkStageID() : ArkManager::ARK_STAGE_ID_START;
}

// Tells whether the stage to be played next exists in the table. The stage title, the start button
// and the start handler all rely on this one answer.
bool ArkLobbyPanel::CurrentStageHasData() const {
  StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr) return false;
  const int32_t id = CurrentStageID();
  stages->GetArkStageData(id);  // the table loads on first use
  return stages->HasArkStageData(id);
}

void ArkLobbyPanel::UpdateCurrency() {
  TopCurrencyBoxComponent* box = _topCurrencyBox.Get();
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  if (box == nullptr || currencies == nullptr) return;
  box->Initialize({ECurrencyType::ArkGold, ECurrencyType::ArkGem, ECurrencyType::ArkRareGachaKey,
                   ECurrencyType::ArkEpicGachaKey},
                  currencies, true);
}

void ArkLobbyPanel::UpdateAttackPower() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (engine::Text* text = _attackPowerText.Get(); text != nullptr && ark != nullptr)
    text->SetText(engine::Format("{0:F0}", ark->GetArkBaseAttackPower()));
}

void ArkLobbyPanel::UpdateStageName() {
  engine::Text* text = _stageNameText.Get();
  if (text == nullptr) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // A missing manager or missing save counts as no stage cleared, which makes the title "STAGE 1".
  const int32_t cleared = ark != nullptr && ark->SaveData() != nullptr ? ark->SaveData()->maxClearedStage : 0;
  StageManager* stages = FindManagerQuietly<StageManager>();
  // The table is consulted only from 1 cleared stage up, since DisplayedStageNumber ignores the
  // answer below that.
  const bool hasData = stages != nullptr && cleared >= 1 && CurrentStageHasData();
  text->SetText(engine::Format("STAGE {0}", DisplayedStageNumber(cleared, stages != nullptr, hasData)));
}

void ArkLobbyPanel::UpdateEnemyPreview() {
  if (_enemyImageList.empty()) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  StageManager* stages = FindManagerQuietly<StageManager>();
  std::shared_ptr<ArkStageDataSO> stage = ark != nullptr && stages != nullptr ? stages->GetArkStageData(CurrentStageID()) : nullptr;
  if (!stage) {
    ClearEnemyPreview();
    return;
  }
  // Draws from the shared random source, so each refresh may pick different enemies or another
  // elite place for the same stage.
  std::vector<int32_t> preview = BuildEnemyPreview(stage->enemyIDs, stage->eliteEnemyIDs,
                                                   static_cast<int32_t>(_enemyImageList.size()), engine::Random::Shared());
  if (preview.empty()) {
    ClearEnemyPreview();
    return;
  }
  ApplyEnemyPreview(preview);
}

// Looks up the localized name of an enemy. A missing manager, a missing row or a failed load gives
// an empty name, so one bad entry doesn't stop the rest of the preview.
std::string ArkLobbyPanel::EnemyName(int32_t enemyID) {
  ResourceManager* resources = FindRootManager<ResourceManager>();
  if (resources == nullptr) return {};
  try {
    const auto data = resources->LoadResource<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(enemyID));
    return data ? LocalizationManager::GetLocalizedText(data->enemyName) : std::string();
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("[ArkLobbyPanel] 적 데이터 로드 중 오류: {0}, {1}", enemyID, e.what()));
  }
  return {};
}

void ArkLobbyPanel::ApplyEnemyPreview(const std::vector<int32_t>& ids) {
  _enemyPreviewIDs = ids;
  for (size_t i = 0; i < _enemyImageList.size(); ++i) {
    engine::Image* image = _enemyImageList[i].Get();
    if (image == nullptr) continue;
    // IDs match pictures by index. A picture beyond the end of the list, with an ID of 0 or less,
    // or whose sprite doesn't load is hidden instead of keeping an old face.
    auto sprite = i < ids.size() && ids[i] > 0 ? ResourceUtility::LoadSprite(engine::Format("Sprites/Enemy/{0}", ids[i])) : nullptr;
    if (sprite) {
      image->SetSprite(sprite);
      // Resets tint and alpha together, which also undoes the alpha of 0 set by
      // ApplyAnimatedStartLayout.
      image->SetColor(engine::Color::White());
      image->gameObject()->SetActive(true);
      // The picture's name under it, from the enemy's row.
      if (engine::Transform* label = image->transform()->Find(ENEMY_NAME)) label->GetComponent<engine::Text>()->SetText(EnemyName(ids[i]));
    } else {
      image->gameObject()->SetActive(false);
    }
  }
}

void ArkLobbyPanel::ClearEnemyPreview() {
  _enemyPreviewIDs.clear();
  for (const auto& ref : _enemyImageList)
    if (engine::Image* image = ref.Get()) image->gameObject()->SetActive(false);
}

void ArkLobbyPanel::UpdateStageRewardUI() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  const auto& rows = ark->GetArkStageRewardList();
  if (rows.empty()) return;
  const int32_t cleared = ark->SaveData() != nullptr ? ark->SaveData()->maxClearedStage : 0;
  // Takes the first row above the cleared stage, which is the nearest reward only if rows are
  // sorted by reqStage. With rows at 5, 10 and 20 and 7 cleared, the row for 10 is found.
  auto next = std::find_if(rows.begin(), rows.end(), [cleared](const auto& row) { return row && row->reqStage > cleared; });
  // Once every reward has been reached, the last row stays on display: with 25 cleared and a last
  // row at 20, the label reads "25/20".
  const auto& reward = next != rows.end() ? *next : rows.back();
  if (!reward) return;
  if (engine::Slider* gauge = _subStageGaugeSlider.Get()) {
    // The maximum is set before the value so that the new value is measured against the new
    // reward's limit and not the previous one.
    gauge->SetMaxValue(static_cast<float>(reward->reqStage));
    gauge->SetValue(static_cast<float>(cleared));
    if (auto* label = gauge->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->SetText(engine::Format("{0}/{1}", cleared, reward->reqStage));
  }
  if (engine::RectTransform* main = _mainStageGaugeImage.Get()) {
    // Counts the rows before `next`, one step of width per reward reached. In the example of 5, 10
    // and 20, 7 cleared gives one step; past the last row `next` is the end, so the bar gets all
    // three.
    const auto reached = static_cast<float>(std::distance(rows.begin(), next));
    main->SetSizeDelta({REWARD_GAUGE_STEP_WIDTH * reached, main->sizeDelta().y});
  }
  UpdateNextRewardDisplay(static_cast<int32_t>(reward->currencyType), reward->amount);
}

void ArkLobbyPanel::UpdateNextRewardDisplay(int32_t currencyType, int32_t amount) {
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  if (currencies == nullptr) return;
  const auto type = static_cast<ECurrencyType>(currencyType);
  auto record = currencies->GetCurrencyData(type);
  // An unknown currency is logged and the widgets keep what they showed before.
  if (!record) {
    RLog::LogError("[ArkLobbyPanel] CurrencyData를 찾을 수 없습니다: " + engine::EnumToString(type));
    return;
  }
  if (engine::Image* image = _subRewardImage.Get(); image != nullptr && !record->iconPath.empty()) {
    if (auto sprite = ResourceUtility::LoadSprite(record->iconPath)) {
      image->SetSprite(sprite);
      ResourceUtility::ApplyCurrencyIconScale(image, record.get());
    }
  }
  if (engine::Text* count = _subRewardCountText.Get()) count->SetText(std::to_string(amount));
  if (engine::Text* name = _subRewardNameText.Get()) name->SetText(ItemDisplayComponent::ItemName(record.get()));
}

void ArkLobbyPanel::OpenNextRewardDetailPopup() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ark == nullptr || ui == nullptr) return;
  const auto& rows = ark->GetArkStageRewardList();
  if (rows.empty()) return;
  const int32_t cleared = ark->SaveData() != nullptr ? ark->SaveData()->maxClearedStage : 0;
  // Has to choose the same row as UpdateStageRewardUI, otherwise the popup would describe a
  // different reward from the one on the button.
  auto next = std::find_if(rows.begin(), rows.end(), [cleared](const auto& row) { return row && row->reqStage > cleared; });
  const auto& reward = next != rows.end() ? *next : rows.back();
  if (reward) ui->Show<ItemDetailPopupUI>({reward->currencyType, reward->amount});
}

// Rebuilds the icon row from scratch from the modules the player owns. It also runs whenever a
// module's status changes.
void ArkLobbyPanel::UpdateModuleIcons() {
  engine::Transform* container = _moduleIconContainer.Get();
  // Children are removed from the back because DestroyImmediate takes effect at once: going
  // forward, the remaining children would shift down and some would be skipped.
  if (container != nullptr)
    for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(container->GetChild(i)->gameObject());
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  std::vector<std::shared_ptr<ArkModuleDataSO>> owned;
  for (const auto& module : ark->GetAllModuleData())
    if (module && ark->IsModuleOwned(module->moduleId)) owned.push_back(module);
  // Active modules come first, and within each group lower IDs come first: owned 1, 2 and 3 with
  // only 2 active gives 2, 1, 3.
  std::stable_sort(owned.begin(), owned.end(), [ark](const auto& a, const auto& b) {
    const bool activeA = ark->IsModuleActive(a->moduleId);
    const bool activeB = ark->IsModuleActive(b->moduleId);
    if (activeA != activeB) return activeA;
    return a->moduleId < b->moduleId;
  });
  // Set before the container and prefab are checked, so the empty notice is right even when no
  // icons can be built.
  if (engine::Text* empty = _moduleEmptyText.Get()) empty->gameObject()->SetActive(owned.empty());
  if (container == nullptr || !_moduleIconPrefab) return;
  for (const auto& module : owned) {
    engine::GameObject* icon = engine::Object::Instantiate(*_moduleIconPrefab, container);
    if (icon == nullptr) continue;
    icon->SetName(engine::Format("ArkModule_{0}", module->moduleId));
    if (auto* slot = icon->GetComponent<ArkModuleIconSlot>())
      slot->Init(module, ark->IsModuleActive(module->moduleId),
                 [this](const ArkModuleIconSlot::ModulePtr& data) { OnModuleIconClicked(data); });
  }
}

void ArkLobbyPanel::OnModuleIconClicked(const std::shared_ptr<const ArkModuleDataSO>& moduleData) {
  ArkModuleDetailPopup::Open(moduleData);
}

void ArkLobbyPanel::UpdateStartButtonState() {
  // Without the stage manager the button keeps the state it had.
  if (FindManagerQuietly<StageManager>() == nullptr) return;
  // Without data for the next stage the button is disabled. OnStartButtonClicked checks the same
  // condition again, as the state may have changed since this refresh.
  if (engine::Button* button = _startButton.Get()) button->SetInteractable(CurrentStageHasData());
}

void ArkLobbyPanel::InitializeRedDot() {
  if (RedDotComponent* badge = _attackPowerRedDot.Get()) badge->SetNodeID("Lobby.Ark.AttackUpgrade");
  if (RedDotComponent* badge = _shopButtonRedDot.Get()) badge->SetNodeID("Lobby.Ark.Shop");
  if (RedDotComponent* badge = _unitButtonRedDot.Get()) badge->SetNodeID("Lobby.Ark.UnitEdit");
  // The patrol badge is obtained from the button itself rather than from a preset reference, and
  // is kept for later use.
  if (engine::Button* patrol = _patrolButton.Get()) {
    auto* badge = RedDotComponent::OwnOrFitted(*patrol->gameObject());
    badge->SetNodeID("Lobby.Ark.Patrol");
    _patrolButtonRedDot = badge;
  }
  // The checks run after the badges have their node IDs, so what they find has a badge to show it.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) {
    dots->CheckArkUpgradeAvailability();
    dots->CheckArkPatrolRewardAvailability();
  }
  CheckNewCardRedDots();
}

void ArkLobbyPanel::CheckNewCardRedDots() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (ark == nullptr || dots == nullptr || ark->SaveData() == nullptr) return;
  // Lights a node under "Lobby.Ark.UnitEdit", the ID given to the unit button's badge, for each
  // unit in the save's new card list. It only switches nodes on; units no longer listed aren't
  // cleared here.
  for (int32_t unit : ark->SaveData()->newCardUnits)
    dots->SetRedDotActive("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(unit)), true);
}

void ArkLobbyPanel::UpdateArkVvipPackageIconVisibility() {
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  // Either kind of ad removal hides the offer. When the membership manager is missing the icon is
  // shown, whereas the automatic popup below stays away in that case.
  const bool shown = membership == nullptr || !(membership->HasAdRemoval() || membership->IsArkAdRemovalActive());
  SetShown(_arkVvipPackageIcon.Get(), shown);
  SetShown(ObjectOf(_arkVvipPackageButton), shown);
}

// Offers the package by itself at most once per server day, and not to players who already have ad
// removal.
void ArkLobbyPanel::CheckAndShowArkVvipPackagePopup() {
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  if (membership == nullptr || membership->HasAdRemoval() || membership->IsArkAdRemovalActive()) return;
  ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
  // The date comes from the server clock, so nothing is shown or stored until that clock is
  // synced.
  if (time == nullptr || !time->IsServerTimeSynced()) return;
  const std::string today = time->NowUnscaled().ToString("yyyy-MM-dd").value_or("");
  engine::Prefs& prefs = engine::Prefs::Default();
  // A date that can't be formatted ends the check here, so an empty value isn't stored as the last
  // day shown.
  if (today.empty() || prefs.GetString(VVIP_POPUP_DATE_KEY) == today) return;
  // The day is stored and saved before the popup opens, so closing the game while it is up doesn't
  // bring it back the same day.
  prefs.SetString(VVIP_POPUP_DATE_KEY, today);
  prefs.Save();
  ArkVvipPackagePopupHelper::Open();
}

void ArkLobbyPanel::OnArkVvipPackageButtonClicked() {
  AudioUtils::PlayButtonClick();
  ArkVvipPackagePopupHelper::Open();
}

void ArkLobbyPanel::CheckAndShowPatrolRewards() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->SaveData() == nullptr || ark->SaveData()->maxClearedStage <= 0) return;
  // At least one full hour must have built up: 59 minutes shows nothing, 60 minutes opens the
  // popup. OnPatrolButtonClicked has no such limit.
  if (ark->GetPatrolAccumulatedTime().TotalHours() < 1.0) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkPatrolUI>();
}

// Runs every frame from Update, so the time-up and closing notices appear without reopening the
// panel.
void ArkLobbyPanel::UpdateCountdown() {
  engine::Text* text = _countdownText.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (text == nullptr || ark == nullptr) return;
  engine::Color color;
  const engine::TimeSpan remaining = ark->GetTimeRemaining();
  const std::string value = FormatCountdown(remaining, color);
  // The formatted text changes at most about once a minute, so comparing first avoids setting the
  // same string each frame.
  if (text->text() != value) text->SetText(value);
  text->SetColor(color);
  // "Ends in" stands before a time only; the closing and ended notices read alone.
  if (engine::Text* caption = UITemplates::CaptionOf(text))
    caption->gameObject()->SetActive(remaining.TotalMinutes() > 3.0);
}

// ---- messages ----

void ArkLobbyPanel::OnModuleStatusChanged(const ArkModuleStatusChangedMessage&) {
  // A module change can affect both the icon order and the attack power, so both are refreshed.
  UpdateModuleIcons();
  UpdateAttackPower();
}

void ArkLobbyPanel::OnArkStatUpgraded(const ArkStatUpgradedMessage&) { UpdateAttackPower(); }

void ArkLobbyPanel::OnCurrencyChanged(const CurrencyChangedEventData& data) {
  // Other currencies are ignored, as the badges for unlockable slots are refreshed for Ark gold
  // alone.
  if (data.CurrencyType == ECurrencyType::ArkGold) RefreshUnlockableSlotRedDots();
}

void ArkLobbyPanel::OnMembershipStatusChangedForVvipIcon(const MembershipStatusChangedMessage&) {
  UpdateArkVvipPackageIconVisibility();
}

// ---- buttons ----

void ArkLobbyPanel::OnStartButtonClicked() {
  // Presses during loading are dropped. The flag is set only after the checks below pass, so a
  // refused start can be tried again at once.
  if (_isStarting) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  SceneManager* scenes = FindManagerQuietly<SceneManager>();
  if (ark == nullptr || scenes == nullptr) return;
  // The event can run out while the lobby is open, so time is checked again on the press; if it is
  // over, the player gets a notice and the whole Ark lobby closes.
  if (ark->GetTimeRemaining().Ticks() <= 0) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ark_event_ended"));
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ArkLobbyUI>();
    return;
  }
  const int32_t stageId = ark->GetCurrentArkStageID();
  if (FindManagerQuietly<StageManager>() == nullptr || !CurrentStageHasData()) return;
  // Completion is recomputed just before it is read, so the decision rests on the current deck and
  // not on an earlier result.
  ark->RefreshDeckCompletionAll();
  if (!ark->IsDeckComplete()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ARK_DECK_IMPERFECTION"));
    return;
  }
  // One start at a time: the battle is loading from here on.
  _isStarting = true;
  // Ark mode is entered before the message goes out and the scene loads, so listeners and the new
  // scene find the mode already set.
  ark->EnterArkMode();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(ArkChallengeStartedMessage::Instance());
  AudioUtils::RequestPlaySFX("GameStart", 1.0f);
  // The load isn't awaited; the handler returns at once and _isStarting covers the time until the
  // scene changes.
  scenes->LoadGameSceneAsync(GameModeType::Ark, stageId).Forget();
}

void ArkLobbyPanel::OnPatrolButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkPatrolUI>();
  AudioUtils::PlayButtonClick();
}

void ArkLobbyPanel::OpenUpgradePopup(bool isAtk) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkUpgradePopup>({isAtk});
}

void ArkLobbyPanel::OpenRulePopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRulePanelPopup>();
}

void ArkLobbyPanel::OpenRankingPopup() {
  AudioUtils::PlayButtonClick();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  // The ranking opens from the required stage onward, that stage included. A missing Ark manager
  // is treated like too little progress and leads to the same notice.
  if (ark != nullptr && ark->GetLastClearStage() >= RANKING_REQUIRED_STAGE) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRankingInfoPopup>();
    return;
  }
  // The same constant feeds both the check and the message, so the stage named to the player
  // matches the real requirement.
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat("stage_clear_required", RANKING_REQUIRED_STAGE));
}

void ArkLobbyPanel::OpenRewardListPopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRewardListPopup>();
}

void ArkLobbyPanel::OpenStageInfoPopup() {
  // The popup gets the stage that would be played next, or the first Ark stage when the Ark
  // manager is absent.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkStageInfoPopup>({CurrentStageID()});
}

}  // namespace game
