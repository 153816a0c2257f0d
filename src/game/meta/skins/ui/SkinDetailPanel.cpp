/*
 * Drives a skin tab whose family-specific parts come from virtual hooks and whose data comes from
 * an ISkinSource. OpenSkins fills _skins and the icons, subscribes to the source's events and
 * selects a first skin. SelectSkin copies the chosen icon's row into _currentSkinData, from which
 * the draw methods and button actions work. Unlocking and equipping ask the source for the change,
 * and its events come back through the OnSkin handlers, which redraw. After a change of rows the
 * icons have to be rebuilt before a selection by id, because SelectSkinByID searches the rows the
 * icons hold.
 */
#include "game/meta/skins/ui/SkinDetailPanel.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/ui/SkinIconUI.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"

namespace game {

// Each pointer is looked up only while it is null, so calling this again from OpenSkins picks up a
// manager that Awake did not find.
void SkinDetailPanel::FindManagers() {
  if (_source == nullptr) _source = Source();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

// Lists the buttons bound in Awake so that OnDestroy can unbind them; a button added there belongs
// here too. Entries are null for unassigned buttons, so callers check each one.
std::vector<engine::Button*> SkinDetailPanel::SharedButtons() const {
  return {_prevButton.Get(),  _nextButton.Get(),        _equipButton.Get(),   _unlockButton.Get(),
          _rankUpButton.Get(), _skillEquipButton.Get(), _tooltipButton.Get(), _closeButton.Get()};
}

void SkinDetailPanel::Awake() {
  FindManagers();
  // Registers under this panel as owner, the key OnDestroy passes to RemoveAll. An unassigned
  // button is skipped.
  auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) button->onClick.Add(this, action);
  };
  bind(_prevButton, [this] { NavigateSkin(-1); });
  bind(_nextButton, [this] { NavigateSkin(1); });
  bind(_equipButton, [this] { EquipCurrentSkinAsync().Forget(); });
  bind(_unlockButton, [this] { UnlockCurrentSkinAsync().Forget(); });
  bind(_rankUpButton, [this] { ShowRankUpPopup(); });
  bind(_skillEquipButton, [this] { ShowSkillEquipPanel(); });
  bind(_tooltipButton, [this] { ShowTooltip(); });
  bind(_closeButton, [this] { Close(); });
}

void SkinDetailPanel::OnDestroy() {
  _subscriptions.clear();
  for (engine::Button* button : SharedButtons())
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void SkinDetailPanel::OpenSkins() {
  FindManagers();
  if (_source == nullptr) {
    LogMissingSource();
    return;
  }
  // Has to come before the selection below, which needs both _skins and the icons made here.
  RebuildIcons();
  // The previous opening's subscriptions go first, so reopening the tab does not pile up a second
  // set of handlers.
  _subscriptions.clear();
  SkinSourceHandlers handlers;
  handlers.unlocked = [this](int32_t id) { OnSkinUnlocked(id); };
  handlers.rankUp = [this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); };
  handlers.equipped = [this](int32_t id) { OnSkinEquipped(id); };
  handlers.unequipped = [this] { OnSkinUnequipped(); };
  _source->Subscribe(handlers, _subscriptions);
  OnSkinsChanged();
  try {
    if (engine::Button* skill = _skillEquipButton.Get()) RedDotComponent::BindFirstOrNew(skill->gameObject(), SkillEquipDotNode());
    if (auto* dots = FindManagerQuietly<RedDotManager>()) CheckSkillEquipDot(*dots);
  } catch (const std::exception&) {
    // The badge is a hint; the panel opens without it.
  }
  if (_skins.empty()) return;
  // Id 0 means no skin is worn. The index then stays 0, as it also does when the worn row is not
  // among the rows of this tab.
  const int32_t worn = _source->WornRowId();
  int32_t index = 0;
  for (size_t i = 0; i < _skins.size(); ++i)
    if (worn != 0 && _skins[i] && _skins[i].id == worn) {
      index = static_cast<int32_t>(i);
      break;
    }
  SelectSkin(index);
}

// Destroys the old icons at once, then makes one icon per present row, named after its skin.
void SkinDetailPanel::RebuildIcons() {
  for (const auto& ref : _skinIconUIs)
    if (SkinIconUI* icon = ref.Get()) engine::Object::DestroyImmediate(icon->gameObject());
  _skinIconUIs.clear();
  engine::Transform* container = _skinIconContainer.Get();
  // Without a source, template or container there are no icons, and _skins keeps the rows it had.
  if (_source == nullptr || !_skinIconTemplate || container == nullptr) return;
  _skins = _source->PickedRows();
  for (size_t i = 0; i < _skins.size(); ++i) {
    if (!_skins[i]) continue;
    engine::GameObject* object = engine::Object::Instantiate(*_skinIconTemplate, container);
    auto* icon = object != nullptr ? object->GetComponent<SkinIconUI>() : nullptr;
    if (icon == nullptr) continue;
    object->SetName(IconNamePrefix() + _skins[i].textId);
    icon->Initialize(_skins[i], static_cast<int32_t>(i), [this](int32_t index) { SelectSkin(index); });
    _skinIconUIs.emplace_back(icon);
  }
}

// An index out of range, a destroyed icon or an empty row leaves the current selection untouched.
void SkinDetailPanel::SelectSkin(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_skinIconUIs.size())) return;
  SkinIconUI* icon = _skinIconUIs[static_cast<size_t>(index)].Get();
  if (icon == nullptr || !icon->Row()) return;
  // Index and row are set before the redraws: UpdateSkinUI reads both, and UpdateSkinIcons marks
  // the selected icon by comparing with the index.
  _currentSkinIndex = index;
  _currentSkinData = icon->Row();
  UpdateSkinUI();
  UpdateSkinIcons();
}

// Stops at both ends without wrapping: from index 0 a step of -1 gives -1 and is ignored.
void SkinDetailPanel::NavigateSkin(int32_t direction) {
  const int32_t target = _currentSkinIndex + direction;
  if (target >= 0 && target < static_cast<int32_t>(_skins.size())) SelectSkin(target);
}

// Matches the row id, not the text id. An id that no icon holds changes nothing.
void SkinDetailPanel::SelectSkinByID(int32_t id) {
  for (const auto& ref : _skinIconUIs)
    if (SkinIconUI* icon = ref.Get(); icon != nullptr && icon->Row() && icon->Row().id == id) {
      SelectSkin(icon->SkinIndex());
      return;
    }
}

void SkinDetailPanel::UpdateSkinUI() {
  if (!_currentSkinData || _source == nullptr) return;
  const SkinSourceRow& row = _currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.textId + "_name"));
  DrawSideImage(row);
  if (engine::Image* picture = _skinIconImage.Get()) {
    picture->gameObject()->SetActive(true);
    picture->SetSprite(_source->IdleSprite(row.textId));
  }
  // A locked skin is drawn with rank 0 and does not ask for an unlocked rank.
  const int32_t rank = _source->IsSkinUnlocked(row.textId) ? _source->UnlockedRank(row.textId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
  DrawBonuses(row);
  UpdateButtonStates();
  if (engine::Button* tooltip = _tooltipButton.Get()) tooltip->gameObject()->SetActive(_source->HasSkillText(row));
  UpdateUnlockCostUI();
  const auto count = static_cast<int32_t>(_skins.size());
  // With three skins, index 0 shows only the next button, index 1 both, and index 2 only the
  // previous one, since 2 < 2 fails. A single skin shows neither.
  if (engine::Button* prev = _prevButton.Get()) prev->gameObject()->SetActive(count >= 2 && _currentSkinIndex > 0);
  if (engine::Button* next = _nextButton.Get()) next->gameObject()->SetActive(count >= 2 && _currentSkinIndex < count - 1);
}

void SkinDetailPanel::UpdateUnlockCostUI() {
  if (!_currentSkinData || _source == nullptr || _currencyManager == nullptr) return;
  // An unlocked skin leaves the cost as last drawn; UpdateButtonStates hides the unlock button and
  // its box in that case.
  if (_source->IsSkinUnlocked(_currentSkinData.textId)) return;
  ECurrencyType type = ECurrencyType::None;
  int32_t amount = 0;
  if (!_source->TryGetUnlockCost(_currentSkinData.textId, type, amount)) return;
  if (CostUIComponent* cost = _unlockCostComponent.Get()) {
    auto data = _currencyManager->GetCurrencyData(type);
    cost->InitializeCost(data.get(), amount, _currencyManager->GetCurrency(type), true);
  }
}

void SkinDetailPanel::UpdateButtonStates() {
  if (!_currentSkinData || _source == nullptr) return;
  const SkinSourceRow& row = _currentSkinData;
  const bool unlocked = _source->IsSkinUnlocked(row.textId);
  // Top rank means unlocked with no row after this one. A locked skin is never top, whatever rows
  // follow it.
  const bool top = unlocked && !_source->NextRowOf(row.id);
  // The check for 0 keeps a row without an id from counting as worn when WornRowId returns 0 for
  // nothing worn.
  const bool worn = row.id != 0 && _source->WornRowId() == row.id;
  if (engine::Button* equip = _equipButton.Get()) {
    equip->gameObject()->SetActive(unlocked);
    if (engine::Text* label = equip->GetComponentInChildren<engine::Text>(true))
      label->SetText(LocalizationManager::GetLocalizedText(worn ? "ui_unequip" : "ui_equip"));
    const auto& sprite = worn ? _unequipButtonSprite : _equipButtonSprite;
    // Without an assigned sprite the button keeps its present image, and only the label tells the
    // two states apart.
    if (sprite)
      if (auto* image = equip->GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
      }
  }
  // The dots ask by text id: that check wants a full cost, as the icon's dot does.
  if (unlocked) {
    // At top rank this switches the dot off without asking the source.
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get())) dot->SetRedDotActive(!top && _source->CanRankUpSkin(row.textId));
  } else if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) {
    dot->SetRedDotActive(_source->CanUnlockSkin(row.textId));
  }
  if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
  if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
  if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && !top);
  // Depends on the whole family, not on the selected skin: one unlocked skin is enough to show the
  // button while a locked one is selected.
  if (engine::Button* skill = _skillEquipButton.Get()) skill->gameObject()->SetActive(_source->AnyUnlocked());
  UpdateExtraButtons(row, unlocked);
}

void SkinDetailPanel::UpdateSkinIcons() {
  if (_source == nullptr) return;
  const auto worn = _source->WornTextId();
  // Bounded by the shorter list, because both are indexed with i. The worn mark compares text ids,
  // whereas UpdateButtonStates compares row ids.
  for (size_t i = 0; i < _skinIconUIs.size() && i < _skins.size(); ++i)
    if (SkinIconUI* icon = _skinIconUIs[i].Get()) {
      const SkinSourceRow& row = _skins[i];
      icon->UpdateState(row, static_cast<int32_t>(i) == _currentSkinIndex, _source->IsSkinUnlocked(row.textId),
                        worn.has_value() && *worn == row.textId);
    }
}

// ---------------------------------------------------------------- actions

engine::Task<> SkinDetailPanel::UnlockCurrentSkinAsync() {
  if (!_currentSkinData || _source == nullptr) co_return;
  // Row and source are copied before the await. The unlock event can rebuild the icons and replace
  // _currentSkinData meanwhile, and the toast still has to name the skin that was asked for.
  const SkinSourceRow row = _currentSkinData;
  ISkinSource* skins = _source;
  const bool unlocked = co_await skins->UnlockSkinAsync(row.id);
  // The panel may be destroyed while the request runs, so no member is touched until this check
  // has passed.
  if (!engine::IsAlive(this)) co_return;
  if (unlocked) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                        "skin_unlock_success",
                                                                        LocalizationManager::GetLocalizedText(row.textId + "_name")));
    UpdateSkinUI();
    UpdateSkinIcons();
    co_return;
  }
  // Every refusal reads as a short currency (a short one has already opened its item popup).
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("error_insufficient_currency"));
}

// Runs for both labels of the button, equip and unequip. The result is not used here: the redraw
// comes from OnSkinEquipped or OnSkinUnequipped, and nothing touches the panel after the await.
engine::Task<> SkinDetailPanel::EquipCurrentSkinAsync() {
  if (!_currentSkinData || _source == nullptr) co_return;
  co_await _source->EquipSkinAsync(_currentSkinData.id);
}

void SkinDetailPanel::ShowRankUpPopup() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  ShowRankUpScreen(_currentSkinData);
}

void SkinDetailPanel::ShowSkillEquipPanel() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  // The callback repeats the dot check, so that the badge can follow the newly stored mark.
  SkinScreenShared::MarkFirstUnlockSeen(FirstUnlockKey(), [this] {
    if (auto* dots = FindManagerQuietly<RedDotManager>()) CheckSkillEquipDot(*dots);
  });
  ShowSkillPanelScreen();
}

void SkinDetailPanel::ShowTooltip() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (!_currentSkinData || tooltip == nullptr || _source == nullptr) return;
  const std::string text = _source->EffectText(_currentSkinData);
  // A skin without effect text opens no empty tooltip.
  if (text.empty()) return;
  tooltip->Initialize(text);
  tooltip->Show().Forget();
}

// ---------------------------------------------------------------- events

void SkinDetailPanel::OnSkinUnlocked(int32_t skinId) {
  // Runs before the filter below, so the family's hook hears of each unlock, including those of
  // rows this tab does not show.
  OnSkinsChanged();
  if (!_source->Serves(_source->CurrentRow(skinId))) return;
  RebuildIcons();
  // Draws the state of the new icons even if the id is not found below; when it is found,
  // SelectSkinByID redraws them with the new selection.
  UpdateSkinIcons();
  SelectSkinByID(skinId);
}

void SkinDetailPanel::OnSkinRankUp(int32_t skinId, int32_t) {
  if (_currentSkinData) {
    const SkinSourceRow next = _source->NextRowOf(_currentSkinData.id);
    // The event carries the id of the row reached, while the panel still holds the row before it.
    // If row 11 is selected and its next row is 12, an event with 12 matches; the icons are then
    // rebuilt and row 12 selected. Otherwise _currentSkinData would stay on the old rank's row.
    if (next && next.id == skinId) {
      RebuildIcons();
      SelectSkinByID(skinId);
    }
  }
  // Also reached when another skin ranked up: the selection stays, and only its display is
  // refreshed.
  UpdateSkinUI();
  UpdateSkinIcons();
  OnSkinsChanged();
}

// Wearing a skin changes no row, so the icons are restyled and not rebuilt.
void SkinDetailPanel::OnSkinEquipped(int32_t) {
  UpdateButtonStates();
  UpdateSkinIcons();
}

void SkinDetailPanel::OnSkinUnequipped() {
  UpdateButtonStates();
  UpdateSkinIcons();
}

}  // namespace game
