/*
 * Runs the game's objects: it holds the active and the persistent scene, calls component callbacks
 * in order and advances everything by one Tick per frame. An object that becomes active passes
 * through RefreshActivation and ActivateTree, which call Awake and OnEnable; the first enabling
 * queues Start, and a started component sits in the phase lists that RunPhase walks. DestroyLater
 * and LoadScene only note a request, which Tick carries out after its last systems have run.
 * Callbacks may add, disable or destroy objects, so lists are swapped out or walked by index, and
 * Refs are checked again after a call.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Share of the newest frame in the smoothed frame time: about the last ten frames count.
constexpr float kSmoothDeltaWeight = 0.2f;
}  // namespace

World* World::_current = nullptr;

World::World()
    : _active(std::make_unique<Scene>("", -1)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  _active->_loaded = true;
  _persistent->_loaded = true;
  // Worlds nest: each remembers the one that was current before it and puts it back when
  // destroyed, so they must be destroyed in reverse order of creation.
  _previous = _current;
  _current = this;
}

World::~World() {
  _tearingDown = true;
  // Routines and delayed calls go first, before the objects they belong to. This world stays
  // current until the end, so teardown callbacks still find it through Current().
  _routines.StopEverything();
  _invokes.Clear();
  DestroySceneObjects(*_active);
  DestroySceneObjects(*_persistent);
  _extensions.clear();
  _current = _previous;
}

World* World::Current() { return _current; }

// ---------------------------------------------------------------- scenes

void World::AddRoot(std::unique_ptr<GameObject> go, Scene* scene) {
  GameObject::HierarchyChanged();
  go->_scene = scene;
  scene->_roots.push_back(std::move(go));
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform().root()->gameObject();
  Scene* from = root->_scene;
  if (from == _persistent.get()) return;
  auto it = std::find_if(from->_roots.begin(), from->_roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == from->_roots.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from->_roots.erase(it);
  AddRoot(std::move(owned), _persistent.get());
}

void World::LoadScene(const std::string& name) { _pendingScene = name; }

bool World::LoadSceneNow(const std::string& name) {
  _pendingScene = name;
  SwitchScene();
  return _active->name() == name;
}

void World::SwitchScene() {
  // The name is taken out before anything else runs, so a LoadScene called from a callback of this
  // switch stays pending for a later Tick.
  std::string name = std::move(_pendingScene);
  _pendingScene.clear();
  int index = _sceneSource ? _sceneSource->BuildIndexOf(name) : -1;
  if (index < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not among the game's scenes");
    return;
  }
  // The old scene's unload is reported before the new scene's load.
  std::unique_ptr<Scene> old = std::move(_active);
  DestroySceneObjects(*old);
  old->_loaded = false;
  _active = std::make_unique<Scene>(name, index);
  sceneUnloaded.Invoke(old.get());
  BeginBuild();
  _sceneSource->Build(*_active);
  // Marked as loaded before EndBuild, because that is where the new objects get their Awake.
  _active->_loaded = true;
  EndBuild();
  sceneLoaded.Invoke(_active.get());
}

void World::DestroySceneObjects(Scene& scene) {
  while (!scene._roots.empty()) DestroyGameObject(scene._roots.back().get());
}

// ---------------------------------------------------------------- build batches

void World::BeginBuild() { ++_buildDepth; }

void World::EndBuild() {
  if (_buildDepth == 0 || --_buildDepth > 0) return;
  std::vector<Ref<GameObject>> roots;
  roots.swap(_builtRoots);
  std::function<void(GameObject*)> clear = [&](GameObject* go) {
    go->_inBuild = false;
    for (size_t i = 0; i < go->transform().childCount(); ++i) clear(go->transform().GetChild(i)->gameObject());
  };
  // Flags are cleared in all trees before the first activation, because ActivateTree treats a
  // flagged object as inactive and a callback in one tree may reach into another.
  for (auto& r : roots)
    if (r) clear(r.Get());
  for (auto& r : roots)
    if (r) RefreshActivation(r.Get());
}

// ---------------------------------------------------------------- activation and lifecycle

void World::RefreshActivation(GameObject* go) {
  if (go->_inBuild) {
    GameObject* parent = go->parent();
    if (!parent || !parent->_inBuild) {
      bool known = std::any_of(_builtRoots.begin(), _builtRoots.end(), [&](auto& r) { return r.Get() == go; });
      if (!known) _builtRoots.emplace_back(go);
    }
    return;
  }
  GameObject* parent = go->parent();
  bool parentActive = parent ? parent->_activeInHierarchy : true;
  ActivateTree(go, parentActive);
}

void World::ActivateTree(GameObject* go, bool parentActive) {
  // First flip the whole subtree, then run callbacks, so an Awake sees its active children.
  std::vector<Ref<GameObject>> changed;
  std::function<void(GameObject*, bool)> flip = [&](GameObject* g, bool parentOn) {
    const bool active = parentOn && g->_activeSelf && !g->_inBuild;
    // An unchanged object ends the walk, since its children depend on a state that stayed the
    // same. A child with _activeSelf false under a newly active parent stays off, and its own
    // children are not visited.
    if (active == g->_activeInHierarchy) return;
    g->_activeInHierarchy = active;
    changed.emplace_back(g);
    for (size_t i = 0; i < g->transform().childCount(); ++i) flip(g->transform().GetChild(i)->gameObject(), active);
  };
  flip(go, parentActive);
  const bool active = go->_activeInHierarchy;
  for (auto& ref : changed) {
    GameObject* g = ref.Get();
    // Stops when a callback flips the object back, since the nested ActivateTree has then dealt
    // with its components. Reading the size each time takes in components added by a callback.
    for (size_t i = 0; g && i < g->_components.size() && g->_activeInHierarchy == active; ++i) {
      Component* c = g->_components[i].get();
      if (c->_removed) continue;
      if (active) {
        if (!c->_awoken) {
          c->_awoken = true;
          c->Awake();
        }
        if (ref && c->_enabled && !c->_onEnableCalled && g->_activeInHierarchy) EnableComponent(c);
      } else {
        DisableComponent(c);
        // Switching off just the component goes through DisableComponent alone, which leaves its
        // routines running; deactivating the object ends them.
        _routines.StopAll(c);
      }
      g = ref.Get();  // a callback may have destroyed the object
    }
  }
}

void World::OnComponentAttached(Component* c) {
  GameObject* go = c->_gameObject;
  if (!go->_activeInHierarchy) return;  // Awake waits for the object's first activation
  Ref<Component> guard(c);
  c->_awoken = true;
  c->Awake();
  if (guard && c->_enabled && go->_activeInHierarchy && !c->_onEnableCalled) EnableComponent(c);
}

void World::OnComponentEnabledChanged(Component* c) {
  if (!c->_gameObject->_activeInHierarchy || !c->_awoken || c->_removed) return;
  if (c->_enabled)
    EnableComponent(c);
  else
    DisableComponent(c);
}

void World::EnableComponent(Component* c) {
  c->_onEnableCalled = true;
  Ref<Component> guard(c);
  c->OnEnable();
  // OnEnable may have destroyed the component or switched it off, in which case DisableComponent
  // has cleared the flag set above and no Start must be queued.
  if (!guard || !c->_onEnableCalled) return;
  if (!c->_started) {
    if (!c->_startQueued) {
      c->_startQueued = true;
      _pendingStart.emplace_back(c);
    }
  } else {
    AddToPhases(c);
  }
}

void World::DisableComponent(Component* c) {
  if (!c->_onEnableCalled) return;
  c->_onEnableCalled = false;
  RemoveFromPhases(c);
  c->OnDisable();
}

void World::RunPendingStarts() {
  if (_pendingStart.empty()) return;
  std::vector<Ref<Component>> batch;
  batch.swap(_pendingStart);
  for (auto& ref : batch) {
    Component* c = ref.Get();
    if (!c) continue;
    c->_startQueued = false;
    // A component that is off now is dropped; with _startQueued cleared, its next enabling queues
    // it again.
    if (c->_started || !c->_onEnableCalled || !c->isActiveAndEnabled()) continue;
    c->_started = true;
    c->Start();
    if (ref && c->_onEnableCalled) AddToPhases(c);
  }
}

void World::AddToPhases(Component* c) {
  static constexpr std::uint8_t bits[3] = {Component::kFixedPhase, Component::kUpdatePhase, Component::kLatePhase};
  for (int p = 0; p < 3; ++p) {
    if ((c->_phaseUnused & bits[p]) || c->_slot[p] >= 0) continue;
    c->_slot[p] = int(_phases[p].items.size());
    _phases[p].items.push_back(c);
  }
}

void World::RemoveFromPhases(Component* c) {
  for (int p = 0; p < 3; ++p) {
    if (c->_slot[p] < 0) continue;
    // The entry is blanked, not erased, because RunPhase may be walking this list: erasing index 2
    // during its own turn would move index 3 there, and the walk would skip it.
    _phases[p].items[c->_slot[p]] = nullptr;
    _phases[p].dirty = true;
    c->_slot[p] = -1;
  }
}

void World::RunPhase(int p) {
  static constexpr std::uint8_t bits[3] = {Component::kFixedPhase, Component::kUpdatePhase, Component::kLatePhase};
  auto& items = _phases[p].items;
  for (size_t i = 0; i < items.size(); ++i) {
    Component* c = items[i];
    if (!c) continue;
    switch (p) {
      case 0: c->FixedUpdate(); break;
      case 1: c->Update(); break;
      default: c->LateUpdate(); break;
    }
    // The base hook marks a phase the component does not use; it leaves that phase for good.
    if (items[i] == c && (c->_phaseUnused & bits[p])) {
      items[i] = nullptr;
      c->_slot[p] = -1;
      _phases[p].dirty = true;
    }
  }
  Compact(p);
}

void World::Compact(int p) {
  auto& list = _phases[p];
  if (!list.dirty) return;
  list.dirty = false;
  std::erase(list.items, nullptr);
  // When [A, null, B] becomes [A, B], B's slot goes from 2 to 1; with a stale slot
  // RemoveFromPhases would blank the wrong entry.
  for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_slot[p] = int(i);
}

// ---------------------------------------------------------------- destruction

void World::DestroyLater(Object* obj) {
  if (obj->_destroyRequested) return;
  obj->_destroyRequested = true;
  _pendingDestroy.emplace_back(obj);
}

void World::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyGameObject(go);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponent(c);
}

void World::TearDownComponent(Component* c) {
  if (c->_removed) return;
  Ref<Component> guard(c);
  if (c->_onEnableCalled) DisableComponent(c);
  if (!guard) return;
  // Set between OnDisable and OnDestroy: from here on a change of the enabled state is ignored and
  // a second teardown returns at once.
  c->_removed = true;
  GameObject::HierarchyChanged();
  RemoveFromPhases(c);
  if (c->_awoken) c->OnDestroy();
  _routines.StopAll(c);
  _invokes.CancelAll(c);
  c->MarkDead();
}

void World::TearDownTree(GameObject* go) {
  go->_destroyRequested = true;
  go->_activeSelf = false;  // dying: deactivate the subtree first so OnDisable precedes OnDestroy
  if (go->_activeInHierarchy) ActivateTree(go, false);
  // A parent's components get OnDestroy before those of its children. Nothing is freed in this
  // walk; DestroyGameObject releases the top object afterwards.
  for (size_t i = 0; i < go->_components.size(); ++i) TearDownComponent(go->_components[i].get());
  for (size_t i = 0; i < go->transform().childCount(); ++i) TearDownTree(go->transform().GetChild(i)->gameObject());
  go->MarkDead();
}

void World::DestroyGameObject(GameObject* go) {
  TearDownTree(go);
  auto& list = go->transform().Siblings();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
  if (it != list.end()) {
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
  }
}

void World::DestroyComponent(Component* c) {
  TearDownComponent(c);
  auto& list = c->_gameObject->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

// ---------------------------------------------------------------- frame

int World::AddSystem(FramePhase phase, std::function<void()> fn) {
  int id = ++_nextSystem;
  _systems.push_back(System{id, phase, std::move(fn)});
  return id;
}

void World::RemoveSystem(int id) {
  for (auto& s : _systems)
    if (s.id == id) s.fn = nullptr;
}

void World::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < _systems.size(); ++i)
    if (_systems[i].phase == phase && _systems[i].fn) {
      // A copy is called because the function may add systems, which can move the vector's
      // storage, or remove itself while it runs.
      auto fn = _systems[i].fn;
      fn();
    }
  std::erase_if(_systems, [](const System& s) { return !s.fn; });
}

void World::SetApplicationPaused(bool paused) {
  for (Scene* scene : {_active.get(), _persistent.get()})
    for (GameObject* root : scene->GetRootGameObjects())
      for (Component* c : root->GetComponentsInChildren<Component>(true)) c->OnApplicationPause(paused);
}

void World::Tick(float realDt) {
  TimeState& t = _time;
  ++t.frameCount;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  // The cap comes before the scale and applies to game time only; unscaledTime takes the full
  // frame.
  const float dt = std::min(realDt, Time::kMaximumDeltaTime) * t.timeScale;
  t.deltaTime = dt;
  t.time += dt;
  // With a smoothed value of 0.010 and a new dt of 0.020 the result is 0.012; the first frame has
  // no history and takes dt itself.
  t.smoothDeltaTime = t.frameCount == 1 ? dt : t.smoothDeltaTime + (dt - t.smoothDeltaTime) * kSmoothDeltaWeight;

  RunPendingStarts();
  t.fixedAccumulator += dt;
  // A dt of 0.05 with steps of 0.02 runs two steps and carries 0.01 over. The small tolerance lets
  // a step run when rounding leaves the sum a hair short, and the check above zero prevents an
  // endless loop.
  while (t.fixedDeltaTime > 0 && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    RunPhase(0);
    RunSystems(FramePhase::FixedStep);
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.inFixedStep = false;
    t.deltaTime = dt;
  }

  RunSystems(FramePhase::Input);
  // Components enabled during the fixed steps or by input systems get their Start before their
  // first Update.
  RunPendingStarts();
  RunPhase(1);
  _routines.ResumeUpdate(t.frameCount, t.time, t.unscaledTime);
  _invokes.RunDue(t.time);
  RunSystems(FramePhase::Update);
  RunPhase(2);
  RunSystems(FramePhase::LateUpdate);
  if (_drawEnabled) RunSystems(FramePhase::Draw);
  _routines.ResumeEndOfFrame(t.frameCount);
  RunSystems(FramePhase::EndOfFrame);

  // Destructions requested while a batch is being destroyed form the next batch, so they still
  // happen in this frame.
  while (!_pendingDestroy.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(_pendingDestroy);
    for (auto& r : batch)
      if (Object* o = r.Get()) DestroyNow(o);
  }
  if (!_pendingScene.empty()) SwitchScene();
}

}  // namespace engine
