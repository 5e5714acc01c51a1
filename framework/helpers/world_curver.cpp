/*
 * Publishes CurveStrength to shaders as a global value every frame, through the property id looked
 * up on activation.
 */
#include "framework/helpers/world_curver.h"

#include "engine/render/graphics.h"

namespace QuarnelEngine::Scripts::Helpers {

void WorldCurver::OnActivate() { _curveStrengthId = engine::Shader::PropertyToID("_CurveStrength"); }

void WorldCurver::OnFrame() { engine::Shader::SetGlobalFloat(_curveStrengthId, CurveStrength); }

}  // namespace QuarnelEngine::Scripts::Helpers
