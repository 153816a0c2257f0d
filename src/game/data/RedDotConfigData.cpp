/*
 * Edits, checks and prints a flat node list whose tree exists only through parent ids. FindNode
 * serves adding, removing and the walk up the parents; GetChildNodes serves the root list and the
 * outline. AddNode turns away nulls and repeated ids, but the writable Nodes(), SetNodes and a
 * loaded asset can bring them in, so the loops test for null and ValidateNodeStructure reports
 * repeats.
 */
#include "game/data/RedDotConfigData.h"

#include <algorithm>

#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"

namespace game {

namespace {
std::string BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string RedDotNodeData::ToString() const {
  return "RedDotNodeData(" + _nodeID + ", " + _displayName + ", Active:" + BoolText(_isActive) +
         ", Enabled:" + BoolText(_isEnabled) + ")";
}

const std::vector<RedDotConfigData::NodePtr>& RedDotConfigData::Nodes() const {
  // The const form cannot create a missing list, so it lends one shared empty vector that lives as
  // long as the program.
  static const std::vector<NodePtr> none;
  return _nodes ? *_nodes : none;
}

void RedDotConfigData::RegisterAssetLoader() { RegisterJsonDataAssetOnce<RedDotConfigData, RedDotConfigRecord>(); }

RedDotConfigData::NodePtr RedDotConfigData::FindNode(const std::string& nodeID) const {
  for (const auto& node : Nodes()) {
    if (node && node->_nodeID == nodeID) return node;
  }
  return nullptr;
}

bool RedDotConfigData::AddNode(NodePtr node) {
  // The parent id is not looked at, so a child may be added before its parent; until then
  // ValidateNodeStructure reports it.
  if (!node || node->_nodeID.empty() || FindNode(node->_nodeID)) return false;
  Nodes().push_back(std::move(node));
  return true;
}

bool RedDotConfigData::RemoveNode(const std::string& nodeID) {
  NodePtr node = FindNode(nodeID);
  if (!node) return false;
  // Only direct children are cut loose: removing Lobby.Headquarter turns
  // Lobby.Headquarter.EnemyBook into a root with its id unchanged.
  for (const auto& child : Nodes()) {
    if (child && child->_parentNodeID == nodeID) child->_parentNodeID.clear();
  }
  std::vector<NodePtr>& nodes = Nodes();
  // Compares pointers, not ids, so of several nodes with one id only the one FindNode gave leaves
  // the list.
  nodes.erase(std::find(nodes.begin(), nodes.end(), node));
  return true;
}

std::vector<RedDotConfigData::NodePtr> RedDotConfigData::GetChildNodes(const std::string& parentNodeID) const {
  std::vector<NodePtr> out;
  for (const auto& node : Nodes()) {
    if (node && node->_parentNodeID == parentNodeID) out.push_back(node);
  }
  return out;
}

bool RedDotConfigData::HasCircularReference(const std::string& nodeID, std::set<std::string>& visited) const {
  // visited must come in empty, since ids left from an earlier walk would count as a loop. With A
  // under B and B under A, a walk from A records both, meets A again and answers true; an unlisted
  // parent ends the walk with false.
  std::string current = nodeID;
  while (true) {
    if (visited.count(current) != 0) return true;
    NodePtr node = FindNode(current);
    if (!node || node->_parentNodeID.empty()) return false;
    visited.insert(current);
    current = node->_parentNodeID;
  }
}

bool RedDotConfigData::ValidateNodeStructure() const {
  std::vector<std::string> errors;
  std::set<std::string> ids;
  for (const auto& node : Nodes()) {
    if (!node) continue;
    if (node->_nodeID.empty()) {
      errors.push_back("비어있는 노드 ID가 있습니다");
    } else if (!ids.insert(node->_nodeID).second) {
      errors.push_back("중복된 노드 ID: " + node->_nodeID);
    }
  }
  // Needs the complete id set of the first loop, since a parent may stand later in the list.
  for (const auto& node : Nodes()) {
    if (node && !node->_parentNodeID.empty() && ids.count(node->_parentNodeID) == 0) {
      errors.push_back("존재하지 않는 부모 노드 참조: " + node->_nodeID + " -> " + node->_parentNodeID);
    }
  }
  for (const auto& node : Nodes()) {
    if (!node) continue;
    std::set<std::string> visited;
    if (HasCircularReference(node->_nodeID, visited)) errors.push_back("순환 참조 발견: " + node->_nodeID);
  }
  if (errors.empty()) return true;
  std::string text = "레드닷 노드 구조 유효성 검사 실패:\n";
  for (size_t i = 0; i < errors.size(); ++i) text += (i == 0 ? "" : "\n") + errors[i];
  RLog::LogError(text);
  return false;
}

std::string RedDotConfigData::GetNodeTreeString(const RedDotNodeData& node, const std::string& indent) const {
  std::string text = indent + node._displayName + " (" + node._nodeID + ") [" + (node._isActive ? "ON" : "OFF") + "]\n";
  // Repeated ids can make a loop of parents reachable from a root; no outline is deeper than the list.
  if (indent.size() / 2 > Nodes().size()) return text;
  for (const auto& child : GetChildNodes(node._nodeID)) text += GetNodeTreeString(*child, indent + "  ");
  return text;
}

// With unique ids, nodes in a loop or under an unlisted parent hang from no root and do not
// appear.
std::string RedDotConfigData::GetTreeStructureString() const {
  std::string text = "레드닷 트리 구조:\n";
  for (const auto& root : GetRootNodes()) text += GetNodeTreeString(*root, "");
  return text;
}

std::shared_ptr<RedDotConfigData> RedDotConfigData::CreateDefault() {
  auto config = std::make_shared<RedDotConfigData>();
  const struct {
    const char* id;
    const char* name;
    const char* parent;
  } rows[] = {
      {"Lobby", "로비", ""},
      {"Lobby.DailyQuest", "일일 퀘스트", "Lobby"},
      {"Setting", "설정", ""},
      {"Setting.Mail", "우편", "Setting"},
      {"Setting.Notice", "공지사항", "Setting"},
      {"Lobby.Headquarter", "기지", "Lobby"},
      {"Lobby.Headquarter.EnemyBook", "적 도감", "Lobby.Headquarter"},
  };
  // Goes past AddNode's checks, so the rows themselves must keep their ids unique.
  for (const auto& row : rows) config->Nodes().push_back(std::make_shared<RedDotNodeData>(row.id, row.name, row.parent));
  return config;
}

}  // namespace game
