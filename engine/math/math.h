#pragma once
// The maths facility: vectors, rotations, colours and the scalar helpers.
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
