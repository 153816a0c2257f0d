#pragma once

namespace game {

// The Vordan's battle object.
class BaseController;

}  // namespace game
