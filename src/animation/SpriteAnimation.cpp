/*
 * Plays frame animations from loaded assets on a SpriteRenderer, as a routine that runs up to its
 * next wait and is taken up again at the end of a later frame. Play selects an entry of m_list,
 * PlayCurrentAnim starts a new run, and runRoutine does its first step at once; endOfFrame then
 * sleeps or does the next step. Events, listeners and object messages go out in the middle of a
 * step and may play, stop or destroy the player. For this reason a run has a number in m_run, and
 * a step checks that number and m_life after calling out.
 */
#include "animation/SpriteAnimation.h"

#include "animation/SpriteAnimationAssetLoader.h"
#include "core/Engine.h"
#include "core/JsonRead.h"
#include "core/Log.h"
#include "core/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace cv {

namespace {

// "{0}", "{1}", ... of p_pattern replaced by p_args, in one pass like cv::format.
std::string formatWith(const std::string& p_pattern, const std::vector<std::string>& p_args) {
    // Inserted arguments are not scanned again, so an argument that itself holds "{0}" stays as
    // written. With the arguments "Walk" and "Left", "{0}_{1}" gives "Walk_Left", while "{2}" and
    // "{}" are copied unchanged.
    std::string l_out;
    for (size_t i = 0; i < p_pattern.size(); ++i) {
        if (p_pattern[i] == '{') {
            size_t l_close = p_pattern.find('}', i);
            // One to three characters between the braces: enough for an index, and short enough
            // that stoul cannot overflow.
            if (l_close != std::string::npos && l_close > i + 1 && l_close - i - 1 < 4) {
                std::string l_digits = p_pattern.substr(i + 1, l_close - i - 1);
                if (l_digits.find_first_not_of("0123456789") == std::string::npos) {
                    size_t l_index = std::stoul(l_digits);
                    if (l_index < p_args.size()) {
                        l_out += p_args[l_index];
                        // The loop's own increment then steps past the closing brace.
                        i = l_close;
                        continue;
                    }
                }
            }
        }
        l_out += p_pattern[i];
    }
    return l_out;
}

// A missing mode gives the fallback silently, an unknown string or another JSON type gives it with
// a warning. An integer is cast as it stands; for a value that is neither named mode GetTime
// returns 0 and endOfFrame does not sleep.
SpriteAnimationTimeMode readMode(const nlohmann::json& p_settings, SpriteAnimationTimeMode p_fallback) {
    auto l_it = p_settings.find("mode");
    if (l_it == p_settings.end()) return p_fallback;
    if (l_it->is_number_integer()) return static_cast<SpriteAnimationTimeMode>(l_it->get<int>());
    if (l_it->is_string()) {
        if (*l_it == "NORMAL") return SpriteAnimationTimeMode::NORMAL;
        if (*l_it == "TIMESCALEINDEPENDENT") return SpriteAnimationTimeMode::TIMESCALEINDEPENDENT;
    }
    Log::warning("Unknown animation time mode " + l_it->dump());
    return p_fallback;
}

} // namespace

SpriteAnimation::SpriteAnimation() = default;
SpriteAnimation::~SpriteAnimation() = default;

// The current value of a field is passed as its fallback, and assets are appended to those already
// there. The order matters at the end: Play looks its name up in the tables and reads mode and
// playFrom, so it comes after all of them.
void SpriteAnimation::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    for (const std::string& l_path : json::stringsOr(p_settings, "assets"))
        assets.push_back(loadSpriteAnimationAsset(engine().resources(), l_path));
    autoStart = json::boolOr(p_settings, "autoStart", autoStart);
    mode = readMode(p_settings, mode);
    overrideTimeScale = json::boolOr(p_settings, "overrideTimeScale", overrideTimeScale);
    timeScaleOverride = json::floatOr(p_settings, "timeScaleOverride", timeScaleOverride);
    playFrom = json::intOr(p_settings, "playFrom", playFrom);
    // Selects an animation without starting it; the first frameUpdate plays it if autoStart is
    // set.
    m_animIdx = json::intOr(p_settings, "animIdx", m_animIdx);
    m_currentIdx = json::intOr(p_settings, "currentIdx", m_currentIdx);
    // Objects built from templates are not "enabled" again, so the tables are filled here.
    UpdateAnimations();
    std::string l_playOnStart = json::stringOr(p_settings, "playOnStart", "");
    if (!l_playOnStart.empty()) Play(l_playOnStart);
}

void SpriteAnimation::onEnable() { UpdateAnimations(); }

// The first frame starts an automatic playback; after it there is nothing left to do here, so the
// scene walk passes this player by.
void SpriteAnimation::frameUpdate() {
    if (!m_started) {
        m_started = true;
        // A negative currentIdx holds the automatic start back.
        if (autoStart && m_currentIdx >= 0) Play();
        return;
    }
    Component::frameUpdate();
}

// Most frames a playback only waits for its frame to end. Unless an override or an unknown clock
// may move that end, the player sleeps until then (or until it plays anew), out of the walk.
void SpriteAnimation::endOfFrame() {
    const bool l_canSleep = !overrideTimeScale && (mode == SpriteAnimationTimeMode::NORMAL ||
                                                   mode == SpriteAnimationTimeMode::TIMESCALEINDEPENDENT);
    if (m_resume == Resume::None) {
        // Nothing is due, so the end is infinite and waking is left to PlayCurrentAnim.
        if (l_canSleep) sleepAtEndOfFrame(std::numeric_limits<double>::infinity(), false);
        return;
    }
    // Resume::Advance passes this test by and steps at once. A waiting frame is judged by the end
    // worked out last time; then its length is read again, so a changed speed ratio counts from
    // the next check on.
    if (m_resume == Resume::Wait && GetTime() < m_cTime + m_cfTime) {
        m_cfTime = GetCurrentFrameTime();
        if (l_canSleep) sleepAtEndOfFrame(m_cTime + m_cfTime, mode == SpriteAnimationTimeMode::TIMESCALEINDEPENDENT);
        return;
    }
    runRoutine(false, m_run);
}

// The override replaces the clock's time scale, it does not multiply it. Negative rates count as
// 0, at which a frame of nonzero length does not end.
float SpriteAnimation::speedRatio() const {
    float l_target = overrideTimeScale ? timeScaleOverride : static_cast<float>(engine().clock().timeScale());
    return l_target > 0.0f ? l_target : 0.0f;
}

// Counts the frames of the entry the name map holds, which for a name used twice is the later one.
int SpriteAnimation::CurrentFrameCount() const {
    const std::string& l_name = currentAnimationName();
    if (l_name.empty()) return 0;
    auto l_it = m_animationsByName.find(l_name);
    return l_it == m_animationsByName.end() ? 0 : l_it->second->frameCount();
}

// Null when the index is outside the list, as with the -1 that animationId returns for an unknown
// name. The data belongs to an asset, so a caller that runs callbacks while using it must hold
// that asset too (see assetOf).
const SpriteAnimationData* SpriteAnimation::currentAnim() const {
    return m_animIdx >= 0 && m_animIdx < animationsCount() ? m_list[m_animIdx].animation : nullptr;
}

const std::string& SpriteAnimation::currentAnimationName() const {
    // Static, so that the returned reference outlives the call when nothing is selected.
    static const std::string NONE;
    const SpriteAnimationData* l_anim = currentAnim();
    return l_anim ? l_anim->name : NONE;
}

// Refreshes the tables first, so that assets changed since the last call are found. The name map
// picks the data and the search turns it into an index; for two animations of one name that is the
// later one. An unknown name and data that is not Valid both give -1.
int SpriteAnimation::animationId(const std::string& p_animName) {
    UpdateAnimations();
    const SpriteAnimationData* l_data = GetAnimationData(p_animName);
    for (size_t i = 0; l_data && i < m_list.size(); ++i)
        if (m_list[i].animation == l_data) return static_cast<int>(i);
    return -1;
}

// Returns false for an unknown or invalid animation, but by then the earlier playback has been
// stopped and its selection replaced.
bool SpriteAnimation::Play(const std::string& p_animName) {
    SetCurrentAnimation(p_animName);
    return playIfValid();
}

bool SpriteAnimation::Play(int p_idx) {
    SetCurrentAnimation(p_idx);
    return playIfValid();
}

bool SpriteAnimation::Play() { return playIfValid(); }

// Compares the selection, not the playback: the result is true, and nothing restarts, even if the
// current animation has been stopped or has reached its end. An entry of the same name from
// another asset counts as current too. An id out of range goes on to Play, which stops the player
// and returns false.
bool SpriteAnimation::playUnlessCurrent(int p_id) {
    const SpriteAnimationData* l_current = currentAnim();
    if (l_current && p_id >= 0 && p_id < animationsCount() &&
        (l_current == m_list[p_id].animation || l_current->name == m_list[p_id].animationName))
        return true;
    return Play(p_id);
}

bool SpriteAnimation::playIfValid() {
    const SpriteAnimationData* l_anim = currentAnim();
    if (!l_anim || !l_anim->Valid()) return false;
    // A callback in here may destroy the player, so nothing of it is touched afterwards.
    PlayCurrentAnim();
    return true;
}

bool SpriteAnimation::PlayFormat(const std::string& p_animationState, const std::vector<std::string>& p_args) {
    return Play(formatWith(p_animationState, p_args));
}

// The action runs once, at the next finish; for a looping animation that is the end of a pass. It
// is subscribed after Play, even when Play returned false.
bool SpriteAnimation::PlayWithCallBack(const std::string& p_animation, FinishAction p_action) {
    bool l_played = Play(p_animation);
    // PlayTransition keeps its subscription under the same id, so a pending action and a pending
    // queue replace one another.
    if (!OnFinishAnimation.empty()) OnFinishAnimation.remove(m_cacheTransitionAction);
    m_cacheTransitionAction = OnFinishAnimation.add(
        [this, l_action = std::move(p_action)](SpriteAnimation& p_anim, const SpriteAnimationData* p_data) {
            // Detached before the action runs, so that the action may call PlayWithCallBack and
            // its new subscription is left in place. EventList holds the running handler until the
            // raise is over.
            OnFinishAnimation.remove(m_cacheTransitionAction);
            if (l_action) l_action(p_anim, p_data);
        });
    return l_played;
}

bool SpriteAnimation::PlayWithCallBack(const std::string& p_animation, std::function<void()> p_action) {
    return PlayWithCallBack(p_animation, [l_action = std::move(p_action)](SpriteAnimation&, const SpriteAnimationData*) {
        if (l_action) l_action();
    });
}

bool SpriteAnimation::PlayWithOnKeyFrameEvent(const std::string& p_animation, KeyFrameAction p_action) {
    // Play shows the first frame and raises its key frame event before the subscription below
    // exists, so p_action hears of the frames after it.
    bool l_played = Play(p_animation);
    // An earlier handler stays subscribed; each handler detaches the most recent one.
    m_cacheKeyFrameAction = OnKeyFrameEvent.add(
        [this, l_action = std::move(p_action)](SpriteAnimation& p_anim, const SpriteAnimationData* p_data, int p_frame,
                                               const std::string& p_id) {
            // With 4 frames this detaches at p_frame 3, and p_action is still called for that
            // frame.
            if (p_data && p_frame + 1 == p_data->frameCount()) OnKeyFrameEvent.remove(m_cacheKeyFrameAction);
            if (l_action) l_action(p_anim, p_data, p_frame, p_id);
        });
    return l_played;
}

bool SpriteAnimation::PlayWithOnKeyFrameEvent(const std::string& p_animation, std::function<void(int)> p_action) {
    return PlayWithOnKeyFrameEvent(
        p_animation, [l_action = std::move(p_action)](SpriteAnimation&, const SpriteAnimationData*, int p_frame,
                                                      const std::string&) {
            if (l_action) l_action(p_frame);
        });
}

void SpriteAnimation::PlayTransition(AnimationQueue p_animations) {
    PlayTransition(std::make_shared<AnimationQueue>(std::move(p_animations)));
}

// Starts nothing itself: the queue waits for the current animation to finish. With A and B queued,
// that finish plays A, the finish of A plays B, and the finish of B raises
// OnFinishedTransitionQueue. The handlers share one queue and empty it as they go; a null or empty
// queue leaves a pending finish action in place.
void SpriteAnimation::PlayTransition(std::shared_ptr<AnimationQueue> p_animations) {
    if (!p_animations || p_animations->empty()) return;
    if (!OnFinishAnimation.empty()) OnFinishAnimation.remove(m_cacheTransitionAction);
    m_cacheTransitionAction = OnFinishAnimation.add([this, p_animations](SpriteAnimation& p_x,
                                                                         const SpriteAnimationData* p_y) {
        // Detached before the next animation plays, so that a finish raised while it starts does
        // not enter this handler again.
        OnFinishAnimation.remove(m_cacheTransitionAction);
        // Playing the next animation may rebuild the tables. This holds the data of the one just
        // finished, which the final raise hands out.
        std::shared_ptr<const SpriteAnimationAsset> l_keepY = assetOf(p_y);
        AnimationParamaters l_next = std::move(p_animations->front());
        p_animations->pop_front();
        PlayFormat(l_next.animationState, l_next.arguments);
        if (!p_animations->empty()) {
            PlayTransition(p_animations);
            return;
        }
        // The handler needs its own id to detach itself, but add returns the id only afterwards;
        // the shared cell is captured empty and then filled. As the id is separate from
        // m_cacheTransitionAction, a later PlayWithCallBack does not remove this handler.
        auto l_final = std::make_shared<SubscriptionId>(0);
        *l_final = OnFinishAnimation.add([this, l_final, l_x = &p_x, p_y, l_keepY](SpriteAnimation&,
                                                                                 const SpriteAnimationData*) {
            OnFinishAnimation.remove(*l_final);
            OnFinishedTransitionQueue.raise(*l_x, p_y);
        });
    });
}

void SpriteAnimation::Stop() {
    // m_playing stays set after the last frame of an animation that does not loop, so stopping or
    // replacing it then still raises OnStopAnimation.
    if (!m_playing) return;
    // Ended before the raise, so a subscriber that plays from here does not meet a half-stopped player.
    m_playing = false;
    m_resume = Resume::None;
    // A step that is further up the call stack sees the new number and ends without its remaining
    // events.
    ++m_run;
    raise(OnStopAnimation);
}

void SpriteAnimation::SetCurrentAnimation(const std::string& p_aName) {
    // Stop comes before the index changes, so that OnStopAnimation carries the animation that was
    // playing.
    Stop();
    m_animIdx = animationId(p_aName);
    afterAnimationChange();
}

void SpriteAnimation::SetCurrentAnimation(int p_idx) {
    Stop();
    // Stored as given; an index outside the refreshed list makes currentAnim null, and Play then
    // returns false.
    m_animIdx = p_idx;
    UpdateAnimations();
    afterAnimationChange();
}

// Sets the bounds for a start frame, 0 to 4 for an animation of 5 frames, and goes back to frame
// 0. With autoStart set, selecting an animation also plays it.
void SpriteAnimation::afterAnimationChange() {
    m_minPlayFrom = 0;
    const SpriteAnimationData* l_anim = currentAnim();
    m_maxPlayFrom = l_anim ? l_anim->frameCount() - 1 : 0;
    m_currentIdx = 0;
    if (autoStart) Play();
}

// Null stands both for an unknown name and for data that is not Valid, so callers need one check.
const SpriteAnimationData* SpriteAnimation::GetAnimationData(const std::string& p_animName) const {
    auto l_it = m_animationsByName.find(p_animName);
    return l_it != m_animationsByName.end() && l_it->second->Valid() ? l_it->second : nullptr;
}

const SpriteAnimationData* SpriteAnimation::GetAnimationData(int p_idx) const {
    if (p_idx < 0 || p_idx >= animationsCount()) return nullptr;
    const SpriteAnimationData* l_anim = m_list[p_idx].animation;
    return l_anim->Valid() ? l_anim : nullptr;
}

// The sum of the stored frame times, without the speed ratio or playFrom: frames of 0.1, 0.1 and
// 0.3 give 0.5 at double speed too.
float SpriteAnimation::GetCurrentAnimationLength() const {
    const SpriteAnimationData* l_anim = currentAnim();
    if (!l_anim || !m_animationsByName.count(l_anim->name)) return 0.0f;
    float l_length = 0.0f;
    for (const auto& l_frame : l_anim->frameDatas) l_length += l_frame.time;
    return l_length;
}

void SpriteAnimation::UpdateAnimations() {
    m_spriteRenderer = object().getComponentInChildren<SpriteRenderer>(); // own object first
    m_spriteRendererObject = m_spriteRenderer ? &m_spriteRenderer->object() : nullptr;
    // The tables are rebuilt when the assets differ in number, order or identity. Otherwise
    // indices and data pointers obtained earlier stay good, and frequent callers such as
    // animationId cost little.
    bool l_same = m_tablesFor.size() == assets.size();
    for (size_t i = 0; l_same && i < assets.size(); ++i) l_same = m_tablesFor[i] == assets[i].get();
    if (l_same) return;
    m_tablesFor.clear();
    for (const auto& l_asset : assets) m_tablesFor.push_back(l_asset.get());
    m_animationsByName.clear();
    m_list.clear();
    for (const auto& l_asset : assets) {
        // A null asset gives no entries but is still recorded in m_tablesFor, so it does not force
        // a rebuild on the next call.
        if (!l_asset) continue;
        for (const SpriteAnimationData& l_anim : l_asset->animations) {
            // A later animation of the same name takes over the map entry, while the list keeps
            // both; the earlier one can then be played by index.
            m_animationsByName[l_anim.name] = &l_anim;
            // The entry shares ownership of the asset, because the data pointer beside it points
            // into that asset.
            m_list.push_back({l_anim.name, &l_anim, l_asset});
        }
    }
}

SpriteRenderer* SpriteAnimation::spriteRenderer() const {
    // A renderer found below this object can be destroyed with its own child; one on this object
    // lives as long as this player.
    if (m_spriteRendererObject == &object()) return m_spriteRenderer;
    // Asks about the object remembered by UpdateAnimations; asking the renderer for its object
    // would read a renderer that may be gone.
    return m_spriteRendererObject && engine().isAlive(m_spriteRendererObject) ? m_spriteRenderer : nullptr;
}

// A listener registered twice has one entry, so one Deregister removes it.
void SpriteAnimation::Register(IAnimationListener& p_listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &p_listener) == m_listeners.end())
        m_listeners.push_back(&p_listener);
}

void SpriteAnimation::Deregister(IAnimationListener& p_listener) {
    auto l_it = std::find(m_listeners.begin(), m_listeners.end(), &p_listener);
    if (l_it != m_listeners.end()) m_listeners.erase(l_it);
}

// During a notification this also silences the listeners not yet called, as notifyListeners looks
// them up again.
void SpriteAnimation::RemoveAllListeners() { m_listeners = {}; }

// Drops subscribers and leaves the playback running. A pending PlayWithCallBack action or
// transition queue goes with OnFinishAnimation.
void SpriteAnimation::Destroy() {
    OnStopAnimation.clear();
    OnFinishOrStopAnimation.clear();
    OnFinishAnimation.clear();
}

// Finds the owner of the asset that p_data lies in; holding the result keeps p_data valid across a
// rebuild of the tables. The selected entry is tried first, and data that is not in the tables
// gives null.
std::shared_ptr<const SpriteAnimationAsset> SpriteAnimation::assetOf(const SpriteAnimationData* p_data) const {
    if (!p_data) return nullptr;
    if (m_animIdx >= 0 && m_animIdx < animationsCount() && m_list[m_animIdx].animation == p_data)
        return m_list[m_animIdx].file;
    for (const auto& l_item : m_list)
        if (l_item.animation == p_data) return l_item.file;
    return nullptr;
}

void SpriteAnimation::raise(const AnimationEvent& p_event) {
    // Most lists are empty on most frames; no need to hold the data for nobody.
    if (p_event.empty()) return;
    const SpriteAnimationData* l_anim = currentAnim();
    // Subscribers may rebuild the tables; the data they are handed stays alive for the whole raise.
    std::shared_ptr<const SpriteAnimationAsset> l_keep = assetOf(l_anim);
    p_event.raise(*this, l_anim);
}

template <typename Call>
void SpriteAnimation::notifyListeners(const Call& p_call) {
    if (m_listeners.empty()) return;
    // The round goes through a copy because callbacks may register and deregister: a listener
    // added during the round is first called in the next one.
    std::vector<IAnimationListener*> l_snapshot = m_listeners;
    std::weak_ptr<char> l_life = m_life;
    std::shared_ptr<const SpriteAnimationAsset> l_keep = assetOf(currentAnim());
    for (IAnimationListener* l_listener : l_snapshot) {
        // Must come before the search, which reads a member of the player.
        if (l_life.expired()) return;
        // One deregistered by an earlier listener may be gone already.
        if (std::find(m_listeners.begin(), m_listeners.end(), l_listener) == m_listeners.end()) continue;
        p_call(*l_listener);
    }
}

void SpriteAnimation::PlayCurrentAnim() {
    Stop();
    // Stop changes the number only if something was playing, so a start takes a new one itself.
    std::uint64_t l_run = ++m_run;
    std::weak_ptr<char> l_life = m_life;
    raise(OnStartAnimation);
    // A subscriber that played something from here has moved m_run on, and this start gives way to
    // that playback.
    if (l_life.expired() || m_run != l_run) return;
    notifyListeners([&](IAnimationListener& p_l) { p_l.StartAnimation(*this, currentAnim()); });
    if (l_life.expired() || m_run != l_run) return;
    runRoutine(true, l_run);
    // The player may be asleep with no end set, or with the end of an earlier frame. It has to be
    // woken for endOfFrame to take up the new time.
    if (!l_life.expired() && m_resume != Resume::None) wakeAtEndOfFrame();
}

double SpriteAnimation::GetTime() const {
    switch (mode) {
    case SpriteAnimationTimeMode::NORMAL: return engine().clock().time();
    case SpriteAnimationTimeMode::TIMESCALEINDEPENDENT: return engine().clock().realTimeSinceStartup();
    }
    return 0.0;
}

// A frame of 0.2 lasts 0.1 at speed ratio 2 and 0.4 at ratio 0.5; at ratio 0 the division gives
// infinity and the frame stays. An index outside the animation gives 0.
double SpriteAnimation::GetCurrentFrameTime() const {
    const SpriteAnimationData* l_anim = currentAnim();
    if (!l_anim || m_currentIdx < 0 || m_currentIdx >= l_anim->frameCount()) return 0.0;
    double l_time = l_anim->frameDatas[m_currentIdx].time;
    // A zero-length frame stays zero at rate 0 too, instead of becoming 0 * infinity.
    return l_time == 0.0 ? 0.0 : l_time * (1.0 / speedRatio());
}

// With 4 frames index 3 is the end and index 4 is not: an index past the end is caught by the
// range tests in runRoutine and showFrame. Having no animation or no frames counts as the end.
bool SpriteAnimation::isEndFrame() const {
    const SpriteAnimationData* l_anim = currentAnim();
    return !l_anim || l_anim->frameDatas.empty() || m_currentIdx + 1 == l_anim->frameCount();
}

bool SpriteAnimation::showFrame() {
    const SpriteAnimationData* l_anim = currentAnim();
    int l_count = l_anim ? l_anim->frameCount() : 0;
    if (m_currentIdx < 0 || m_currentIdx >= l_count) {
        Log::warning(format("trying to play frame {0} but only {1} frames.", m_currentIdx, l_count));
        return false;
    }
    // Without a renderer no image is set, but timing and events go on as usual.
    if (SpriteRenderer* l_renderer = spriteRenderer()) l_renderer->sprite = l_anim->frameDatas[m_currentIdx].sprite;
    return true;
}

// The playback routine, one step: from the start (inside Play) or from where the last end of frame
// left it, up to the next wait. Callbacks may play, stop or destroy this player; once one has, the
// run they interrupted is over: the rest of its step (later events included) is dropped and it
// touches nothing, so only the new playback drives the renderer and the events.
void SpriteAnimation::runRoutine(bool p_start, std::uint64_t p_run) {
    // Only a callback can destroy this player; most steps call none, and need not pay for the
    // watch.
    std::weak_ptr<char> l_life;
    bool l_watched = false;
    auto l_watch = [&](bool p_calls) {
        if (p_calls && !l_watched) {
            l_life = m_life;
            l_watched = true;
        }
    };
    // The life test comes first, as m_run cannot be read once the player is gone.
    auto l_interrupted = [&] { return (l_watched && l_life.expired()) || m_run != p_run; };
    // Resume::Wait goes straight to the test of the frame's end below; a start and Resume::Advance
    // first move to another frame.
    bool l_advance = p_start || m_resume == Resume::Advance;
    // Cleared first, so that a return leaves nothing to resume unless it sets this again, as the
    // wait and the loop without duration do.
    m_resume = Resume::None;
    if (p_start) {
        m_playing = true;
        // One before the first frame, because advancing steps first: playFrom 2 gives 1 here and
        // shows frame 2.
        m_currentIdx = playFrom - 1;
        m_cfTime = 0.0;
        m_loop = false;
        m_cTime = GetTime();
        m_lastWrapTime = m_cTime;
        m_timelessLoopWarned = false;
    }
    for (;;) {
        if (l_advance) {
            // Frames whose end already lies in the past are skipped; the last one never is.
            m_cfTime = 0.0;
            double l_addend = 0.0;
            // Suppose frame 0 ended at 1.0, frames last 0.1 and the clock shows 1.25. Frame 1
            // would end at 1.1 and frame 2 at 1.2, so both are passed over and m_cTime moves to
            // 1.2; frame 3 ends at 1.3 and is shown. Frames passed over raise no key frame events.
            for (;;) {
                m_cTime += l_addend;
                ++m_currentIdx;
                m_cfTime = GetCurrentFrameTime();
                const SpriteAnimationData* l_anim = currentAnim();
                // Past the end the frame time is 0 and isEndFrame is false, so without this test
                // the index would go on counting.
                bool l_inRange = l_anim && m_currentIdx < l_anim->frameCount();
                if (GetTime() > m_cTime + m_cfTime && !isEndFrame() && l_inRange) {
                    l_addend = m_cfTime;
                    continue;
                }
                break;
            }
            // Past the end there is no frame to time or to report: hold the image shown.
            if (!showFrame()) return;
            const SpriteAnimationFrameData& l_frame = currentAnim()->frameDatas[m_currentIdx];
            int l_index = m_currentIdx;
            // Copied, because a callback may rebuild the tables and free the frame while the name
            // is still needed.
            std::string l_eventName = l_frame.eventName;
            l_watch(!m_listeners.empty() || !l_eventName.empty() || !OnKeyFrameEvent.empty());
            notifyListeners(
                [&](IAnimationListener& p_l) { p_l.KeyFrameUpdate(*this, currentAnim(), l_index, l_eventName); });
            if (l_interrupted()) return;
            if (!l_eventName.empty()) {
                object().sendMessage(l_eventName);
                if (l_interrupted()) return;
            }
            if (!OnKeyFrameEvent.empty()) {
                // The raise helper takes events with fewer arguments, so the asset is held here
                // directly.
                std::shared_ptr<const SpriteAnimationAsset> l_keep = assetOf(currentAnim());
                OnKeyFrameEvent.raise(*this, currentAnim(), l_index, l_eventName);
            }
            if (l_interrupted()) return;
            l_advance = false;
        }
        if (GetTime() < m_cTime + m_cfTime) {
            // Read again while waiting, so a changed speed ratio reaches the displayed frame.
            m_cfTime = GetCurrentFrameTime();
            m_resume = Resume::Wait;
            return;
        }
        // Adds the planned length instead of reading the clock, so that lateness does not add up:
        // a frame of 0.1 begun at 1.0 and found over at 1.13 still puts the next start at 1.1.
        m_cTime += m_cfTime;
        if (!isEndFrame()) {
            l_advance = true;
            continue;
        }
        if (const SpriteAnimationData* l_anim = currentAnim()) {
            // The index is set one before the target, as advancing steps first: -1 leads to frame
            // 0, whatever playFrom is, and a frameToLoop of 2 gives 1. This happens before the
            // events below go out.
            if (l_anim->loop == SpriteAnimationLoopMode::LOOPTOSTART) {
                m_loop = true;
                m_currentIdx = -1;
            } else if (l_anim->loop == SpriteAnimationLoopMode::LOOPTOFRAME) {
                m_loop = true;
                m_currentIdx = l_anim->frameToLoop - 1;
            }
        }
        l_watch(!OnFinishAnimation.empty() || !OnFinishOrStopAnimation.empty() || !m_listeners.empty() ||
                !OnAnimationStartLoop.empty());
        // A looping animation reports a finish at the end of each pass, not just when it is over.
        raise(OnFinishAnimation);
        if (l_interrupted()) return;
        raise(OnFinishOrStopAnimation);
        if (l_interrupted()) return;
        notifyListeners([&](IAnimationListener& p_l) { p_l.FinishAnimation(*this, currentAnim()); });
        if (l_interrupted()) return;
        if (!m_loop) return; // the last frame stays; m_playing stays set
        raise(OnAnimationStartLoop);
        if (l_interrupted()) return;
        // m_cTime grows by the lengths of the frames, so it stands still over a pass whose frames
        // all have zero length.
        if (m_cTime == m_lastWrapTime) {
            // A pass that took no clock time would come round again at once, forever: go on next frame.
            if (!m_timelessLoopWarned)
                Log::warning(format("animation {0} loops without taking any time.", currentAnimationName()));
            m_timelessLoopWarned = true;
            m_resume = Resume::Advance;
            return;
        }
        m_lastWrapTime = m_cTime;
        // If the clock is far ahead, further passes follow within this same step, each with its
        // own finish events.
        l_advance = true;
    }
}

} // namespace cv
