/*
 * Opens chests: it validates the designer data, rolls the contents, then charges and rewards the
 * player. AddChestToUser runs FindDataError before Expand, because the expansion relies on
 * formulas that parse and on nesting without loops. Expand collects the constant parts, adds at
 * most one part from DrawPart and lets ExpandNested replace chest items by their contents, which
 * calls Expand again for each nested chest. Draw counters change during the expansion, while the
 * player's items and the chest's opening count change only after it has produced a result.
 */
#include "core/managers/ChestsManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/dynamic/UserData.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/ui/UiManager.h"
#include "core/ui/WarningWindow.h"
#include "core/utils/Expression.h"
#include "core/utils/ExpressionParser.h"
#include "core/utils/TimeUtils.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"

namespace core {

namespace {

bool Contains(const std::vector<const ChestStaticData*>& list, const ChestStaticData* chest) {
  return std::find(list.begin(), list.end(), chest) != list.end();
}

std::string PartName(const ChestStaticData& chest, const ChestPartItem& part) {
  return chest.Ident + "." + ChestsDataContainer::GetChestPartDataIdent(part);
}

// Does nothing when the formula has no parameter of that name, so a formula may use TRIES, GOODS,
// both or neither.
void SetParameter(const Expression& expression, const char* name, double value) {
  if (Parameter* parameter = expression.FindParameter(name)) parameter->SetValue(value);
}

// An infinite or NaN weight ("1/TRIES" at 0) would make the total infinite and the draw pick
// nothing; it counts as a negative weight instead.
double Weight(const Expression& expression) {
  const double value = expression.Value();
  return std::isfinite(value) ? value : -1.0;
}

}  // namespace

// Looked up at each call: the shared boot registers DynamicDataContainer after this manager, so it
// could not be fetched while the manager is being created.
ChestsDataContainer& ChestsManager::Chests() const {
  return GameManager::instance()->GetManager<DynamicDataContainer>()->Chests;
}

const StaticDataContainer& ChestsManager::StaticData() const {
  return *GameManager::instance()->GetManager<StaticDataContainer>();
}

bool ChestsManager::CanOpenChest(const ChestStaticData* chest, const UserData& user) const {
  if (!chest || !user.HasItems(chest->Price)) return false;
  return chest->PeriodForCollect == 0 || GetChestRemainTime(chest) == 0;
}

std::vector<UserItemData> ChestsManager::NeedToOpenChest(const ChestStaticData* chest, const UserData& user) const {
  if (!chest) return {};
  return user.NeedItems(chest->Price);
}

std::optional<std::vector<UserItemData>> ChestsManager::AddChestToUser(const ChestStaticData* chest, UserData& user) {
  if (!chest || !user.HasItems(chest->Price)) return std::nullopt;
  if (std::string error = FindDataError(*chest); !error.empty()) {
    engine::Log::Error("ChestsManager: can't open " + chest->Ident + ": " + error);
    return std::nullopt;
  }

  // Expanded before anything is taken, so an opening that yields nothing can still end in
  // maintenance with the price untouched.
  std::vector<UserItemData> items = Expand(*chest);
  // A chest whose Items list is itself empty does not count as maintenance: it takes the other
  // branch, is charged and counted, and returns an empty list.
  if (items.empty() && !chest->Items.empty()) {
    ShowMaintenance(*chest);
  } else {
    user.RemoveItems(chest->Price);
    user.AddItems(items);
    // Counted after Expand, so the weight formulas of this opening were evaluated before the count
    // went up.
    Chests().IncreaseChest(*chest);
  }
  onUpdated.Invoke();
  return items;
}

std::vector<UserItemData> ChestsManager::ExpandChest(const ChestStaticData* chest, const UserData&) {
  if (!chest) return {};
  if (std::string error = FindDataError(*chest); !error.empty()) {
    engine::Log::Error("ChestsManager: can't expand " + chest->Ident + ": " + error);
    return {};
  }
  return Expand(*chest);
}

// Recurses through ExpandNested; this ends because FindDataError has already refused any chest
// that contains itself along a path that can be drawn.
std::vector<UserItemData> ChestsManager::Expand(const ChestStaticData& chest) {
  std::vector<UserItemData> result;
  for (const ChestPartItem* part : chest.ConstantReward()) AddChestPartItemToResuts(result, *part);

  if (const ChestPartItem* drawn = DrawPart(chest)) {
    // Counted per draw and not per opening: a nested chest expanded three times, with a part drawn
    // each time, records three draws.
    Chests().IncreaseChestPartCount(chest, *drawn);
    engine::Log::Info("Выдано " + chest.Ident + " " + drawn->Ident);
    AddChestPartItemToResuts(result, *drawn);
  }

  ExpandNested(result);
  return result;
}

// One weighted part, or none. A formula that reaches exactly 1 makes its part certain, and the
// certain parts pre-empt every weighted one; the literal "1" is an ordinary weight of 1.
const ChestPartItem* ChestsManager::DrawPart(const ChestStaticData& chest) {
  ChestsDataContainer& chests = Chests();
  _certain.clear();
  _weighted.clear();
  float certainSum = 0;
  float weightedSum = 0;
  for (const ChestPartItem* part : chest.RandomReward()) {
    // Must come before GetExpression: FindDataError skips the formulas of ineligible parts, so a
    // malformed one would first throw here.
    if (!IsEligible(*part)) continue;
    const Expression& e = part->GetExpression();
    // A constant weight goes straight to the weighted list, which is why a literal 1 never reaches
    // the test for certainty below.
    if (part->IsConstantWeight()) {
      _weighted.push_back(part);
      weightedSum += static_cast<float>(Weight(e));
      continue;
    }
    SetParameter(e, TRIES, chests.GetChestTries(chest));
    SetParameter(e, GOODS, chests.GetChestPartCounts(chest, *part));
    const double value = Weight(e);
    // The comparison is exact: a formula giving 0.99 or 2 is an ordinary weight, and only 1 moves
    // the part to the certain list.
    if (value == 1.0) {
      _certain.push_back(part);
      certainSum += static_cast<float>(value);
    } else {
      _weighted.push_back(part);
      if (value >= 0) weightedSum += static_cast<float>(value);
    }
  }

  const bool certain = !_certain.empty();
  const std::vector<const ChestPartItem*>& candidates = certain ? _certain : _weighted;
  // The roll is walked down by each weight in turn. With weights 2, 3 and 5 the sum is 10; a roll
  // of 4 leaves 2 after the first part and -1 after the second, so the second is drawn. Several
  // certain parts weigh 1 each and so share the chance equally.
  float r = engine::Random::Range(0.f, certain ? certainSum : weightedSum);
  for (const ChestPartItem* part : candidates) {
    // The parameters set above are still in place for this opening.
    const double value = Weight(part->GetExpression());
    if (value >= 0) r -= static_cast<float>(value);
    if (r <= 0) return part;
  }
  // With no candidates the loop never runs, and Expand then adds no drawn item.
  return nullptr;
}

// Each nested bundle item is replaced by one expansion per unit of its amount, appended at the
// end; those items are final, so the walk only has to pass over them.
void ChestsManager::ExpandNested(std::vector<UserItemData>& result) {
  for (size_t i = 0; i < result.size();) {
    if (result[i].Type != ChestPartItemType::Chest) {
      ++i;
      continue;
    }
    // Moved out before the erase, which destroys the element. The index stays put afterwards,
    // since the next item has shifted into this place.
    const UserItemData item = std::move(result[i]);
    result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
    std::shared_ptr<ChestStaticData> nested = StaticData().GetChestByIdent(item.Ident);
    if (!nested) continue;  // ruled out by FindDataError
    // An amount of 0 simply drops the item. For example, a chest with amount 2 followed by a
    // resource becomes the resource, then the contents of the first expansion, then those of the
    // second.
    for (int n = 0; n < item.Amount; ++n) {
      std::vector<UserItemData> items = Expand(*nested);
      result.insert(result.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }
  }
}

bool ChestsManager::CanOpenChestPart(const ChestPartItem& part, const UserData&) const { return IsEligible(part); }

bool ChestsManager::IsEligible(const ChestPartItem& part) const {
  if (part.Type != ChestPartItemType::Chest) return true;
  std::shared_ptr<ChestStaticData> nested = StaticData().GetChestByIdent(part.Ident);
  if (!nested) return false;
  std::vector<const ChestStaticData*> path;
  return HasEligiblePart(*nested, path);
}

// `path` holds only the chests between the start and this one. Each call removes its own entry on
// the way out, so two sibling parts may name the same chest and both be searched.
bool ChestsManager::HasEligiblePart(const ChestStaticData& chest, std::vector<const ChestStaticData*>& path) const {
  if (Contains(path, &chest)) return false;  // a loop back adds no part of its own
  path.push_back(&chest);
  auto eligible = [&](const ChestPartItem* part) {
    if (part->Type != ChestPartItemType::Chest) return true;
    std::shared_ptr<ChestStaticData> nested = StaticData().GetChestByIdent(part->Ident);
    return nested && HasEligiblePart(*nested, path);
  };
  const bool found = std::any_of(chest.ConstantReward().begin(), chest.ConstantReward().end(), eligible) ||
                     std::any_of(chest.RandomReward().begin(), chest.RandomReward().end(), eligible);
  path.pop_back();
  return found;
}

void ChestsManager::AddChestPartItemToResuts(std::vector<UserItemData>& list, const ChestPartItem& part) const {
  // The upper bound is exclusive: bounds 2 and 5 give 2, 3 or 4.
  list.emplace_back(part.Type, part.Ident, engine::Random::Range(part.MinAmount, part.MaxAmount));
}

bool ChestsManager::GetChestWasOpen(const ChestStaticData* chest) const {
  return chest && Chests().GetChestCounts(*chest) > 0;
}

double ChestsManager::GetChestRemainTime(const ChestStaticData* chest) const {
  // GetChestWasOpen also answers false for a null chest, so this test has to come before any use
  // of the pointer.
  if (!GetChestWasOpen(chest) || !(chest->PeriodForCollect > 0)) return 0;
  const double period = chest->PeriodForCollect;
  const double remain =
      static_cast<double>(Chests().GetChestLastUpdateTime(*chest)) + period - static_cast<double>(TimeUtils::EpochNow());
  // With a last opening at 1000 and a period of 300, the time 1100 leaves 200, 1400 gives -100 and
  // becomes 0, and a clock set back to 900 gives 400 and is held at 300.
  return std::clamp(remain, 0.0, period);
}

std::string ChestsManager::FindDataError(const ChestStaticData& chest) const {
  // Only the outer chest's price is checked, because nested chests are expanded without being paid
  // for.
  for (const UserItemData& price : chest.Price)
    if (price.Amount < 0) return "price " + ToString(price.Type) + "_" + price.Ident + ": negative amount";
  std::vector<const ChestStaticData*> path;
  std::vector<const ChestStaticData*> checked;
  std::string error;
  FindDataError(chest, path, checked, error);
  return error;
}

// Depth first over the bundles the chest can expand into; `path` is the way down, `checked`
// the bundles already found sound.
bool ChestsManager::FindDataError(const ChestStaticData& chest, std::vector<const ChestStaticData*>& path,
                                  std::vector<const ChestStaticData*>& checked, std::string& error) const {
  // A chest reached through several parts is walked once; later visits stop here.
  if (Contains(checked, &chest)) return false;
  path.push_back(&chest);
  auto check = [&](const ChestPartItem& part, bool drawn) {
    // In these returns the comma operator stores the message and then yields true, which ends the
    // whole walk. The first problem found is therefore the one reported, and `path` needs no
    // clean-up on the way out.
    if (part.MinAmount < 0) return error = PartName(chest, part) + ": negative amount", true;
    // Constant parts are given without a draw, so their formulas are not parsed here.
    if (drawn) {
      try {
        part.GetExpression();
      } catch (const ExpressionParser::ParseException& e) {
        return error = PartName(chest, part) + ": formula \"" + part.WeightFormula + "\": " + e.what(), true;
      }
    }
    if (part.Type != ChestPartItemType::Chest) return false;
    std::shared_ptr<ChestStaticData> nested = StaticData().GetChestByIdent(part.Ident);
    if (!nested) return error = PartName(chest, part) + ": unknown chest", true;
    // The current chest is already on `path`, so a part naming its own chest is caught as well as
    // a longer loop.
    if (Contains(path, nested.get())) return error = PartName(chest, part) + ": the chest contains itself", true;
    return FindDataError(*nested, path, checked, error);
  };
  for (const ChestPartItem* part : chest.ConstantReward())
    if (check(*part, false)) return true;
  // Ineligible parts are never drawn (nor parsed), so they cannot spoil an opening.
  for (const ChestPartItem* part : chest.RandomReward())
    if (IsEligible(*part) && check(*part, true)) return true;
  path.pop_back();
  checked.push_back(&chest);
  return false;
}

void ChestsManager::ShowMaintenance(const ChestStaticData& chest) {
  GameManager* registry = GameManager::instance();
  // Localization and UI are both optional here: without the first the key itself serves as text,
  // without the second no window opens, and OnMaintenance fires either way.
  const std::string text = registry->HasManager<LocalizationManager>()
                               ? registry->GetManager<LocalizationManager>()->GetTranslation(MAINTENANCE_KEY)
                               : std::string(MAINTENANCE_KEY);
  engine::Log::Warning("ChestsManager: " + chest.Ident + " gave nothing: maintenance");
  if (registry->HasManager<UiManager>())
    if (engine::GameObject* go = registry->GetManager<UiManager>()->OpenWindow<WarningWindow>())
      if (auto* warning = go->GetComponent<WarningWindow>()) warning->SetDescriptionText(text);
  OnMaintenance.Invoke(text);
}

}  // namespace core
