/*
 * Fills a tier header cell from its item, and finds its own rect the first time the list asks for
 * it.
 */
#include "game/events/curtaincall/ui/CurtaincallSlotHeader.h"

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

engine::RectTransform* CurtaincallSlotHeader::Rect() {
  // The found rect is kept, so later calls skip the component search.
  if (!rectTransform) rectTransform = gameObject()->GetComponent<engine::RectTransform>();
  return rectTransform.Get();
}

void CurtaincallSlotHeader::Bind(const ICurtaincallItemData* item) {
  const auto* header = dynamic_cast<const CurtaincallHeaderData*>(item);
  // An item of another kind, or null, leaves the old texts in place.
  if (header == nullptr) return;
  if (_headerRankingText) _headerRankingText->SetText(header->Title);
  if (_headerRequiredPoint)
    _headerRequiredPoint->SetText(LocalizationManager::GetLocalizedTextFormat("CurtainCall_RankneedPoint", header->RequiredPoint));
}

}  // namespace game
