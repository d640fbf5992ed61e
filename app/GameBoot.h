#pragma once
#include "AppOptions.h"

// Shared by both front ends: data dir, log file and preference store, component types, scenes, and
// the first scene ("Preloader", whose registry object boots the game). The world must exist.
bool PrepareDataDir(const AppOptions& options);
void BootGame(const AppOptions& options);
