#include "platform/ViewHost.h"
