#pragma once
// A core header that reaches above the core: the layer check must refuse it.
#include "frame/Globals.h"
