/*
 * Runs timed animations: the manager owns the tweens, and handles reach them by id, so a handle to
 * a finished tween does nothing. Each update advances the top-level tweens, which ease their
 * progress and pass it to an apply function. A sequence owns its children and drives them from its
 * own elapsed time. Killing or finishing only sets a flag; update removes flagged tweens after its
 * pass, which lets callbacks stop tweens while the list is being walked.
 */
#include "core/Tween.h"

#include <algorithm>
#include <cmath>

namespace cv {

float evaluateEase(Ease p_ease, float p_t) {
    float t = std::clamp(p_t, 0.0f, 1.0f);
    // These set how far the Back curves overshoot: OutBack at 0.5 gives about 1.088, past the
    // target, and InBack gives about -0.088, behind the start. An apply function must therefore
    // accept values outside 0 to 1.
    constexpr float C1 = 1.70158f;
    constexpr float C3 = C1 + 1.0f;
    switch (p_ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // Both halves give 0.5 at the midpoint, so the curve has no jump.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::OutBack: return 1.0f + C3 * std::pow(t - 1.0f, 3.0f) + C1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InBack: return C3 * t * t * t - C1 * t * t;
    case Ease::Flash:
        // Jumps to the target in the first quarter and holds it: a hard flash, not a fade.
        return t >= 0.25f ? 1.0f : t * 4.0f;
    }
    return t;
}

Ease easeFromName(const std::string& p_name) {
    if (p_name == "Linear") return Ease::Linear;
    if (p_name == "InQuad") return Ease::InQuad;
    if (p_name == "InOutQuad") return Ease::InOutQuad;
    if (p_name == "OutBack") return Ease::OutBack;
    if (p_name == "InBack") return Ease::InBack;
    if (p_name == "Flash") return Ease::Flash;
    // An unknown or empty name falls back to OutQuad without a warning.
    return Ease::OutQuad;
}

bool TweenHandle::isActive() const { return m_manager && m_manager->find(m_id) != nullptr; }

void TweenHandle::kill(bool p_complete) {
    if (!m_manager) return;
    if (auto l_t = m_manager->find(m_id)) {
        // Completion has to come before the flag, because completeNow ignores a killed tween.
        // Without p_complete the tween stops where it is and onComplete is not called.
        if (p_complete) m_manager->completeNow(*l_t);
        l_t->killed = true;
    }
}

void TweenHandle::complete() {
    if (!m_manager) return;
    if (auto l_t = m_manager->find(m_id)) {
        m_manager->completeNow(*l_t);
        l_t->killed = true;
    }
}

// Like the setters below, this does nothing once the tween is over or has moved into a sequence,
// so a child must be set up before it is appended or joined.
TweenHandle& TweenHandle::onComplete(std::function<void()> p_action) {
    if (auto l_t = m_manager ? m_manager->find(m_id) : nullptr) l_t->onComplete = std::move(p_action);
    return *this;
}

TweenHandle& TweenHandle::setEase(Ease p_ease) {
    if (auto l_t = m_manager ? m_manager->find(m_id) : nullptr) l_t->ease = p_ease;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int p_loops) {
    // The number counts plays in total: 3 plays three times, 0 is taken as 1, and a negative
    // number repeats until killed.
    if (auto l_t = m_manager ? m_manager->find(m_id) : nullptr) l_t->loops = p_loops == 0 ? 1 : p_loops;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float p_seconds) {
    if (auto l_t = m_manager ? m_manager->find(m_id) : nullptr) {
        l_t->delay = p_seconds;
        l_t->delayLeft = p_seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool p_ignore) {
    if (auto l_t = m_manager ? m_manager->find(m_id) : nullptr) l_t->ignoreTimeScale = p_ignore;
    return *this;
}

TweenHandle& TweenHandle::append(TweenHandle p_tween) {
    auto l_seq = m_manager ? m_manager->find(m_id) : nullptr;
    if (!l_seq || !l_seq->isSequence) return *this;
    // The start is the latest end among the items, not the end of the last one added: after items
    // ending at 2 and 1 seconds, the new one starts at 2.
    float l_start = m_manager->sequenceEnd(*l_seq);
    if (auto l_child = m_manager->extract(p_tween.m_id)) l_seq->items.push_back({l_start, std::move(l_child), {}, false});
    return *this;
}

TweenHandle& TweenHandle::join(TweenHandle p_tween) {
    auto l_seq = m_manager ? m_manager->find(m_id) : nullptr;
    if (!l_seq || !l_seq->isSequence) return *this;
    // Starts together with the item added last: if that one begins at 2 seconds, so does this one,
    // whatever their lengths.
    float l_start = l_seq->items.empty() ? 0.0f : l_seq->items.back().start;
    if (auto l_child = m_manager->extract(p_tween.m_id)) l_seq->items.push_back({l_start, std::move(l_child), {}, false});
    return *this;
}

TweenHandle& TweenHandle::appendInterval(float p_seconds) {
    auto l_seq = m_manager ? m_manager->find(m_id) : nullptr;
    if (!l_seq || !l_seq->isSequence) return *this;
    // The gap is a tween with nothing to apply; its duration alone pushes back the sequence's end.
    auto l_gap = std::make_unique<TweenManager::Tween>();
    l_gap->duration = p_seconds;
    l_seq->items.push_back({m_manager->sequenceEnd(*l_seq), std::move(l_gap), {}, false});
    return *this;
}

TweenHandle& TweenHandle::appendCallback(std::function<void()> p_action) {
    auto l_seq = m_manager ? m_manager->find(m_id) : nullptr;
    if (!l_seq || !l_seq->isSequence) return *this;
    l_seq->items.push_back({m_manager->sequenceEnd(*l_seq), nullptr, std::move(p_action), false});
    return *this;
}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::create(SceneObject* p_owner, float p_duration, std::function<void()> p_capture,
                                 std::function<void(float)> p_apply) {
    auto l_tween = std::make_unique<Tween>();
    l_tween->id = m_nextId++;
    l_tween->owner = p_owner;
    l_tween->duration = std::max(0.0f, p_duration);
    l_tween->capture = std::move(p_capture);
    l_tween->apply = std::move(p_apply);
    TweenId l_id = l_tween->id;
    // The map holds a plain pointer to the heap object, which stays valid when the vector grows or
    // the tween moves into a sequence.
    m_byId[l_id] = l_tween.get();
    m_tweens.push_back(std::move(l_tween));
    return {this, l_id};
}

TweenHandle TweenManager::sequence(SceneObject* p_owner) {
    TweenHandle l_handle = create(p_owner, 0.0f, {}, {});
    // The duration stays 0 here, since advance works it out from the items.
    find(l_handle.id())->isSequence = true;
    find(l_handle.id())->ease = Ease::Linear;
    return l_handle;
}

TweenHandle TweenManager::delayedCall(float p_seconds, std::function<void()> p_action, bool p_ignoreTimeScale,
                                      SceneObject* p_owner) {
    // A tween without an apply function serves as the timer, its duration being the wait.
    TweenHandle l_handle = create(p_owner, p_seconds, {}, {});
    Tween* l_t = find(l_handle.id());
    l_t->ease = Ease::Linear;
    l_t->ignoreTimeScale = p_ignoreTimeScale;
    l_t->onComplete = std::move(p_action);
    return l_handle;
}

TweenManager::Tween* TweenManager::find(TweenId p_id) const {
    auto l_it = m_byId.find(p_id);
    if (l_it == m_byId.end() || l_it->second->killed || l_it->second->finished) return nullptr;
    return l_it->second;
}

// Hands over ownership and forgets the id, so update no longer advances the tween and its handle
// turns inactive. Null for an unknown id, which makes append and join do nothing.
std::unique_ptr<TweenManager::Tween> TweenManager::extract(TweenId p_id) {
    for (auto l_it = m_tweens.begin(); l_it != m_tweens.end(); ++l_it) {
        if ((*l_it)->id == p_id && !(*l_it)->killed) {
            std::unique_ptr<Tween> l_tween = std::move(*l_it);
            m_tweens.erase(l_it);
            m_byId.erase(p_id);
            return l_tween;
        }
    }
    return nullptr;
}

float TweenManager::sequenceEnd(const Tween& p_sequence) const {
    float l_end = 0.0f;
    for (const auto& l_item : p_sequence.items) {
        // A child's delay counts too: start 1, delay 0.5 and duration 2 end at 3.5. A callback
        // takes no time.
        float l_itemEnd = l_item.start + (l_item.tween ? l_item.tween->delay + l_item.tween->duration : 0.0f);
        l_end = std::max(l_end, l_itemEnd);
    }
    return l_end;
}

void TweenManager::startIfNeeded(Tween& p_tween) {
    if (p_tween.started) return;
    // Capture waits for the first advance, after any delay, and runs once; later loops replay from
    // the same captured state.
    p_tween.started = true;
    if (p_tween.capture) p_tween.capture();
}

void TweenManager::applyAt(Tween& p_tween, double p_elapsed) {
    if (!p_tween.isSequence) {
        // Overshooting time is cut to progress 1, so the last step lands on the end value; a zero
        // duration goes straight there.
        float l_progress = p_tween.duration > 0.0f ? static_cast<float>(std::min(1.0, p_elapsed / p_tween.duration)) : 1.0f;
        if (p_tween.apply) p_tween.apply(evaluateEase(p_tween.ease, l_progress));
        return;
    }
    for (size_t i = 0; i < p_tween.items.size(); ++i) {
        SequenceItem& l_item = p_tween.items[i];
        if (!l_item.tween) {
            if (!l_item.fired && p_elapsed >= l_item.start) {
                l_item.fired = true;
                if (l_item.callback) l_item.callback();
            }
            continue;
        }
        Tween& l_child = *l_item.tween;
        // Time as the child sees it: at 3 seconds, a child with start 2 and delay 0.5 is 0.5
        // seconds in.
        double l_local = p_elapsed - l_item.start - l_child.delay;
        // A finished child is not applied again, so it cannot overwrite a later child that drives
        // the same property.
        if (l_local < 0.0 || l_child.finished) continue;
        startIfNeeded(l_child);
        applyAt(l_child, l_local);
        if (l_local >= l_child.duration) {
            l_child.finished = true;
            if (l_child.onComplete) l_child.onComplete();
        }
    }
}

void TweenManager::advance(Tween& p_tween, double p_delta) {
    if (p_tween.delayLeft > 0.0) {
        p_tween.delayLeft -= p_delta;
        if (p_tween.delayLeft > 0.0) return;
        // Time left after the delay goes into the tween: with 0.1 of delay left and a step of
        // 0.25, it advances by 0.15.
        p_delta = -p_tween.delayLeft;
        p_tween.delayLeft = 0.0;
    }
    // Measured on each advance, as items can be added after the sequence was created.
    if (p_tween.isSequence) p_tween.duration = sequenceEnd(p_tween);
    startIfNeeded(p_tween);
    p_tween.elapsed += p_delta;
    // One large step can cover several loops: with a duration of 1 and 2.5 elapsed, an endless
    // tween is applied at 2.5, 1.5 and 0.5. The condition stops this when a callback kills the
    // tween.
    while (!p_tween.killed) {
        applyAt(p_tween, p_tween.elapsed);
        if (p_tween.elapsed < p_tween.duration) return;
        ++p_tween.loopsDone;
        bool l_again = p_tween.loops < 0 || p_tween.loopsDone < p_tween.loops;
        // A zero duration would never use up the elapsed time, so it ends here even when set to
        // loop forever.
        if (!l_again || p_tween.duration <= 0.0f) break;
        p_tween.elapsed -= p_tween.duration;
        for (auto& l_item : p_tween.items) {
            l_item.fired = false;
            if (l_item.tween) l_item.tween->finished = false;
        }
    }
    if (p_tween.killed) return;
    // Set before the callback, so that the handle is already inactive inside it and cannot
    // complete the tween twice.
    p_tween.finished = true;
    if (p_tween.onComplete) p_tween.onComplete();
}

// Brings what remains to its end in list order, whatever the start times and delays; callbacks
// already fired are not repeated.
void TweenManager::finishChildren(Tween& p_tween) {
    for (auto& l_item : p_tween.items) {
        if (!l_item.tween) {
            if (!l_item.fired && l_item.callback) l_item.callback();
            l_item.fired = true;
            continue;
        }
        Tween& l_child = *l_item.tween;
        if (l_child.finished) continue;
        startIfNeeded(l_child);
        if (l_child.isSequence) finishChildren(l_child);
        else if (l_child.apply) l_child.apply(evaluateEase(l_child.ease, 1.0f));
        l_child.finished = true;
        if (l_child.onComplete) l_child.onComplete();
    }
}

// Jumps to the end value and skips the remaining loops. A tween that never began is started first,
// so its apply function has its captured state.
void TweenManager::completeNow(Tween& p_tween) {
    if (p_tween.finished || p_tween.killed) return;
    startIfNeeded(p_tween);
    if (p_tween.isSequence) finishChildren(p_tween);
    else if (p_tween.apply) p_tween.apply(evaluateEase(p_tween.ease, 1.0f));
    p_tween.finished = true;
    if (p_tween.onComplete) p_tween.onComplete();
}

void TweenManager::update(double p_scaledDelta, double p_unscaledDelta) {
    size_t l_count = m_tweens.size();
    // The count is taken before the pass, so tweens created by callbacks wait for the next update.
    // The second bound covers a list that shrinks when a callback moves a tween into a sequence.
    for (size_t i = 0; i < l_count && i < m_tweens.size(); ++i) {
        Tween& l_tween = *m_tweens[i];
        if (l_tween.killed || l_tween.finished) continue;
        advance(l_tween, l_tween.ignoreTimeScale ? p_unscaledDelta : p_scaledDelta);
    }
    auto l_gone = [](const std::unique_ptr<Tween>& p_t) { return p_t->killed || p_t->finished; };
    for (const auto& l_t : m_tweens)
        if (l_gone(l_t)) m_byId.erase(l_t->id);
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(), l_gone), m_tweens.end());
}

void TweenManager::killOwner(const SceneObject* p_owner) {
    // Null marks tweens without an owner, and those must not all be killed by a null argument.
    if (!p_owner) return;
    for (auto& l_t : m_tweens)
        if (l_t->owner == p_owner) l_t->killed = true;
}

void TweenManager::killAll() {
    for (auto& l_t : m_tweens) l_t->killed = true;
}

size_t TweenManager::activeCount() const {
    size_t l_n = 0;
    for (const auto& l_t : m_tweens)
        if (!l_t->killed && !l_t->finished) ++l_n;
    return l_n;
}

} // namespace cv
