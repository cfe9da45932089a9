#pragma once
#include "runtime/VrOptions.h"
#include "ui/NbxForm.h"
