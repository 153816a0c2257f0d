#pragma once
// What the lobby shops share:
//
// ShopClock — "now" of every shop period: the server's unscaled UTC time while a server-time
// manager exists (synchronised or not: before the first sync it is the zero date, so no period
// turns), else the device's UTC clock. Tests put a clock of their own in place.
//
// ShopDailyCounts — today's purchase counts by item id and the day they were last reset; the
// day turns at 00:00 UTC on the first access after it (no timer). Used by the gold and material
// shops, whose records have the same shape.
//
// ShopPurchaseStep — the one purchase transaction of the shops: pay, grant, and give the payment
// back when the wallet refuses the grant, so a refused grant is never paid for, counted or shown.
// Random kits and skin boxes are opened at once and reported as what they became (as far as the
// shop's ShopOpenedBoxes says); chip and equipment tickets are reported as the tickets, or, to a
// caller that asks for them, as the chips and equipment they made.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"

namespace game {

class Chip;
class CurrencyManager;
class Equipment;

class ShopClock {
 public:
  using Source = std::function<engine::DateTime()>;
  static engine::DateTime Now();
  static engine::DateTime Today() { return Now().Date(); }
  // Whether the server clock has been synchronised (false without a server-time manager).
  static bool IsServerTimeSynced();
  // Tests: a clock that stands in for the server's (and counts as synchronised while `synced`);
  // an empty source restores the real one.
  static void SetSourceForTests(Source source, bool synced = true);
};

class ShopDailyCounts {
 public:
  engine::DateTime lastResetTime;
  std::map<int32_t, int32_t> counts;

  // A later day than the last reset clears the counts and moves the reset day; true then.
  bool ResetIfNewDay(engine::DateTime today);
  int32_t Count(int32_t itemID) const;
  void Add(int32_t itemID, int32_t amount);

  // The saved pairs (a later duplicate id wins) and the packed reset time (0: the year 1).
  template <class Entry>
  void Load(const std::vector<Entry>& entries, int64_t packedResetTime) {
    counts.clear();
    for (const Entry& entry : entries) counts[entry.itemID] = entry.purchaseCount;
    lastResetTime = Unpack(packedResetTime);
  }
  template <class Entry>
  std::vector<Entry> Entries() const {
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto& [itemID, count] : counts) {
      Entry entry;
      entry.itemID = itemID;
      entry.purchaseCount = count;
      entries.push_back(entry);
    }
    return entries;
  }

  // The packed 64-bit form of the save records; a value that is no date reads as 0001-01-01.
  static int64_t Pack(engine::DateTime time);
  static engine::DateTime Unpack(int64_t packed);
};

// The boxes a shop's popup shows as what they opened into; any other box the wallet opens all the
// same, and the popup shows it as the box itself. Each shop names its own (the time-limited shop
// shows all three opened, the material shop the two kits, the daily shop the random kit, the gold
// shop none).
struct ShopOpenedBoxes {
  bool randomKit = true;
  bool randomEquipmentKit = true;
  bool skinBoxes = true;
};

// What chip and equipment tickets made, for a popup that shows the items instead of the tickets.
struct ShopMadeItems {
  std::vector<Chip>* chips = nullptr;
  std::vector<Equipment>* equipments = nullptr;
};

class ShopPurchaseStep {
 public:
  using MadeItems = ShopMadeItems;
  struct Payment {
    std::optional<ECurrencyType> currency;  // none: nothing is paid (free, ad)
    int32_t amount = 0;
  };

  // Pays, then grants `amount` of `rewardType` (caller name for the wallet's change log). False
  // when the payment fails (nothing changed) or the grant is refused (the payment came back).
  // `shown` receives what the reward popup shows; with `made` given, a chip or equipment ticket
  // leaves `shown` empty and fills `made` with what it became.
  static bool Run(CurrencyManager& wallet, const Payment& payment, ECurrencyType rewardType, int32_t amount,
                  std::string_view callerMember, RewardMap& shown, MadeItems made = {}, ShopOpenedBoxes opened = {});
  // The grant alone, with the same reporting.
  static bool Grant(CurrencyManager& wallet, ECurrencyType rewardType, int32_t amount, std::string_view callerMember,
                    RewardMap& shown, MadeItems made = {}, ShopOpenedBoxes opened = {});
  // Whether the wallet turns `rewardType` into chips or equipment.
  static bool MakesItems(ECurrencyType rewardType);
};

}  // namespace game
