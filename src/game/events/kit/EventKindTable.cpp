/*
 * Pairs a constant list of per-kind rows with a changeable map of manager callbacks, both looked
 * up by event kind. Rows answer the questions that need no manager, such as button order, tab
 * badge and panel path, so they work before anything is bound. Callbacks come and go through Bind
 * and Unbind, and a lookup that finds nothing yields null or an empty string.
 */
#include "game/events/kit/EventKindTable.h"

#include <algorithm>
#include <map>

namespace game {

namespace {

using P = EventPrepareRule;
using C = EventCleanupRule;
using S = EventRewardProbabilitySource;

// Built during static initialisation, whose order across source files is not fixed, so static
// initialisers elsewhere must not read it.
const std::vector<EventKindRow> EVENT_KIND_ROWS = {
    {EEventType::FindGoldenZergling, P::OwnSeason, C::ClearFlag, 5, "ZerglingEventPanel", 80, "Lobby.Event.Zergling", "",
     S::Zergling},
    {EEventType::WastelandRevival, P::SeasonSteps, C::SuspendAndClear, 4, "WastelandRevivalEventPanel", 50,
     "Lobby.Event.WastelandRevival", "WastelandRevivalEventShopContext", std::nullopt},
    {EEventType::SkinPass, P::None, C::ClearFlag, -1, "", 0, "", "SkinPassEventShopContext", std::nullopt},
    {EEventType::Ark, P::None, C::ClearFlag, -1, "", 0, "", "ArkEventShopContext", std::nullopt},
    {EEventType::CurtainCall, P::SeasonStepsAlways, C::ClearAndUnclaimedCheck, 0, "CurtainCallEventPanel", 100,
     "Lobby.Event.CurtainCall", "CurtainCallEventShopContext", S::CurtainCallRoulette},
    {EEventType::LuckyRoll, P::SeasonSteps, C::ClearFlag, 1, "LuckyRollEventPanel", 70, "Lobby.Event.LuckyRoll",
     "LuckyRollEventShopContext", S::LuckyRollRoulette},
    {EEventType::PunchKing, P::None, C::ClearFlag, -1, "", 0, "", "", std::nullopt},
    {EEventType::LuckyRoll2, P::SeasonSteps, C::ClearFlag, 2, "LuckyRoll2EventPanel", 70, "Lobby.Event.LuckyRoll2",
     "LuckyRoll2EventShopContext", S::LuckyRollRoulette},
    {EEventType::LuckyMinion, P::SeasonSteps, C::ClearFlag, 3, "LuckyMinionEventPanel", 65, "Lobby.Event.LuckyMinion",
     "LuckyMinionEventShopContext", S::LuckyMinionRoulette},
    {EEventType::LuckyCapsule, P::None, C::ClearFlag, -1, "LuckyCapsuleEventPanel", 60, "Lobby.Event.LuckyCapsule",
     "LuckyCapsuleEventShopContext", S::LuckyCapsuleRoulette},
    {EEventType::Garanbee, P::SeasonSteps, C::ClearFlag, 6, "GaranbeeEventPanel", 110, "Lobby.Event.Garanbee", "",
     S::GaranbeeRoulette},
    {EEventType::BurgerPyramid, P::SeasonSteps, C::KeepFlag, -1, "BurgerPyramidEventPanel", 115,
     "Lobby.Event.BurgerPyramid", "BurgerPyramidEventShopContext", S::BurgerPyramidRoulette},
    {EEventType::InfinityCraft, P::ClosesOwnUI, C::ClearCloseOwnUI, -1, "", 0, "", "", std::nullopt},
};

// A function-local static is created on first use, so a Bind made early still finds a constructed
// map.
std::map<EEventType, EventKindBinding>& KindBindings() {
  static std::map<EEventType, EventKindBinding> bindings;
  return bindings;
}

}  // namespace

const std::vector<EventKindRow>& EventKindTable::Rows() { return EVENT_KIND_ROWS; }

// The row belongs to the constant table, so the pointer stays good while the program runs; callers
// must still handle null.
const EventKindRow* EventKindTable::Find(EEventType kind) {
  for (const EventKindRow& row : EVENT_KIND_ROWS)
    if (row.kind == kind) return &row;
  return nullptr;
}

std::vector<EEventType> EventKindTable::ButtonOrder() {
  std::vector<const EventKindRow*> drivers;
  // Negative orders drop out here, so a kind with -1 can have a panel yet never drive the button.
  // What remains sorts to CurtainCall 0, LuckyRoll 1, LuckyRoll2 2, and so on to Garanbee 6. The
  // sort is not stable, so keep the numbers distinct or ties fall in no set order.
  for (const EventKindRow& row : EVENT_KIND_ROWS)
    if (row.buttonOrder >= 0) drivers.push_back(&row);
  std::sort(drivers.begin(), drivers.end(),
            [](const EventKindRow* a, const EventKindRow* b) { return a->buttonOrder < b->buttonOrder; });
  std::vector<EEventType> order;
  for (const EventKindRow* row : drivers) order.push_back(row->kind);
  return order;
}

std::string EventKindTable::GetEventTabNodeId(EEventType kind) {
  const EventKindRow* row = Find(kind);
  return row != nullptr ? row->tabNode : "";
}

std::string EventKindTable::PanelTemplatePath(const std::string& panelClass) { return "UI/Event/" + panelClass; }

// Binding a kind again replaces its whole set of callbacks; none of the earlier ones are kept.
void EventKindTable::Bind(EEventType kind, EventKindBinding binding) { KindBindings()[kind] = std::move(binding); }
void EventKindTable::Unbind(EEventType kind) { KindBindings().erase(kind); }
void EventKindTable::UnbindAll() { KindBindings().clear(); }

// The pointer reaches into the map: binding other kinds leaves it valid, but unbinding this kind
// destroys what it points to. Look it up anew instead of storing it.
const EventKindBinding* EventKindTable::Binding(EEventType kind) {
  const auto it = KindBindings().find(kind);
  return it == KindBindings().end() ? nullptr : &it->second;
}

}  // namespace game
