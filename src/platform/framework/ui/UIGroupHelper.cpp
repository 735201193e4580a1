#include "platform/framework/ui/UIGroupHelper.h"
