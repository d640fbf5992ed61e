// Physics step on the shared reference arena (peer-arena.json, read at run time: HF_PEER_ARENA
// overrides its path): 20x20 unit cells with holes and raised blocks, 10 capsules walking at
// 5 u/s toward random points picked anew every 2 s, 50 Hz. Reports mean and p99 over 5,000 steps
// after 100 warm-up steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "PeerArenaBodies.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// Times one physics step of the same walking crowd three ways: the engine's physics step alone,
// the engine's whole step with probes, and bare Bullet. RunArena creates the World, has BuildArena
// fill it with colliders and Walker objects, then ticks it; the walkers steer and the physics step
// resolves their moves. One Shared per run carries the random generator, the free cells and the
// tallies, and the walkers reach it through a raw pointer. The grid size and free cells must be
// set before points are drawn, and the warm-up runs before any sample is kept.
constexpr int CELL = 8, CHARACTER = 9;
// At 0.02 s a step the warm-up is 100 * 0.02 = 2 s of walking. MEASURED is also the iteration
// count registered below.
constexpr int WARM_UP = 100, MEASURED = 5000;
constexpr float DT = 0.02f;

using hf_bench::Arena;
using hf_bench::CellCentre;

struct Shared {
  // The fixed seed makes a run's sequence of draws repeatable.
  std::mt19937 rng{12345};
  std::vector<std::pair<int, int>> freeCells;
  int grid = 20;
  long contacts = 0, falls = 0;
  bool probes = false;
  // Ignores freeCells, so a target can lie over a hole or a block and draw a walker into it.
  // Braces evaluate left to right, so x is drawn before z.
  Vector3 RandomPoint() {
    std::uniform_real_distribution<float> d(-hf_bench::HalfSpan(grid), hf_bench::HalfSpan(grid));
    return {d(rng), 0, d(rng)};
  }
  Vector3 RandomFreeCell() {
    // Both bounds are inclusive, so 400 free cells give indices 0 to 399. The list must not be
    // empty.
    auto [i, j] = freeCells[std::uniform_int_distribution<size_t>(0, freeCells.size() - 1)(rng)];
    const Vector3 c = CellCentre(grid, i, j);
    return {c.x, 0, c.z};
  }
};

// Walks toward a target like a character's physics step: turn, move, and (optionally) the
// three probes a character casts each step.
class Walker : public Component {
 public:
  Shared* shared = nullptr;
  float speed = 5, retarget = 2, height = 1, radius = 0.3f;

  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    const Vector3 p = rb->position();
    // The return leaves _target and _stepsLeft as they were, so the walker afterwards resumes its
    // old course.
    if (p.y < -5) {  // fell through a hole: back onto the arena
      ++shared->falls;
      rb->SetPosition(shared->RandomFreeCell());
      rb->SetVelocity(Vector3(0.f));
      return;
    }
    // _stepsLeft starts at 0, so the first step picks a target at once.
    if (--_stepsLeft <= 0) {
      _target = shared->RandomPoint();
      // Adding 0.5 rounds to the nearest step where a bare cast would truncate: 2 / 0.02 gives 100
      // steps even if the float quotient lands just below 100.
      _stepsLeft = int(retarget / DT + 0.5f);
    }
    Vector3 d{_target.x - p.x, 0, _target.z - p.z};
    // Normalising a zero vector would give NaN, so a walker on its target stands still and casts
    // no probes that step.
    if (glm::length(d) < 1e-3f) return;
    d = glm::normalize(d);
    rb->SetRotation(math::LookRotation(d));
    // At speed 5 this is 5 * 0.02 = 0.1 units per step.
    rb->MovePosition(p + transform().forward() * speed * DT);
    if (shared->probes) Probe(p);
  }
  // Counts contacts as they begin, whereas the bare Bullet run tallies touching pairs on each
  // step.
  void OnCollisionEnter(const Collision&) override { ++shared->contacts; }

 private:
  void Probe(const Vector3& p) {
    const Vector3 up{0, 1, 0}, fwd = transform().forward();
    // Layer 8 gives the mask 256: cells and blocks are hit, walkers on layer 9 are not.
    const int ground = 1 << CELL;
    // With height 1 the ray runs from 1 above p to 0.1 below it. The second cast does the same
    // 0.25 ahead.
    Physics::RaycastNonAlloc(p + up * height, -up, _hit, height + 0.1f, ground, QueryTriggerInteraction::Ignore);
    Physics::RaycastNonAlloc(p + up * height + fwd * 0.25f, -up, _hit, height + 0.1f, ground,
                             QueryTriggerInteraction::Ignore);
    // Starts at the walker's axis, so adding the radius makes it reach 0.25 past the capsule's
    // side.
    Physics::RaycastNonAlloc(p + up * 0.25f, fwd, _hit, radius + 0.25f, ground, QueryTriggerInteraction::Ignore);
  }

  Vector3 _target{0.f};
  int _stepsLeft = 0;
  RaycastHit _hit[1];
};

void BuildArena(const Arena& a, Shared& shared) {
  shared.grid = a.grid;
  for (int i = 0; i < a.grid; ++i)
    for (int j = 0; j < a.grid; ++j) {
      // A hole gets no collider and no freeCells entry, so walkers can fall through it but are
      // never placed over it.
      if (a.holes.count({i, j})) continue;
      GameObject* cell = GameObject::Create("Cell");
      cell->SetLayer(CELL);
      cell->transform().SetPosition(CellCentre(a.grid, i, j));
      cell->AddComponent<BoxCollider>()->SetSize(a.cellSize);
      // The block stands on y 0 above its cell. Leaving the cell out of freeCells keeps walkers
      // from being placed inside the block.
      if (a.blocks.count({i, j})) {
        GameObject* block = GameObject::Create("Block");
        block->SetLayer(CELL);
        const Vector3 c = CellCentre(a.grid, i, j);
        block->transform().SetPosition({c.x, a.blockSize.y / 2, c.z});
        block->AddComponent<BoxCollider>()->SetSize(a.blockSize);
      } else {
        shared.freeCells.push_back({i, j});
      }
    }
  for (int k = 0; k < a.characters; ++k) {
    GameObject* go = GameObject::Create("Character");
    go->SetLayer(CHARACTER);
    // Cells are drawn with replacement, so two characters may start in the same one.
    go->transform().SetPosition(shared.RandomFreeCell());
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(a.radius);
    capsule->SetHeight(a.height);
    // Lifts the capsule by half its height so that the object's origin is at its foot, matching
    // the y 0 of RandomFreeCell.
    capsule->SetCenter({0, a.height / 2, 0});
    auto* w = go->AddComponent<Walker>();
    w->shared = &shared;
    w->speed = a.speed;
    w->retarget = a.retarget;
    w->height = a.height;
    w->radius = a.radius;
  }
}

// Takes a copy, so sorting leaves the caller's samples in order. Needs at least one sample.
double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  // With 5,000 samples, q 0.99 reads index 4950; q 1.0 would read 5000 and is clamped to 4999, the
  // maximum.
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// `probes`: time the whole fixed step (walkers with their probes, then physics) instead of the
// physics step alone.
void RunArena(benchmark::State& state, bool probes) {
  Log::SetStderrEnabled(false);
  const Arena arena = hf_bench::LoadArena("PhysicsBench");
  World world;
  world.SetDrawEnabled(false);
  world.time().fixedDeltaTime = DT;
  Shared shared;
  shared.probes = probes;

  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  double lastStep = 0;
  // Systems run in the order they were added: this one before the physics world's, the other after.
  world.AddSystem(FramePhase::FixedStep, [&] { started = Clock::now(); });
  // Must stay between the two AddSystem calls, so that the physics world's system falls between
  // the two clock readings.
  BuildArena(arena, shared);
  world.AddSystem(FramePhase::FixedStep, [&] {
    lastStep = std::chrono::duration<double, std::micro>(Clock::now() - started).count();
  });

  for (int i = 0; i < WARM_UP; ++i) world.Tick(DT);
  // Clears the warm-up's tallies, so the counters cover the measured steps alone.
  shared.contacts = shared.falls = 0;
  std::vector<double> samples;
  samples.reserve(MEASURED);
  for (auto _ : state) {
    const Clock::time_point tick = Clock::now();
    world.Tick(DT);
    const double whole = std::chrono::duration<double, std::micro>(Clock::now() - tick).count();
    const double us = probes ? whole : lastStep;
    samples.push_back(us);
    // The library expects seconds: 250 us is passed as 0.00025.
    state.SetIterationTime(us * 1e-6);
  }
  double sum = 0;
  for (double s : samples) sum += s;
  state.counters["mean_us"] = sum / double(samples.size());
  state.counters["p99_us"] = Percentile(samples, 0.99);
  state.counters["max_us"] = Percentile(samples, 1.0);
  state.counters["contacts_per_step"] = double(shared.contacts) / double(samples.size());
  state.counters["falls"] = double(shared.falls);
}

// The same workload written straight against Bullet, no engine around it: what this machine gives
// right now, to read the figures above against (the machine is shared).
void BM_PeerArenaBulletAlone(benchmark::State& state) {
  // Uses the same seed and cell order as RunArena, so the capsules start in the same cells.
  const Arena arena = hf_bench::LoadArena("PhysicsBench");
  Shared shared;
  shared.grid = arena.grid;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Skips refreshing the bounds of inactive objects, which spares the static cells that work on
  // each step.
  world.setForceUpdateAllAabbs(false);
  // Bullet boxes take half extents, hence the 0.5. One shape serves all the cells.
  btBoxShape cellShape(btVector3(arena.cellSize.x, arena.cellSize.y, arena.cellSize.z) * 0.5f);
  btBoxShape blockShape(btVector3(arena.blockSize.x, arena.blockSize.y, arena.blockSize.z) * 0.5f);
  // Bullet measures capsule height between the two cap centres: height 1 and radius 0.3 give 1 -
  // 0.6 = 0.4.
  btCapsuleShape capsule(arena.radius, arena.height - 2 * arena.radius);
  // The world holds raw pointers and owns none of these objects, so this vector keeps them alive.
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  auto addFixed = [&](btCollisionShape* shape, const Vector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    fixed.push_back(std::move(o));
  };
  for (int i = 0; i < arena.grid; ++i)
    for (int j = 0; j < arena.grid; ++j) {
      if (arena.holes.count({i, j})) continue;
      const Vector3 c = CellCentre(arena.grid, i, j);
      addFixed(&cellShape, c);
      if (arena.blocks.count({i, j}))
        addFixed(&blockShape, {c.x, arena.blockSize.y / 2, c.z});
      else
        shared.freeCells.push_back({i, j});
    }
  struct Walk {
    std::unique_ptr<btRigidBody> body;
    Vector3 target{0.f};
    int stepsLeft = 0;
  };
  std::vector<Walk> walkers(size_t(arena.characters));
  btVector3 inertia;
  capsule.calculateLocalInertia(1, inertia);
  for (auto& w : walkers) {
    // A Bullet body's origin is the capsule's centre, so it is raised by half the height to put
    // the foot at y 0.
    const Vector3 p = shared.RandomFreeCell() + Vector3(0, arena.height / 2, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &capsule, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    w.body = std::make_unique<btRigidBody>(info);
    // Keeps the capsule upright, as SetFreezeRotation does for the engine's characters.
    w.body->setAngularFactor(0);
    world.addRigidBody(w.body.get());
  }
  long contacts = 0;
  auto step = [&] {
    for (auto& w : walkers) {
      btTransform t = w.body->getWorldTransform();
      const btVector3 o = t.getOrigin();
      if (o.y() < -5) {  // fell through a hole: back onto the arena, as the engine's walkers do
        const Vector3 p = shared.RandomFreeCell() + Vector3(0, arena.height / 2, 0);
        t.setOrigin(btVector3(p.x, p.y, p.z));
        w.body->setCenterOfMassTransform(t);
        w.body->setLinearVelocity(btVector3(0, 0, 0));
        continue;
      }
      if (--w.stepsLeft <= 0) {
        w.target = shared.RandomPoint();
        w.stepsLeft = int(arena.retarget / DT + 0.5f);
      }
      btVector3 d(w.target.x - o.x(), 0, w.target.z - o.z());
      if (d.length() < 1e-3f) continue;
      d.normalize();
      t.setOrigin(o + d * arena.speed * DT);
      w.body->setCenterOfMassTransform(t);
      // Setting the transform does not wake a sleeping body, and gravity and contacts would then
      // pass it by.
      w.body->activate(true);
    }
    // Zero substeps makes Bullet advance by exactly DT in one step, with no leftover time carried
    // over.
    world.stepSimulation(DT, 0, DT);
    // A manifold can exist for a near pair with no contact points, so those with none are not
    // counted.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) contacts += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  };
  for (int i = 0; i < WARM_UP; ++i) step();
  std::vector<double> samples;
  for (auto _ : state) {
    // The timed span covers the steering loop and the contact count as well as stepSimulation.
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    samples.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  double sum = 0;
  for (double v : samples) sum += v;
  state.counters["mean_us"] = sum / double(samples.size());
  state.counters["p99_us"] = Percentile(samples, 0.99);
  // Bodies and cells are destroyed before the world, being declared after it, so they must leave
  // it first.
  for (auto& w : walkers) world.removeRigidBody(w.body.get());
  for (auto& o : fixed) world.removeCollisionObject(o.get());
  benchmark::DoNotOptimize(contacts);
}

void BM_PeerArenaPhysicsStep(benchmark::State& state) { RunArena(state, false); }
void BM_PeerArenaStepWithProbes(benchmark::State& state) { RunArena(state, true); }

// Manual time makes the library use the value given to SetIterationTime, and the fixed iteration
// count gives the percentiles 5,000 samples.
BENCHMARK(BM_PeerArenaBulletAlone)->Iterations(MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerArenaPhysicsStep)->Iterations(MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerArenaStepWithProbes)->Iterations(MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
