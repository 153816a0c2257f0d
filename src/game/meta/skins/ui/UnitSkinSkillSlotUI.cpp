/*
 * Draws one skill slot from what the manager reports for its index and passes taps on with that
 * index. Initialize sets the index and the manager before the first draw; afterwards the owner
 * calls UpdateDisplay when equipment changes.
 */
#include "game/meta/skins/ui/UnitSkinSkillSlotUI.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {

void UnitSkinSkillSlotUI::Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick) {
  _slotIndex = slotIndex;
  _onClickCallback = std::move(onClick);
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  if (engine::Button* button = _button.Get()) {
    // Earlier handlers are dropped so that a repeated Initialize still reports a tap once.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
      if (_onClickCallback) _onClickCallback(_slotIndex);
    });
  }
  UpdateDisplay();
}

void UnitSkinSkillSlotUI::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

void UnitSkinSkillSlotUI::UpdateDisplay() {
  if (_unitSkinManager == nullptr) return;
  const auto equipped = _unitSkinManager->GetEquippedSkillsInSlot(_slotIndex);
  const auto count = static_cast<int32_t>(equipped.size());
  // An empty slot disables the icon and shows the empty mark. An occupied one takes its portrait
  // from the first entry alone; if that entry has no row, icon and mark stay unchanged while the
  // indicators still follow the count.
  if (count == 0) {
    if (engine::Image* icon = _unitIcon.Get()) icon->SetEnabled(false);
    if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(true);
  } else if (const UnitSkinRow row = _unitSkinManager->GetSkinData(equipped.front().skinId)) {
    if (engine::Image* icon = _unitIcon.Get()) {
      icon->SetEnabled(true);
      icon->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(row->targetUnit)));
    }
    if (engine::GameObject* empty = _emptyIndicator.Get()) empty->SetActive(false);
  }
  UpdateUnitSkinSlotIndicators(count);
}

// A count of 1 fills the first indicator and empties the second; 2 or more fills both.
void UnitSkinSkillSlotUI::UpdateUnitSkinSlotIndicators(int32_t count) {
  if (engine::Image* first = _indicator1.Get()) first->SetSprite(count >= 1 ? _filledIndicatorSprite : _emptyIndicatorSprite);
  if (engine::Image* second = _indicator2.Get()) second->SetSprite(count >= 2 ? _filledIndicatorSprite : _emptyIndicatorSprite);
}

}  // namespace game
