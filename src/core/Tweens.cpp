/*
 * Builds tweens that carry one property of a scene object or sprite, or a value behind a getter
 * and setter, from wherever it stands to a target. Each function supplies a getter, a setter and a
 * mixing function to between(), which registers the tween with the TweenManager. The start value
 * is read when the tween starts, not when it is built, so a tween appended to a sequence continues
 * from what the previous one left. The lambdas hold raw pointers to the animated object or
 * renderer, so the owner passed along must be the object whose end should stop the tween.
 */
#include "core/Tweens.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace cv::tweens {

namespace {

Color lerpColor(Color p_a, Color p_b, float p_t) {
    return {lerp(p_a.r, p_b.r, p_t), lerp(p_a.g, p_b.g, p_t), lerp(p_a.b, p_b.b, p_t), lerp(p_a.a, p_b.a, p_t)};
}

// The capture and apply callbacks are separate closures, so the start value lives in one shared
// slot that both point to; capturing a plain T by value would give each its own copy and apply
// would never see what capture read. T must be default constructible, as the slot exists before
// the tween starts.
template <typename T, typename Get, typename Set, typename Mix>
TweenHandle between(TweenManager& p_tweens, SceneObject* p_owner, float p_duration, Get p_get, Set p_set, Mix p_mix) {
    auto l_from = std::make_shared<T>();
    return p_tweens.create(
        p_owner, p_duration, [l_from, p_get] { *l_from = p_get(); },
        [l_from, p_set, p_mix](float p_t) { p_set(p_mix(*l_from, p_t)); });
}

} // namespace

TweenHandle move(SceneObject& p_object, Vec3 p_to, float p_duration) {
    SceneObject* l_o = &p_object;
    return between<Vec3>(
        p_object.engine().tweens(), l_o, p_duration, [l_o] { return l_o->worldPosition(); },
        [l_o](Vec3 p_v) { l_o->setWorldPosition(p_v); }, [p_to](Vec3 p_from, float p_t) { return lerp(p_from, p_to, p_t); });
}

TweenHandle localMove(SceneObject& p_object, Vec3 p_to, float p_duration) {
    SceneObject* l_o = &p_object;
    return between<Vec3>(
        p_object.engine().tweens(), l_o, p_duration, [l_o] { return l_o->localPosition(); },
        [l_o](Vec3 p_v) { l_o->setLocalPosition(p_v); }, [p_to](Vec3 p_from, float p_t) { return lerp(p_from, p_to, p_t); });
}

TweenHandle scale(SceneObject& p_object, Vec3 p_to, float p_duration) {
    SceneObject* l_o = &p_object;
    return between<Vec3>(
        p_object.engine().tweens(), l_o, p_duration, [l_o] { return l_o->localScale(); },
        [l_o](Vec3 p_v) { l_o->setLocalScale(p_v); }, [p_to](Vec3 p_from, float p_t) { return lerp(p_from, p_to, p_t); });
}

// The wave is a sine that fades linearly through the factor 1 - t, so the object ends at the
// position it started from.
TweenHandle punchPosition(SceneObject& p_object, Vec3 p_punch, float p_duration, int p_vibrato, float p_elasticity) {
    SceneObject* l_o = &p_object;
    // A vibrato below 1 counts as 1. The default of 10 gives 11 half waves: at t = 1/22 the offset
    // is 21/22 of the punch, at t = 3/22 it is -19/22 of it times the elasticity.
    float l_halfWaves = static_cast<float>(std::max(1, p_vibrato) + 1);
    auto l_mix = [p_punch, l_halfWaves, p_elasticity](Vec3 p_from, float p_t) {
        float l_wave = std::sin(p_t * std::numbers::pi_v<float> * l_halfWaves);
        if (l_wave < 0.0f) l_wave *= p_elasticity;
        return p_from + p_punch * (l_wave * (1.0f - p_t));
    };
    // Linear replaces the default OutQuad, which would squeeze the swings together at the start;
    // the damping is already in the mix.
    return between<Vec3>(
               p_object.engine().tweens(), l_o, p_duration, [l_o] { return l_o->localPosition(); },
               [l_o](Vec3 p_v) { l_o->setLocalPosition(p_v); }, l_mix)
        .setEase(Ease::Linear);
}

// The base runs straight to the target while the absolute sine adds one arch per jump on y. With 2
// jumps the peaks are at t = 0.25 and 0.75, and the object touches the base line at 0.5 and 1.
// Linear easing keeps the arches equally long.
TweenHandle jump(SceneObject& p_object, Vec3 p_to, float p_power, int p_jumps, float p_duration) {
    SceneObject* l_o = &p_object;
    int l_jumps = std::max(1, p_jumps);
    auto l_mix = [p_to, p_power, l_jumps](Vec3 p_from, float p_t) {
        Vec3 l_base = lerp(p_from, p_to, p_t);
        l_base.y += p_power * std::fabs(std::sin(p_t * std::numbers::pi_v<float> * l_jumps));
        return l_base;
    };
    return between<Vec3>(
               p_object.engine().tweens(), l_o, p_duration, [l_o] { return l_o->worldPosition(); },
               [l_o](Vec3 p_v) { l_o->setWorldPosition(p_v); }, l_mix)
        .setEase(Ease::Linear);
}

// Owned by the renderer's object, so killing that object's tweens also stops writes through the
// renderer pointer. Only alpha is written, leaving the other channels free to change meanwhile.
TweenHandle fade(SpriteRenderer& p_renderer, float p_alpha, float p_duration) {
    SpriteRenderer* l_r = &p_renderer;
    return between<float>(
        p_renderer.engine().tweens(), &p_renderer.object(), p_duration, [l_r] { return l_r->color.a; },
        [l_r](float p_a) { l_r->color.a = p_a; }, [p_alpha](float p_from, float p_t) { return lerp(p_from, p_alpha, p_t); });
}

TweenHandle color(SpriteRenderer& p_renderer, Color p_to, float p_duration) {
    SpriteRenderer* l_r = &p_renderer;
    return between<Color>(
        p_renderer.engine().tweens(), &p_renderer.object(), p_duration, [l_r] { return l_r->color; },
        [l_r](Color p_c) { l_r->color = p_c; }, [p_to](Color p_from, float p_t) { return lerpColor(p_from, p_to, p_t); });
}

TweenHandle size(SpriteRenderer& p_renderer, Vec2 p_to, float p_duration) {
    SpriteRenderer* l_r = &p_renderer;
    return between<Vec2>(
        p_renderer.engine().tweens(), &p_renderer.object(), p_duration, [l_r] { return l_r->size; },
        [l_r](Vec2 p_s) { l_r->size = p_s; },
        [p_to](Vec2 p_from, float p_t) { return Vec2{lerp(p_from.x, p_to.x, p_t), lerp(p_from.y, p_to.y, p_t)}; });
}

// The callbacks name no object, so the caller chooses the owner; whatever they capture must stay
// alive until the tween ends or is killed.
TweenHandle value(TweenManager& p_tweens, SceneObject* p_owner, std::function<float()> p_get,
                  std::function<void(float)> p_set, float p_to, float p_duration) {
    return between<float>(p_tweens, p_owner, p_duration, std::move(p_get), std::move(p_set),
                          [p_to](float p_from, float p_t) { return lerp(p_from, p_to, p_t); });
}

TweenHandle colorValue(TweenManager& p_tweens, SceneObject* p_owner, std::function<Color()> p_get,
                       std::function<void(Color)> p_set, Color p_to, float p_duration) {
    return between<Color>(p_tweens, p_owner, p_duration, std::move(p_get), std::move(p_set),
                          [p_to](Color p_from, float p_t) { return lerpColor(p_from, p_to, p_t); });
}

} // namespace cv::tweens
