// The enabled renderers are listed in the order they were enabled, however many come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

std::string Names() {
  std::string out;
  for (const MeshRenderer* r : MeshRenderer::allEnabled()) out += r->gameObject()->name();
  return out;
}

TEST(MeshRendererListTest, KeepsTheOrderOfEnablingThroughDisablesAndDestroys) {
  World world;
  world.SetDrawEnabled(false);
  std::vector<GameObject*> objects;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    objects.push_back(GameObject::Create(name));
    objects.back()->AddComponent<MeshRenderer>();
  }
  EXPECT_EQ(Names(), "abcde");
  objects[1]->SetActive(false);
  objects[3]->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(Names(), "ace");
  objects[1]->SetActive(true);
  Object::DestroyImmediate(objects[0]);
  objects[3]->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_EQ(Names(), "cebd");
  // Many going at once, with no read in between, close up too.
  for (int i = 0; i < 50; ++i) GameObject::Create("x")->AddComponent<MeshRenderer>()->SetEnabled(false);
  objects[2]->SetActive(false);
  EXPECT_EQ(Names(), "ebd");
}

}  // namespace
