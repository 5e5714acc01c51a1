#pragma once

namespace QuarnelEngine::Scripts::Managers {
class GameManager;
}

// Puts the view back to the run's: the win camera below the run camera and the model turned to face
// down the road. The menu does it on entry, and so does a run started straight from the win screen,
// which would otherwise play the next level through the close win camera with the model turned round.
void RestoreRunView(QuarnelEngine::Scripts::Managers::GameManager& manager);
