#pragma once
#include "shopformats/Orders.h"
#include "ui/NbxForm.h"
