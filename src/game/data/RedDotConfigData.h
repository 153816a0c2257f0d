#pragma once
// The notification-badge tree as one data asset, "ScriptableObjects/RedDotConfig": a flat list of
// nodes, each naming its parent by id (parents listed before their children), plus display
// defaults. The red-dot manager reads the id, display name, parent id and active flag of each
// node; the other fields belong to the asset's format and its tools. The operations here edit
// and check the list itself; they never touch the manager's runtime tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/util/JsonEngineTypes.h"

namespace game {

struct RedDotNodeData {
  enum class RedDotConditionType : int32_t {
    Manual = 0,
    QuestComplete = 1,
    CurrencyAvailable = 2,
    ItemAvailable = 3,
    TimeBasedDaily = 4,
    LevelRequirement = 5,
    Custom = 6,
  };

  std::string _nodeID;
  std::string _displayName;
  std::string _parentNodeID;
  std::string _description;
  bool _isActive = false;
  bool _isEnabled = true;
  bool _isPersistent = false;
  engine::Color _customColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Vector2 _customSize{20.0f, 20.0f};
  bool _useCustomAppearance = false;
  RedDotConditionType _conditionType = RedDotConditionType::Manual;
  std::string _conditionData;
  VORDAN_JSON_FIELDS(RedDotNodeData, _nodeID, _displayName, _parentNodeID, _description, _isActive, _isEnabled,
                     _isPersistent, _customColor, _customSize, _useCustomAppearance, _conditionType, _conditionData)

  RedDotNodeData() = default;
  RedDotNodeData(std::string nodeID, std::string displayName, std::string parentNodeID, bool isActive = false)
      : _nodeID(std::move(nodeID)), _displayName(std::move(displayName)), _parentNodeID(std::move(parentNodeID)),
        _isActive(isActive) {}

  const std::string& NodeID() const { return _nodeID; }
  const std::string& DisplayName() const { return _displayName; }
  const std::string& ParentNodeID() const { return _parentNodeID; }
  bool IsActive() const { return _isActive; }
  bool IsEnabled() const { return _isEnabled; }

  // Equal when the ids are equal (ordinal); the hash is the id's (std::hash below).
  friend bool operator==(const RedDotNodeData& a, const RedDotNodeData& b) { return a._nodeID == b._nodeID; }
  // "RedDotNodeData({id}, {name}, Active:{bool}, Enabled:{bool})"
  std::string ToString() const;
};

struct RedDotConfigRecord {
  // A new asset's list is empty; an asset that writes null for it has no list at all.
  std::optional<std::vector<std::shared_ptr<RedDotNodeData>>> _nodes = std::vector<std::shared_ptr<RedDotNodeData>>{};
  bool _enableDebugLog = true;
  bool _autoSaveChanges = true;
  float _defaultAnimationDuration = 0.3f;
  engine::Color _defaultRedDotColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Vector2 _defaultRedDotSize{20.0f, 20.0f};
  int32_t _defaultSortingOrder = 100;
  VORDAN_JSON_FIELDS(RedDotConfigRecord, _nodes, _enableDebugLog, _autoSaveChanges, _defaultAnimationDuration,
                     _defaultRedDotColor, _defaultRedDotSize, _defaultSortingOrder)
};

class RedDotConfigData final : public engine::DataAsset, public RedDotConfigRecord {
 public:
  static constexpr const char* PATH = "ScriptableObjects/RedDotConfig";
  using NodePtr = std::shared_ptr<RedDotNodeData>;

  // Registers the decoder with the asset database (once; later calls do nothing).
  static void RegisterAssetLoader();

  // The node list (empty when the asset has none; the writable form gives it one).
  std::vector<NodePtr>& Nodes() {
    if (!_nodes) _nodes.emplace();
    return *_nodes;
  }
  const std::vector<NodePtr>& Nodes() const;
  void SetNodes(std::vector<NodePtr> nodes) { _nodes = std::move(nodes); }
  // False for an asset whose node list is missing (null), as against one with an empty list.
  bool HasNodeList() const { return _nodes.has_value(); }
  bool EnableDebugLog() const { return _enableDebugLog; }
  bool AutoSaveChanges() const { return _autoSaveChanges; }
  float DefaultAnimationDuration() const { return _defaultAnimationDuration; }
  engine::Color DefaultRedDotColor() const { return _defaultRedDotColor; }
  engine::Vector2 DefaultRedDotSize() const { return _defaultRedDotSize; }
  int32_t DefaultSortingOrder() const { return _defaultSortingOrder; }

  // The first node of the id (ordinal), or null.
  NodePtr FindNode(const std::string& nodeID) const;
  // Refuses a missing node, an empty id or an id already present; otherwise appends it.
  bool AddNode(NodePtr node);
  // False when no node has the id; otherwise its children become roots and it leaves the list.
  bool RemoveNode(const std::string& nodeID);
  // The nodes whose parent id equals the text, in list order.
  std::vector<NodePtr> GetChildNodes(const std::string& parentNodeID) const;
  std::vector<NodePtr> GetRootNodes() const { return GetChildNodes(""); }
  // Empty or repeated ids, parents that are not listed and cycles; logs one error with every
  // finding and answers whether there was none.
  bool ValidateNodeStructure() const;
  // Whether walking up the parents from the id reaches one id twice.
  bool HasCircularReference(const std::string& nodeID, std::set<std::string>& visited) const;
  // "레드닷 트리 구조:\n" and an outline of every root, children indented by two spaces.
  std::string GetTreeStructureString() const;
  std::string GetNodeTreeString(const RedDotNodeData& node, const std::string& indent) const;
  // A hook for editing tools; nothing at run time.
  void MarkDirty() {}

  // The seven nodes used when the asset is missing: Lobby, Lobby.DailyQuest, Setting,
  // Setting.Mail, Setting.Notice, Lobby.Headquarter and Lobby.Headquarter.EnemyBook, all off.
  static std::shared_ptr<RedDotConfigData> CreateDefault();
};

}  // namespace game

// Nodes hash by id, as they compare.
template <>
struct std::hash<game::RedDotNodeData> {
  size_t operator()(const game::RedDotNodeData& node) const noexcept {
    return std::hash<std::string>{}(node.NodeID());
  }
};
