/*
 * Owns a scene's root objects in order, beside its name and build index, and lets its friend
 * classes reach that private state directly.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name, its build index and its ordered root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
  // Defined in the source file because deleting a GameObject needs its full type.
  ~Scene();

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }
  size_t rootCount() const { return _roots.size(); }
  // Unchecked: i must be below rootCount().
  GameObject* GetRoot(size_t i) const { return _roots[i].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;

  std::string _name;
  int _buildIndex;
  bool _loaded = false;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
