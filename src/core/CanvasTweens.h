#pragma once

#include "core/CanvasGroup.h"
#include "core/RectTransform.h"
#include "core/Tween.h"

// Tweens of interface objects, owned by (and killed with) the object they animate. Scaling uses
// tweens::scale on the object.
namespace cv::tweens {

TweenHandle fadeGroup(CanvasGroup& p_group, float p_alpha, float p_duration);
TweenHandle anchorMove(RectTransform& p_rect, Vec2 p_to, float p_duration);

} // namespace cv::tweens
