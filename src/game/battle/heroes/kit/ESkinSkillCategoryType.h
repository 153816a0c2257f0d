#pragma once
// The skin-skill categories a hero's equipped skins carry (one definition, shared with the skins).

#include "game/meta/skins/ESkinSkillCategoryType.h"
