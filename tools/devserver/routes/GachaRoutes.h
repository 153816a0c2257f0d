#pragma once
// The draws of the two gachas, decided and priced by the peer from the same shipped tables the
// client shows as probabilities:
//   "/gacha/draw" {"gachaType" 0|1, "drawCount" 1|10, "payment" "currency"|"ad"}: chips, one
//     rarity walk per draw with the 10th-draw guarantee (reset by any chip of the guaranteed
//     rarity or better); "ad" is one free single draw per type and UTC day of the peer's clock.
//   "/relicGacha/draw" {"drawCount" 1|10}: relic rewards by grade, with the every-10th Legendary
//     extra and the pity counter; rotation rows add weight inside their windows (peer time).
//   "/relicGacha/claimPity" {}: every complete pity, the rest carried over.
//
// The price is checked against the account's stored "currency" record with what its pending
// currency grants credit, less the prices of its own grants not yet delivered; tables that cannot yield (a weighted rarity or grade without rows)
// and unaffordable prices are refused before anything changes. Each accepted call records a
// pending grant {grantId, kind, results, price, counters} for the client to apply once (see
// PurchaseRoutes.h for its delivery) and moves the account's counters in SQLite.
//
// Randomness: a source seeded from `seed` and the account's own draw count of that gacha, so a
// fresh account replays the same draws for the same seed (for tests); without a seed every call
// draws from the system's secure random source, so no account can foresee or repeat a draw.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr int32_t NOT_ENOUGH_CURRENCY_CODE = 2001;

struct GachaRouteFolders {
  std::filesystem::path balanceTables;  // RelicGachaConfigData.json, RelicDropData.json, ...
  std::filesystem::path dataAssets;     // ScriptableObjects: GachaConfigData/, ChipEffects*Data/
};

void RegisterGachaRoutes(RouteTable& routes, GachaRouteFolders folders, std::optional<int32_t> seed);

}  // namespace devserver
