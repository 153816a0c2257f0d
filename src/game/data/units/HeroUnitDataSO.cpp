/*
 * Defines the loader registration of the twelve hero asset classes, one line per class. Each call
 * gives the template an asset class and the record type its JSON is decoded into, and the two have
 * to belong to the same hero, since the asset class derives from that record. The calls don't
 * depend on one another, so their order is free.
 */
#include "game/data/units/HeroUnitDataSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void MarineDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MarineDataSO, MarineData>(); }
void TurretDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<TurretDataSO, TurretData>(); }
void ArchonDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArchonDataSO, ArchonData>(); }
void DrFrostDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DrFrostDataSO, DrFrostData>(); }
void MarauderDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<MarauderDataSO, MarauderData>(); }
void TemplerDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<TemplerDataSO, TemplerData>(); }
void DragoonDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<DragoonDataSO, DragoonData>(); }
void VesselDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<VesselDataSO, VesselData>(); }
void CarrierDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<CarrierDataSO, CarrierData>(); }
void NinjaDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<NinjaDataSO, NinjaData>(); }
void ThorDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ThorDataSO, ThorData>(); }
void AirManDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<AirManDataSO, AirManData>(); }

}  // namespace game
