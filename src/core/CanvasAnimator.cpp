/*
 * Reads named states from JSON into tracks and plays a state by starting a tween or a delayed
 * message for each track. configure() only parses; play() stops what is running, starts the tracks
 * and keeps their handles, which stop() and isPlaying() go through. Targets and their components
 * are looked up when a state starts, so they need not exist while it is parsed. A track that
 * cannot start is reported and left out, and the others still play.
 */
#include "core/CanvasAnimator.h"

#include "core/CanvasTweens.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/Tweens.h"

#include <utility>

namespace cv {

namespace {

// A number stands for both axes.
std::optional<Vec2> pairOf(const nlohmann::json& p_track, const char* p_key) {
    auto l_it = p_track.find(p_key);
    if (l_it == p_track.end()) return std::nullopt;
    if (l_it->is_number()) return Vec2{l_it->get<float>(), l_it->get<float>()};
    if (l_it->is_array()) return json::vec2Or(p_track, p_key, {});
    return std::nullopt;
}

} // namespace

void CanvasAnimator::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    m_autoPlay = json::stringOr(p_settings, "autoPlay", "");
    auto l_states = p_settings.find("states");
    if (l_states == p_settings.end() || !l_states->is_object()) return;
    for (const auto& [l_name, l_tracks] : l_states->items()) {
        // The entry is made before the tracks are checked, so a state whose value is not an array
        // still exists and plays as an empty one.
        std::vector<Track>& l_out = m_states[l_name];
        if (!l_tracks.is_array()) continue;
        for (const auto& l_t : l_tracks) {
            Track l_track;
            std::string l_property = json::stringOr(l_t, "property", "");
            l_track.event = json::stringOr(l_t, "event", "");
            // An event name takes precedence: a "property" in the same track is then ignored.
            if (!l_track.event.empty()) l_track.property = Property::Event;
            else if (l_property == "alpha") l_track.property = Property::Alpha;
            else if (l_property == "scale") l_track.property = Property::Scale;
            else if (l_property == "anchoredPosition") l_track.property = Property::AnchoredPosition;
            else {
                Log::warning("Unknown animated property \"" + l_property + "\" in state " + l_name + " of " + object().name());
                continue;
            }
            l_track.target = json::stringOr(l_t, "target", "");
            l_track.from = pairOf(l_t, "from");
            // A missing "to" means zero on both axes, whereas a missing "from" stays empty and
            // leaves the property as it is at the start.
            l_track.to = pairOf(l_t, "to").value_or(Vec2{});
            l_track.duration = json::floatOr(l_t, "duration", 0.0f);
            l_track.delay = json::floatOr(l_t, "delay", 0.0f);
            l_track.ease = easeFromName(json::stringOr(l_t, "ease", ""));
            l_out.push_back(l_track);
        }
    }
}

void CanvasAnimator::frameUpdate() {
    // The exchange empties the name before play() runs, so the state is started once and an
    // unknown name warns once, not on every frame.
    if (!m_autoPlay.empty()) play(std::exchange(m_autoPlay, ""));
    Component::frameUpdate();
}

bool CanvasAnimator::play(const std::string& p_state) {
    auto l_it = m_states.find(p_state);
    if (l_it == m_states.end()) {
        Log::warning("No animation state \"" + p_state + "\" on " + object().name());
        return false;
    }
    // Comes after the lookup, so an unknown state leaves the current one running. Without it,
    // tweens of the old and new state could drive the same property together.
    stop();
    // Set before the tracks start because start() names the state in its warning.
    m_current = p_state;
    for (const Track& l_track : l_it->second) {
        TweenHandle l_tween = start(l_track);
        if (l_tween.isActive()) m_running.push_back(l_tween);
    }
    return true;
}

void CanvasAnimator::stop() {
    for (TweenHandle& l_tween : m_running) l_tween.kill();
    m_running.clear();
}

// Finished tweens stay in m_running until the next stop(), so each handle is asked. An event still
// waiting for its delay counts as playing too.
bool CanvasAnimator::isPlaying() const {
    for (const TweenHandle& l_tween : m_running)
        if (l_tween.isActive()) return true;
    return false;
}

TweenHandle CanvasAnimator::start(const Track& p_track) {
    SceneObject* l_target = p_track.target.empty() ? &object() : object().find(p_track.target);
    if (!l_target) {
        Log::warning("No object " + p_track.target + " to animate below " + object().name());
        return {};
    }
    TweenHandle l_tween;
    switch (p_track.property) {
    case Property::Event:
        // Returns directly: the delay is already given to the call, and a message has no use for
        // an ease.
        return engine().tweens().delayedCall(
            p_track.delay, [l_target, l_event = p_track.event] { l_target->sendMessage(l_event); }, false, l_target);
    case Property::Alpha: {
        auto l_group = l_target->getComponent<CanvasGroup>();
        if (!l_group) break;
        // Applied at once, not after the delay: a fade from 0 with a delay of 1.5 keeps the group
        // invisible for those 1.5 seconds. Scale and position do the same.
        if (p_track.from) l_group->alpha = p_track.from->x;
        l_tween = tweens::fadeGroup(*l_group, p_track.to.x, p_track.duration);
        break;
    }
    case Property::Scale:
        if (p_track.from) l_target->setLocalScale({p_track.from->x, p_track.from->y, 1});
        l_tween = tweens::scale(*l_target, {p_track.to.x, p_track.to.y, 1}, p_track.duration);
        break;
    case Property::AnchoredPosition: {
        auto l_rect = l_target->getComponent<RectTransform>();
        if (!l_rect) break;
        if (p_track.from) l_rect->anchoredPosition = *p_track.from;
        l_tween = tweens::anchorMove(*l_rect, p_track.to, p_track.duration);
        break;
    }
    }
    // The handle is still empty here when the target lacks the CanvasGroup or RectTransform its
    // property needs.
    if (!l_tween.isActive()) {
        Log::warning("Object " + l_target->name() + " cannot be animated by state " + m_current);
        return {};
    }
    return l_tween.setEase(p_track.ease).setDelay(p_track.delay);
}

} // namespace cv
