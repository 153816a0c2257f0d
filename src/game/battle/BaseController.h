#pragma once

namespace game {

// The Vordan's battle object: an engine component; records refer to it through engine::Ref.
class BaseController;

}  // namespace game
