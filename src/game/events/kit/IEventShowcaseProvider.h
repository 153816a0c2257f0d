#pragma once
// An event manager that takes part in the lobby's season showcase. The lobby asks every registered
// provider (Managers.GetManagers<IEventShowcaseProvider>) whether its event runs and its showcase
// was not seen this season, and queues the showcase popup with the provider's route; the popup
// marks the providers of its route seen when it closes.

#include "game/meta/currency/EAcquisitionRouteType.h"

namespace game {

class IEventShowcaseProvider {
 public:
  virtual ~IEventShowcaseProvider() = default;
  virtual bool IsEventActive() const = 0;
  virtual EAcquisitionRouteType ShowcaseRouteType() const = 0;
  // True without a save record, or when its seen season is the current season.
  virtual bool HasSeenShowcaseForCurrentSeason() = 0;
  // Stores the current season as seen and saves without waiting.
  virtual void MarkShowcaseSeen() = 0;
};

}  // namespace game
