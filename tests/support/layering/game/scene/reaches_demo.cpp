// Not built: the authored scene does not link the demo scenes.
#include "game/demo/demo_scene.h"
