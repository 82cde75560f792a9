/*
 * Fills a component registry with the interface's building blocks, each under the name of its own
 * class.
 */
#include "app/ComponentTypes.h"
#include "app/GameHud.h"
#include "app/PauseMenu.h"
#include "app/ReviveMenu.h"
#include "app/SceneController.h"
#include "app/View.h"
#include "app/ViewController.h"
#include "core/Button.h"
#include "core/Canvas.h"
#include "core/CanvasAnimator.h"
#include "core/CanvasGroup.h"
#include "core/CanvasScaler.h"
#include "core/Image.h"
#include "core/RectTransform.h"
#include "core/Resources.h"
#include "core/Text.h"
#include "core/Toggle.h"

namespace cv {

// Every string must match its class name letter for letter, since nothing here checks the pairing.
// View is entered as the plain base class; derived views such as InfoView, IntroView and
// MainMenuView are not in this list, so calling this function alone does not make them known to
// the registry.
void registerInterfaceComponents(ComponentRegistry& p_registry) {
    p_registry.add<RectTransform>("RectTransform");
    p_registry.add<CanvasScaler>("CanvasScaler");
    p_registry.add<CanvasGroup>("CanvasGroup");
    p_registry.add<Image>("Image");
    p_registry.add<Text>("Text");
    p_registry.add<Button>("Button");
    p_registry.add<Canvas>("Canvas");
    p_registry.add<CanvasAnimator>("CanvasAnimator");
    p_registry.add<View>("View");
    p_registry.add<ViewController>("ViewController");
    p_registry.add<SceneController>("SceneController");
    p_registry.add<Toggle>("Toggle");
    p_registry.add<GameHud>("GameHud");
    p_registry.add<PauseMenu>("PauseMenu");
    p_registry.add<ReviveMenu>("ReviveMenu");
}

} // namespace cv
