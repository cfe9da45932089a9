#pragma once
#include "runtime/VrOptions.h"
