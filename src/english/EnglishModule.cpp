#include "resources/ResourceTable.h"
