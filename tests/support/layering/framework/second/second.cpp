// Not built: closes the cycle that first.h opens.
#include "framework/first/first.h"
