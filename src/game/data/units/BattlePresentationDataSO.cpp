/*
 * Registers the JSON loaders of the four presentation asset types, each call pairing an asset
 * class with the plain struct it inherits, whose field list names the JSON keys.
 */
#include "game/data/units/BattlePresentationDataSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void EnemyBookDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EnemyBookDataSO, EnemyBookData>(); }
void EffectDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EffectDataSO, EffectData>(); }
void DebuffDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DebuffDataSO, DebuffData>(); }
void StatInfoDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<StatInfoDataSO, StatInfoData>(); }

}  // namespace game
