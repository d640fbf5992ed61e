/*
 * Checks how resource paths turn into files under the assets root, and how parsed JSON is cached,
 * released and reported when it cannot be read. The root and the cache sit behind static calls and
 * outlast a single call, so the order of loads, rewrites and clears inside a test matters.
 * Rewriting a file after loading it is how the cache tests tell a cached value from one read
 * again. The last test reads the real build list instead of temporary files.
 */
#include <stdlib.h>

#include "SceneTestSupport.h"

using namespace scenetest;

namespace {

class ResourcesTest : public SceneFixture {};

TEST_F(ResourcesTest, PathWithoutExtensionMapsUnderTheRoot) {
  EXPECT_EQ(Resources::FullPath("Prefabs/Windows/ShopWindow"), assetsDir() + "/Prefabs/Windows/ShopWindow.json");
  EXPECT_EQ(Resources::FullPath("SoundManager/Sounds/Jump1", "wav"), assetsDir() + "/SoundManager/Sounds/Jump1.wav");
  EXPECT_EQ(Resources::FullPath("Icons/Skins/A", ".png"), assetsDir() + "/Icons/Skins/A.png");
}

TEST_F(ResourcesTest, RootPrefersSetRootThenEnvironmentThenBuildDefault) {
  // Removed first, as a value set in the shell that runs the tests would win over the build
  // default.
  unsetenv("HF_ASSETS_DIR");
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), HF_DEFAULT_ASSETS_DIR);
  setenv("HF_ASSETS_DIR", "/tmp/from-env", 1);
  Resources::SetRoot("");  // the environment is read when the root is chosen
  EXPECT_EQ(Resources::Root(), "/tmp/from-env");
  Resources::SetRoot("/tmp/explicit");
  EXPECT_EQ(Resources::Root(), "/tmp/explicit");
  unsetenv("HF_ASSETS_DIR");
}

TEST_F(ResourcesTest, LoadJsonCachesUntilCleared) {
  WriteJson("Data/A", R"({"v": 1})");
  auto first = Resources::LoadJson("Data/A");
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["v"], 1);
  WriteJson("Data/A", R"({"v": 2})");
  EXPECT_EQ(Resources::LoadJson("Data/A"), first);  // same parsed object, file not re-read
  Resources::ClearCache();
  auto second = Resources::LoadJson("Data/A");
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["v"], 2);
}

TEST_F(ResourcesTest, ReleaseUnusedForgetsFilesNobodyHoldsButKeepsTheNewestWithinTheBudget) {
  const std::string small = R"({"v": 1})";
  for (const char* path : {"Data/Held", "Data/Old", "Data/New"}) WriteJson(path, small);
  auto held = Resources::LoadJson("Data/Held");
  // The returned pointer is dropped at once, so Old and New are cached but held by nobody, with
  // Old the earlier of the two.
  ASSERT_TRUE(Resources::LoadJson("Data/Old"));
  ASSERT_TRUE(Resources::LoadJson("Data/New"));
  for (const char* path : {"Data/Held", "Data/Old", "Data/New"}) WriteJson(path, R"({"v": 2})");

  // The budget is counted against file size: each text is 8 bytes, so 8 bytes leave room for one
  // of the two unused files. Held is in use and is not released.
  EXPECT_EQ(Resources::ReleaseUnused(small.size()), 1u);  // room for one unused file: the newest
  EXPECT_EQ(Resources::LoadJson("Data/Held"), held);
  EXPECT_EQ((*Resources::LoadJson("Data/New"))["v"], 1);
  EXPECT_EQ((*Resources::LoadJson("Data/Old"))["v"], 2) << "forgotten, so read again";
  held.reset();
  // All three are unused now: Held was let go, New stayed cached and Old came back with the read
  // above.
  EXPECT_EQ(Resources::ReleaseUnused(0), 3u);
  EXPECT_EQ(Resources::cachedCount(), 0u);
}

TEST_F(ResourcesTest, DataAssetAtTheAssetsRoot) {
  WriteJson("StaticData", R"({"BaseParams": {"Credits": 3}})");
  LogRecorder log;
  auto data = Resources::LoadJson("StaticData");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["BaseParams"]["Credits"], 3);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, CacheDoesNotMixRoots) {
  WriteJson("Data/A", R"({"v": 1})");
  ASSERT_TRUE(Resources::LoadJson("Data/A"));
  testutil::TempDir other;
  // Points at an empty directory. Data/A was cached under the first root, and that copy must not
  // be served here.
  Resources::SetRoot(other.path());
  LogRecorder log;
  EXPECT_FALSE(Resources::LoadJson("Data/A"));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ResourcesTest, MissingOrMalformedJsonIsNoneAndOneLine) {
  // On the third line the brace stands where a value is due, at column 8 after two spaces, the
  // key, the colon and a space.
  WriteJson("Data/Bad", "{\n  \"a\": 1,\n  \"b\": }\n");
  WriteJson("Data/Empty", "");
  struct Case {
    const char* path;
    std::string line;
  } cases[] = {
      {"Data/Missing", "Data/Missing: file not found at " + assetsDir() + "/Data/Missing.json"},
      {"StaticData", "StaticData: file not found at " + assetsDir() + "/StaticData.json"},
      {"Data/Bad", "Data/Bad: malformed JSON at line 3, column 8"},
      {"Data/Empty", "Data/Empty: malformed JSON at line 1, column 1"},
  };
  for (const Case& c : cases) {
    LogRecorder log;
    EXPECT_FALSE(Resources::LoadJson(c.path)) << c.path;
    EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << c.path;
  }
}

TEST_F(ResourcesTest, TextAndExistence) {
  testutil::WriteFile(assetsDir() + "/notes.txt", "line one\nline two\n");
  EXPECT_TRUE(Resources::Exists("notes", "txt"));
  EXPECT_FALSE(Resources::Exists("notes"));  // no notes.json
  EXPECT_EQ(Resources::LoadText("notes", "txt"), "line one\nline two\n");
  LogRecorder log;
  EXPECT_FALSE(Resources::LoadText("absent", "txt"));
  EXPECT_EQ(log.lines, std::vector<std::string>{"absent: file not found at " + assetsDir() + "/absent.txt"});
}

TEST_F(ResourcesTest, DirectoryIsNotAResource) {
  // The name carries .json so that the mapped path does exist on disk; being a directory must
  // still rule it out.
  std::filesystem::create_directories(assetsDir() + "/Prefabs/Dir.json");
  EXPECT_FALSE(Resources::Exists("Prefabs/Dir"));
  LogRecorder log;
  EXPECT_FALSE(Resources::LoadJson("Prefabs/Dir"));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ResourcesAssetsTest, BuildListNamesBothScenes) {
  Resources::SetRoot("");
  Resources::ClearCache();
  auto settings = Resources::LoadJson("Scenes/BuildSettings");
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["scenes"], nlohmann::json::parse(R"(["Preloader", "SampleScene"])"));
}

}  // namespace
