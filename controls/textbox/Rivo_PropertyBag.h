#pragma once
// The design-time property store of a Rivo_Text.
#include "../common/PropertyBag.h"

using Rivo_PropertyBag = jov::controles::PropertyBag;
