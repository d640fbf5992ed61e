#pragma once
// Object templates into live objects. Every call builds the whole tree inside one build batch,
// so Awake and OnEnable run once all of it exists (with object-path fields already resolved).
// Copies share nothing but the immutable source JSON. Failures are one log line and nullptr.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

// A template by resource path ("Prefabs/Windows/ShopWindow"); its local transform is taken
// relative to `parent` (nullptr: a root of the active scene).
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
GameObject* Instantiate(const char* path, Transform* parent = nullptr);
// The same, placed at a world pose before its components wake.
GameObject* Instantiate(const std::string& path, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// A template given as JSON; `label` names it in log lines.
GameObject* Instantiate(std::shared_ptr<const nlohmann::json> node, Transform* parent = nullptr,
                        const std::string& label = "inline template");
GameObject* Instantiate(const nlohmann::json& node, Transform* parent = nullptr,
                        const std::string& label = "inline template");

// A copy of a live object that was built from JSON: rebuilt from its source node, then given
// the original's name, active flag, layer, tag and local transform. Changes made to the original
// at run time (other than those) are not copied. nullptr and one log line for objects made in code.
GameObject* Instantiate(const GameObject* live, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* live, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
