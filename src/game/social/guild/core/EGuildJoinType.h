#pragma once
// A guild's joining rule (declared with the other guild enumerations).

#include "game/social/guild/core/GuildEnums.h"
