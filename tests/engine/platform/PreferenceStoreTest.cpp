/*
 * Exercises the preference store through real files: values are set in memory, written by Save and
 * read back by a second store on the same path, so a check on the second store is a check of the
 * disk. Other tests plant damaged, deeply nested or blocked files first and look at what the store
 * reports, sets aside or leaves alone. One test kills a writing process again and again to show
 * that the file is whole at any moment. The last tests cover how the data folder is chosen and the
 * hook that runs after a flush.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testutil::ReadFile;
using testutil::WriteFile;

namespace {

// Collects log lines while alive.
struct LogCapture {
  std::vector<std::string> lines;
  int id;
  // The sink holds a pointer to this object, so a capture must stay where it was built. The lines
  // member is declared before id and is therefore ready when the sink is registered.
  LogCapture() : id(engine::Log::AddSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); })) {}
  ~LogCapture() { engine::Log::RemoveSink(id); }
};

// Returns full paths in directory order, which is unspecified; callers expecting more than one
// file must not rely on it.
std::vector<std::string> CorruptFilesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
  return out;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testutil::TempDir dir;
  std::string file = dir.File("prefs.json");
};

TEST_F(PreferenceStoreTest, ValuesSurviveAFlushAndReloadWithTheirTypes) {
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0}, {"neg", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
  // The smallest values catch a writer that prints too few digits, since 1e-45f is subnormal and
  // would easily turn into zero.
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f}, {"one", 1.0f}, {"negHalf", -3.5f}, {"tiny", 1e-30f}, {"big", FLT_MAX}, {"denorm", 1e-45f}};
  // The nul case passes its length of 3, because a plain literal would end at the zero byte and
  // store only "a".
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"cyrillic", "Игрок"},
      {"cjk", "玩家 プレイヤー"},
      {"emoji", "bomb \xF0\x9F\x92\xA3"},
      {"escapes", "quote \" backslash \\ newline \n tab \t"},
      {"nul", std::string("a\0b", 3)},
      {"json", R"({"_name":"Игрок","_items":[{"Type":0,"Ident":"Coins","Amount":5}]})"},
      {"Ключ", "keys may be UTF-8 too"}};

  {
    // The block ends this store before the next one opens, so the values below can only come from
    // the file.
    PreferenceStore store(file);
    for (auto& [k, v] : ints) store.SetInt(k, v);
    for (auto& [k, v] : floats) store.SetFloat(k, v);
    for (auto& [k, v] : strings) store.SetString(k, v);
    ASSERT_TRUE(store.Save());
  }

  PreferenceStore reloaded(file);
  for (auto& [k, v] : ints) {
    EXPECT_EQ(reloaded.GetInt(k, 42), v) << k;
    // 42 appears in neither number table, so getting it back means the getter refused the type
    // instead of converting the value.
    EXPECT_EQ(reloaded.GetFloat(k, 42.f), 42.f) << k << " must stay an int";
  }
  for (auto& [k, v] : floats) {
    EXPECT_EQ(reloaded.GetFloat(k, 42.f), v) << k;
    EXPECT_EQ(reloaded.GetInt(k, 42), 42) << k << " must stay a float";
  }
  for (auto& [k, v] : strings) {
    EXPECT_EQ(reloaded.GetString(k, "default"), v) << k;
    EXPECT_EQ(reloaded.GetInt(k, 42), 42) << k;
  }
  EXPECT_EQ(reloaded.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(reloaded.GetInt("missing", 7), 7);
  EXPECT_EQ(reloaded.GetFloat("missing", 0.5f), 0.5f);
}

TEST_F(PreferenceStoreTest, FloatsAreWrittenInTheirShortestForm) {
  PreferenceStore store(file);
  store.SetFloat("SM_MusicVolume", 0.1f);
  store.SetFloat("SM_SoundVolume", 1.0f);
  ASSERT_TRUE(store.Save());
  auto j = nlohmann::json::parse(ReadFile(file));
  // Widened to double without care, 0.1f would print as 0.10000000149011612.
  EXPECT_EQ(j["SM_MusicVolume"].dump(), "0.1");
  EXPECT_EQ(j["SM_SoundVolume"].dump(), "1.0");  // a float, not the int 1
}

TEST_F(PreferenceStoreTest, OverwritingAKeyChangesItsType) {
  PreferenceStore store(file);
  store.SetInt("k", 3);
  store.SetString("k", "three");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "three");
}

TEST_F(PreferenceStoreTest, DeletionsAreFlushedToo) {
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    // Deleting a key that was never set must do no harm to the others or to the save.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("b"));
  // A cleared store is still written as an empty object; a file of zero bytes would count as
  // corrupt on the next load.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, WritesStayInMemoryUntilSave) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file));
  // A second store on the same path sees only what is on disk, which is nothing until Save.
  EXPECT_EQ(PreferenceStore(file).HasKey("a"), false);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndNoComplaint) {
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("god"));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(CorruptFilesIn(dir.path()).empty());
}

TEST_F(PreferenceStoreTest, SaveCreatesMissingDirectories) {
  const std::string nested = dir.File("a/b/prefs.json");
  PreferenceStore store(nested);
  store.SetString("god", "{}");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(nested).GetString("god"), "{}");
}

TEST_F(PreferenceStoreTest, MembersOfOtherKindsAreKeptButNotReadAsValues) {
  // None of these kinds has a getter, so HasKey says yes while each getter returns its default.
  // They must still be written back, or saving one setting would erase data the store doesn't
  // understand.
  WriteFile(file, R"({"flag": true, "list": [1, 2], "n": null, "god": "{}"})");
  PreferenceStore store(file);
  EXPECT_TRUE(store.HasKey("flag"));
  EXPECT_EQ(store.GetInt("flag", 5), 5);
  EXPECT_EQ(store.GetString("list", "x"), "x");
  EXPECT_EQ(store.GetFloat("n", 2.f), 2.f);
  store.SetInt("added", 1);
  ASSERT_TRUE(store.Save());
  auto j = nlohmann::json::parse(ReadFile(file));
  EXPECT_EQ(j["flag"], true);
  EXPECT_EQ(j["list"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(j["god"], "{}");
}

TEST_F(PreferenceStoreTest, IntegersOutsideIntRangeReadAsDefault) {
  // 4294967296 is 2 to the power 32, so cutting it to 32 bits would give 0, a believable but wrong
  // value. The default shows that the range is checked first.
  WriteFile(file, R"({"huge": 4294967296, "negHuge": -4294967296, "ok": 2147483647})");
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("huge", -7), -7);
  EXPECT_EQ(store.GetInt("negHuge", -7), -7);
  EXPECT_EQ(store.GetInt("ok", -7), INT_MAX);
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndLogged) {
  LogCapture log;
  PreferenceStore store(file);
  store.SetFloat("v", 0.5f);
  // JSON has no way to write NaN or infinity. The refused call leaves the earlier 0.5 in place,
  // and a key that had no value stays absent.
  store.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("w", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("v"), 0.5f);
  EXPECT_FALSE(store.HasKey("w"));
  EXPECT_EQ(log.lines.size(), 2u);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(file)).is_object());
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsReplacedInsteadOfBreakingTheFlush) {
  PreferenceStore store(file);
  store.SetString("bad", std::string("ok\xFF\xFEok"));
  store.SetString("good", "Игрок");
  ASSERT_TRUE(store.Save());
  PreferenceStore reloaded(file);
  EXPECT_EQ(reloaded.GetString("good"), "Игрок");
  // Each of the two bad bytes becomes its own U+FFFD, which is EF BF BD in UTF-8, and the text
  // around them is kept.
  EXPECT_EQ(reloaded.GetString("bad"), "ok\xEF\xBF\xBD\xEF\xBF\xBDok");
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
  // The array and string cases are valid JSON, but the root has to be an object, so they are
  // treated like broken text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", R"({"god": "{\"_name\": \"Игр)"},
      {"empty file", ""},
      {"garbage", "\x01\x02 not json at all"},
      {"array", "[1, 2, 3]"},
      {"string", "\"god\""},
      {"invalid utf-8", "{\"god\": \"\xFF\xFE\"}"},
      {"trailing junk", "{\"a\": 1} {"},
  };
  for (auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // A fresh folder for each case keeps the count of set-aside files at exactly one.
    testutil::TempDir d;
    const std::string path = d.File("prefs.json");
    WriteFile(path, text);

    LogCapture log;
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("god"));
    EXPECT_FALSE(store.HasKey("a"));

    auto aside = CorruptFilesIn(d.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::path(aside[0]).filename().string().rfind("prefs.json.corrupt-", 0), 0u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_FALSE(fs::exists(path));

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    // The log line has to name both the original path and the copy, so that a player's data can be
    // found again.
    EXPECT_NE(log.lines[0].find(aside[0]), std::string::npos) << log.lines[0];

    // The game goes on: the next flush writes a fresh store and keeps the old one aside.
    store.SetString("god", "{}");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(path).GetString("god"), "{}");
    EXPECT_EQ(ReadFile(aside[0]), text);
  }
}

TEST_F(PreferenceStoreTest, TwoCorruptionsInOneSecondKeepBothCopies) {
  WriteFile(file, "first {");
  PreferenceStore a(file);
  WriteFile(file, "second {");
  PreferenceStore b(file);
  auto aside = CorruptFilesIn(dir.path());
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  // Directory order is unspecified, so the contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
}

TEST_F(PreferenceStoreTest, FailedFlushReportsAndReturnsFalse) {
  // A file where the store's folder should be: nothing can be created there.
  WriteFile(dir.File("blocker"), "a file");
  const std::string path = dir.File("blocker/prefs.json");
  PreferenceStore store(path);
  store.SetInt("version", 2);
  // The capture starts after the store is built and filled, so the single line counted below comes
  // from Save.
  LogCapture log;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot save " + path), std::string::npos) << log.lines[0];
  EXPECT_EQ(ReadFile(dir.File("blocker")), "a file");
}

// Whatever stands at the temp name (a stale file, a link planted to redirect the write, a
// directory that would block every save) gives way to a fresh file; a link's target is untouched.
TEST_F(PreferenceStoreTest, TheTempFileIsCreatedFreshWhateverStandsThere) {
  const std::string outside = dir.File("outside.txt");
  // Each function plants its obstacle at the path it is given, which is the store's path with
  // ".tmp" added.
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
      {"stale file", [](const std::string& tmp) { WriteFile(tmp, "half a store"); }},
      {"link", [&](const std::string& tmp) { fs::create_symlink(outside, tmp); }},
      {"dangling link", [&](const std::string& tmp) { fs::create_symlink(dir.File("nowhere"), tmp); }},
      {"directory", [](const std::string& tmp) { fs::create_directories(tmp + "/inside"); }},
  };
  for (const auto& [name, plant] : cases) {
    SCOPED_TRACE(name);
    WriteFile(outside, "not the store");
    // Clears what an earlier case may have left. On a link, remove_all deletes the link and not
    // its target.
    fs::remove_all(file + ".tmp");
    plant(file + ".tmp");
    PreferenceStore store(file);
    store.SetString("case", name);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetString("case"), name);
    EXPECT_EQ(ReadFile(outside), "not the store");
    EXPECT_FALSE(fs::is_symlink(file));
    // Opening the dangling link for writing would have created its target, so the target's absence
    // shows that the link was not followed.
    EXPECT_FALSE(fs::exists(dir.File("nowhere")));
  }
}

// Valid JSON nested past the limit would overflow the stack when printed: it is set aside like
// any bad file. What loads is written compact, so a save never multiplies the file's size.
TEST_F(PreferenceStoreTest, DeepNestingIsSetAsideAndTheStoreIsWrittenCompact) {
  const int depth = engine::BoundedJson::MAX_DEPTH;
  // The enclosing object adds a level, so Nested(n) is n + 1 deep.
  const auto Nested = [](int levels) {
    return "{\"god\":" + std::string(size_t(levels), '[') + std::string(size_t(levels), ']') + "}";
  };
  // With a limit of 64, Nested(64) is 65 deep and is set aside. Nested(63), used after the loop,
  // is exactly 64 deep and must load.
  for (const int levels : {200000, depth}) {  // the store's own object is one level
    SCOPED_TRACE(levels);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    WriteFile(file, Nested(levels));
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(CorruptFilesIn(dir.path()).size(), levels > depth - 1 ? 1u : 0u);
    if (levels > depth - 1) {
      EXPECT_FALSE(store.HasKey("god"));
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find("nests deeper than"), std::string::npos) << log.lines[0];
    }
  }
  WriteFile(file, Nested(depth - 1));
  PreferenceStore store(file);
  ASSERT_TRUE(store.HasKey("god"));
  ASSERT_TRUE(store.Save());
  // The saved text equals the input plus one newline, so no spaces or indentation were added.
  EXPECT_EQ(ReadFile(file), Nested(depth - 1) + "\n");
}

TEST_F(PreferenceStoreTest, UnboundStoreWorksInMemory) {
  PreferenceStore store;
  store.SetInt("a", 1);
  // With no path there is nothing to write, and that counts as success, not as a failed save.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, PrefsFacadeUsesTheBoundFile) {
  engine::Prefs::Bind(file);
  engine::Prefs::SetInt("SM_MusicMute", 1);
  engine::Prefs::SetFloat("SM_MusicVolume", 0.25f);
  engine::Prefs::SetString("god", "{}");
  EXPECT_TRUE(engine::Prefs::HasKey("god"));
  ASSERT_TRUE(engine::Prefs::Save());
  PreferenceStore check(file);
  EXPECT_EQ(check.GetInt("SM_MusicMute"), 1);
  EXPECT_EQ(check.GetFloat("SM_MusicVolume"), 0.25f);
  engine::Prefs::DeleteAll();
  ASSERT_TRUE(engine::Prefs::Save());
  EXPECT_FALSE(PreferenceStore(file).HasKey("god"));
  // Binding again replaces the contents with those of the new path, so keys from the first file
  // must not show through.
  engine::Prefs::Bind(dir.File("other.json"));
  EXPECT_FALSE(engine::Prefs::HasKey("god"));
}

// Content of the store after flush number `version`: grows with the version so that later
// flushes take longer and a torn write would show as a wrong payload.
std::string Payload(int version) {
  std::string s;
  // The product is taken modulo 60000 before 200 is added: version 1 asks for 331 bytes, version
  // 458 for 60198, and version 459 drops back to 329.
  const size_t length = 200 + size_t(version) * 131 % 60000;
  // Odd versions use two-byte letters, so a file cut at a random byte may also be invalid UTF-8,
  // and neighbouring versions never share their text.
  const char* word = (version % 2) ? "бомба " : "fuse ";
  while (s.size() < length) s += word;
  return s + std::to_string(version);
}

TEST_F(PreferenceStoreTest, FileIsNeverTornWhenTheWriterIsKilled) {
  {
    // The seed gives the first child a version to count from, and gives the parent a valid file to
    // check even if that child dies before its first flush.
    PreferenceStore seed(file);
    seed.SetInt("version", 0);
    seed.SetString("payload", Payload(0));
    ASSERT_TRUE(seed.Save());
  }
  std::mt19937 rng(12345);
  // Delays of 0 to 6 milliseconds spread the kills over startup, writing and the moments between
  // flushes.
  std::uniform_int_distribution<int> delayUs(0, 6000);
  int lastVersion = 0;
  int killsThatAdvanced = 0;
  constexpr int KILLS = 200;
  for (int k = 0; k < KILLS; ++k) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child loops until it is killed and never returns into the test framework, where it would
    // run the remaining tests a second time.
    if (pid == 0) {
      PreferenceStore store(file);
      // If the child could not read the store, it would go on from about minus a million, and the
      // parent's check that versions never go back would fail.
      int v = store.GetInt("version", -1000000);
      for (;;) {
        ++v;
        store.SetInt("version", v);
        store.SetString("payload", Payload(v));
        store.Save();
      }
    }
    usleep(useconds_t(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting first makes sure the writer is gone before the file is read, and leaves no zombie
    // behind.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited on its own at kill " << k;

    const std::string text = ReadFile(file);
    // With exceptions turned off, broken text gives a discarded value, so the failure can report
    // which kill caused it.
    auto j = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "torn file after kill " << k << ", " << text.size() << " bytes";
    ASSERT_TRUE(j.is_object());
    ASSERT_TRUE(j["version"].is_number_integer());
    const int v = j["version"].get<int>();
    // Equal versions are fine: the child was killed before it finished a flush, and the next one
    // continues from the same number.
    ASSERT_GE(v, lastVersion) << "store went back in time at kill " << k;
    ASSERT_EQ(j["payload"], Payload(v)) << "payload does not match version " << v;
    if (v > lastVersion) ++killsThatAdvanced;
    lastVersion = v;
  }
  // A writer that never got to flush would make this test prove nothing.
  EXPECT_GT(killsThatAdvanced, KILLS / 10);
  // A child that found a damaged file at startup would have moved it aside, so this also covers
  // what the children saw.
  EXPECT_TRUE(CorruptFilesIn(dir.path()).empty());
}

TEST(DataDirTest, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    std::string overrideDir;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // The override wins even when it is relative. An XDG value that is empty or relative is passed
  // over in favour of the home folder, and "hotfuse" is added only to paths that don't come from
  // the override.
  const std::vector<Case> cases = {
      {"/srv/player1", "/xdg", "/home/u", "/srv/player1"},
      {"", "/xdg", "/home/u", "/xdg/hotfuse"},
      {"", nullptr, "/home/u", "/home/u/.local/share/hotfuse"},
      {"", "", "/home/u", "/home/u/.local/share/hotfuse"},
      {"", "relative/xdg", "/home/u", "/home/u/.local/share/hotfuse"},
      {"relative/dir", nullptr, "/home/u", "relative/dir"},
  };
  for (auto& c : cases)
    EXPECT_EQ(engine::DataDir::Resolve(c.overrideDir, c.xdg, c.home), c.expected)
        << "override='" << c.overrideDir << "' xdg=" << (c.xdg ? c.xdg : "(unset)");
}

TEST(DataDirTest, OverrideDirIsCreatedOnDemand) {
  testutil::TempDir d;
  const std::string target = d.File("nested/data");
  engine::DataDir::SetOverride(target);
  // Setting the override touches nothing on disk; the folder, with its missing parent, appears
  // once a file path is asked for.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(engine::DataDir::File("prefs.json"), target + "/prefs.json");
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(engine::DataDir::Path(), target);
  // The override is shared by the whole process, so it is cleared before the temporary folder goes
  // away.
  engine::DataDir::SetOverride("");
}

}  // namespace

// The browser build persists its storage from this hook, so it must see the new file in place
// and must not run for a flush that failed.
TEST_F(PreferenceStoreTest, AfterFlushHookSeesTheNewFileAndSkipsFailedFlushes) {
  std::vector<std::string> seen;
  PreferenceStore::SetAfterFlush([&](const std::string& path) {
    // Reading through a new store takes the version from the disk, not from the memory of the
    // store being saved.
    seen.push_back(std::to_string(PreferenceStore(path).GetInt("version")));
  });
  PreferenceStore store(file);
  store.SetInt("version", 1);
  ASSERT_TRUE(store.Save());
  // A plain file where the store's folder should be: this save cannot be written.
  const std::string blocker = file + ".blocker";
  std::ofstream(blocker) << "x";
  PreferenceStore broken(blocker + "/prefs.json");
  broken.SetInt("version", 2);
  LogCapture quiet;
  EXPECT_FALSE(broken.Save());
  // The hook refers to a local variable and is held statically, so it has to be removed before
  // this test returns.
  PreferenceStore::SetAfterFlush(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"1"});
}
