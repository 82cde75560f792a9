/*
 * Plays the opening scene and turns named animation cues into sounds and further animations.
 * open() starts the chest animation, the timer that sets finished and the game-services sign-in,
 * none of which waits for another. Cues arrive as strings in receiveMessage(); AnimationEvents
 * also passes its bats cue on to the IntroView, which then starts the coffin animation. The main
 * menu's title has a relay of its own that needs no view.
 */
#include "app/IntroView.h"

#include "app/IApplicationController.h"
#include "app/ViewParts.h"
#include "audio/AudioManager.h"
#include "core/CanvasAnimator.h"
#include "core/Engine.h"
#include "services/GameCenterSingleton.h"
#include "services/GameServices.h"

namespace cv {

void playMenuSound(Engine& p_engine, const std::string& p_key) {
    if (AudioManager* l_audio = AudioManager::Instance(p_engine)) l_audio->play(p_key);
    else Log::warning("No audio manager to play " + p_key);
}

namespace {

// A missing animator costs only its own animation: the caller carries on after a warning such as
// "The intro has no chest to play Intro on".
void playOn(CanvasAnimator* p_animator, const char* p_state, const char* p_what) {
    if (p_animator) p_animator->play(p_state);
    else Log::warning(cv::format("The intro has no {0} to play {1} on", p_what, p_state));
}

} // namespace

void IntroView::configure(const nlohmann::json& p_settings) {
    View::configure(p_settings);
    m_introAnimator = viewPart<CanvasAnimator>(object(), p_settings, "m_introAnimator", m_introAnimator);
    m_trovaneLogo = viewPart<CanvasAnimator>(object(), p_settings, "m_trovaneLogo", m_trovaneLogo);
    // The chest's animation is the view's own unless the template names another.
    m_chestAnimator = viewPart<CanvasAnimator>(object(), p_settings, "m_chestAnimator",
                                                         object().getComponent<CanvasAnimator>());
}

void IntroView::open() {
    playOn(m_chestAnimator, "Intro", "chest");
    // The five seconds run independently of the animation, so finished is set even when the chest
    // has no animator.
    engine().tweens().delayedCall(INTRO_SECONDS, [this] { finished = true; }, false, &object());
    GameServices* l_services = m_controller ? m_controller->gameServices() : nullptr;
    if (l_services) l_services->gameCenter().Initialize();
    else Log::log("No game services to sign in to");
}

void IntroView::playCoffinOpen() { playOn(m_introAnimator, "Intro", "coffin"); }

void IntroView::playZorbySound() { playMenuSound(engine(), "zorby"); }

void IntroView::playTrovaneShine() {
    playMenuSound(engine(), "zorby");
    playOn(m_trovaneLogo, "Shine", "maker's logo");
}

// Names are compared exactly, so renaming a cue means changing the template too. False tells the
// caller that the name was not handled here.
bool IntroView::receiveMessage(const std::string& p_name) {
    if (p_name == "playCoffinOpen") playCoffinOpen();
    else if (p_name == "playZorbySound") playZorbySound();
    else if (p_name == "playTrovaneShine") playTrovaneShine();
    else return false;
    return true;
}

void AnimationEvents::configure(const nlohmann::json& p_settings) {
    Component::configure(p_settings);
    // Climbs from this object through its parents and stops at the first IntroView. This has to
    // precede the template lookup, which takes the result as its default.
    for (SceneObject* l_o = &object(); l_o && !m_introView; l_o = l_o->parent()) m_introView = l_o->getComponent<IntroView>();
    m_introView = viewPart<IntroView>(object(), p_settings, "m_introView", m_introView);
}

void AnimationEvents::playCoffinSound() { playMenuSound(engine(), "coffin-open"); }

void AnimationEvents::playBats() {
    if (m_introView) m_introView->playCoffinOpen();
    else Log::warning("Intro animation events without an intro view");
    // Outside the check above, so the bats are heard even without an intro view.
    playMenuSound(engine(), "Bat/Death");
}

void AnimationEvents::playZorbySound() { playMenuSound(engine(), "zorby"); }

bool AnimationEvents::receiveMessage(const std::string& p_name) {
    if (p_name == "playCoffinSound") playCoffinSound();
    else if (p_name == "playBats") playBats();
    else if (p_name == "playZorbySound") playZorbySound();
    else return false;
    return true;
}

void MainMenuAnimationEvents::playSlashSound() { playMenuSound(engine(), "title/slice"); }

void MainMenuAnimationEvents::playMummyLaugh() { playMenuSound(engine(), "title/mummy-moan"); }

void MainMenuAnimationEvents::playBrideLaugh() { playMenuSound(engine(), "title/bride-laugh"); }

bool MainMenuAnimationEvents::receiveMessage(const std::string& p_name) {
    if (p_name == "playSlashSound") playSlashSound();
    else if (p_name == "playMummyLaugh") playMummyLaugh();
    else if (p_name == "playBrideLaugh") playBrideLaugh();
    else return false;
    return true;
}

} // namespace cv
