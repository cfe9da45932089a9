#pragma once
#include "platform/vcl/Forms.h"
