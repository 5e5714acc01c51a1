// Not built: the layering check must reject both includes below.
#include "engine/ui/canvas.h"
#include "game/wall/i_clip.h"
