// The looks of a Character: name label, skins, pet, trail, effects container, held object.
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailEffect.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/level/Character.h"
#include "game/level/LevelEffects.h"
#include "game/level/Pet.h"
#include "game/level/VisibilityUtils.h"
#include "game/managers/SampleSceneSoundManager.h"

namespace game {

using engine::GameObject;
using engine::HumanBone;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr float TRAIL_SPIN_DEGREES = 720;
constexpr float TRAIL_SPIN_TIME = 2;
// Degrees between the spine's and the character's right axes beyond which the rig counts as
// turned.
constexpr float BROKEN_BONES_ANGLE = 45;
constexpr float HOLD_OFFSET = 0.5f;
constexpr float ATTACH_TIME = 1;
constexpr const char* TELEPORT_SOUND = "Teleport";

engine::Label* LabelIn(GameObject* container) {
  return container ? container->GetComponentInChildren<engine::Label>(true) : nullptr;
}

// Alpha counts too: opaque black is a set colour, while all-zero is the initial value of
// _baseNameColor and means not captured yet.
bool IsUnset(const engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

// All four channels must match, so half-transparent white is not white.
bool IsWhite(const engine::Color& c) {
  const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Unsigned angle, 0 for vectors too short to have a direction.
float SafeAngle(const Vector3& a, const Vector3& b) {
  // The root is the product of both lengths; near zero the angle would have no meaning.
  if (std::sqrt(glm::dot(a, a) * glm::dot(b, b)) < 1e-15f) return 0.f;
  return math::Angle(a, b);
}

}  // namespace

GameObject* Character::Descendant(const char* name) const {
  return core::SceneObjectUtils::FindDescendant(gameObject(), name);
}

GameObject* Character::SpawnTemplate(const core::ResourceStaticData& item, engine::Transform& parent) const {
  auto node = item.Template();  // a missing file is one log line there
  if (!node) return nullptr;
  return engine::Instantiate(node, &parent, item.Path());
}

void Character::SpawnEffect(const std::string& path) const { LevelEffects::Spawn(path, transform().position()); }

void Character::SetName(const std::string& name) {
  if (name == _name) return;
  _name = name;
  UpdateName();
}

void Character::UpdateName() {
  if (auto* label = LabelIn(Descendant("TextSkinContainer"))) label->set_text(_name);
}

void Character::SetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin) {
  // Compares the pointers, so another object describing the same skin still rebuilds the model.
  if (skin == _skinResourceStaticData) return;
  _skinResourceStaticData = std::move(skin);
  UpdateSkin();
}

// Swaps the model and reconnects what hung on the old one. The effects container leaves the neck
// first, or clearing the skin container would destroy it too. Everything after the lookup of
// _animator and _renderer depends on these two, so the order matters.
void Character::UpdateSkin() {
  ResetEffectsContainer();  // it sits on the old model's neck
  GameObject* container = Descendant("SkinContainer");
  if (!container) {
    engine::Log::Warning("Character " + gameObject()->name() + ": no SkinContainer");
    return;
  }
  // Cleared at once rather than later, so that the lookups below find the new model's parts and
  // not the old ones.
  core::SceneObjectUtils::ClearImmediate(container);
  if (_skinResourceStaticData) SpawnTemplate(*_skinResourceStaticData, container->transform());
  // With no skin or a missing template both references become null, and the calls below cope with
  // that.
  _animator = container->GetComponentInChildren<engine::Animator>(true);
  _renderer = container->GetComponentInChildren<engine::MeshRenderer>(true);
  // The new controller starts with its own defaults; a climb or a dance goes on in the new model.
  if (_animator) {
    _animator->SetBool(IS_CLIMBING, _climbing);
    _animator->SetBool(IS_DANCING, _dancing);
  }
  UpdateBrokenBoneDirections();
  UpdateEffectsContainer();
  UpdateHands();
  UpdateTrailSkin(false);  // the trail follows the new mesh
  ScheduleStartEffect();
}

void Character::SetTextSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin) {
  if (skin == _textSkinResourceStaticData) return;
  _textSkinResourceStaticData = std::move(skin);
  UpdateTextSkin();
}

void Character::UpdateTextSkin() {
  GameObject* container = Descendant("TextSkinContainer");
  if (!container) return;
  // The label about to be destroyed may be the last one that shows the designed colour, so it is
  // captured first.
  CaptureBaseNameColor();
  core::SceneObjectUtils::ClearImmediate(container);
  if (_textSkinResourceStaticData) SpawnTemplate(*_textSkinResourceStaticData, container->transform());
  // A white face is an uncoloured skin: it shows the character's own name colour.
  if (auto* label = LabelIn(container); label && IsWhite(label->style.color)) label->style.color = _baseNameColor;
  // The label just spawned carries its template's text until the name is written into it.
  UpdateName();
}

void Character::SetPetSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin) {
  if (skin == _petSkinResourceStaticData) return;
  _petSkinResourceStaticData = std::move(skin);
  UpdatePetSkin();
}

// Needs a skin with a loadable template and a pet template; if one is missing, the present pet
// goes. A pet that already exists is kept where it is and just gets the new skin.
void Character::UpdatePetSkin() {
  const bool wanted = _petSkinResourceStaticData && !PetTemplate.empty() && _petSkinResourceStaticData->Template();
  if (!wanted) {
    if (_pet) engine::Object::Destroy(_pet->gameObject());
    // Dropped right away so that a later call spawns a new pet instead of dressing the one being
    // destroyed.
    _pet.Reset();
    return;
  }
  if (!_pet) {
    GameObject* at = Descendant("PetPosition");
    const engine::Transform& spawn = at ? at->transform() : transform();
    GameObject* pet = engine::Instantiate(PetTemplate, spawn.position(), spawn.rotation());
    _pet = pet ? pet->GetComponent<Pet>() : nullptr;
    if (pet && !_pet) {
      engine::Log::Warning("Character: pet template " + PetTemplate + " has no Pet");
      // Nothing would refer to this instance afterwards, so it is removed here rather than left in
      // the scene.
      engine::Object::Destroy(pet);
    }
    if (!_pet) return;
  }
  _pet->Target = gameObject();
  _pet->SetPetSkinResourceStaticData(_petSkinResourceStaticData);
  _pet->gameObject()->SetActive(true);
}

void Character::SetTrailSkinResourceStaticData(std::shared_ptr<core::ResourceStaticData> skin) {
  if (skin == _trailSkinResourceStaticData) return;
  // The spin is for swapping one trail for another. A first trail appears without it, and removing
  // a trail returns from UpdateTrailSkin before the spin.
  const bool hadTrail = _trailSkinResourceStaticData != nullptr;
  _trailSkinResourceStaticData = std::move(skin);
  UpdateTrailSkin(hadTrail);
}

void Character::UpdateTrailSkin(bool tween) {
  GameObject* container = Descendant("TrailSkinContainer");
  if (!container) return;
  core::SceneObjectUtils::ClearImmediate(container);
  if (!_trailSkinResourceStaticData) return;
  GameObject* trail = SpawnTemplate(*_trailSkinResourceStaticData, container->transform());
  if (!trail) return;
  if (auto* effect = trail->GetComponentInChildren<engine::TrailEffect>(true)) {
    // The trail follows the model's mesh, or the character itself while there is no renderer.
    effect->Target = _renderer ? _renderer->gameObject() : gameObject();
    if (effect->UseColorRamp) {
      effect->RampStart = Descendant("TrailStart");
      effect->RampEnd = Descendant("TrailEnd");
    }
    // Enabled last, once its target and ramp ends are set.
    effect->SetEnabled(true);
  }
  if (!tween) return;
  // Ends earlier tweens on this transform first, so two quick trail changes do not run two
  // relative spins at once.
  engine::Tweens::Kill(&transform(), true);
  // 720 degrees relative is two full turns, so the spin ends at the facing it began with.
  engine::Tweens::LocalRotate(transform(), {0, TRAIL_SPIN_DEGREES, 0}, TRAIL_SPIN_TIME, engine::RotateMode::Fast)
      .SetRelative()
      .SetEase(engine::Ease::OutCubic);
}

// Puts the container back at the character's origin with unit scale. UpdateEffectsContainer then
// hangs it on the new neck from this known pose, so offsets from earlier models do not add up.
void Character::ResetEffectsContainer() {
  if (!_effectsContainer) _effectsContainer = Descendant("EffectsContainer");
  if (!_effectsContainer) return;
  engine::Transform& t = _effectsContainer->transform();
  t.SetParent(&transform(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
}

void Character::UpdateEffectsContainer() {
  // Without an animator or a neck bone the container stays under its present parent.
  if (!_effectsContainer || !_animator) return;
  if (engine::Transform* neck = _animator->GetBoneTransform(HumanBone::Neck))
    _effectsContainer->transform().SetParent(neck, true);
}

engine::Transform* Character::effectsContainer() const {
  return _effectsContainer ? &_effectsContainer->transform() : nullptr;
}

void Character::MakeMissingHands() {
  // A character built without solvers still holds objects: it gets its own pair.
  for (engine::Ref<engine::TwoBoneIK>* hand : {&LeftHand, &RightHand}) {
    // Solvers that were assigned beforehand are kept; the loop goes over pointers to the fields,
    // so the assignment below reaches LeftHand and RightHand themselves.
    if (*hand) continue;
    auto* solver = gameObject()->AddComponent<engine::TwoBoneIK>();
    // HasAttachedObject reads this enabled state, so a solver left enabled would make an
    // empty-handed character count as a carrier.
    solver->SetEnabled(false);
    *hand = solver;
  }
}

void Character::UpdateHands() {
  // Without an animator each bone is null, which also clears the bones of a model that is gone.
  auto bone = [this](HumanBone b) { return _animator ? _animator->GetBoneTransform(b) : nullptr; };
  if (LeftHand)
    LeftHand->SetChain(bone(HumanBone::LeftUpperArm), bone(HumanBone::LeftLowerArm), bone(HumanBone::LeftHand),
                       &transform());
  if (RightHand)
    RightHand->SetChain(bone(HumanBone::RightUpperArm), bone(HumanBone::RightLowerArm), bone(HumanBone::RightHand),
                        &transform());
}

void Character::UpdateBrokenBoneDirections() {
  engine::Transform* spine = _animator ? _animator->GetBoneTransform(HumanBone::Spine) : nullptr;
  // A rig whose spine has its right axis along the character's forward gives 90 degrees and counts
  // as broken; AttachObject then takes the spine's right as the way to the front. Without a spine
  // the result is false.
  _brokenBonesDirections = spine && SafeAngle(spine->right(), transform().right()) > BROKEN_BONES_ANGLE;
}

void Character::AttachObject(GameObject* object, bool tween) {
  if (!object) return;
  engine::Transform* spineBone = _animator ? _animator->GetBoneTransform(HumanBone::Spine) : nullptr;
  engine::Transform& spine = spineBone ? *spineBone : transform();  // no rig yet: hold it on the body
  // Points out of the chest on either kind of rig. The flag also selects the object's turn and the
  // pair of hand targets, and these must change together.
  const Vector3 side = _brokenBonesDirections ? spine.right() : spine.forward();
  const Vector3 euler = _brokenBonesDirections ? Vector3{0, 90, 0} : Vector3{0, 0, 0};
  const char* leftName = _brokenBonesDirections ? "LeftHandTargetBroken" : "LeftHandTarget";
  const char* rightName = _brokenBonesDirections ? "RightHandTargetBroken" : "RightHandTarget";
  // Half a unit out and half a unit up in world space, converted to the spine's local space
  // because the placement below is local. On a spine scaled by 2 the local offsets become 0.25,
  // and the object still sits 0.5 away.
  const Vector3 hold = spine.InverseTransformPoint(spine.position() + side * HOLD_OFFSET + spine.up() * HOLD_OFFSET);

  engine::Transform& t = object->transform();
  // Keeps the world pose, so the tween starts from where the object is now.
  t.SetParent(&spine, true);
  if (tween) {
    // Turn and jump take the same one second and end together.
    engine::Tweens::LocalRotate(t, euler, ATTACH_TIME, engine::RotateMode::Fast);
    engine::Tweens::LocalJump(t, hold, 1.f, 1, ATTACH_TIME);
  } else {
    t.SetLocalPosition(hold);
    t.SetLocalEulerAngles(euler);
  }
  // The hand targets are children of the held object, so the hands follow it while it is still
  // flying in. A missing name gives a null target.
  auto targetOf = [object](const char* name) -> engine::Transform* {
    GameObject* go = core::SceneObjectUtils::FindDescendant(object, name);
    return go ? &go->transform() : nullptr;
  };
  if (LeftHand) {
    LeftHand->SetTarget(targetOf(leftName));
    LeftHand->SetEnabled(true);
  }
  if (RightHand) {
    RightHand->SetTarget(targetOf(rightName));
    RightHand->SetEnabled(true);
  }
  // Comes after the solvers are enabled: the colour and the label height depend on
  // HasAttachedObject.
  UpdateAttachedColors();
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayAttach(this);
}

// Lets go with the hands and restores the name. The object itself stays parented where it is;
// whoever owns it must move or destroy it.
void Character::DeattachObject() {
  for (engine::TwoBoneIK* hand : {LeftHand.Get(), RightHand.Get()}) {
    if (!hand) continue;
    hand->SetTarget(nullptr);
    hand->SetEnabled(false);
  }
  // Must follow the disabling above, or the name would keep the carrier's colour and height.
  UpdateAttachedColors();
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayDeattach(this);
}

// The left solver alone stands for the state; attaching and detaching switch both.
bool Character::HasAttachedObject() const { return LeftHand && LeftHand->enabled(); }

void Character::CaptureBaseNameColor() {
  // Captured once: later calls, made while the label may show AttachedColor, leave the stored
  // colour alone.
  if (!IsUnset(_baseNameColor)) return;
  if (auto* label = LabelIn(Descendant("TextSkinContainer"))) _baseNameColor = label->style.color;
}

void Character::UpdateAttachedColors() {
  CaptureBaseNameColor();  // a label that came after activation still has its colour to return to
  GameObject* container = Descendant("TextSkinContainer");
  if (auto* label = LabelIn(container)) label->style.color = HasAttachedObject() ? AttachedColor : _baseNameColor;
  if (!container) return;
  // The bomb is held before the chest, right under the name seen from the game view: the
  // carrier's name rises clear of it.
  if (!_baseLabelHeight) _baseLabelHeight = container->transform().localPosition().y;
  Vector3 at = container->transform().localPosition();
  // Set from the stored height, not added to the present one, so repeated calls do not creep: a
  // base of 2 gives 2.7 while holding, however often this runs, and 2 again afterwards.
  at.y = *_baseLabelHeight + (HasAttachedObject() ? CARRIER_LABEL_LIFT : 0.f);
  container->transform().SetLocalPosition(at);
}

void Character::SetInvisible(bool invisible) {
  if (invisible == _invisible) return;
  // Stored before the event, so listeners that ask Invisible() get the new value.
  _invisible = invisible;
  OnInvisibleChanged.Invoke(this);
}

void Character::ScheduleStartEffect() {
  // Enabling and dressing a character come a frame apart: one effect, one teleport sound.
  CancelInvoke("CreateStartEffect");
  // Each call restarts the delay: enabled at 0 and dressed at 0.02 s, the effect comes once, at
  // 0.07 s.
  Invoke("CreateStartEffect", START_EFFECT_DELAY, [this] { CreateStartEffect(); });
}

void Character::CreateStartEffect() {
  // Visibility is tested when the delay has passed, against the renderer of that moment. Off
  // screen, both the effect and the sound are skipped.
  if (StartEffect.empty() || !VisibilityUtils::IsVisible(_renderer.Get())) return;
  SpawnEffect(StartEffect);
  if (auto* sounds = core::SoundManager::Find()) sounds->PlaySoundUI(TELEPORT_SOUND);
}

}  // namespace game
