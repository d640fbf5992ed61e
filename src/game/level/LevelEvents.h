#pragma once
#include "engine/object/Event.h"

namespace game {

class Character;
class Pet;

// Raised with the character concerned: its death (OnDead) or a change of Invisible.
using CharacterEvent = engine::Event<Character*>;
// Raised with the pet that died at its dead line.
using PetEvent = engine::Event<Pet*>;

}  // namespace game
