/*
 * Each opening empties the list and enqueues boxes in a fixed order: clear list, elite stages,
 * then equipment, hero and unit upgrades, the last three only when their check passes. boxQueue is
 * the state the steps share: CreateAndEnqueueBox appends to it, ChangeSize derives the bottom
 * inset from its length, and ClearBoxs empties it. A click on a box runs one of the Open methods,
 * which hides the popup first, then looks up the managers it needs and stops there if one is
 * missing.
 */
#include "game/ui/lobby/clear_guide/ClearGuidePopup.h"

#include <array>

#include "engine/object/GameObject.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/GameObjectExtensions.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/clear_guide/ClearGuideBox.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"

namespace game {

namespace {

// The units whose upgrade the guide offers, in order (not the Marine, not the Vordan).
constexpr std::array<EUnitType, 11> kClearGuideUnits{
    EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost, EUnitType::Marauder, EUnitType::Templer,
    EUnitType::Turret, EUnitType::Vessel,  EUnitType::Ninja,   EUnitType::Thor,    EUnitType::AirMan};

}  // namespace

void ClearGuidePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  ResetSize();
  if (resourceManager == nullptr) resourceManager = FindManagerQuietly<ResourceManager>();
  if (uiManager == nullptr) uiManager = FindManagerQuietly<UIManager>();
  // The data is kept across openings. A load that returned nothing leaves the pointer empty, so
  // the next opening tries again. The loader is registered before the load that relies on it.
  if (!clearGuideData && resourceManager != nullptr) {
    ClearGuideData::RegisterAssetLoader();
    clearGuideData = resourceManager->LoadResource<ClearGuideData>(ClearGuideData::PATH);
  }
  if (engine::Button* button = exitButton.Get()) {
    // Openings can repeat on the same popup, so the old listener goes first; otherwise one click
    // would call Hide several times.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Hide(); });
  }
  // Closed does not touch the boxes. If the popup was closed by a route other than Hide, the old
  // boxes are still queued here and would be listed beside the new ones and counted by ChangeSize.
  ClearBoxs();
  EnqueueClearList();
  EnqueueEliteStage();
  TryEnqueueEnhance();
  TryEnqueueHeroUpgrade();
  TryEnqueueUnitUpgrade();
  // This has to come last, since the inset depends on how many boxes the calls above have queued.
  ChangeSize();
}

void ClearGuidePopup::Closed(const UIParams& param) {
  if (engine::Button* button = exitButton.Get()) button->onClick.RemoveAll(this);
  UIBase::Closed(param);
}

void ClearGuidePopup::Hide() {
  ClearBoxs();
  // The cached pointer is filled by Opened; the lookup covers a Hide that comes before any opening
  // found the manager.
  if (UIManager* ui = uiManager != nullptr ? uiManager : FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void ClearGuidePopup::ClearBoxs() {
  for (const auto& box : boxQueue)
    if (ClearGuideBox* component = box.Get(); component != nullptr && component->isActiveAndEnabled()) {
      engine::Object::Destroy(component->gameObject());
    }
  boxQueue.clear();
}

// Instantiates one box under boxParent and queues it. Without a template or a parent nothing is
// made. A missing icon does not stop the box: Init then keeps the image of the template, and the
// box still counts towards the list's size.
void ClearGuidePopup::CreateAndEnqueueBox(std::function<void()> action, const std::string& iconPath,
                                          const std::string& textKey) {
  engine::Transform* parent = boxParent.Get();
  if (!boxPrefab || parent == nullptr) return;
  engine::GameObject* object = engine::Object::Instantiate(*boxPrefab, parent);
  auto* box = object != nullptr ? object->GetComponent<ClearGuideBox>() : nullptr;
  if (box == nullptr) return;
  std::shared_ptr<const engine::Sprite> sprite;
  if (resourceManager != nullptr && clearGuideData) {
    // The icon path in the data is relative to the base path, so both parts come from the same
    // record.
    sprite = resourceManager->LoadResource<engine::Sprite>(clearGuideData->CLEARGUIDE_BASE_PATH + iconPath);
  }
  boxQueue.emplace_back(box);
  box->Init(std::move(action), std::move(sprite), LocalizationManager::GetLocalizedText(textKey));
}

namespace {

// Field is a pointer to a string member of the record, so one helper serves the icon paths and the
// text keys alike. Without data it returns an empty string, and the box is still created with its
// action.
template <class Field>
std::string ClearGuideField(const std::shared_ptr<const ClearGuideData>& data, Field field) {
  return data ? (*data).*field : std::string();
}

}  // namespace

void ClearGuidePopup::EnqueueClearList() {
  CreateAndEnqueueBox([this] { OpenClearList(); }, ClearGuideField(clearGuideData, &ClearGuideDataRecord::CLEARLIST_PATH),
                      ClearGuideField(clearGuideData, &ClearGuideDataRecord::CLEARLIST_TEXT));
}
void ClearGuidePopup::EnqueueEliteStage() {
  CreateAndEnqueueBox([this] { OpenEliteStage(); }, ClearGuideField(clearGuideData, &ClearGuideDataRecord::ELITESTAGE_PATH),
                      ClearGuideField(clearGuideData, &ClearGuideDataRecord::ELITESTAGE_TEXT));
}
void ClearGuidePopup::EnqueueEnhance() {
  CreateAndEnqueueBox([this] { OpenEnhance(); }, ClearGuideField(clearGuideData, &ClearGuideDataRecord::ENHANCE_PATH),
                      ClearGuideField(clearGuideData, &ClearGuideDataRecord::ENHANCE_TEXT));
}
void ClearGuidePopup::EnqueueHeroUpgrade() {
  CreateAndEnqueueBox([this] { OpenHeroUpgrade(); }, ClearGuideField(clearGuideData, &ClearGuideDataRecord::HERO_UPGRADE_PATH),
                      ClearGuideField(clearGuideData, &ClearGuideDataRecord::HERO_UPGRADE_TEXT));
}
void ClearGuidePopup::EnqueueUnitUpgrade() {
  CreateAndEnqueueBox([this] { OpenUnitUpgrade(); }, ClearGuideField(clearGuideData, &ClearGuideDataRecord::UNIT_UPGRADE_PATH),
                      ClearGuideField(clearGuideData, &ClearGuideDataRecord::UNIT_UPGRADE_TEXT));
}
void ClearGuidePopup::TryEnqueueEnhance() {
  if (CanEnhance()) EnqueueEnhance();
}
void ClearGuidePopup::TryEnqueueHeroUpgrade() {
  if (CanHeroUpgrade()) EnqueueHeroUpgrade();
}
void ClearGuidePopup::TryEnqueueUnitUpgrade() {
  if (CanUnitUpgrade()) EnqueueUnitUpgrade();
}

// True when at least one of the three options is below the current rank's cap and the wallet
// covers both costs. The costs belong to the rank, not to the option. Having exactly the cost is
// enough: with a cost of 500 gold and 2 kits, a wallet of 500 and 2 passes, while 499 and 2 does
// not.
bool ClearGuidePopup::CanHeroUpgrade() const {
  auto* hero = FindManagerQuietly<HeroUpgradeManager>();
  auto* wallet = FindManagerQuietly<CurrencyManager>();
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (hero == nullptr || wallet == nullptr || unlocks == nullptr) return false;
  if (!unlocks->IsContentUnlocked(EContentType::UI_HeroUpgrade)) return false;
  HeroUpgradeManager::RankRow rank = hero->CurrentRankData();
  // No row for the current rank means there is no cap or cost to compare with, so the answer is
  // no; the loop below dereferences the row.
  if (!rank) return false;
  for (int32_t option = 0; option < 3; ++option) {
    // An option that has reached its cap is passed over: with a cap of 10, a count of 9 goes on to
    // the cost checks and 10 does not.
    if (hero->GetOptionUpgradeCount(hero->CurrentRankID(), option) >= rank->GetMaxUpgradeCount(option)) continue;
    if (wallet->GetCurrency(ECurrencyType::Gold) < rank->goldCost) continue;
    if (wallet->GetCurrency(ECurrencyType::MarineKit) < rank->marineKitCost) continue;
    return true;
  }
  return false;
}

bool ClearGuidePopup::CanUnitUpgrade() const {
  auto* units = FindManagerQuietly<UnitUpgradeManager>();
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (units == nullptr || unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::UI_UnitUpgrade)) return false;
  // The first unit that is both unlocked and upgradable settles the answer, so the order of the
  // list affects only how soon the search ends.
  for (EUnitType unit : kClearGuideUnits) {
    if (unlocks->IsUnitUnlocked(unit) && units->CanUpgradeUnit(unit)) return true;
  }
  return false;
}

// Sets an absolute inset, so nothing adds up from one opening to the next. With two boxes it is 20
// + 3 x 280 = 860, with five it is 20. Above MAX_BOXES the inset stays at 20; the formula would
// give 20 - 280 = -260 for six boxes.
void ClearGuidePopup::ChangeSize() {
  const auto count = static_cast<int32_t>(boxQueue.size());
  const float bottom = count <= MAX_BOXES ? originalBottom + static_cast<float>(MAX_BOXES - count) * cellSizeOfBox
                                          : originalBottom;
  for (const auto* rect : {&scrollView, &bgImage})
    if (engine::RectTransform* r = rect->Get()) SetBottom(*r, bottom);
}

void ClearGuidePopup::ResetSize() {
  for (const auto* rect : {&scrollView, &bgImage})
    if (engine::RectTransform* r = rect->Get()) SetBottom(*r, originalBottom);
}

// ---- the box actions ----

void ClearGuidePopup::OpenClearList() {
  // The guide closes before anything is looked up, so it goes away even when a manager is missing
  // and no other screen opens.
  Hide();
  auto* lobby = FindManagerQuietly<LobbyUIManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (lobby == nullptr || ui == nullptr) return;
  LobbyStageModule* stages = lobby->GetStageModule();
  std::shared_ptr<StageDataSO> stage = stages != nullptr ? stages->GetCurrentStageData() : nullptr;
  UIParams params;
  // Without a current stage the popup is still shown, but with no stage ID among its parameters.
  if (stage) params.emplace_back(stage->stageID);
  if (auto* popup = ui->Show<StageInfoPopupUI>(params)) popup->SwitchToClearList();
}

void ClearGuidePopup::OpenEliteStage() {
  Hide();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The elite stages are reached through the lobby screen's own button, so nothing more happens
  // unless that screen is open.
  if (auto* lobby = dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>())) lobby->InvokeEliteStageButton();
}

// The workshop's enhancement of the equipped shield (an empty slot opens the enhancement tab alone).
void ClearGuidePopup::OpenEnhance() {
  Hide();
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (equipment == nullptr || ui == nullptr) return;
  const auto& equipped = equipment->EquippedItems();
  const auto shield = equipped.find(EquipmentType::Shield);
  // The popup receives two parameters in this order, the mode and the item. With no shield
  // equipped the second is a null EquipmentPtr rather than being left out.
  ui->Show<EquipmentWorkShopPopup>(
      UIParams{EWorkShopMode::Enhancement, shield != equipped.end() ? shield->second : EquipmentManager::EquipmentPtr{}});
}

bool ClearGuidePopup::CanEnhance() const {
  EquipmentManager* equipment = FindManagerQuietly<EquipmentManager>();
  return equipment != nullptr && equipment->CheckAvailableEnhancements();
}

void ClearGuidePopup::OpenHeroUpgrade() {
  Hide();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<HeroUpgradeUI>();
}

void ClearGuidePopup::OpenUnitUpgrade() {
  Hide();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    // The upgrade is a tab of the bottom bar, not a popup of its own, so the bar must already be
    // open.
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->OpenUnitUpgradeTab();
  }
}

}  // namespace game
