#pragma once
#include "platform/rtl/Text.h"
#include "runtime/VrOptions.h"
