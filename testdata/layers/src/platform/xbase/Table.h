#pragma once
#include "platform/xbase/detail/File.h"
