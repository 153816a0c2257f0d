#pragma once
// The link and unlink steps of the engine's intrusive doubly linked lists (coroutine frames,
// cancellation callbacks, timed waits). The list keeps head and tail; each node keeps its
// neighbours in the two members named here. Nothing is allocated and nothing is checked: the
// caller knows the node is (or is not) in this list.

namespace engine::detail {

template <class Node, Node* Node::*Prev, Node* Node::*Next>
struct IntrusiveLinks {
  static void PushBack(Node*& head, Node*& tail, Node& node) {
    node.*Prev = tail;
    node.*Next = nullptr;
    if (tail) tail->*Next = &node; else head = &node;
    tail = &node;
  }

  static void Unlink(Node*& head, Node*& tail, Node& node) {
    if (node.*Prev) (node.*Prev)->*Next = node.*Next; else head = node.*Next;
    if (node.*Next) (node.*Next)->*Prev = node.*Prev; else tail = node.*Prev;
    node.*Prev = nullptr;
    node.*Next = nullptr;
  }
};

}  // namespace engine::detail
