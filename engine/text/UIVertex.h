#pragma once
// The UI vertex is the toolkit's own (engine/ui/Graphic.h): position in the rect's local space
// (origin at the pivot, y up), colour, and uv in the graphic's texture (0..1, origin
// bottom-left). Text meshes and mesh effects use that one type.
#include "engine/ui/Graphic.h"
