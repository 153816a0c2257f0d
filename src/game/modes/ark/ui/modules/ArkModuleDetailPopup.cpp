/*
 * Shows one module record in a popup and, in doing so, marks that module as seen. Open is the
 * static entry: it hands the record to the UI manager, and Opened receives it back as parameter 0.
 * The managers are looked up at the moment of use, and a missing one just skips its step.
 */
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/modules/ArkModuleText.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/UIParamValues.h"

namespace game {

void ArkModuleDetailPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkModuleDetailPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  std::shared_ptr<const ArkModuleDataSO> record;
  // Pointers to a const and to a mutable record are distinct types, so each is tried in turn; Open
  // passes the const one.
  if (const auto* entry = UIParamAt<std::shared_ptr<const ArkModuleDataSO>>(param, 0)) record = *entry;
  else if (const auto* mutableEntry = UIParamAt<std::shared_ptr<ArkModuleDataSO>>(param, 0)) record = *mutableEntry;
  if (record) {
    arkui::ShowModule(*record, _nameText, _descriptionText, _iconImage);
    ClearNewModuleBadge(record->moduleId);
  }
  if (engine::Button* button = _backgroundCloseButton.Get()) {
    // Opened can run again on the same instance; without the removal each reopening would add
    // another Hide handler.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { Hide(); });
  }
}

void ArkModuleDetailPopup::Open(std::shared_ptr<const ArkModuleDataSO> moduleData) {
  if (!moduleData) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkModuleDetailPopup>({std::move(moduleData)});
}

void ArkModuleDetailPopup::ClearNewModuleBadge(int32_t moduleId) {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->MutableSaveData() == nullptr) return;
  std::vector<int32_t>& fresh = ark->MutableSaveData()->newModules;
  const auto it = std::find(fresh.begin(), fresh.end(), moduleId);
  // A module no longer listed as new stops here, so viewing it again costs no save.
  if (it == fresh.end()) return;
  fresh.erase(it);
  ark->Save();
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
    dots->SetRedDotActive(engine::Format("Lobby.Ark.Module.{0}", moduleId), false);
}

void ArkModuleDetailPopup::Hide() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
