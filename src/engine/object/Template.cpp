/*
 * Keeps templates in the current runtime's world, keyed by full path. Register goes through
 * Engine::Require, while Find and Unregister also cope with no runtime: one returns nullptr, the
 * other does nothing.
 */
#include "engine/object/Template.h"

#include "engine/core/Engine.h"

namespace engine {

GameObjectTemplate::GameObjectTemplate(std::string path, TemplateBuilder builder)
    : _path(std::move(path)), _builder(std::move(builder)) {
  size_t slash = _path.rfind('/');
  // A path without a slash is its own name.
  _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
}

std::shared_ptr<const GameObjectTemplate> Templates::Register(std::string path, TemplateBuilder builder) {
  // Copies path, because the next line still moves it into the map key.
  auto t = std::make_shared<const GameObjectTemplate>(path, std::move(builder));
  Engine::Require().World().templates[std::move(path)] = t;
  return t;
}

std::shared_ptr<const GameObjectTemplate> Templates::Find(std::string_view path) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  auto& map = e->World().templates;
  auto it = map.find(std::string(path));
  return it == map.end() ? nullptr : it->second;
}

void Templates::Unregister(std::string_view path) {
  if (Engine* e = Engine::Current()) e->World().templates.erase(std::string(path));
}

}  // namespace engine
