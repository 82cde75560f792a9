#pragma once

#include "core/SceneObject.h"
#include "core/Tween.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cv {

// Plays named animation states on interface objects. A state is a set of tracks, each a tween of
// one property of this object or of one below it, started together:
//   "states": {"TransitionIn": [{"property": "alpha", "from": 0, "to": 1, "duration": 1.0,
//                                "ease": "Linear", "target": "panel", "delay": 0}]}
// Properties: "alpha" (the target's CanvasGroup), "scale" (a number or [x, y]) and
// "anchoredPosition" ([x, y], the target's RectTransform). A track {"event": "name", "delay": 1.5}
// sends the named message to the target's components after the delay (a cue for a sound).
// "autoPlay": a state started on the first frame, as for a title that animates by itself.
class CanvasAnimator final : public Component {
public:
    void configure(const nlohmann::json& p_settings) override;
    void frameUpdate() override;
    // Stops what is playing and starts the state; false (with a warning) for an unknown state.
    bool play(const std::string& p_state);
    void stop();
    bool isPlaying() const;
    const std::string& current() const { return m_current; }
    bool hasState(const std::string& p_state) const { return m_states.count(p_state) != 0; }

private:
    enum class Property { Alpha, Scale, AnchoredPosition, Event };
    struct Track {
        Property property = Property::Alpha;
        std::string target;
        std::string event;
        std::optional<Vec2> from;
        Vec2 to;
        float duration = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
    };
    TweenHandle start(const Track& p_track);

    std::map<std::string, std::vector<Track>> m_states;
    std::vector<TweenHandle> m_running;
    std::string m_current;
    std::string m_autoPlay;
};

} // namespace cv
