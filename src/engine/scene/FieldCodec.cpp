/*
 * Reads colours and object paths from JSON. A path takes two steps: ReadObjectPath checks the JSON
 * type and clears the field at once, then a closure looks the object up, queued in ctx.deferred or
 * run on the spot when there is no queue.
 */
#include "engine/scene/FieldCodec.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectScope.h"

namespace engine {

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, const LoadContext&, std::string& err) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the format. Six digits leave a at 255, so "#FF0000" becomes {1, 0, 0, 1}.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) return err = "expected a colour \"#RRGGBB\"", false;
    out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3) {
    // Only three floats are written, so alpha keeps its initial 1.
    if (!detail::ReadFloats(j, v, 3, err)) return false;
  } else if (!detail::ReadFloats(j, v, 4, err)) {
    return err = "expected a colour [r, g, b(, a)] or \"#RRGGBB\"", false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool detail::ReadObjectPath(const nlohmann::json& j, const LoadContext& ctx, std::string& err,
                            std::function<bool(GameObject*)> assign) {
  if (!j.is_null() && !j.is_string()) return err = "expected an object path", false;
  // Comes after the type check, so a wrong type leaves the field unchanged, and before the closure
  // below, which moves assign away.
  assign(nullptr);  // none until the path resolves
  if (j.is_null() || j.get_ref<const std::string&>().empty()) return true;
  // Views into the registry and the file's JSON, both alive until the build's paths resolve.
  auto resolve = [path = &j.get_ref<const std::string&>(), scope = ctx.scope, file = ctx.file,
                  component = ctx.component, field = ctx.field, assign = std::move(assign)] {
    GameObject* go = scope ? scope->Find(*path) : nullptr;
    if (go && assign(go)) return;
    std::string line = std::string(file) + ": component \"" + std::string(component) + "\": field \"" +
                       std::string(field) + "\": ";
    Log::Error(line + (go ? "\"" + *path + "\" has no matching component" : "no object at \"" + *path + "\""));
  };
  if (ctx.deferred)
    ctx.deferred->push_back(std::move(resolve));
  else
    resolve();
  return true;
}

}  // namespace engine
