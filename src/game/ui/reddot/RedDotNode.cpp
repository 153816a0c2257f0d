/*
 * Keeps the two directions of the badge tree in step: the parent's owning child list, and the
 * child's weak link with its copied parent id and depth. AddChild and RemoveChild start from the
 * parent, SetParent from the child, and membership is judged by id throughout.
 */
#include "game/ui/reddot/RedDotNode.h"

#include <algorithm>

namespace game {

bool RedDotNode::HoldsChild(const RedDotNode& child) const {
  return std::any_of(Children.begin(), Children.end(), [&](const Ptr& held) { return held && *held == child; });
}

void RedDotNode::AddChild(const Ptr& child) {
  if (!child || child.get() == this || HoldsChild(*child)) return;
  Children.push_back(child);
  if (child->GetParent().get() != this) {
    child->Parent = weak_from_this();
    child->ParentNodeID = NodeID;
    child->Depth = Depth + 1;
  }
}

void RedDotNode::RemoveChild(const Ptr& child) {
  if (!child) return;
  auto it = std::find_if(Children.begin(), Children.end(), [&](const Ptr& held) { return held && *held == *child; });
  if (it == Children.end()) return;
  Children.erase(it);
  if (child->GetParent().get() == this) {
    child->Parent.reset();
    child->ParentNodeID.clear();
    child->Depth = 0;
  }
}

void RedDotNode::SetParent(const Ptr& parent) {
  // Leaving comes first because RemoveChild clears the parent id and depth that the lines below
  // set again. shared_from_this needs this node to be owned by a shared_ptr already.
  if (Ptr current = GetParent()) current->RemoveChild(shared_from_this());
  Parent = parent;
  if (parent) {
    ParentNodeID = parent->NodeID;
    Depth = parent->Depth + 1;
    // An id the parent already lists is not added twice.
    if (!parent->HoldsChild(*this)) parent->Children.push_back(shared_from_this());
  } else {
    ParentNodeID.clear();
    Depth = 0;
  }
}

bool RedDotNode::AnyChildActive() const {
  return std::any_of(Children.begin(), Children.end(), [](const Ptr& child) { return child && child->IsActive; });
}

std::string RedDotNode::ToString() const {
  return "RedDotNode(" + NodeID + ", " + DisplayName + ", Active:" + (IsActive ? "True" : "False") +
         ", Children:" + std::to_string(Children.size()) + ")";
}

}  // namespace game
