/*
 * Describes the UI components to the registry: which JSON key fills which member, and how values
 * that need converting are read. RegisterUiComponents passes the one registry to four helpers,
 * each covering a family of components. Fields inherited from Graphic and Selectable are added by
 * shared templates, so their keys are the same on the types that use them. Custom readers return
 * false and fill the error text when a value cannot be used.
 */
#include "engine/ui/UiComponents.h"

#include <array>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

namespace {

using nlohmann::json;

// An enum given by name (as designers write it) or by number.
template <class E, size_t N>
bool ReadNamed(const json& j, E& out, const std::array<std::string_view, N>& names, std::string& err) {
  // A name's position in the table is its enum value, so each table must follow the order of its
  // enum. With three names the numbers 0, 1 and 2 are accepted.
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    // The comma expression stores the message and then returns false; out keeps its earlier value,
    // as it does on the error path at the end.
    if (v < 0 || v >= int(N)) return err = "expected a number from 0 to " + std::to_string(N - 1), false;
    out = E(v);
    return true;
  }
  // Names must match exactly, including case: "topleft" is refused where "TopLeft" is listed.
  if (j.is_string())
    for (size_t i = 0; i < N; ++i)
      if (j.get_ref<const std::string&>() == names[i]) {
        out = E(i);
        return true;
      }
  // Also reached by values of other types, such as 1.0, which JSON holds as a float and not an
  // integer. The message lists the accepted names.
  err = "expected one of";
  for (std::string_view n : names) err += std::string(" \"") + std::string(n) + "\"";
  return false;
}

template <class T, class E, size_t N>
auto NamedField(E T::*member, const std::array<std::string_view, N>& names) {
  // The member pointer and the table are captured by value, because the reader outlives this call
  // and many tables are temporaries. The views inside them point at string literals, which last
  // for the whole program.
  return [member, names](T& c, const json& j, const LoadContext&, std::string& err) {
    return ReadNamed(j, c.*member, names, err);
  };
}

// Three names to a row from the top, so the index is row * 3 + column, the numbering
// Text::AlignmentPoint takes apart again: "Right" is 5, row 1 and column 2. Text and LayoutGroup
// share this table, so a change here affects both.
constexpr std::array<std::string_view, 9> ALIGNMENTS = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                        "Right",   "BottomLeft", "Bottom",   "BottomRight"};

template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
  // &Graphic::color is a pointer to a member of Graphic, even when written through a derived
  // class. The cast makes it a member of T, the type this builder describes.
  b.Field("color", static_cast<Color T::*>(&Graphic::color))
      .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget), true);
}

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
  // T is named explicitly for NamedField and the pointer cast to match, so that the reader takes
  // the concrete component and not a Selectable.
  b.Field("interactable", static_cast<bool T::*>(&Selectable::interactable), true)
      .Custom("transition", NamedField<T>(static_cast<Selectable::Transition T::*>(&Selectable::transition),
                                          std::array<std::string_view, 2>{"None", "ColorTint"}))
      .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))
      .Field("normalColor", static_cast<Color T::*>(&Selectable::normalColor))
      .Field("highlightedColor", static_cast<Color T::*>(&Selectable::highlightedColor))
      .Field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor))
      .Field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor))
      .Field("colorMultiplier", static_cast<float T::*>(&Selectable::colorMultiplier), 1.f);
}

void RegisterRectTransform(ComponentRegistry& r) {
  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin, Vector2{0.5f})
      .Field("anchorMax", &RectTransform::anchorMax, Vector2{0.5f})
      // Both anchors at one point.
      .Custom("anchor",
              [](RectTransform& t, const json& j, const LoadContext& ctx, std::string& err) {
                // One pair of numbers sets both anchors: [0.5, 1] makes the minimum and the
                // maximum (0.5, 1). On a bad value the component's anchors are left as they were.
                Vector2 a{0};
                if (!FieldCodec<Vector2>::Read(j, a, ctx, err)) return false;
                t.SetAnchors(a, a);
                return true;
              })
      .Field("pivot", &RectTransform::pivot, Vector2{0.5f})
      .Field("sizeDelta", &RectTransform::sizeDelta, Vector2{100, 100})
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      // Edges inside the anchors (left, bottom, right, top), e.g. anchors 0..1 with 20 all round.
      .Custom("margins", [](RectTransform& t, const json& j, const LoadContext& ctx, std::string& err) {
        Vector4 m{0};
        if (!FieldCodec<Vector4>::Read(j, m, ctx, err)) return false;
        // Right and top are measured inwards, so they change sign. With 10 on the left and 30 on
        // the right, the offsets are 10 and -30, the width delta is -40, and at pivot 0.5 the x
        // position is 10 - 20 = -10. Equal margins of 20 give a delta of -40 and a position of 0.
        const Vector2 offsetMin{m.x, m.y}, offsetMax{-m.z, -m.w};
        t.sizeDelta = offsetMax - offsetMin;
        // Needs the sizeDelta just computed and uses the pivot as it stands now; a pivot changed
        // later does not move the position along with it. Both fields are overwritten, so margins
        // replace any size and position set earlier.
        t.anchoredPosition = offsetMin + t.pivot * t.sizeDelta;
        return true;
      });
}

void RegisterCanvases(ComponentRegistry& r) {
  r.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleFactor", &Canvas::scaleFactor, 1.f);
  r.Register<CanvasScaler>("CanvasScaler")
      .Custom("uiScaleMode", NamedField(&CanvasScaler::uiScaleMode,
                                        std::array<std::string_view, 2>{"ConstantPixelSize", "ScaleWithScreenSize"}))
      .Field("referenceResolution", &CanvasScaler::referenceResolution, Vector2{1080, 1920})
      .Custom("screenMatchMode", NamedField(&CanvasScaler::screenMatchMode,
                                            std::array<std::string_view, 3>{"MatchWidthOrHeight", "Expand", "Shrink"}))
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("fitSafeArea", &CanvasScaler::fitSafeArea, false)
      .Field("scaleFactor", &CanvasScaler::scaleFactor, 1.f);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha, 1.f)
      .Field("interactable", &CanvasGroup::interactable, true)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, true)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // No fields to read: UiFrame only looks at whether the component is present and enabled on a
  // canvas.
  r.Register<GraphicRaycaster>("GraphicRaycaster");
  r.Register<RectMask2D>("RectMask2D");
  r.Register<LayoutGroup>("LayoutGroup")
      .Custom("axis", NamedField(&LayoutGroup::axis, std::array<std::string_view, 2>{"Horizontal", "Vertical"}))
      .Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Custom("childAlignment", NamedField(&LayoutGroup::childAlignment, ALIGNMENTS))
      .Field("childForceExpand", &LayoutGroup::childForceExpand)
      .Field("fitContent", &LayoutGroup::fitContent);
}

void RegisterGraphics(ComponentRegistry& r) {
  // The builder is kept in a variable because GraphicFields takes it by non-const reference; the
  // type's own fields are then added to the same builder.
  auto image = r.Register<Image>("Image");
  GraphicFields(image);
  image
      .Custom("sprite",
              [](Image& i, const json& j, const LoadContext& ctx, std::string& err) {
                std::string path;
                if (!FieldCodec<std::string>::Read(j, path, ctx, err)) return false;
                // The message is only built when SetSprite returns false; the comma expression
                // then makes the whole result false, so the failure reaches the loader with the
                // path in it.
                return i.SetSprite(path) || (err = "no readable sprite at " + path, false);
              })
      .Custom("imageType", NamedField(&Image::type, std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"}))
      .Custom("fillMethod",
              NamedField(&Image::fillMethod, std::array<std::string_view, 3>{"Horizontal", "Vertical", "Radial360"}))
      .Field("fillAmount", &Image::fillAmount, 1.f)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise, true)
      .Field("spriteBorder", &Image::spriteBorder)
      .Field("pixelsPerUnit", &Image::pixelsPerUnit, 1.f);

  auto text = r.Register<Text>("Text");
  GraphicFields(text);
  // Goes through set_text because the string is private. The third arguments of the fields below
  // repeat the initialisers in Text (36, 10, 40 and so on), so change both together.
  text.Custom("text",
              [](Text& t, const json& j, const LoadContext& ctx, std::string& err) {
                std::string value;
                if (!FieldCodec<std::string>::Read(j, value, ctx, err)) return false;
                t.set_text(value);
                return true;
              })
      .Field("fontSize", &Text::fontSize, 36.f)
      .Custom("alignment", NamedField(&Text::alignment, ALIGNMENTS))
      .Field("richText", &Text::richText, true)
      .Field("wrap", &Text::wrap, true)
      .Field("lineSpacing", &Text::lineSpacing, 1.f)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize, 10.f)
      .Field("maxSize", &Text::maxSize, 40.f)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth, 2.f);
}

void RegisterControls(ComponentRegistry& r) {
  auto button = r.Register<Button>("Button");
  SelectableFields(button);

  auto toggle = r.Register<Toggle>("Toggle");
  SelectableFields(toggle);
  // "isOn" and "group" fill the template fields, which Toggle::Awake copies into the live state.
  // Writing them after that has no effect on the toggle; code has to use SetIsOn and SetGroup
  // instead.
  toggle.Field("isOn", &Toggle::isOnAtStart).Field("group", &Toggle::groupAtStart).Field("graphic", &Toggle::graphic);
  // The group has no list of members to load: each toggle names its group and registers itself
  // when enabled.
  r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  auto input = r.Register<InputField>("InputField");
  SelectableFields(input);
  input.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimitAtStart)
      .Field("caretColor", &InputField::caretColor);

  r.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal, true)
      .Field("vertical", &ScrollRect::vertical, true)
      .Custom("movementType", NamedField(&ScrollRect::movementType,
                                         std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"}))
      .Field("elasticity", &ScrollRect::elasticity, 0.1f)
      .Field("inertia", &ScrollRect::inertia, true)
      .Field("decelerationRate", &ScrollRect::decelerationRate, 0.135f);
}

}  // namespace

// The helpers are local to this source, so a new one takes effect only once it is called from
// here.
void RegisterUiComponents() {
  auto& r = ComponentRegistry::Instance();
  RegisterRectTransform(r);
  RegisterCanvases(r);
  RegisterGraphics(r);
  RegisterControls(r);
}

}  // namespace engine::ui
