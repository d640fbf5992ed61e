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

constexpr int MAX_LAYER = 31;

using NodeField = bool (*)(GameObject&, const json&, const LoadContext&, std::string& err);

// The node's own values; "components", "children" and "template" are read by the builder.
const std::pair<std::string_view, NodeField> NODE_FIELDS[] = {
    {"name",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       std::string name;
       if (!FieldCodec<std::string>::Read(v, name, ctx, err)) return false;
       go.SetName(std::move(name));
       return true;
     }},
    {"tag",
     [](GameObject& go, const json& v, const LoadContext& ctx, std::string& err) {
       std::string tag;
       if (!FieldCodec<std::string>::Read(v, tag, ctx, err)) return false;
       go.SetTag(std::move(tag));
       return true;
     }},
    {"layer",
     [](GameObject& go, const json& v, const LoadContext&, std::string& err) {
       if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > MAX_LAYER)
         return err = "expected a layer number from 0 to 31", false;
       go.SetLayer(v.get<int>());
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

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

std::string ObjectLabel(const json& node, const std::string& fallback) {
  auto it = node.find("name");
  return "object " + Quoted(it != node.end() && it->is_string() ? it->get_ref<const std::string&>() : fallback) + ": ";
}

}  // namespace

TemplateBuilder::DocumentId TemplateBuilder::Open(std::shared_ptr<const json> owner, std::string file,
                                                  std::string rootName) {
  Document& doc = _docs.emplace_back();
  doc.owner = std::move(owner);
  doc.file = std::make_shared<const std::string>(file);
  doc.rootName = std::move(rootName);
  doc.ctx.file = std::move(file);
  doc.ctx.deferred = &_deferred;
  doc.ctx.scope = &doc.scope;
  return _docs.size() - 1;
}

GameObject* TemplateBuilder::Build(DocumentId id, const json& node, Transform* parent) {
  Document& doc = _docs[id];
  if (!node.is_object()) {
    Report(doc, "expected an object");
    return nullptr;
  }
  _templateStack.push_back(*doc.file);
  GameObject* go = BuildNode(node, parent, doc, true);
  _templateStack.pop_back();
  doc.scope.Add(go);
  return go;
}

void TemplateBuilder::ResolvePaths() {
  std::vector<std::function<void()>> pending;
  pending.swap(_deferred);
  for (auto& resolve : pending) resolve();
}

void TemplateBuilder::Report(const Document& doc, const std::string& what) { Log::Error(*doc.file + ": " + what); }

GameObject* TemplateBuilder::BuildNode(const json& node, Transform* parent, Document& doc, bool docRoot) {
  const std::string& fallbackName = docRoot ? doc.rootName : "GameObject";
  GameObject* go = BuildNested(node, parent, doc, fallbackName);
  if (!go) go = GameObject::Create(fallbackName, parent);
  ApplyNodeFields(*go, node, doc);
  AddComponents(*go, node, doc);
  AddChildren(*go, node, doc);
  // Aliasing pointer: the node stays valid as long as anyone holds the file's JSON.
  TemplateSources::Remember(go, TemplateSource{std::shared_ptr<const json>(doc.owner, &node), doc.file});
  return go;
}

// The nested template's root, built as the root of its own document (its object paths start
// there); nullptr when the node nests nothing or the template cannot be used.
GameObject* TemplateBuilder::BuildNested(const json& node, Transform* parent, Document& doc,
                                         const std::string& fallbackName) {
  auto it = node.find("template");
  if (it == node.end()) return nullptr;
  if (!it->is_string()) {
    Report(doc, ObjectLabel(node, fallbackName) + "field \"template\": expected a resource path");
    return nullptr;
  }
  const std::string& path = it->get_ref<const std::string&>();
  if (std::find(_templateStack.begin(), _templateStack.end(), path) != _templateStack.end()) {
    Report(doc, "template " + Quoted(path) + ": nests itself");
    return nullptr;
  }
  std::string error;
  auto nested = Resources::TryLoadJson(path, error);
  if (nested && !nested->is_object()) error = "expected an object";
  if (!error.empty()) {
    Report(doc, "template " + Quoted(path) + ": " + error);
    return nullptr;
  }
  DocumentId inner = Open(nested, path, path.substr(path.rfind('/') + 1));
  return Build(inner, *nested, parent);
}

// Fields apply, and report, in declaration order rather than the parser's key order, so the log
// reads down the object the way a designer writes it.
void TemplateBuilder::ApplyNodeFields(GameObject& go, const json& node, Document& doc) {
  for (auto& [key, read] : NODE_FIELDS) {
    auto value = read ? node.find(key) : node.end();
    std::string err;
    if (value != node.end() && !read(go, *value, doc.ctx, err))
      Report(doc, ObjectLabel(node, go.name()) + "field " + Quoted(key) + ": " + err);
  }
  for (auto& [key, value] : node.items()) {
    auto known = std::find_if(std::begin(NODE_FIELDS), std::end(NODE_FIELDS), [&](auto& f) { return f.first == key; });
    if (known == std::end(NODE_FIELDS)) Report(doc, ObjectLabel(node, go.name()) + "unknown field " + Quoted(key));
  }
}

void TemplateBuilder::AddComponents(GameObject& go, const json& node, Document& doc) {
  auto it = node.find("components");
  if (it == node.end()) return;
  if (!it->is_array()) {
    Report(doc, ObjectLabel(node, go.name()) + "field \"components\": expected an array");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) AddComponent(go, (*it)[i], i, doc);
}

void TemplateBuilder::AddComponent(GameObject& go, const json& item, size_t index, Document& doc) {
  auto typeIt = item.is_object() ? item.find("type") : item.end();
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
  for (auto& f : type->fields)
    if (f.applyDefault) f.applyDefault(c);
  doc.ctx.self = &go;
  doc.ctx.component = type->name;
  // Registration order: a field's reader may rely on the fields registered before it.
  for (auto& field : type->fields) {
    auto value = item.find(field.name);
    if (value == item.end()) continue;
    std::string err;
    doc.ctx.field = field.name;
    if (!field.apply(c, *value, doc.ctx, err))
      Report(doc, "component " + Quoted(typeName) + ": field " + Quoted(field.name) + ": " + err);
  }
  doc.ctx.field = {};
  for (auto& [key, value] : item.items())
    if (key != "type" && !type->FindField(key)) Report(doc, "component " + Quoted(typeName) + ": unknown field " + Quoted(key));
}

void TemplateBuilder::AddChildren(GameObject& go, const json& node, Document& doc) {
  auto it = node.find("children");
  if (it == node.end()) return;
  if (!it->is_array()) {
    Report(doc, ObjectLabel(node, go.name()) + "field \"children\": expected an array");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& child = (*it)[i];
    if (child.is_object())
      BuildNode(child, &go.transform(), doc, false);
    else
      Report(doc, ObjectLabel(node, go.name()) + "child " + std::to_string(i) + ": expected an object");
  }
}

}  // namespace engine
