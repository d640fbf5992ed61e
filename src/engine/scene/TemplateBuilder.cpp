/*
 * Turns parsed JSON nodes into live game objects. Open registers a document with its own scope and
 * load context, and Build walks one root node of it: a nested template is built first, then the
 * node's own fields, components and children are applied on top, recursing for each child. Field
 * readers get the document's context, which carries a queue shared by the whole builder; what they
 * put there runs only when ResolvePaths is called, so call that after the last Build. Bad data is
 * logged under the document's label and the build goes on with the next value.
 */
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateSources.h"

namespace engine {

using nlohmann::json;

namespace {

// The error text of the layer reader spells this limit out by hand, so change both together.
constexpr int MAX_LAYER = 31;
const std::string DEFAULT_NAME = "GameObject";

using NodeField = bool (*)(GameObject&, const json&, const LoadContext&, std::string& err);

// The node's own values, applied in this order; "components", "children" and "template" are read
// by the builder.
const std::pair<std::string_view, NodeField> NODE_FIELDS[] = {
    {"name",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       // Read into a local first: on failure the object keeps the name it has, which may come from
       // a nested template.
       std::string name;
       if (!FieldCodec<std::string>::Read(v, name, ctx, err)) return false;
       go.SetName(std::move(name));
       return true;
     }},
    {"layer",
     [](GameObject& go, const json& v, const LoadContext&, std::string& err) {
       // The type test must come first, since get<int> throws on a string. A float such as 3.0 is
       // refused as well, because the parsed type counts and not the value.
       if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > MAX_LAYER)
         return err = "expected a layer number from 0 to 31", false;
       go.SetLayer(v.get<int>());
       return true;
     }},
    {"tag",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       std::string tag;
       if (!FieldCodec<std::string>::Read(v, tag, ctx, err)) return false;
       go.SetTag(std::move(tag));
       return true;
     }},
    {"active",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       bool active = true;
       if (!FieldCodec<bool>::Read(v, active, ctx, err)) return false;
       go.SetActive(active);
       return true;
     }},
    {"position",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       Vector3 p{0.f};
       if (!FieldCodec<Vector3>::Read(v, p, ctx, err)) return false;
       go.transform().SetLocalPosition(p);
       return true;
     }},
    {"rotation",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       Quaternion q = math::kIdentity;
       if (!FieldCodec<Quaternion>::Read(v, q, ctx, err)) return false;
       go.transform().SetLocalRotation(q);
       return true;
     }},
    {"scale",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       // A single number is shorthand for a uniform scale. The codec knows only the array form, so
       // its message is replaced by one that names both.
       Vector3 s{1.f};
       if (v.is_number())
         s = Vector3{v.get<float>()};
       else if (!FieldCodec<Vector3>::Read(v, s, ctx, err))
         return err = "expected a number or an array of 3 numbers", false;
       go.transform().SetLocalScale(s);
       return true;
     }},
    {"components", nullptr},
    {"children", nullptr},
    {"template", nullptr},
};
constexpr size_t NODE_FIELD_COUNT = std::size(NODE_FIELDS);
// Positions counted from the end of the table: with ten entries these are 7, 8 and 9. The three
// entries without a reader must therefore stay last and in this order; new fields go above them.
constexpr size_t COMPONENTS = NODE_FIELD_COUNT - 3, CHILDREN = NODE_FIELD_COUNT - 2, TEMPLATE = NODE_FIELD_COUNT - 1;

}  // namespace

// A node's values by NODE_FIELDS index, read in one pass over its keys.
struct TemplateBuilder::NodeView {
  // Points into the node's JSON, so a view must not outlive the node. Null means the key is
  // absent; a key holding a JSON null has a pointer and goes to its reader, which decides.
  const json* values[NODE_FIELD_COUNT] = {};
  bool hasUnknown = false;

  // The node must be an object, as key() throws for array elements. Build and AddChildren check
  // this before BuildNode makes a view.
  explicit NodeView(const json& node) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      size_t i = 0;
      while (i < NODE_FIELD_COUNT && NODE_FIELDS[i].first != key) ++i;
      if (i < NODE_FIELD_COUNT)
        values[i] = &it.value();
      else
        hasUnknown = true;
    }
  }
  const json* operator[](size_t i) const { return values[i]; }
};

namespace {

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// Takes the name from the JSON rather than from an object, so BuildNested can label a problem
// before any object exists. A "name" that is not a string falls back too. The result looks like:
// object "Shop": followed by a space.
std::string ObjectLabel(const json& node, const std::string& fallback) {
  auto it = node.find("name");
  return "object " + Quoted(it != node.end() && it->is_string() ? it->get_ref<const std::string&>() : fallback) + ": ";
}

}  // namespace

TemplateBuilder::DocumentId TemplateBuilder::Open(std::shared_ptr<const json> owner, std::string file,
                                                  std::string rootName) {
  Document& doc = _docs.emplace_back();
  // Each object built from this document shares this record through TemplateSources, which also
  // stores a bare pointer to the node. Holding the JSON here keeps those pointers valid after the
  // builder is gone.
  doc.source = std::make_shared<const TemplateFile>(TemplateFile{std::move(owner), std::move(file)});
  doc.rootName = std::move(rootName);
  doc.ctx.file = doc.source->label;
  doc.ctx.deferred = &_deferred;
  doc.ctx.scope = &doc.scope;
  // Documents are never removed, so an id stays valid as long as the builder.
  return _docs.size() - 1;
}

GameObject* TemplateBuilder::Build(DocumentId id, const json& node, Transform* parent) {
  // This reference stays good while nested templates open further documents, because adding at the
  // end of a deque does not move its elements.
  Document& doc = _docs[id];
  if (!node.is_object()) {
    Report(doc, "expected an object");
    return nullptr;
  }
  // Pushed for the length of this build only, so the same template may appear many times side by
  // side but not inside itself.
  _templateStack.push_back(&doc.source->label);
  GameObject* go = BuildNode(node, parent, doc, true);
  _templateStack.pop_back();
  // A nested template's root joins the scope of its own document, not that of the document nesting
  // it.
  doc.scope.Add(go);
  return go;
}

void TemplateBuilder::ResolvePaths() {
  std::vector<std::function<void()>> pending;
  // Swapped out before running, so a callback that queues more work cannot disturb the loop; such
  // work waits for the next call. A second call with nothing new does nothing.
  pending.swap(_deferred);
  for (auto& resolve : pending) resolve();
}

void TemplateBuilder::Report(const Document& doc, const std::string& what) { Log::Error(doc.source->label + ": " + what); }

// The order matters: the template comes first so that the node's own values override it and its
// components and children are appended. The fallback name is the document's root name for a root
// and DEFAULT_NAME for any other node.
GameObject* TemplateBuilder::BuildNode(const json& node, Transform* parent, Document& doc, bool docRoot) {
  const NodeView view(node);
  const std::string& fallbackName = docRoot ? doc.rootName : DEFAULT_NAME;
  GameObject* go = BuildNested(view, node, parent, doc, fallbackName);
  // Also reached when a template could not be used: a plain object takes its place, so the node's
  // own fields and children are still built.
  if (!go) go = GameObject::Create(fallbackName, parent);
  ApplyNodeFields(*go, view, node, doc);
  AddComponents(*go, view, node, doc);
  AddChildren(*go, view, node, doc);
  // Done last so that, for a node with a template, this node replaces the record left by the
  // template's own build. The remembered source then includes the overrides.
  TemplateSources::Remember(*go, doc.source, node);
  return go;
}

// The nested template's root, built as the root of its own document (its object paths start
// there); nullptr when the node nests nothing or the template cannot be used.
GameObject* TemplateBuilder::BuildNested(const NodeView& view, const json& node, Transform* parent, Document& doc,
                                         const std::string& fallbackName) {
  const json* value = view[TEMPLATE];
  if (!value) return nullptr;
  if (!value->is_string()) {
    Report(doc, ObjectLabel(node, fallbackName) + "field \"template\": expected a resource path");
    return nullptr;
  }
  const std::string& path = value->get_ref<const std::string&>();
  // If A nests B and B nests A, the stack holds A and B when A is met again, and the build stops
  // there. Testing this before the depth limit gives a loop the more precise message.
  if (std::any_of(_templateStack.begin(), _templateStack.end(), [&](const std::string* open) { return *open == path; })) {
    Report(doc, "template " + Quoted(path) + ": nests itself");
    return nullptr;
  }
  // The stack includes the outermost document, so at a limit of 16 that document and 15 templates
  // inside it can be open at once.
  if (_templateStack.size() >= MAX_TEMPLATE_NESTING) {
    Report(doc, "template " + Quoted(path) + ": nested more than " + std::to_string(MAX_TEMPLATE_NESTING) +
                    " templates deep; not built");
    return nullptr;
  }
  std::string error;
  auto nested = Resources::TryLoadJson(path, error);
  if (nested && !nested->is_object()) error = "expected an object";
  // A filled error is the one sign of failure, for a load that failed and for a root of the wrong
  // type. Dereferencing the pointer below relies on it being set whenever the load returns none.
  if (!error.empty()) {
    Report(doc, "template " + Quoted(path) + ": " + error);
    return nullptr;
  }
  // The root is named after the last path segment: "Prefabs/Windows/ShopWindow" gives
  // "ShopWindow". Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path
  // is used. Each use opens a fresh document with its own scope.
  DocumentId inner = Open(nested, path, path.substr(path.rfind('/') + 1));
  return Build(inner, *nested, parent);
}

// Fields apply, and report, in NODE_FIELDS order rather than the parser's key order, so the log
// reads down the object the way a designer writes it.
void TemplateBuilder::ApplyNodeFields(GameObject& go, const NodeView& view, const json& node, Document& doc) {
  for (size_t i = 0; i < NODE_FIELD_COUNT; ++i) {
    auto [key, read] = NODE_FIELDS[i];
    std::string err;
    // Entries without a reader are skipped here but still count as known. A field that fails is
    // reported and the next one is tried.
    if (read && view[i] && !read(go, *view[i], doc.ctx, err))
      Report(doc, ObjectLabel(node, go.name()) + "field " + Quoted(key) + ": " + err);
  }
  if (!view.hasUnknown) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    auto known = std::find_if(std::begin(NODE_FIELDS), std::end(NODE_FIELDS), [&](auto& f) { return f.first == it.key(); });
    if (known == std::end(NODE_FIELDS)) Report(doc, ObjectLabel(node, go.name()) + "unknown field " + Quoted(it.key()));
  }
}

void TemplateBuilder::AddComponents(GameObject& go, const NodeView& view, const json& node, Document& doc) {
  const json* list = view[COMPONENTS];
  if (!list) return;
  if (!list->is_array()) {
    Report(doc, ObjectLabel(node, go.name()) + "field \"components\": expected an array");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) AddComponent(go, (*list)[i], i, doc);
}

void TemplateBuilder::AddComponent(GameObject& go, const json& item, size_t index, Document& doc) {
  auto typeIt = item.is_object() ? item.find("type") : item.end();
  // The tests run left to right, so the iterator is dereferenced only once it is known to point at
  // an entry.
  if (!item.is_object() || typeIt == item.end() || !typeIt->is_string()) {
    Report(doc, "object " + Quoted(go.name()) + ": component " + std::to_string(index) + ": expected an object with a \"type\"");
    return;
  }
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
  if (!type) {
    Report(doc, "unknown component type " + Quoted(typeName));
    return;
  }
  // Attached first so field readers see their object; Awake waits for the end of the build.
  Component& c = *go.AddComponent(type->create());
  // Defaults go in before the JSON values, so a field given in the item overrides its default and
  // an absent one keeps it.
  for (auto& f : type->fields)
    if (f.applyDefault) f.applyDefault(c);

  // One pass over the item's keys; the values then apply in registration order, since a
  // field's reader may rely on the fields registered before it.
  _fieldValues.assign(type->fields.size(), nullptr);
  bool hasUnknown = false;
  for (auto it = item.begin(); it != item.end(); ++it) {
    // "type" selects the component and is never looked up as a field, so it is not reported as
    // unknown.
    if (it == typeIt) continue;
    // An unknown key yields an index at or beyond the field count.
    const size_t i = type->FieldIndex(it.key());
    if (i < _fieldValues.size())
      _fieldValues[i] = &it.value();
    else
      hasUnknown = true;
  }
  // The context belongs to the document and is reused, so it is pointed at this component before
  // any of its fields are read.
  doc.ctx.self = &go;
  doc.ctx.component = type->name;
  // The scratch list is a member read while apply runs, so a field reader must not build
  // components through this same builder.
  for (size_t i = 0; i < _fieldValues.size(); ++i) {
    if (!_fieldValues[i]) continue;
    const FieldSpec& field = type->fields[i];
    std::string err;
    doc.ctx.field = field.name;
    if (!field.apply(c, *_fieldValues[i], doc.ctx, err))
      Report(doc, "component " + Quoted(typeName) + ": field " + Quoted(field.name) + ": " + err);
  }
  doc.ctx.field = {};
  if (!hasUnknown) return;
  for (auto it = item.begin(); it != item.end(); ++it)
    if (it != typeIt && type->FieldIndex(it.key()) >= type->fields.size())
      Report(doc, "component " + Quoted(typeName) + ": unknown field " + Quoted(it.key()));
}

void TemplateBuilder::AddChildren(GameObject& go, const NodeView& view, const json& node, Document& doc) {
  const json* list = view[CHILDREN];
  if (!list) return;
  if (!list->is_array()) {
    Report(doc, ObjectLabel(node, go.name()) + "field \"children\": expected an array");
    return;
  }
  // The depth runs on across nested templates, since they share this counter. A root is at depth
  // 0; an object at depth 64 is still built but its children are not. An empty list passes without
  // a log line.
  if (!list->empty() && _nodeDepth >= MAX_OBJECT_DEPTH) {
    Report(doc, ObjectLabel(node, go.name()) + "children nested more than " + std::to_string(MAX_OBJECT_DEPTH) +
                    " objects deep; not built");
    return;
  }
  // All early returns lie above this line, which keeps the increment and decrement paired.
  ++_nodeDepth;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& child = (*list)[i];
    if (child.is_object())
      BuildNode(child, &go.transform(), doc, false);
    else
      Report(doc, ObjectLabel(node, go.name()) + "child " + std::to_string(i) + ": expected an object");
  }
  --_nodeDepth;
}

}  // namespace engine
