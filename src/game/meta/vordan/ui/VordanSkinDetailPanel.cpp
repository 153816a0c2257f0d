#include "game/meta/vordan/ui/VordanSkinDetailPanel.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/ui/SkinScreenShared.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/ui/VordanSkinIconUI.h"
#include "game/meta/vordan/ui/VordanSkinRankUpPopupUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/CostUIComponent.h"
#include "game/ui/widgets/SimpleTooltip.h"

namespace game {

void VordanSkinDetailPanel::FindManagers() {
  if (_vordanSkinManager == nullptr) _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
}

void VordanSkinDetailPanel::Awake() {
  FindManagers();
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

void VordanSkinDetailPanel::OnDestroy() {
  _subscriptions.clear();
  for (const auto& ref : {_prevButton, _nextButton, _equipButton, _unlockButton, _rankUpButton, _closeButton,
                          _skillEquipButton, _tooltipButton})
    if (engine::Button* button = ref.Get()) button->onClick.RemoveAll(this);
}

void VordanSkinDetailPanel::Close() {
  if (_onCloseCallback) _onCloseCallback();
}

void VordanSkinDetailPanel::Open() {
  FindManagers();
  RebuildIcons();
  _subscriptions.clear();
  if (_vordanSkinManager != nullptr) {
    _subscriptions.push_back(_vordanSkinManager->OnSkinUnlocked.Subscribe([this](int32_t id) { OnSkinUnlocked(id); }));
    _subscriptions.push_back(
        _vordanSkinManager->OnSkinRankUp.Subscribe([this](int32_t id, int32_t rank) { OnSkinRankUp(id, rank); }));
    _subscriptions.push_back(_vordanSkinManager->OnSkinEquipped.Subscribe([this](int32_t id) { OnSkinEquipped(id); }));
    _subscriptions.push_back(_vordanSkinManager->OnSkinUnequipped.Subscribe([this] { OnSkinUnequipped(); }));
  }
  try {
    if (engine::Button* skill = _skillEquipButton.Get()) RedDotComponent::BindFirstOrNew(skill->gameObject(), SKILL_EQUIP_RED_DOT_NODE);
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckVordanSkinSkillEquipAvailability();
  } catch (const std::exception&) {
    // The badge is a hint; the panel opens without it.
  }
  if (_vordanSkins.empty() || _vordanSkinManager == nullptr) return;
  const int32_t equipped = _vordanSkinManager->GetEquippedSkinId();
  int32_t index = 0;
  for (size_t i = 0; i < _vordanSkins.size(); ++i)
    if (equipped != 0 && _vordanSkins[i]->id == equipped) index = static_cast<int32_t>(i);
  SelectSkin(index);
}

void VordanSkinDetailPanel::RebuildIcons() {
  if (_vordanSkinManager == nullptr || !_skinIconTemplate || _skinIconContainer.Get() == nullptr) {
    SkinScreenShared::RebuildSkinIcons(_skinIconUIs, nullptr, nullptr, _vordanSkins, ICON_NAME_PREFIX,
                                       [](const VordanSkinDataSO& row) { return row.skinId; }, [](int32_t) {});
    return;
  }
  _vordanSkins = _vordanSkinManager->GetPickedSkinsFromGroups();
  SkinScreenShared::RebuildSkinIcons(_skinIconUIs, _skinIconTemplate.get(), _skinIconContainer.Get(), _vordanSkins,
                                     ICON_NAME_PREFIX, [](const VordanSkinDataSO& row) { return row.skinId; },
                                     [this](int32_t index) { SelectSkin(index); });
}

void VordanSkinDetailPanel::SelectSkin(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_skinIconUIs.size()) || index >= static_cast<int32_t>(_vordanSkins.size())) return;
  _currentSkinIndex = index;
  _currentSkinData = _vordanSkins[static_cast<size_t>(index)];
  UpdateSkinUI();
  UpdateSkinIcons();
}

void VordanSkinDetailPanel::NavigateSkin(int32_t direction) {
  const int32_t target = _currentSkinIndex + direction;
  if (target >= 0 && target < static_cast<int32_t>(_vordanSkins.size())) SelectSkin(target);
}

void VordanSkinDetailPanel::SelectSkinByID(int32_t id) {
  if (const int32_t index = SkinScreenShared::FindSkinIconIndex(_skinIconUIs, id); index >= 0) SelectSkin(index);
}

void VordanSkinDetailPanel::UpdateSkinUI() {
  if (!_currentSkinData || _vordanSkinManager == nullptr) return;
  const VordanSkinDataSO& row = *_currentSkinData;
  if (engine::Text* name = _skinNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.skinId + "_name"));
  if (engine::Image* skill = _skillImage.Get()) {
    skill->gameObject()->SetActive(true);
    skill->SetSprite(ResourceUtility::GetVordanSkinSkillIcon(row.skinId));
  }
  if (engine::Image* picture = _skinIconImage.Get()) {
    picture->gameObject()->SetActive(true);
    picture->SetSprite(ResourceUtility::GetVordanSkinIdle(row.skinId));
  }
  const int32_t rank = _vordanSkinManager->IsSkinUnlocked(row.skinId) ? _vordanSkinManager->GetCurrentUnlockedRank(row.skinId) : 0;
  SkinScreenShared::DrawStars(_rankStarsContainer.Get(), rank, _starFilledSprite, _starEmptySprite);
  if (engine::Text* desc = _maxHpBonusDesc.Get()) desc->SetText(LocalizationManager::GetLocalizedText("vordan_maxhp_format2"));
  if (engine::Text* value = _maxHpBonusValue.Get()) value->SetText(engine::Format("+{0:F0}", row.addMaxHp));
  UpdateButtonStates();
  if (engine::Button* tooltip = _tooltipButton.Get()) tooltip->gameObject()->SetActive(!row.desc.empty());
  UpdateUnlockCostUI();
  const auto count = static_cast<int32_t>(_vordanSkins.size());
  if (engine::Button* prev = _prevButton.Get()) prev->gameObject()->SetActive(count >= 2 && _currentSkinIndex > 0);
  if (engine::Button* next = _nextButton.Get()) next->gameObject()->SetActive(count >= 2 && _currentSkinIndex < count - 1);
}

void VordanSkinDetailPanel::UpdateUnlockCostUI() {
  if (!_currentSkinData || _vordanSkinManager == nullptr || _currencyManager == nullptr) return;
  if (_vordanSkinManager->IsSkinUnlocked(_currentSkinData->skinId)) return;
  ECurrencyType type;
  int32_t amount = 0;
  if (!_vordanSkinManager->TryGetUnlockCost(_currentSkinData->skinId, type, amount)) return;
  if (CostUIComponent* cost = _unlockCostComponent.Get()) {
    auto data = _currencyManager->GetCurrencyData(type);
    cost->InitializeCost(data.get(), amount, _currencyManager->GetCurrency(type), true);
  }
}

void VordanSkinDetailPanel::UpdateButtonStates() {
  if (!_currentSkinData || _vordanSkinManager == nullptr) return;
  const VordanSkinDataSO& row = *_currentSkinData;
  const bool unlocked = _vordanSkinManager->IsSkinUnlocked(row.id);
  const bool top = unlocked && _vordanSkinManager->GetNextSkinData(row.id) == nullptr;
  const bool worn = _vordanSkinManager->GetEquippedSkinId() == row.id && row.id != 0;
  if (engine::Button* equip = _equipButton.Get()) {
    equip->gameObject()->SetActive(unlocked);
    if (engine::Text* label = equip->GetComponentInChildren<engine::Text>(true))
      label->SetText(LocalizationManager::GetLocalizedText(worn ? "ui_unequip" : "ui_equip"));
    const auto& sprite = worn ? _unequipButtonSprite : _equipButtonSprite;
    if (sprite)
      if (auto* image = equip->GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->SetEnabled(true);
      }
  }
  if (unlocked) {
    if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_rankUpButton.Get())) dot->SetRedDotActive(_vordanSkinManager->CanRankUpSkin(row.id));
  } else if (RedDotComponent* dot = SkinScreenShared::ButtonDot(_unlockButton.Get())) {
    dot->SetRedDotActive(_vordanSkinManager->CanUnlockSkin(row.id));
  }
  if (engine::Button* unlock = _unlockButton.Get()) unlock->gameObject()->SetActive(!unlocked);
  if (engine::GameObject* box = _unlockButtonBox.Get()) box->SetActive(!unlocked);
  if (engine::GameObject* box = _rankupButtonBox.Get()) box->SetActive(unlocked && !top);
  if (engine::Button* skill = _skillEquipButton.Get()) skill->gameObject()->SetActive(!_vordanSkinManager->GetUnlockedSkins().empty());
}

void VordanSkinDetailPanel::UpdateSkinIcons() {
  if (_vordanSkinManager == nullptr) return;
  const auto worn = _vordanSkinManager->GetEquippedSkinStringId();
  for (size_t i = 0; i < _skinIconUIs.size() && i < _vordanSkins.size(); ++i)
    if (VordanSkinIconUI* icon = _skinIconUIs[i].Get()) {
      const Row& row = _vordanSkins[i];
      icon->UpdateState(row, static_cast<int32_t>(i) == _currentSkinIndex, _vordanSkinManager->IsSkinUnlocked(row->skinId),
                        worn.has_value() && *worn == row->skinId);
    }
}

// ---------------------------------------------------------------- actions

engine::Task<> VordanSkinDetailPanel::UnlockCurrentSkinAsync() {
  if (!_currentSkinData || _vordanSkinManager == nullptr) co_return;
  const Row row = _currentSkinData;
  VordanSkinManager* skins = _vordanSkinManager;
  const bool unlocked = co_await skins->UnlockSkinAsync(row->id);
  if (!engine::IsAlive(this)) co_return;
  if (unlocked) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                        "skin_unlock_success",
                                                                        LocalizationManager::GetLocalizedText(row->skinId + "_name")));
    UpdateSkinUI();
    UpdateSkinIcons();
    co_return;
  }
  ECurrencyType type = ECurrencyType::None;
  int32_t amount = 0;
  const bool priced = skins->TryGetUnlockCost(row->id, type, amount);
  SkinScreenShared::ReportUnlockRefusal(_currencyManager, !skins->IsSkinUnlocked(row->id), priced, type, amount,
                                        "VordanSkinDetailPanel", row->skinId);
}

engine::Task<> VordanSkinDetailPanel::EquipCurrentSkinAsync() {
  if (!_currentSkinData || _vordanSkinManager == nullptr) co_return;
  co_await _vordanSkinManager->EquipSkinAsync(_currentSkinData->id);
}

void VordanSkinDetailPanel::ShowRankUpPopup() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  _uiManager->Show<VordanSkinRankUpPopupUI>({_currentSkinData});
}

void VordanSkinDetailPanel::ShowSkillEquipPanel() {
  if (_uiManager == nullptr || !_currentSkinData) return;
  SkinScreenShared::MarkFirstUnlockSeen(VordanSkinManager::FIRST_UNLOCK_KEY, [] {
    if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckVordanSkinSkillEquipAvailability();
  });
  _uiManager->Show<VordanSkinSkillEquipPanelUI>();
}

void VordanSkinDetailPanel::ShowTooltip() {
  SimpleTooltip* tooltip = _toolTipUI.Get();
  if (!_currentSkinData || tooltip == nullptr || _vordanSkinManager == nullptr) return;
  const std::string text = _vordanSkinManager->GetEffectDescription(_currentSkinData.get());
  if (text.empty()) return;
  tooltip->Initialize(text);
  tooltip->Show().Forget();
}

// ---------------------------------------------------------------- events

void VordanSkinDetailPanel::OnSkinUnlocked(int32_t skinId) {
  RebuildIcons();
  UpdateSkinIcons();
  SelectSkinByID(skinId);
}

void VordanSkinDetailPanel::OnSkinRankUp(int32_t skinId, int32_t) {
  if (_currentSkinData && _vordanSkinManager != nullptr) {
    VordanSkinRow next = _vordanSkinManager->GetNextSkinData(_currentSkinData->id);
    if (next && next->id == skinId) {
      RebuildIcons();
      SelectSkinByID(skinId);
    }
  }
  UpdateSkinUI();
  UpdateSkinIcons();
}

void VordanSkinDetailPanel::OnSkinEquipped(int32_t) {
  UpdateButtonStates();
  UpdateSkinIcons();
}

void VordanSkinDetailPanel::OnSkinUnequipped() {
  UpdateButtonStates();
  UpdateSkinIcons();
}

}  // namespace game
