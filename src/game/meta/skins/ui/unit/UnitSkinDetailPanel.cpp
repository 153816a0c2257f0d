/*
 * Supplies the unit-skin side of a shared detail panel, whose base class SkinDetailPanel is given
 * the bonus texts, portrait, extra buttons, red-dot names and popups through the overrides here.
 * Open stores the unit type in _skins, and the dot node and first-unlock key are built from that
 * type, so each unit has its own. Rows arrive as general SkinSourceRow values, and
 * UnitSkinSource::RowOf turns them back into unit-skin rows where their own fields are needed.
 */
#include "game/meta/skins/ui/unit/UnitSkinDetailPanel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/skins/ui/ESkinEffectSource.h"
#include "game/meta/skins/ui/SkinEffectOverviewPopup.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/skins/ui/unit/UnitSkinRankUpPopupUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/upgrades/ui/IUnitDetailParent.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void UnitSkinDetailPanel::Awake() {
  SkinDetailPanel::Awake();
  if (engine::Button* button = _limitBreakButton.Get()) button->onClick.Add(this, [this] { ShowRankUpPopup(); });
  if (engine::Button* button = _unitStatButton.Get()) button->onClick.Add(this, [this] { ShowEffectOverview(); });
}

// The click handlers capture this, so they are removed before the panel is gone. An unassigned
// button is skipped here, as it was in Awake.
void UnitSkinDetailPanel::OnDestroy() {
  SkinDetailPanel::OnDestroy();
  for (engine::Button* button : {_limitBreakButton.Get(), _unitStatButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void UnitSkinDetailPanel::Open(EUnitType unitType) {
  // The type must be set before OpenSkins, which works on the skin source; in the other order the
  // panel would open with the unit type of the previous call.
  _skins.SetUnitType(unitType);
  OpenSkins();
}

// The panel does not hide itself but asks its host to do so; without a host, closing does nothing.
void UnitSkinDetailPanel::Close() {
  if (parent != nullptr) parent->HideUnitDetail();
}

void UnitSkinDetailPanel::LogMissingSource() { RLog::LogError("[UnitSkinDetailPanel] UnitSkinManager is null after initialization"); }

void UnitSkinDetailPanel::DrawBonuses(const SkinSourceRow& row) {
  // The row must hold a unit skin, since the result is dereferenced without a test.
  const UnitSkinRow data = UnitSkinSource::RowOf(row);
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("critical_damage_format"), data->effectValue1,
                                           _criticalDamageBonusDesc.Get(), _criticalDamageBonusValue.Get());
  // The second bonus applies to one race, so the name of effectType2 goes into the text beside the
  // value. The arguments are passed by address and need this local.
  const TextUtility::FormatArgs race{TextUtility::GetRaceTypeName(data->effectType2)};
  TextUtility::SplitAndAssignFormattedText(LocalizationManager::GetLocalizedText("unitskin_effect"), data->effectValue2,
                                           _raceTypeDamageBonusDesc.Get(), _raceTypeDamageBonusValue.Get(), &race);
}

void UnitSkinDetailPanel::DrawSideImage(const SkinSourceRow& row) {
  if (engine::Image* portrait = _heroSkillImage.Get()) {
    // The portrait's object may be inactive, so it is switched on before it gets the icon of the
    // skin's target unit.
    portrait->gameObject()->SetActive(true);
    portrait->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(UnitSkinSource::RowOf(row)->targetUnit)));
  }
}

// Unit skins have no limit break: its group stays hidden and its dot off.
void UnitSkinDetailPanel::UpdateExtraButtons(const SkinSourceRow&, bool unlocked) {
  // The dot is switched off only for an unlocked skin; the group below is hidden in both cases.
  if (unlocked)
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_limitBreakButton.Get())) dot->SetRedDotActive(false);
  if (engine::GameObject* box = _limitBreakButtonBox.Get()) box->SetActive(false);
}

// The unit-stat button shows once any unit skin is owned.
void UnitSkinDetailPanel::OnSkinsChanged() {
  // Until the skin manager has been found, the button keeps the visibility it had.
  if (engine::Button* stat = _unitStatButton.Get(); stat != nullptr && _skins.manager() != nullptr)
    stat->gameObject()->SetActive(!_skins.manager()->GetUnlockedSkins().empty());
}

// The type's name sits in the middle of the path: a type named X gives
// "Lobby.Upgrade.Unit.X.Skin.SkillEquip".
std::string UnitSkinDetailPanel::SkillEquipDotNode() const {
  return "Lobby.Upgrade.Unit." + engine::EnumToString(_skins.UnitType()) + ".Skin.SkillEquip";
}

void UnitSkinDetailPanel::CheckSkillEquipDot(RedDotManager& dots) const { dots.CheckUnitSkinSkillEquipAvailability(_skins.UnitType()); }

// With the type's name filled into the format, the first unlock is remembered for each unit type
// separately.
std::string UnitSkinDetailPanel::FirstUnlockKey() const {
  return engine::Format(UnitSkinManager::FIRST_UNLOCK_KEY_FORMAT, engine::EnumToString(_skins.UnitType()));
}

// The UI manager must have been found before this call. The popup receives the unit-skin row as
// its one parameter.
void UnitSkinDetailPanel::ShowRankUpScreen(const SkinSourceRow& row) {
  _uiManager->Show<UnitSkinRankUpPopupUI>({UnitSkinSource::RowOf(row)});
}

void UnitSkinDetailPanel::ShowSkillPanelScreen() { _uiManager->Show<UnitSkinSkillEquipPanelUI>(); }

void UnitSkinDetailPanel::ShowEffectOverview() {
  // This runs straight from a button click, so it looks the managers up itself and does nothing if
  // there is still no UI manager.
  FindManagers();
  if (_uiManager != nullptr) _uiManager->Show<SkinEffectOverviewPopup>({ESkinEffectSource::Unit});
}

}  // namespace game
