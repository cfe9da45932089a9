#pragma once
#include <string>
#include "platform/vcl/Forms.h"
#include <tables/NbxTable.h>
