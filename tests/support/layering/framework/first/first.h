// Not built: the layering check must reject both includes below (the second closes a cycle).
#include "game/wall/i_clip.h"
#include "framework/second/second.h"
