#pragma once
// A view that lists unit cards and opens the detail of one of them when its card cell is tapped
// (the unit upgrade panel, the card information screen, the selected-cards panel).

#include <memory>

namespace game {

struct UnitCardDisplayData;

class ICardDetailDisplay {
 public:
  virtual ~ICardDetailDisplay() = default;
  virtual void ShowCardDetail(const std::shared_ptr<const UnitCardDisplayData>& cardData) = 0;
};

}  // namespace game
