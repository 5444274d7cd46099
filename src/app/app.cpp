#include "platform/world.h"
