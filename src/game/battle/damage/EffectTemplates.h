#pragma once
// The particle templates of the battle's effects, registered at the `prefabPath` of the shipped
// effect records ("Effects/..."): a root with an EffectInstance and one or two particle systems
// below it. Bursts die out on their own; the marks that last until stopped loop.

namespace game {

struct EffectTemplates {
  // Registers every effect template that is not registered yet (the registry is per runtime).
  static void RegisterAll();
};

}  // namespace game
