/*
 * Builds the tweens that fade a group and move a rectangle's anchored position, each tied to the
 * animated object.
 */
#include "core/CanvasTweens.h"

#include "core/Tweens.h"

namespace cv::tweens {

TweenHandle fadeGroup(CanvasGroup& p_group, float p_alpha, float p_duration) {
    CanvasGroup* l_g = &p_group;
    return value(p_group.engine().tweens(), &p_group.object(), [l_g] { return l_g->alpha; },
                 [l_g](float p_a) { l_g->alpha = p_a; }, p_alpha, p_duration);
}

TweenHandle anchorMove(RectTransform& p_rect, Vec2 p_to, float p_duration) {
    RectTransform* l_r = &p_rect;
    // Shared by both callbacks: the first stores the position and the second blends from it, so
    // the start is read when that callback runs, not here.
    auto l_from = std::make_shared<Vec2>();
    return p_rect.engine().tweens().create(
        &p_rect.object(), p_duration, [l_r, l_from] { *l_from = l_r->anchoredPosition; },
        [l_r, l_from, p_to](float p_t) {
            l_r->anchoredPosition = {lerp(l_from->x, p_to.x, p_t), lerp(l_from->y, p_to.y, p_t)};
        });
}

} // namespace cv::tweens
