/*
 * Turns a currency code into one of five display groups and keeps that group in step with an
 * optional timed cycle. ShowItem does the switching: it hides the groups, takes the kind from
 * DetectDisplayType and the group from RootOf, then fills it. SetFixed calls it once, while
 * StartCycle calls it for the first target and leaves the rest to the RunCycleAsync coroutine. The
 * code, kind and amount recorded there decide what a tap opens. StopCycle cancels the token that
 * the coroutines check again after their waits, since the component may be stopped or destroyed
 * meanwhile.
 */
#include "game/events/kit/ui/TargetDisplayComponent.h"

#include <array>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Enum.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/hero/HeroSkinDetailPopup.h"
#include "game/meta/skins/ui/unit/UnitSkinDetailPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

// The closing underscore makes a prefix match a whole word: "thor_" accepts "thor_x" but not
// "thorn_x". Keep the array size equal to the number of entries, because a spare slot would be an
// empty prefix, which matches every name.
constexpr std::array<std::string_view, 11> UNIT_SKIN_PREFIXES = {"turret_", "archon_", "drfrost_", "marauder_",
                                                                  "templer_", "dragoon_", "vessel_", "carrier_",
                                                                  "ninja_",  "thor_",    "airman_"};

// substr cuts at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool TargetNameStartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The first minion whose rank-up currency is the code; -1 without one or without the manager.
int32_t TryFindMinionIdByPieceType(ECurrencyType currencyType) {
  MinionManager* minions = FindManagerQuietly<MinionManager>();
  if (minions == nullptr) return -1;
  for (const MinionManager::DataPtr& minion : minions->GetAllMinionData())
    if (minion != nullptr && minion->rankupCurrencyType == currencyType) return minion->id;
  return -1;
}

void TargetSetScale(engine::GameObject* go, float scale) {
  if (go != nullptr) go->transform()->SetLocalScale({scale, scale});
}

}  // namespace

bool TargetDisplayComponent::IsUnitSkinName(std::string_view name) {
  for (std::string_view prefix : UNIT_SKIN_PREFIXES)
    if (TargetNameStartsWith(name, prefix)) return true;
  return false;
}

// The tests run from cheap to costly: a number range, then name prefixes, then a walk over the
// minions. Both range ends count, so 689 and 721 are relics while 722 goes on to the name tests. A
// minion's piece falls through to Currency while the minion manager is absent.
ETargetItemType TargetDisplayComponent::DetectDisplayType(ECurrencyType currencyType, int32_t& minionId) {
  minionId = -1;
  const int32_t code = static_cast<int32_t>(currencyType);
  if (code >= FirstRelicPiece && code <= LastRelicPiece) return ETargetItemType::Relic;
  const std::string name = engine::EnumToString(currencyType);
  if (TargetNameStartsWith(name, "marine_")) return ETargetItemType::HeroSkin;
  if (IsUnitSkinName(name)) return ETargetItemType::UnitSkin;
  const int32_t found = TryFindMinionIdByPieceType(currencyType);
  if (found != -1) {
    minionId = found;
    return ETargetItemType::Minion;
  }
  return ETargetItemType::Currency;
}

// ---------------------------------------------------------------- lifecycle

void TargetDisplayComponent::OnEnable() {
  if (!_displayButton) return;
  // Clearing this component's handlers first keeps a repeated enable from opening the popup twice
  // per tap.
  _displayButton->onClick.RemoveAll(this);
  _displayButton->onClick.Add(this, [this] { OnDisplayClicked(); });
  _buttonBound = true;
}

// Only the tap handler is released here; a running cycle goes on until StopCycle is called.
void TargetDisplayComponent::OnDisable() {
  if (_displayButton && _buttonBound) _displayButton->onClick.RemoveAll(this);
  _buttonBound = false;
}

void TargetDisplayComponent::OnDestroy() { StopCycle(); }

// ---------------------------------------------------------------- fixed and cycling

void TargetDisplayComponent::StartCycle(const std::vector<ECurrencyType>& targets) {
  StopCycle();
  // An empty list ends the old cycle but leaves the last shown target on screen.
  if (targets.empty()) return;
  _cycleTargets = targets;
  _currentCycleIndex = 0;
  ShowItem(_cycleTargets.front(), 0);
  // A single target needs no coroutine, so no token source is made and IsCycling stays false.
  if (_cycleTargets.size() < 2) return;
  _cycleCts.emplace();
  RunCycleAsync(engine::Ref<TargetDisplayComponent>(this), _cycleCts->Token()).Forget();
}

void TargetDisplayComponent::SetFixed(ECurrencyType currencyType, int32_t amount) {
  StopCycle();
  ShowItem(currencyType, amount);
}

void TargetDisplayComponent::StopCycle() {
  if (_cycleCts) {
    _cycleCts->Cancel();
    _cycleCts->Dispose();
    // Emptying the optional is what makes IsCycling report false and lets a second StopCycle pass
    // through harmlessly.
    _cycleCts.reset();
  }
  if (engine::GameObject* root = _currentActiveRoot.Get()) {
    // The tween has to go before the scale is restored, or it would overwrite the full size on its
    // next step.
    engine::Tweens::Kill(root->transform(), false);
    TargetSetScale(root, 1.0f);
  }
}

engine::Task<> TargetDisplayComponent::RunCycleAsync(engine::Ref<TargetDisplayComponent> self,
                                                     engine::CancellationToken token) {
  try {
    while (self && !token.IsCancellationRequested()) {
      // Seconds become milliseconds, with 0.5 added so that the cast rounds to the nearest: 1.5 s
      // gives 1500.5 and so 1500 ms. The interval is read again each round, so a changed value
      // counts from the next wait.
      const int32_t waitMs = static_cast<int32_t>(self->_cycleInterval * 1000.0f + 0.5f);
      co_await engine::Delay(waitMs, engine::DelayType::Unscaled, token);
      if (!self || token.IsCancellationRequested() || self->_cycleTargets.empty()) co_return;
      // StartCycle has already shown index 0, so the first step goes to 1. With three targets the
      // index runs 1, 2, 0, 1.
      self->_currentCycleIndex = (self->_currentCycleIndex + 1) % static_cast<int32_t>(self->_cycleTargets.size());
      co_await SwapWithAnimationAsync(self, self->_cycleTargets[static_cast<size_t>(self->_currentCycleIndex)], token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

engine::Task<> TargetDisplayComponent::SwapWithAnimationAsync(engine::Ref<TargetDisplayComponent> self,
                                                              ECurrencyType currencyType,
                                                              engine::CancellationToken token) {
  if (!self || token.IsCancellationRequested()) co_return;
  // The outgoing group is remembered because ShowItem may put another one into _currentActiveRoot
  // while the shrink is awaited.
  engine::Ref<engine::GameObject> outgoing = self->_currentActiveRoot;
  if (engine::GameObject* root = outgoing.Get()) {
    engine::TweenPtr shrink = engine::Tweens::Scale(root->transform(), 0.0f, self->_tweenDuration);
    shrink->SetEase(engine::Ease::InBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(shrink);
  }
  if (!self) co_return;
  if (token.IsCancellationRequested()) {
    // A stop during the shrink must not leave this group small, nor may the cancelled swap put its
    // own target over whatever was shown since.
    TargetSetScale(outgoing.Get(), 1.0f);
    co_return;
  }
  self->ShowItem(currencyType, 0);
  if (engine::GameObject* root = self->_currentActiveRoot.Get()) {
    // ShowItem leaves the group at full size. It is set to zero before the next wait, so the grow
    // starts from nothing.
    TargetSetScale(root, 0.0f);
    engine::TweenPtr grow = engine::Tweens::Scale(root->transform(), 1.0f, self->_tweenDuration);
    grow->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Unscaled);
    co_await engine::Tweens::WaitForCompletion(grow);
  }
}

// ---------------------------------------------------------------- one target

engine::GameObject* TargetDisplayComponent::RootOf(ETargetItemType type) const {
  switch (type) {
    case ETargetItemType::HeroSkin:
      return _heroSkinRoot.Get();
    case ETargetItemType::UnitSkin:
      return _unitSkinRoot.Get();
    case ETargetItemType::Minion:
      return _minionPreviewRoot.Get();
    case ETargetItemType::Relic:
      return _relicIconRoot.Get();
    default:
      return _currencyRoot.Get();
  }
}

void TargetDisplayComponent::HideAll() {
  for (const engine::Ref<engine::GameObject>* root :
       {&_heroSkinRoot, &_unitSkinRoot, &_minionPreviewRoot, &_relicIconRoot, &_currencyRoot})
    if (*root) (*root)->SetActive(false);
}

void TargetDisplayComponent::ShowItem(ECurrencyType currencyType, int32_t amount) {
  HideAll();
  _currentActiveRoot = nullptr;
  int32_t minionId = -1;
  const ETargetItemType type = DetectDisplayType(currencyType, minionId);
  // These are recorded before the group is looked up, so a tap still opens the right popup when
  // the layout lacks that group.
  _currentAmount = amount;
  _currentCurrencyType = currencyType;
  _currentDisplayType = type;
  engine::GameObject* root = RootOf(type);
  if (root == nullptr) return;
  root->SetActive(true);
  _currentActiveRoot = root;
  TargetSetScale(root, 1.0f);
  switch (type) {
    case ETargetItemType::HeroSkin:
      if (_heroSkinDisplay) _heroSkinDisplay->SetTargetSkin(currencyType);
      break;
    case ETargetItemType::UnitSkin:
      SetupUnitSkinDisplay(currencyType);
      break;
    case ETargetItemType::Minion:
      if (_minionPreview && minionId > 0) _minionPreview->ShowPreview(minionId);
      break;
    case ETargetItemType::Relic:
      SetupRelicDisplay(currencyType);
      break;
    default:
      if (_itemDisplay) {
        _itemDisplay->SetupItem(currencyType, amount);
        // The tile's own detail popup is turned off because taps are answered by the display
        // button through OnDisplayClicked.
        _itemDisplay->SetShowDetailPopup(false);
      }
      break;
  }
}

void TargetDisplayComponent::SetupUnitSkinDisplay(ECurrencyType currencyType) {
  UnitSkinManager* skins = FindManagerQuietly<UnitSkinManager>();
  if (!_unitSkinImage || skins == nullptr) return;
  const auto group = skins->GetSkinGroupByCurrencyType(currencyType);
  // The first skin of the group stands for the whole group. If it or its sprite cannot be found,
  // the image keeps the sprite it has.
  if (!group || group->empty() || group->front() == nullptr) return;
  if (auto sprite = ResourceUtility::GetUnitSkinIdle(group->front()->unitSkinId)) _unitSkinImage->SetSprite(sprite);
}

void TargetDisplayComponent::SetupRelicDisplay(ECurrencyType currencyType) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (!_relicIcon || wallet == nullptr) return;
  const auto data = wallet->GetCurrencyData(currencyType);
  if (data == nullptr || data->iconPath.empty()) return;
  const auto sprite = ResourceUtility::LoadSprite(data->iconPath);
  if (sprite == nullptr) return;
  _relicIcon->SetSprite(sprite);
  // The scale comes from the same currency data as the icon, so it is applied only once that icon
  // has loaded.
  ResourceUtility::ApplyCurrencyIconScale(_relicIcon->IconImage(), data.get());
}

// ---------------------------------------------------------------- taps

void TargetDisplayComponent::OnDisplayClicked() {
  // None is the value before the first ShowItem, when there is nothing to give details about.
  if (_currentCurrencyType == ECurrencyType::None) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  switch (_currentDisplayType) {
    case ETargetItemType::Currency:
      // Without the wallet nothing says the code is a skin box: the item detail opens.
      if (FindManagerQuietly<CurrencyManager>() == nullptr) {
        ui->Show<ItemDetailPopupUI>(UIParams{_currentCurrencyType, _currentAmount});
      } else {
        RewardCells::ShowDetailPopup(_currentCurrencyType, _currentAmount);
      }
      break;
    case ETargetItemType::HeroSkin:
      ui->Show<HeroSkinDetailPopup>(UIParams{_currentCurrencyType});
      break;
    case ETargetItemType::UnitSkin:
      ui->Show<UnitSkinDetailPopup>(UIParams{_currentCurrencyType});
      break;
    default:
      break;
  }
}

}  // namespace game
