#pragma once
// A loaded scene: a name and its ordered root objects. Scenes are owned by the SceneLoader;
// a Scene* stays valid until that scene is unloaded.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int32_t handle) : _name(std::move(name)), _handle(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  int32_t handle() const { return _handle; }
  bool isLoaded() const { return _loaded; }
  int32_t rootCount() const { return static_cast<int32_t>(_roots.size() - _rootHoles); }
  // The live roots in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneLoader;
  friend class GameObject;
  friend class Transform;
  friend struct ObjectAccess;
  std::string _name;
  int32_t _handle;
  bool _loaded = true;
  // The roots in sibling order, with a hole (null) where one left: each root knows its slot, so
  // it leaves in one step however long the list (pooled objects come and go all the time). The
  // holes are closed once they are half the list, or before the order is read by position.
  std::vector<GameObject*> _roots;
  size_t _rootHoles = 0;

  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  // The roots in order without holes (closed first), each slot renumbered.
  std::vector<GameObject*>& Roots();
  // Forgets every root (their objects keep no slot).
  void ClearRoots();
};

}  // namespace engine
