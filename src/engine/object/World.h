#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/time/InvokeQueue.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Where scenes come from: the scene module answers by name (JSON under assets/Scenes).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Build index of the named scene, or -1 when there is no such scene.
  virtual int BuildIndexOf(const std::string& name) const = 0;
  // Fills `scene` with its root objects; called inside a build batch.
  virtual void Build(Scene& scene) = 0;
};

// Engine-side work that runs at fixed moments of the frame (physics, tweens, cameras, drawing).
enum class FramePhase {
  FixedStep,   // after every FixedUpdate pass: physics step and its callbacks
  Input,       // before Update: pointer and keyboard state
  Update,      // after Update, routines and delayed calls: tweens
  LateUpdate,  // after LateUpdate: camera brain
  Draw,        // skipped headless
  EndOfFrame,  // after end-of-frame routines, before deferred destruction
};

struct TimeState {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  double fixedAccumulator = 0;
  long frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
  bool quitRequested = false;
};

// The running game: scenes and their objects, the frame loop and the lifecycle of components.
// One world is current at a time (tests create their own).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // ---- scenes
  Scene* ActiveScene() const { return _active.get(); }
  // Objects marked to survive scene loads live here.
  Scene* PersistentScene() const { return _persistent.get(); }
  void SetSceneSource(std::shared_ptr<SceneSource> source) { _sceneSource = std::move(source); }
  // Requests a single-scene load; it happens at the end of this frame (or at once with
  // LoadSceneNow, for start-up). An unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  bool LoadSceneNow(const std::string& name);
  bool IsSceneLoadPending() const { return !_pendingScene.empty(); }
  void DontDestroyOnLoad(GameObject* go);
  Event<Scene*> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // ---- frame
  void Tick(float realDeltaSeconds);
  void SetDrawEnabled(bool on) { _drawEnabled = on; }
  bool IsDrawEnabled() const { return _drawEnabled; }
  int AddSystem(FramePhase phase, std::function<void()> fn);
  void RemoveSystem(int id);
  void SetApplicationPaused(bool paused);

  // ---- object construction: lifecycle waits until the outermost batch ends, so that Awake
  // sees the whole template.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return _buildDepth > 0; }

  // Per-world state of an engine subsystem (the physics world): made from this world on first use,
  // destroyed after the scene objects.
  template <class T>
  T& Extension() {
    for (auto& [key, ext] : _extensions)
      if (key == &ExtensionKey<T>) return *static_cast<T*>(ext.get());
    _extensions.emplace_back(&ExtensionKey<T>, std::make_shared<T>(*this));
    return *static_cast<T*>(_extensions.back().second.get());
  }

  TimeState& time() { return _time; }
  RoutineScheduler& routines() { return _routines; }
  InvokeQueue& invokes() { return _invokes; }

  // ---- used by GameObject / Component
  void AddRoot(std::unique_ptr<GameObject> go, Scene* scene);
  void OnComponentAttached(Component* c);
  void RefreshActivation(GameObject* go);
  void OnComponentEnabledChanged(Component* c);
  void DestroyLater(Object* obj);
  void DestroyNow(Object* obj);

 private:
  struct PhaseList {
    std::vector<Component*> items;
    bool dirty = false;
  };
  struct System {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };

  void RunPendingStarts();
  void RunPhase(int phase);
  void RunSystems(FramePhase phase);
  void AddToPhases(Component* c);
  void RemoveFromPhases(Component* c);
  void Compact(int phase);
  void ActivateTree(GameObject* go, bool parentActive);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyGameObject(GameObject* go);
  void DestroyComponent(Component* c);
  void TearDownTree(GameObject* go);
  void TearDownComponent(Component* c);
  void SwitchScene();
  void DestroySceneObjects(Scene& scene);

  static World* _current;
  World* _previous = nullptr;

  TimeState _time;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::shared_ptr<SceneSource> _sceneSource;
  std::string _pendingScene;

  PhaseList _phases[3];
  std::vector<Ref<Component>> _pendingStart;
  std::vector<Ref<Object>> _pendingDestroy;
  std::vector<Ref<GameObject>> _builtRoots;
  int _buildDepth = 0;
  std::vector<System> _systems;
  int _nextSystem = 0;
  bool _drawEnabled = true;
  bool _tearingDown = false;

  RoutineScheduler _routines;
  InvokeQueue _invokes;
  template <class T>
  static inline char ExtensionKey = 0;  // its address tells the types apart
  std::vector<std::pair<const void*, std::shared_ptr<void>>> _extensions;
};

// Scene-level facade in the engine's usual vocabulary.
class SceneManager {
 public:
  static Scene* GetActiveScene() { return World::Current()->ActiveScene(); }
  static void LoadScene(const std::string& name) { World::Current()->LoadScene(name); }
  static Event<Scene*>& sceneLoaded() { return World::Current()->sceneLoaded; }
  static Event<Scene*>& sceneUnloaded() { return World::Current()->sceneUnloaded; }
};

}  // namespace engine
