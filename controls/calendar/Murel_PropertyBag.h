#pragma once
// The design-time property store of a Murelon.
#include "../common/PropertyBag.h"

using Murel_PropertyBag = jov::controles::PropertyBag;
