#pragma once
// Base of every engine object (game objects and components). Objects are created only by the
// engine (GameObject::Create, AddComponent, Instantiate) and owned by the current runtime;
// code holds raw pointers within a frame and Ref<T> across awaits and frames.
//
// Destroy(obj) is deferred to the end of the frame (step 7): until then the object still works
// and Ref<T> still reads it. DestroyImmediate(obj) destroys at once. Destroying a game object
// destroys its children and components: OnDisable for every enabled component of the tree
// (parents first), then OnDestroy for every awakened component (parents first); then the
// objects read as destroyed and their destroy tokens are cancelled.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/CoroutinePin.h"

namespace engine {

class GameObject;
class Transform;
class GameObjectTemplate;
class Component;
class Object;

namespace detail {
// Frees an engine object; while a component's hook runs anywhere in the runtime it keeps the
// object instead, until the outermost hook has returned. So a hook that destroys its own
// object, or lets the last holder of another one go (a finishing member coroutine, a local
// copy of a component list), never returns into freed memory, and no hook call pays for
// holding references to its object.
struct ObjectDeleter {
  void operator()(Object* object) const noexcept;
};
}  // namespace detail

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int32_t GetInstanceID() const { return _instanceId; }
  virtual const std::string& name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  // The class name without namespaces ("LobbyUI").
  std::string GetTypeName() const;

  bool IsDestroyed() const { return _destroyed; }
  // True for a component (what ComponentCast can then read without a dynamic_cast).
  bool IsComponent() const { return _isComponent; }
  // True from a deferred Destroy until the object is destroyed at the end of the frame.
  bool IsDestroyPending() const { return _destroyPending && !_destroyed; }

  // Cancelled when this object is destroyed (already cancelled once it has been).
  CancellationToken destroyCancellationToken();

  // Held by a member coroutine of this object (see Task.h).
  virtual detail::CoroutinePin PinForCoroutine() const;

  // Objects of one size are carved side by side from shared blocks (one list of free places
  // per size), so the components a frame walks lie close together in creation order rather
  // than scattered between their game objects, transforms and lists.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  // Deferred to the end of this frame, or after delaySeconds of game time.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* object);
  // Moves the object's root game object into the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* object);

  // A fresh tree built from a template, as a child of parent (its local placement kept) or
  // as a root of the active scene.
  static GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent = nullptr);
  // The registered template at path; nullptr (and a logged error) when there is none.
  static GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
  template <class T>
  static T* Instantiate(const GameObjectTemplate& original, Transform* parent = nullptr);

  // Every component of type T in creation order; inactive objects only when asked.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);

 protected:
  explicit Object(std::string name = {});

 private:
  friend class GameObject;
  friend class Component;
  friend struct ObjectAccess;
  int32_t _instanceId;
  std::string _name;
  bool _destroyed = false;
  bool _destroyPending = false;
  bool _isComponent = false;
  std::unique_ptr<CancellationTokenSource> _destroyCts;
  void MarkDestroyed();
};

// True for a live object (not null, not destroyed).
inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }

// Cancelled when the object is destroyed (a default token for nullptr).
CancellationToken GetCancellationTokenOnDestroy(Object* object);

namespace detail {
struct ObjectWorld;
// Which per-frame hooks a component type overrides (the frame loop walks only those).
inline constexpr uint8_t FRAME_HOOK_UPDATE = 1;
inline constexpr uint8_t FRAME_HOOK_LATE_UPDATE = 2;
// Every live component in creation order (destroyed ones skipped).
std::vector<Component*> AllComponents();
// Frame-loop entry points: Start when due (true once started or gone), Update/LateUpdate,
// application pause/focus.
bool TryStart(Component& c);
// Update (or LateUpdate) of every started, active and enabled component whose type overrides
// it, in creation order; components added meanwhile wait for the next frame.
void RunFrameWalk(ObjectWorld& world, bool late);
void SendApplicationEvent(Component& c, bool isPause, bool value);
void SetWorldIndex(Component& c, int32_t index);
// Drops destroyed components from the world's lists and renumbers the rest.
void CompactWorld(ObjectWorld& world);
// Frees the objects kept while hooks ran (none may run now).
void ReleaseZombies(ObjectWorld& world);
}  // namespace detail

}  // namespace engine
