/*
 * Enters the component types of the menu views, and of the helpers used with them, into one
 * registry under string names, so that code holding only a name can get the matching type. Each
 * name is spelled exactly like its class.
 */
#include "app/AchievementsView.h"
#include "app/ButtonSound.h"
#include "app/ComponentTypes.h"
#include "app/DownPressToggle.h"
#include "app/EndGameView.h"
#include "app/IntroView.h"
#include "app/LevelSelectionView.h"
#include "app/LondonToEgyptTransition.h"
#include "app/MainMenuView.h"
#include "app/NoteView.h"
#include "core/Resources.h"

namespace cv {

// Nothing ties a string to its type at compile time: a renamed class still builds with its old
// string, and lookups by name keep working only while the string stays as it is.
void registerMenuComponents(ComponentRegistry& p_registry) {
    p_registry.add<IntroView>("IntroView");
    p_registry.add<AnimationEvents>("AnimationEvents");
    p_registry.add<MainMenuView>("MainMenuView");
    p_registry.add<MainMenuAnimationEvents>("MainMenuAnimationEvents");
    p_registry.add<LevelSelectionView>("LevelSelectionView");
    p_registry.add<GameServiceButton>("GameServiceButton");
    p_registry.add<EndGameView>("EndGameView");
    p_registry.add<LondonToEgyptTransition>("LondonToEgyptTransition");
    p_registry.add<DownPressToggle>("DownPressToggle");
    p_registry.add<ButtonSound>("ButtonSound");
    p_registry.add<AboutView>("AboutView");
    p_registry.add<PrivacyView>("PrivacyView");
    p_registry.add<AchievementsView>("AchievementsView");
    p_registry.add<NoteView>("NoteView");
}

} // namespace cv
