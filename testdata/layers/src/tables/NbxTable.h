#pragma once
#include "shopformats/Orders.h"
#include "ui/NbxForm.h"
#include "platform/xbase/detail/File.h"
