/*
 * Tells the component registry how to fill the render components from JSON. Plain members are
 * bound by member pointer with Field, while values that need a setter, a nested struct, an enum
 * name or a loaded asset get a Custom reader. A reader returns true on success, or false with a
 * message in err. RegisterRenderComponents is the entry point and adds everything to the one
 * registry instance, calling the two helpers for the components with the most readers.
 */
#include "engine/render/RenderComponents.h"

#include <array>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

// An enum given by name (as designers write it) or by number.
template <class E, size_t N>
bool ReadNamed(const json& j, E& out, const std::array<std::string_view, N>& names, std::string& err) {
  // The number form is checked against the size of the name table, so nine names accept 0 to 8 and
  // the cast below cannot go past the last name.
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    // The comma expression stores the message and then yields false, which lets one return do
    // both. The same idiom is used by the texture and skybox readers.
    if (v < 0 || v >= int(N)) return err = "expected a number from 0 to " + std::to_string(N - 1), false;
    out = E(v);
    return true;
  }
  // Names must match exactly, including case: "Center" is found, "center" is not. An unknown name,
  // or JSON that is neither integer nor string, falls through to the error.
  if (j.is_string())
    for (size_t i = 0; i < N; ++i)
      if (j.get_ref<const std::string&>() == names[i]) {
        out = E(i);
        return true;
      }
  // Lists the accepted names, for example: expected one of "Screen" "World".
  err = "expected one of";
  for (std::string_view n : names) err += std::string(" \"") + std::string(n) + "\"";
  return false;
}

// A name's position becomes the enum value, so "Center" gives 4. The order here must follow the
// enum's numbering, and a new enumerator needs its name at the matching index, or scenes would
// load a different alignment without an error.
constexpr std::array<std::string_view, 9> ALIGNMENTS = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                        "Right",   "BottomLeft", "Bottom",   "BottomRight"};
constexpr std::array<std::string_view, 2> SPACES = {"Screen", "World"};
constexpr std::array<std::string_view, 2> SHADERS = {"Lit", "Arc"};

// Builds a reader for one float of a label's style. A pointer to a Label member cannot reach
// inside the nested TextStyle, so the style's own member pointer is captured by value, stays valid
// after this function returns, and is applied to l.style when a label is loaded.
template <class T>
auto StyleField(float TextStyle::*member) {
  return [member](Label& l, const json& j, const LoadContext& ctx, std::string& err) {
    return FieldCodec<float>::Read(j, l.style.*member, ctx, err);
  };
}

// Text goes through its setter and the style values through Custom readers, because they live in
// l.style; members directly on Label use Field.
void RegisterLabel(ComponentRegistry& r) {
  r.Register<Label>("Label")
      .Custom("text",
              [](Label& l, const json& j, const LoadContext& ctx, std::string& err) {
                // Parsed into a local first, so a value of the wrong type leaves the label's text
                // as it was.
                std::string text;
                if (!FieldCodec<std::string>::Read(j, text, ctx, err)) return false;
                l.set_text(text);
                return true;
              })
      .Custom("fontSize", StyleField<Label>(&TextStyle::fontSize))
      .Custom("maxWidth", StyleField<Label>(&TextStyle::maxWidth))
      .Custom("lineSpacing", StyleField<Label>(&TextStyle::lineSpacing))
      .Custom("color",
              [](Label& l, const json& j, const LoadContext& ctx, std::string& err) {
                return FieldCodec<Color>::Read(j, l.style.color, ctx, err);
              })
      .Custom("richText",
              [](Label& l, const json& j, const LoadContext& ctx, std::string& err) {
                return FieldCodec<bool>::Read(j, l.style.richText, ctx, err);
              })
      .Custom("alignment",
              [](Label& l, const json& j, const LoadContext&, std::string& err) {
                return ReadNamed(j, l.style.alignment, ALIGNMENTS, err);
              })
      .Custom("space",
              [](Label& l, const json& j, const LoadContext&, std::string& err) {
                return ReadNamed(j, l.space, SPACES, err);
              })
      .Field("worldScale", &Label::worldScale, 0.01f)
      .Field("anchor", &Label::anchor)
      .Field("screenPosition", &Label::screenPosition)
      .Field("sortingOrder", &Label::sortingOrder)
      .Field("shadowColor", &Label::shadowColor)
      .Field("shadowOffset", &Label::shadowOffset)
      .Field("outlineColor", &Label::outlineColor)
      .Field("outlineWidth", &Label::outlineWidth, 2.f);
}

// Every look setting here goes through material(), which clones a shared material before handing
// it out. Loading one renderer therefore does not recolour or retexture others that share its
// material. "texture" and "palette" both write mainTexture, so whichever is applied last wins.
void RegisterMeshRenderer(ComponentRegistry& r) {
  r.Register<MeshRenderer>("MeshRenderer")
      .Custom("enabled",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                bool on = true;
                if (!FieldCodec<bool>::Read(j, on, ctx, err)) return false;
                // Reached only after a successful read, so a bad value does not change the enabled
                // state.
                m.SetEnabled(on);
                return true;
              })
      .Custom("color",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                // material() is evaluated before the read, so the renderer ends up with its own
                // copy even if the colour fails to parse.
                return FieldCodec<Color>::Read(j, m.material().color, ctx, err);
              })
      // A PNG by resource path ("Textures/Water").
      .Custom("texture",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                std::string path;
                if (!FieldCodec<std::string>::Read(j, path, ctx, err)) return false;
                // An empty path is a valid way to ask for no texture. Otherwise the result of the
                // load is stored at once, even when it is null.
                m.material().mainTexture = path.empty() ? nullptr : Texture::Load(path);
                // Succeeds for an empty path or a loaded texture. A failed load reports the path
                // and leaves the renderer without a texture, since the previous one has already
                // been replaced.
                return path.empty() || m.material().mainTexture != nullptr || (err = "no texture at " + path, false);
              })
      // Colour columns sampled by texture coordinate (see UVChanged).
      .Custom("palette",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                std::vector<Color> colors;
                if (!FieldCodec<std::vector<Color>>::Read(j, colors, ctx, err)) return false;
                // An empty list clears the texture and, like an empty texture path, counts as
                // success.
                m.material().mainTexture = colors.empty() ? nullptr : Texture::Palette(colors);
                return true;
              })
      .Custom("textureOffset",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                Vector2 v{0};
                if (!FieldCodec<Vector2>::Read(j, v, ctx, err)) return false;
                // Applied only once the whole vector has parsed, so a malformed value cannot leave
                // the offset half changed. The scale below works the same way.
                m.material().SetTextureOffset(Material::MAIN_TEX, v);
                return true;
              })
      .Custom("textureScale",
              [](MeshRenderer& m, const json& j, const LoadContext& ctx, std::string& err) {
                Vector2 v{1};
                if (!FieldCodec<Vector2>::Read(j, v, ctx, err)) return false;
                m.material().SetTextureScale(Material::MAIN_TEX, v);
                return true;
              })
      .Custom("shader", [](MeshRenderer& m, const json& j, const LoadContext&, std::string& err) {
        // Takes "Lit" or 0, and "Arc" or 1.
        return ReadNamed(j, m.material().shader, SHADERS, err);
      });
}

}  // namespace

// Call this before loading data that names these components. The strings are the keys used in that
// data, so renaming one breaks existing scenes even though the code still compiles.
void RegisterRenderComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView, 60.f)
      .Field("nearClipPlane", &Camera::nearClipPlane, 0.3f)
      .Field("farClipPlane", &Camera::farClipPlane, 1000.f)
      .Field("backgroundColor", &Camera::backgroundColor);
  r.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity, 1.f);
  r.Register<RenderSettings>("RenderSettings")
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("skyTop", &RenderSettings::skyTop)
      .Field("skyHorizon", &RenderSettings::skyHorizon)
      .Field("skyBottom", &RenderSettings::skyBottom)
      // A sky material ("Materials/Skies/Noon"); its colours replace the three above.
      .Custom("skybox", [](RenderSettings& s, const json& j, const LoadContext& ctx, std::string& err) {
        std::string path;
        if (!FieldCodec<std::string>::Read(j, path, ctx, err)) return false;
        // Evaluated left to right: an empty path succeeds without touching the sky, a path that
        // SetSkybox accepts succeeds, and anything else sets the message and fails.
        return path.empty() || s.SetSkybox(path) || (err = "no usable sky material at " + path, false);
      });
  r.Register<MeshFilter>("MeshFilter")
      .Field("primitive", &MeshFilter::primitive, std::string("Box"))
      .Field("size", &MeshFilter::size, Vector3{1})
      .Field("radius", &MeshFilter::radius, 0.5f)
      .Field("height", &MeshFilter::height, 0.f)
      .Field("innerRadius", &MeshFilter::innerRadius, -1.f);
  RegisterMeshRenderer(r);
  RegisterLabel(r);
  // The values given here equal the member initialisers in ParticleSystem.h, such as 5 for
  // duration and 256 for maxParticles. Change both together so the two places keep agreeing. The
  // two colours carry no value here.
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration, 5.f)
      .Field("loop", &ParticleSystem::loop, false)
      .Field("playOnAwake", &ParticleSystem::playOnAwake, false)
      .Field("burstCount", &ParticleSystem::burstCount, 0)
      .Field("rateOverTime", &ParticleSystem::rateOverTime, 0.f)
      .Field("rateOverDistance", &ParticleSystem::rateOverDistance, 0.f)
      .Field("maxParticles", &ParticleSystem::maxParticles, 256)
      .Field("startLifetime", &ParticleSystem::startLifetime, 1.f)
      .Field("lifetimeRandom", &ParticleSystem::lifetimeRandom, 0.f)
      .Field("startSpeed", &ParticleSystem::startSpeed, 0.f)
      .Field("speedRandom", &ParticleSystem::speedRandom, 0.f)
      .Field("startSize", &ParticleSystem::startSize, 0.2f)
      .Field("sizeRandom", &ParticleSystem::sizeRandom, 0.f)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColorAlt", &ParticleSystem::startColorAlt)
      .Field("randomColor", &ParticleSystem::randomColor, false)
      .Field("gravity", &ParticleSystem::gravity, 0.f)
      .Field("drag", &ParticleSystem::drag, 0.f)
      .Field("spread", &ParticleSystem::spread, 180.f)
      .Field("shapeRadius", &ParticleSystem::shapeRadius, 0.f)
      .Field("endSize", &ParticleSystem::endSize, 1.f)
      .Field("endAlpha", &ParticleSystem::endAlpha, 0.f)
      .Field("seed", &ParticleSystem::seed, std::uint32_t(1));
  // Apart from "enabled", the keys are capitalised like the members they fill, unlike those of the
  // other components.
  r.Register<TrailEffect>("TrailEffect")
      .Custom("enabled",
              [](TrailEffect& t, const json& j, const LoadContext& ctx, std::string& err) {
                bool on = true;
                if (!FieldCodec<bool>::Read(j, on, ctx, err)) return false;
                // Uses the setter, as MeshRenderer does, and is skipped when the value is not a
                // valid bool.
                t.SetEnabled(on);
                return true;
              })
      .Field("Target", &TrailEffect::Target)
      .Field("UseColorRamp", &TrailEffect::UseColorRamp, false)
      .Field("RampStart", &TrailEffect::RampStart)
      .Field("RampEnd", &TrailEffect::RampEnd)
      .Field("Duration", &TrailEffect::Duration, 0.5f)
      .Field("MinVertexDistance", &TrailEffect::MinVertexDistance, 0.1f)
      .Field("Width", &TrailEffect::Width, 0.3f)
      .Field("StartColor", &TrailEffect::StartColor)
      .Field("EndColor", &TrailEffect::EndColor);
}

}  // namespace engine
