#pragma once

// ConfigExtension is declared with the data-table extension, its twin.
#include "game/level/DataTableExtension.h"
