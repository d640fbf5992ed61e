#pragma once
#include "core/managers/IBaseManager.h"
#include "core/managers/SingletonBehaviour.h"

namespace core {

// A persistent component on which code without a component of its own starts routines:
// RoutineHost::instance()->StartRoutine(...).
class RoutineHost : public SingletonBehaviour<RoutineHost>, public IBaseManager {};

}  // namespace core
