#pragma once
// One node of the notification-badge tree: a dotted id, an on/off state and its place among
// parent and children. Nodes are shared between the tree's map and their parents' child lists;
// a child refers to its parent weakly. Equality and hash are by id.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class RedDotNode : public std::enable_shared_from_this<RedDotNode> {
 public:
  using Ptr = std::shared_ptr<RedDotNode>;

  RedDotNode(std::string nodeID, std::string displayName, std::string parentNodeID)
      : NodeID(std::move(nodeID)), DisplayName(std::move(displayName)), ParentNodeID(std::move(parentNodeID)) {}

  std::string NodeID;
  std::string DisplayName;
  std::string ParentNodeID;  // empty for a node without parent
  bool IsActive = false;
  std::weak_ptr<RedDotNode> Parent;
  std::vector<Ptr> Children;
  int32_t Depth = 0;

  Ptr GetParent() const { return Parent.lock(); }
  void SetActive(bool state) {
    if (IsActive != state) IsActive = state;
  }
  // Appends a child not yet held (by id) and links it here unless it already is.
  void AddChild(const Ptr& child);
  // Removes a held child and unlinks it when it was linked here.
  void RemoveChild(const Ptr& child);
  // Leaves the current parent, then joins `parent` (or none).
  void SetParent(const Ptr& parent);
  // Whether any child is on.
  bool AnyChildActive() const;
  // "RedDotNode({id}, {name}, Active:{bool}, Children:{n})"
  std::string ToString() const;

  friend bool operator==(const RedDotNode& a, const RedDotNode& b) { return a.NodeID == b.NodeID; }

 private:
  bool HoldsChild(const RedDotNode& child) const;
};

}  // namespace game

// Nodes hash by id, as they compare.
template <>
struct std::hash<game::RedDotNode> {
  size_t operator()(const game::RedDotNode& node) const noexcept { return std::hash<std::string>{}(node.NodeID); }
};
