#pragma once
// The elite and boss reward settings live with the card tables.
#include "game/data/units/CardDataSO.h"
