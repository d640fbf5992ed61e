/*
 * Checks how events and object references behave when listeners or objects go away, including in
 * the middle of a firing. Listeners append to local counters or lists, so the values after each
 * Invoke show who was called and in what order.
 */
#include <gtest/gtest.h>

#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace engine;

namespace {

TEST(EventTest, ListenerOfDestroyedComponentIsSkippedAndDropped) {
  World world;
  GameObject* go = GameObject::Create("Owner");
  struct Listener : Component {};
  auto* owner = go->AddComponent<Listener>();
  Event<int> ev;
  int bound = 0, free = 0;
  ev.Subscribe(owner, [&](int v) { bound += v; });
  ev.Subscribe([&](int v) { free += v; });
  ev.Invoke(1);
  Object::DestroyImmediate(go);
  ev.Invoke(2);
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(free, 3);
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(EventTest, OnceListenerRemovesItselfEvenWhenItFiresTheEventAgain) {
  Event<> ev;
  int calls = 0;
  // The listener has to be gone before it is called; otherwise the inner Invoke would call it
  // again without end.
  ev.SubscribeOnce([&] {
    ++calls;
    ev.Invoke();
  });
  ev.Invoke();
  ev.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(EventTest, ChangesDuringFiringApplyToLaterFirings) {
  Event<> ev;
  std::vector<int> order;
  EventToken second = 0;
  ev.Subscribe([&] {
    order.push_back(1);
    // Captured by reference, because the token is assigned only after this listener has been
    // subscribed.
    ev.Unsubscribe(second);            // removed while firing: not called
    ev.Subscribe([&] { order.push_back(3); });  // added while firing: next time
  });
  second = ev.Subscribe([&] { order.push_back(2); });
  ev.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1}));
  order.clear();
  ev.Invoke();
  // The second firing adds another 3 as well, but that one waits its turn, so a single 3 is heard.
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(EventTest, RefReadsNoneAfterDestruction) {
  World world;
  GameObject* go = GameObject::Create("X");
  struct C : Component {};
  Ref<C> comp(go->AddComponent<C>());
  Ref<GameObject> obj(go);
  Ref<Component> base = comp;
  EXPECT_EQ(base.Get(), comp.Get());
  Object::DestroyImmediate(comp.Get());
  EXPECT_FALSE(comp);
  EXPECT_FALSE(base);
  EXPECT_TRUE(obj);
}

}  // namespace
