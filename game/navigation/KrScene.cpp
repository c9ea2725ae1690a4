/*
 * Gives the game's screens clipping to their own rectangle, loading of their description, button
 * binding and navigation. Both a back press and a direct request end in replaceScene, which asks
 * the factory for the scene and hands it to the director inside a slide.
 */
#include "game/navigation/KrScene.h"

#include "engine/base/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/navigation/KrTransitionScene.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrButton.h"

namespace kerrow {

void KrScene::visit(const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const engine::AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->pushScissor(toWorld.applyToRect(engine::Rect(engine::Point(), getContentSize())));
    // The base visit gets the parent's transform, since toWorld serves only the clipping; the pop
    // must follow the children so that each push is matched.
    wrBaseScene::visit(parentToWorld);
    renderer->popScissor();
}

void KrScene::addDescription(const char* file) {
    engine::Node* view = wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(file, this, getContentSize());
    if (view != nullptr) addChild(view);
}

bool KrScene::bindButton(engine::Node* node, wrenlib::wrButtonHandler handler) {
    auto* button = dynamic_cast<wrenlib::wrButton*>(node);
    if (button == nullptr) return false;
    button->setTarget(this);
    button->setSelector(handler);
    return true;
}

bool KrScene::onBackPressed() {
    replaceScene(KrSceneKeyMenu);
    return true;
}

void KrScene::replaceScene(KrSceneKey key) {
    engine::Director* director = engine::Director::getInstance();
    auto* running = dynamic_cast<wrenlib::wrLockableProtocol*>(director->getRunningScene());
    // The lock tested is this scene's, while the calls go to the running one, so a scene that is
    // already locked is not unlocked here.
    if (running != nullptr && !getLocked()) {
        running->lock();
        running->unlock();
    }
    engine::Scene* scene = KrSceneFactory::create()->getScene(key);
    // A null transition (no scene for the key) is ignored by the director.
    director->replaceScene(KrTransitionScene::create(kTransitionDuration, scene));
}

} // namespace kerrow
