/*
 * Turns a resource path, a JSON node or a live object into a new object tree. The public overloads
 * differ in where the source node comes from and whether a pose is applied; they all end in
 * BuildOne, which needs a current world. Its order matters: open the batch, build the tree, place
 * the root, resolve object paths, close the batch.
 */
#include "engine/scene/Instantiate.h"

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/TemplateSources.h"

namespace engine {

using nlohmann::json;

namespace {

using Placement = std::function<void(GameObject&)>;

// Without a slash, rfind returns npos and npos + 1 wraps to 0, so the whole path is the name.
std::string LastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Builds one node as a root of its own document; `place` adjusts the root before anything wakes.
GameObject* BuildOne(std::shared_ptr<const json> owner, const json& node, const std::string& file,
                     const std::string& rootName, Transform* parent, const Placement& place) {
  World* world = World::Current();
  if (!world) {
    Log::Error(file + ": no world to instantiate into");
    return nullptr;
  }
  world->BeginBuild();
  TemplateBuilder builder;
  Ref<GameObject> root = builder.Build(builder.Open(std::move(owner), file, rootName), node, parent);
  if (root && place) place(*root);
  // Reached even when no root was built, so that BeginBuild is still matched by EndBuild.
  builder.ResolvePaths();
  world->EndBuild();
  return root.Get();  // none if its own Awake destroyed it
}

GameObject* FromPath(const std::string& path, Transform* parent, const Placement& place) {
  auto owner = Resources::LoadJson(path);
  if (!owner) return nullptr;
  // Taken before owner is moved from. It refers to the JSON itself, which the shared pointer
  // handed to BuildOne keeps alive.
  const json& node = *owner;
  return BuildOne(std::move(owner), node, path, LastSegment(path), parent, place);
}

GameObject* FromLive(const GameObject* live, Transform* parent, const Placement& place) {
  if (!live) return nullptr;
  const std::optional<TemplateSource> source = TemplateSources::Find(*live);
  if (!source) {
    Log::Error("Instantiate: \"" + live->name() + "\" was not built from a template");
    return nullptr;
  }
  // The caller's placement runs last, so a given world pose overrides the copied local position
  // and rotation. Capturing place by reference works because BuildOne calls this before it
  // returns.
  auto copyLive = [live, &place](GameObject& go) {
    const Transform& from = live->transform();
    go.SetName(live->name());
    go.SetLayer(live->layer());
    go.SetTag(live->tag());
    go.SetActive(live->activeSelf());
    go.transform().SetLocalPosition(from.localPosition());
    go.transform().SetLocalRotation(from.localRotation());
    go.transform().SetLocalScale(from.localScale());
    if (place) place(go);
  };
  return BuildOne(source->file->json, *source->node, source->file->label, live->name(), parent, copyLive);
}

Placement AtPose(const Vector3& position, const Quaternion& rotation) {
  // Captures the pose by value, because the closure outlives this function's reference parameters.
  return [position, rotation](GameObject& go) { go.transform().SetPositionAndRotation(position, rotation); };
}

}  // namespace

GameObject* Instantiate(const std::string& path, Transform* parent) { return FromPath(path, parent, {}); }

// A std::string must not be made from a null pointer, so null becomes an empty path.
GameObject* Instantiate(const char* path, Transform* parent) { return FromPath(path ? path : "", parent, {}); }

GameObject* Instantiate(const std::string& path, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return FromPath(path, parent, AtPose(position, rotation));
}

GameObject* Instantiate(std::shared_ptr<const json> node, Transform* parent, const std::string& label) {
  if (!node) return nullptr;
  const json& root = *node;
  return BuildOne(std::move(node), root, label, "GameObject", parent, {});
}

GameObject* Instantiate(const json& node, Transform* parent, const std::string& label) {
  // Copies the whole JSON tree, since the caller keeps ownership of node. The shared_ptr overload
  // avoids that copy when one template is built many times.
  return Instantiate(std::make_shared<const json>(node), parent, label);
}

GameObject* Instantiate(const GameObject* live, Transform* parent) { return FromLive(live, parent, {}); }

GameObject* Instantiate(const GameObject* live, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return FromLive(live, parent, AtPose(position, rotation));
}

}  // namespace engine
