/*
 * Fills the static data from one JSON asset and answers identifier lookups on it. Loading runs
 * from the resource file through ReadFromJson, which first reads the resource and chest lists,
 * then the parameter blocks that refer to them, and last validates the whole. Problems from both
 * stages collect as text lines in one vector, so a single load can report many mistakes at once.
 * The chests' own references stay plain identifiers, resolved by lookup when needed, while
 * parameter blocks hold shared pointers to the records.
 */
#include "core/data/static/StaticDataContainer.h"

#include <exception>
#include <set>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/StaticDataJson.h"
#include "core/utils/ExpressionParser.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace core {

namespace {

// Linear search in list order, so of two records with the same identifier the first one wins and
// the second can't be reached this way. Null entries are skipped.
template <class T>
std::shared_ptr<T> FindByIdent(const std::vector<std::shared_ptr<T>>& list, std::string_view ident) {
  for (const auto& record : list)
    if (record && record->Ident == ident) return record;
  return nullptr;
}

// Expects a list without null entries, since each one is dereferenced. The first use of an
// identifier passes and each repeat gets its own line: "a", "b", "a", "a" reports [2] and [3].
template <class T>
void CheckIdents(const std::vector<std::shared_ptr<T>>& list, std::string_view listName,
                 std::vector<std::string>& problems) {
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string name = std::string(listName) + "[" + std::to_string(i) + "]";
    // An empty identifier never enters the set, so several unnamed records are each reported as
    // unnamed and not as duplicates.
    if (list[i]->Ident.empty())
      problems.push_back(name + ": no Ident");
    else if (!seen.insert(list[i]->Ident).second)
      problems.push_back(name + ": Ident \"" + list[i]->Ident + "\" is used twice");
  }
}

// Social items pass with any identifier, because no static record exists for them to match.
void CheckItemIdent(const StaticDataContainer& data, ChestPartItemType type, const std::string& ident,
                    const std::string& where, std::vector<std::string>& problems) {
  if (type == ChestPartItemType::Resource && !data.GetResourceByIdent(ident))
    problems.push_back(where + ": unknown resource \"" + ident + "\"");
  else if (type == ChestPartItemType::Chest && !data.GetChestByIdent(ident))
    problems.push_back(where + ": unknown chest \"" + ident + "\"");
}

// A formula that does not parse would stop the opening of its chest; say so at load instead.
void CheckFormula(const ChestPartItem& part, const std::string& where, std::vector<std::string>& problems) {
  // "0", "" and "1" are told apart by their text alone, so they are accepted without running the
  // parser.
  if (part.IsConstantReward() || part.IsConstantWeight()) return;
  ExpressionParser parser;
  std::string error;
  if (!parser.TryEvaluateExpression(part.WeightFormula, &error))
    problems.push_back(where + ".WeightFormula: \"" + part.WeightFormula + "\": " + error);
}

// Opening a chest that reaches itself through nested chests would never end.
bool ContainsItself(const StaticDataContainer& data, const ChestStaticData& start) {
  // Depth-first walk with an explicit stack. The visited set ends the walk on loops that don't
  // include the start: with A holding B, and B and C holding each other, the walk from A sees B,
  // C, then B again and answers false, while the walks from B and from C answer true. So just the
  // chests on the loop are reported.
  std::set<const ChestStaticData*> visited;
  std::vector<const ChestStaticData*> open{&start};
  while (!open.empty()) {
    const ChestStaticData* chest = open.back();
    open.pop_back();
    for (const ChestPartItem& part : chest->Items) {
      if (part.Type != ChestPartItemType::Chest) continue;
      std::shared_ptr<ChestStaticData> nested = data.GetChestByIdent(part.Ident);
      // An unknown identifier is already reported by CheckItemIdent, so here it is merely a dead
      // end.
      if (!nested) continue;
      // Compared by address, and before the visited test, so a chest that lists itself directly is
      // found on the first step.
      if (nested.get() == &start) return true;
      // The raw pointer outlives the local shared pointer because the container's chest list still
      // owns the record.
      if (visited.insert(nested.get()).second) open.push_back(nested.get());
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<ResourceStaticData> StaticDataContainer::GetResourceByIdent(std::string_view ident) const {
  return FindByIdent(ResourcesStatic, ident);
}

std::shared_ptr<ChestStaticData> StaticDataContainer::GetChestByIdent(std::string_view ident) const {
  return FindByIdent(ChestsStatic, ident);
}

// An empty postfix matches every chest, as each string ends with the empty one. List order is
// kept.
ChestList StaticDataContainer::GetChestsByIdentPostfix(std::string_view identPostfix) const {
  ChestList result;
  for (const auto& chest : ChestsStatic)
    if (chest && chest->Ident.ends_with(identPostfix)) result.push_back(chest);
  return result;
}

// The match is exact and case-sensitive; no match gives an empty list. The result shares ownership
// of the records with the container.
ChestList StaticDataContainer::GetChestsByType(std::string_view chestType) const {
  ChestList result;
  for (const auto& chest : ChestsStatic)
    if (chest && chest->Type == chestType) result.push_back(chest);
  return result;
}

// An empty answer means success. Problems don't undo anything: whatever was read before or beside
// them stays in the container.
std::vector<std::string> StaticDataContainer::ReadFromJson(const nlohmann::json& asset) {
  std::vector<std::string> problems;
  if (!asset.is_object()) {
    problems.push_back("the asset is not a JSON object");
    return problems;
  }
  // No record name at the top: lines read "GameParams.BombTime: ...".
  JsonFieldReader reader(asset, "", problems);
  // Validation needs both lists complete, so it follows the reading. An exception while reading
  // skips it, and the lines gathered up to then are still returned along with the reason.
  try {
    ReadJson(reader);
    Validate(problems);
  } catch (const std::exception& e) {
    // The readers check every type first; this only keeps a reading bug from ending the run.
    problems.push_back(std::string("reading stopped: ") + e.what());
  }
  return problems;
}

// False means that at least one problem was logged, not that the container is empty; the caller
// decides whether to go on with what was read.
bool StaticDataContainer::LoadFromJson(const nlohmann::json& asset) {
  std::vector<std::string> problems = ReadFromJson(asset);
  for (const std::string& line : problems) engine::Log::Error("StaticData: " + line);
  return problems.empty();
}

bool StaticDataContainer::LoadFromResources() {
  std::shared_ptr<const nlohmann::json> asset = engine::Resources::LoadJson(RESOURCE_PATH);
  // Without the asset nothing is read, so the container stays as it was.
  if (!asset) return false;
  return LoadFromJson(*asset);
}

void StaticDataContainer::ReadJson(JsonFieldReader& reader) {
  // Definitions first, so that every reference below can be resolved.
  ReadRecordList<ResourceStaticData>(reader, "ResourcesStatic", ResourcesStatic, ReadBaseStaticData);
  // Filled before the parameter blocks because ReadChestReferences searches this list; read later,
  // first-start bundles would find no chest to point to.
  ReadRecordList<ChestStaticData>(reader, "ChestsStatic", ChestsStatic, ReadChestStaticData);

  // The lambda captures the container since its chest references resolve against the lists read
  // above; blocks with plain values need no capture.
  ReadRecord<BaseParamsStaticData>(reader, "BaseParams", BaseParams, [this](JsonFieldReader& r, BaseParamsStaticData& p) {
    r.Read("Credits", p.Credits);
    ReadChestReferences(r, "UserFirstInitChests", p.UserFirstInitChests);
    ReadChestReferences(r, "IosUserFirstInitChests", p.IosUserFirstInitChests);
    ReadChestReferences(r, "AndroidUserFirstInitChests", p.AndroidUserFirstInitChests);
    r.Read("IosAppId", p.IosAppId);
  });
  ReadRecord<PreloaderParamsStaticData>(reader, "PreloaderParams", PreloaderParams,
                                        [](JsonFieldReader& r, PreloaderParamsStaticData& p) {
                                          r.Read("WaitingTime", p.WaitingTime);
                                        });
  ReadRecord<PrivacyParamsStaticData>(reader, "PrivacyParams", PrivacyParams,
                                      [](JsonFieldReader& r, PrivacyParamsStaticData& p) {
                                        r.Read("Enabled", p.Enabled);
                                        r.Read("TermsOfServiceURL", p.TermsOfServiceURL);
                                        r.Read("PrivacyPolicyURL", p.PrivacyPolicyURL);
                                      });
  // The block has no fields to fill, so its reader callback is empty.
  ReadRecord<RateUsParamsStaticData>(reader, "RateUsParams", RateUsParams,
                                     [](JsonFieldReader&, RateUsParamsStaticData&) {});
  ReadRecord<AdsParamsStaticData>(reader, "AdsParams", AdsParams, [this](JsonFieldReader& r, AdsParamsStaticData& p) {
    r.Read("IsTest", p.IsTest);
    r.Read("InterstitialInterval", p.InterstitialInterval);
    r.Read("InterstitialStartSessionDelay", p.InterstitialStartSessionDelay);
    r.Read("ResetInterstitialShowTimeOnRewarded", p.ResetInterstitialShowTimeOnRewarded);
    // Stored in the asset as an identifier and held in memory as a pointer to the shared record,
    // which is why the resource list must come first.
    ReadResourceReference(r, "AdsDisablerResource", p.AdsDisablerResource);
    // Nested blocks get a reader of their own, so the member names inside are looked up in the
    // inner object and not in AdsParams.
    ReadRecord<MaxApplovinParamsStaticData>(r, "MaxApplovin", p.MaxApplovin,
                                            [](JsonFieldReader& m, MaxApplovinParamsStaticData& a) {
                                              m.Read("SdkKey", a.SdkKey);
                                              m.Read("AndroidInterstitialAdUnitId", a.AndroidInterstitialAdUnitId);
                                              m.Read("AndroidRewardedAdUnitId", a.AndroidRewardedAdUnitId);
                                              m.Read("AndroidBannerAdUnitId", a.AndroidBannerAdUnitId);
                                              m.Read("IosInterstitialAdUnitId", a.IosInterstitialAdUnitId);
                                              m.Read("IosRewardedAdUnitId", a.IosRewardedAdUnitId);
                                              m.Read("IosBannerAdUnitId", a.IosBannerAdUnitId);
                                              m.Read("BannerBackgroundColor", a.BannerBackgroundColor);
                                            });
  });
  ReadRecord<AnalyticsParamsStaticData>(reader, "AnalyticsParams", AnalyticsParams,
                                        [](JsonFieldReader& r, AnalyticsParamsStaticData& p) {
                                          ReadRecord<AppsflyerParamsStaticData>(
                                              r, "Appsflyer", p.Appsflyer,
                                              [](JsonFieldReader& a, AppsflyerParamsStaticData& f) {
                                                a.Read("DevKey", f.DevKey);
                                                a.Read("IosWaitForAdsInitialization", f.IosWaitForAdsInitialization);
                                                a.Read("AndroidWaitForAdsInitialization",
                                                       f.AndroidWaitForAdsInitialization);
                                              });
                                        });
}

// Checks what single fields can't show: unique identifiers, references between records, formulas
// and nesting. It changes no data and goes on after a problem, so one pass lists them all.
void StaticDataContainer::Validate(std::vector<std::string>& problems) const {
  CheckIdents(ResourcesStatic, "ResourcesStatic", problems);
  CheckIdents(ChestsStatic, "ChestsStatic", problems);
  for (size_t c = 0; c < ChestsStatic.size(); ++c) {
    const ChestStaticData& chest = *ChestsStatic[c];
    // Gives each line an exact place: the third chest, "Daily", with a bad formula in its first
    // part reads "ChestsStatic[2](Daily).Items[0].WeightFormula: ...".
    const std::string name = "ChestsStatic[" + std::to_string(c) + "](" + chest.Ident + ")";
    for (size_t i = 0; i < chest.Price.size(); ++i)
      CheckItemIdent(*this, chest.Price[i].Type, chest.Price[i].Ident, name + ".Price[" + std::to_string(i) + "]",
                     problems);
    for (size_t i = 0; i < chest.Items.size(); ++i) {
      const ChestPartItem& part = chest.Items[i];
      const std::string where = name + ".Items[" + std::to_string(i) + "]";
      CheckItemIdent(*this, part.Type, part.Ident, where, problems);
      // Equal bounds are valid and mean a fixed amount, so 5 and 5 passes while 6 and 5 is
      // reported.
      if (part.MinAmount > part.MaxAmount) problems.push_back(where + ": MinAmount is above MaxAmount");
      CheckFormula(part, where, problems);
    }
    // Runs once per chest with that chest as the start, so a loop of two chests gives two lines,
    // one for each.
    if (ContainsItself(*this, chest)) problems.push_back(name + ": the chest contains itself through nested chests");
  }
}

// The four helpers below differ only in the record list they search and in filling one field or a
// list. Each hands the shared reader template a lookup into this container, so they are useful
// only after the matching definitions are read.
void StaticDataContainer::ReadResourceReference(JsonFieldReader& reader, std::string_view member,
                                                std::shared_ptr<ResourceStaticData>& field) const {
  ReadReference<ResourceStaticData>(reader, member, field,
                                    [this](std::string_view ident) { return GetResourceByIdent(ident); });
}

void StaticDataContainer::ReadResourceReferences(JsonFieldReader& reader, std::string_view member,
                                                 ResourceList& list) const {
  ReadReferenceList<ResourceStaticData>(reader, member, list,
                                        [this](std::string_view ident) { return GetResourceByIdent(ident); });
}

void StaticDataContainer::ReadChestReference(JsonFieldReader& reader, std::string_view member,
                                             std::shared_ptr<ChestStaticData>& field) const {
  ReadReference<ChestStaticData>(reader, member, field,
                                 [this](std::string_view ident) { return GetChestByIdent(ident); });
}

// The resulting entries point to the same records as ChestsStatic, so a change to a chest shows
// through both.
void StaticDataContainer::ReadChestReferences(JsonFieldReader& reader, std::string_view member,
                                              ChestList& list) const {
  ReadReferenceList<ChestStaticData>(reader, member, list,
                                     [this](std::string_view ident) { return GetChestByIdent(ident); });
}

}  // namespace core
