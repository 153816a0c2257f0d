#pragma once
// Templates ("prefabs"): builder functions registered by path ("UI/LobbyUI", effect and unit
// templates). Object::Instantiate(template or path, parent) builds a fresh tree: a root named
// after the template plus "(Clone)" is created inactive-in-waiting, the builder adds
// components, sets their fields and adds children, and only then does the tree activate, so
// Awake sees the configured fields. A builder that calls root.SetActive(false) makes an
// inactive template: its instances stay inactive and Awake waits until they are activated.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class GameObject;

using TemplateBuilder = std::function<void(GameObject& root)>;

class GameObjectTemplate {
 public:
  GameObjectTemplate(std::string path, TemplateBuilder builder);
  const std::string& path() const { return _path; }
  // The last segment of the path ("UI/LobbyUI" -> "LobbyUI").
  const std::string& name() const { return _name; }
  const TemplateBuilder& builder() const { return _builder; }

 private:
  std::string _path;
  std::string _name;
  TemplateBuilder _builder;
};

// The current runtime's template registry (emptied with the runtime).
struct Templates {
  // Registers (or replaces) the template at path and returns it.
  static std::shared_ptr<const GameObjectTemplate> Register(std::string path, TemplateBuilder builder);
  static std::shared_ptr<const GameObjectTemplate> Find(std::string_view path);
  static bool Exists(std::string_view path) { return Find(path) != nullptr; }
  // Registers the builder unless a template is registered at the path already.
  static void RegisterOnce(std::string path, TemplateBuilder builder) {
    if (!Exists(path)) Register(std::move(path), std::move(builder));
  }
  static void Unregister(std::string_view path);
};

}  // namespace engine
