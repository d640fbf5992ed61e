#pragma once
// Builds game objects from template and scene JSON. One builder serves one build batch: open a
// document per file, build its root nodes, then resolve object paths before the batch ends.
//
// Node shape: name, layer, tag, active, position, rotation (Euler degrees), scale (three numbers
// or one), components [{type, fields...}], children [nodes], template ("Prefabs/..."). A node
// with a template builds that template's root and then applies its own values on top: its
// name/layer/tag/active/transform override, its components and children are appended.
// Bad data is one log line naming the file; the rest still loads. A node's values apply, and
// their problems are reported, in the order above; a component's in its registration order.
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectScope.h"
#include "engine/scene/TemplateSources.h"

namespace engine {

class GameObject;
class Transform;

class TemplateBuilder {
 public:
  using DocumentId = size_t;
  // Building recurses per level, so a tree is cut (one log line) below this many objects or
  // nested template files; JSON in code can be as deep as it likes.
  static constexpr int MAX_OBJECT_DEPTH = 64;
  static constexpr int MAX_TEMPLATE_NESTING = 16;

  // `owner` holds the file's JSON; `file` names it in log lines; `rootName` names a root node
  // that has no "name".
  DocumentId Open(std::shared_ptr<const nlohmann::json> owner, std::string file, std::string rootName);
  // Builds `node` (a node inside the document's JSON) as one of its roots; nullptr when `node`
  // is not an object.
  GameObject* Build(DocumentId doc, const nlohmann::json& node, Transform* parent);
  // Fills the object-path fields of everything built so far.
  void ResolvePaths();

 private:
  struct Document {
    std::shared_ptr<const TemplateFile> source;
    std::string rootName;
    ObjectScope scope;
    LoadContext ctx;
  };

  struct NodeView;

  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Document& doc, bool docRoot);
  GameObject* BuildNested(const NodeView& view, const nlohmann::json& node, Transform* parent, Document& doc,
                          const std::string& fallbackName);
  void ApplyNodeFields(GameObject& go, const NodeView& view, const nlohmann::json& node, Document& doc);
  void AddComponents(GameObject& go, const NodeView& view, const nlohmann::json& node, Document& doc);
  void AddComponent(GameObject& go, const nlohmann::json& item, size_t index, Document& doc);
  void AddChildren(GameObject& go, const NodeView& view, const nlohmann::json& node, Document& doc);
  static void Report(const Document& doc, const std::string& what);

  std::deque<Document> _docs;  // deque: contexts and scopes keep their addresses
  std::vector<std::function<void()>> _deferred;
  std::vector<const std::string*> _templateStack;  // files being built, to stop a template nesting itself
  int _nodeDepth = 0;                              // objects open above the one being built
  std::vector<const nlohmann::json*> _fieldValues;  // scratch of AddComponent, by field index
};

}  // namespace engine
