#pragma once
// An action button of the equipment and chip detail panels: a label, a callback and the item it
// acts on. Initialize shows an action (replacing the one before), Clear empties and hides the
// button, SetInteractable greys the label when off.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class IActionPayload {
 public:
  virtual ~IActionPayload() = default;
};

class ChipPayload final : public IActionPayload {
 public:
  explicit ChipPayload(std::shared_ptr<game::Chip> chip) : Chip(std::move(chip)) {}
  std::shared_ptr<game::Chip> Chip;
};

class EquipmentPayload final : public IActionPayload {
 public:
  explicit EquipmentPayload(std::shared_ptr<game::Equipment> equipment) : Equipment(std::move(equipment)) {}
  std::shared_ptr<game::Equipment> Equipment;
};

using ActionCallback = std::function<void(const std::shared_ptr<IActionPayload>&)>;

struct ButtonAction {
  std::string Label;
  ActionCallback Callback;
  std::shared_ptr<IActionPayload> Payload;
};

struct ActionButton {
  static constexpr engine::Color ENABLED_LABEL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color DISABLED_LABEL_COLOR{0.5176f, 0.5176f, 0.5176f, 1.0f};

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;

  void Initialize(const std::string& label, ActionCallback callback, std::shared_ptr<IActionPayload> payload);
  void Clear();
  void SetInteractable(bool interactable);

 private:
  // Holds the callback and payload, shared with the click listener (so a copy of the record acts
  // on the same button).
  struct Action {
    ActionCallback callback;
    std::shared_ptr<IActionPayload> payload;
  };
  std::shared_ptr<Action> _action = std::make_shared<Action>();
};

}  // namespace game
