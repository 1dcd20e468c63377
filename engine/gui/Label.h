#pragma once
#include "engine/gui/Widget.h"
