#pragma once

#include "core/Engine.h"
#include "core/SpriteRenderer.h"
#include "core/Tween.h"

#include <functional>

// The tween shapes the game uses, each owned by (and killed with) the object it animates.
namespace cv::tweens {

TweenHandle move(SceneObject& p_object, Vec3 p_to, float p_duration);
TweenHandle localMove(SceneObject& p_object, Vec3 p_to, float p_duration);
TweenHandle scale(SceneObject& p_object, Vec3 p_to, float p_duration);
// Shakes the local position by p_punch and back, p_vibrato times; p_elasticity scales the back swings.
TweenHandle punchPosition(SceneObject& p_object, Vec3 p_punch, float p_duration, int p_vibrato = 10,
                          float p_elasticity = 1.0f);
TweenHandle jump(SceneObject& p_object, Vec3 p_to, float p_power, int p_jumps, float p_duration);
TweenHandle fade(SpriteRenderer& p_renderer, float p_alpha, float p_duration);
TweenHandle color(SpriteRenderer& p_renderer, Color p_to, float p_duration);
TweenHandle size(SpriteRenderer& p_renderer, Vec2 p_to, float p_duration);
// Any float or colour behind a getter and setter (music volume, a camera's background colour).
TweenHandle value(TweenManager& p_tweens, SceneObject* p_owner, std::function<float()> p_get,
                  std::function<void(float)> p_set, float p_to, float p_duration);
TweenHandle colorValue(TweenManager& p_tweens, SceneObject* p_owner, std::function<Color()> p_get,
                       std::function<void(Color)> p_set, Color p_to, float p_duration);

} // namespace cv::tweens
