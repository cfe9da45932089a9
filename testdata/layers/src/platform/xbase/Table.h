#pragma once
#include "platform/xbase/detail/File.h"
#include "platform/vcl/Forms.h"
