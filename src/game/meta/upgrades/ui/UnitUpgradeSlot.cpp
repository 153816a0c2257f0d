/*
 * Draws one unit's slot from the upgrade, currency and unlock managers and passes its clicks on to
 * the parent screen or a toast. Initialize stores the managers, prepares the badge and buttons,
 * then draws; after that UpdateSlotDisplay can be called alone to redraw from the managers'
 * present state. The lock state is asked anew at each draw and decides the level shown, the detail
 * button and the badge.
 */
#include "game/meta/upgrades/ui/UnitUpgradeSlot.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/progress/tutorial/TutorialClickNotice.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {
constexpr int32_t TURRET_SLOT_TUTORIAL_BLOCK = 3;
constexpr const char* UNIT_RED_DOT_PARENT = "Lobby.Upgrade.Unit";
}  // namespace

// Builds the one key used to register the node, bind the badge and read its state, so the three
// stay in step.
std::string UnitUpgradeSlot::RedDotNodeOf(EUnitType unitType) {
  return std::string(UNIT_RED_DOT_PARENT) + "." + engine::EnumToString(unitType);
}

void UnitUpgradeSlot::Initialize(EUnitType unitType, UnitUpgradeUI* parentUI, UnitUpgradeManager* unitUpgradeManager,
                                 CurrencyManager* currencyManager) {
  _unitType = unitType;
  _parentUI.Reset(parentUI);
  _unitUpgradeManager = unitUpgradeManager;
  _currencyManager = currencyManager;
  _contentUnlockManager = FindManagerQuietly<ContentUnlockManager>();
  // Lets clicks pass through the lock picture to whatever control lies under it.
  if (engine::Image* lock = _lockIcon.Get()) lock->SetRaycastTarget(false);
  SetupRedDotSystem();
  SetupButtons();
  UpdateSlotDisplay();
}

// Without an unlock manager the unit counts as open.
bool UnitUpgradeSlot::IsLocked() const {
  return _contentUnlockManager != nullptr && !_contentUnlockManager->IsUnitUnlocked(_unitType);
}

int32_t UnitUpgradeSlot::RequiredLevel() const {
  if (_contentUnlockManager == nullptr) return 0;
  return _contentUnlockManager->GetRequiredLevelForContent(ContentUnlockManager::GetContentTypeFromUnit(_unitType));
}

void UnitUpgradeSlot::SetupRedDotSystem() {
  if (_isRedDotSystemSetup) return;
  _isRedDotSystemSetup = true;
  if (!_redDotComponent && _autoCreateRedDot && _detailButton) {
    auto* badge = RedDotComponent::OwnOrFitted(*_detailButton->gameObject());
    _redDotComponent.Reset(badge);
  }
  const std::string node = RedDotNodeOf(_unitType);
  if (RedDotComponent* badge = _redDotComponent.Get()) badge->SetNodeID(node);
  // A failure to register the node is logged and goes no further, so Initialize still wires the
  // buttons and draws the slot.
  try {
    if (auto* dots = FindManagerQuietly<RedDotManager>())
      dots->AddNode(node, engine::EnumToString(_unitType) + " 업그레이드 가능", UNIT_RED_DOT_PARENT);
  } catch (...) {
    RLog::LogError("RedDotManager에 노드 추가 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Handlers keyed to this slot are dropped before new ones are added, so a repeated Initialize
// doesn't make one click fire twice.
void UnitUpgradeSlot::SetupButtons() {
  if (engine::Button* detail = _detailButton.Get()) {
    detail->onClick.RemoveAll(this);
    detail->onClick.Add(this, [this] { OnDetailButtonClicked(); });
  }
  if (engine::Button* info = _lockInfoButton.Get()) {
    info->onClick.RemoveAll(this);
    info->onClick.Add(this, [this] { OnLockInfoButtonClicked(); });
  }
}

void UnitUpgradeSlot::OnDetailButtonClicked() {
  // Only the Turret slot reports its click to the tutorial, and it does so before the popup opens.
  if (_unitType == EUnitType::Turret && _detailButton)
    TutorialClickNotice::PublishInBlock(TURRET_SLOT_TUTORIAL_BLOCK, ETutorialTarget::TurretUnitSlot,
                                        _detailButton->gameObject());
  if (UnitUpgradeUI* parent = _parentUI.Get()) parent->ShowUnitDetail(_unitType);
  AudioUtils::PlayButtonClick();
}

void UnitUpgradeSlot::OnLockInfoButtonClicked() {
  if (_contentUnlockManager == nullptr) return;
  ToastManager::ShowToast(
      LocalizationManager::GetLocalizedTextFormat("unlock_level_format", {engine::FormatArg(RequiredLevel())}));
}

void UnitUpgradeSlot::UpdateSlotDisplay() {
  // Both managers are needed for a draw; without them the slot keeps its present look.
  if (_unitUpgradeManager == nullptr || _currencyManager == nullptr) return;
  const bool locked = IsLocked();
  const int32_t level = locked ? 1 : _unitUpgradeManager->GetUnitLevel(_unitType);
  const auto next = _unitUpgradeManager->GetUpgradeData(_unitType, level + 1);

  // A level of 0 is shown as 1, while next was taken from the real level: at 0 the price drawn is
  // that of level 1.
  const int32_t shownLevel = std::max(level, 1);
  if (auto row = UpgradeDataHelper::CastToBaseUpgrade(_unitUpgradeManager->GetUpgradeData(_unitType, shownLevel))) {
    if (engine::Text* name = _unitNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row->unitName));
    // An empty path or a failed load leaves the picture already there.
    if (engine::Image* icon = _unitIcon.Get(); icon != nullptr && !row->spritePath.empty())
      if (auto sprite = ResourceUtility::LoadSprite(row->spritePath)) icon->SetSprite(sprite);
  }
  if (engine::Text* text = _levelText.Get()) text->SetText("Lv." + std::to_string(shownLevel));

  const int32_t owned = _currencyManager->GetCurrency(UnitUpgradeManager::GetKitTypeForUnit(_unitType));
  engine::Slider* slider = _kitSlider.Get();
  engine::Image* fill = nullptr;
  if (slider != nullptr && slider->fillRect() != nullptr) fill = slider->fillRect()->GetComponent<engine::Image>();
  // Tested before next, so a unit at its top level reads MAX whatever the lookup for the level
  // above returned.
  if (!locked && _unitUpgradeManager->IsMaxLevel(_unitType)) {
    if (engine::Text* count = _kitCountText.Get()) count->SetText("MAX");
    if (slider != nullptr) {
      slider->SetMaxValue(1.0f);
      slider->SetValueWithoutNotify(1.0f);
    }
    if (fill != nullptr) fill->SetColor(MAX_FILL_COLOR);
  } else if (next) {
    const int32_t cost = UpgradeDataHelper::GetKitCost(next);
    if (engine::Text* count = _kitCountText.Get())
      count->SetText(std::to_string(owned) + "/" + std::to_string(cost));
    if (slider != nullptr) {
      slider->SetMaxValue(static_cast<float>(cost));
      // With 30 kits against a cost of 20 the text reads "30/20", while the bar's value stops at
      // its maximum of 20.
      slider->SetValueWithoutNotify(static_cast<float>(std::min(owned, cost)));
    }
    // Owning exactly the cost counts as enough. A colour string that can't be parsed keeps the
    // fill's present colour.
    if (fill != nullptr)
      fill->SetColor(engine::Color::Parse(owned < cost ? SHORT_FILL_COLOR : ENOUGH_FILL_COLOR).value_or(fill->color()));
  } else {
    // No row exists for the next level, so there is no price to show and the bar is emptied.
    if (engine::Text* count = _kitCountText.Get()) count->SetText("???");
    if (slider != nullptr) slider->SetValueWithoutNotify(0.0f);
  }

  if (engine::GameObject* overlay = _lockOverlay.Get()) overlay->SetActive(locked);
  if (engine::Button* detail = _detailButton.Get()) detail->SetInteractable(!locked);
  RedDotComponent* badge = _redDotComponent.Get();
  if (locked) {
    if (engine::Text* unlock = _unlockLevelText.Get())
      unlock->SetText(LocalizationManager::GetLocalizedTextFormat("unit_upgrade_unlock_level",
                                                                  {engine::FormatArg(RequiredLevel())}));
    // Switched off outright, without asking the node, so an active node can't light the badge of a
    // locked unit.
    if (badge != nullptr) badge->SetRedDotActive(false);
    return;
  }
  if (badge != nullptr) {
    auto* dots = FindManagerQuietly<RedDotManager>();
    // Reads the node's current state at each draw; without a red dot manager the badge goes off.
    badge->SetRedDotActive(dots != nullptr && dots->IsRedDotActive(RedDotNodeOf(_unitType)));
  }
}

}  // namespace game
