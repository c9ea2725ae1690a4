/*
 * Shows the count reached so far under a randomly chosen title and waits for one button press.
 * setupView adds the description, whose nodes reach onBindRequest, and then writes the texts into
 * the labels that were bound. The button handler locks the scene and pops it, uncovering the scene
 * below.
 */
#include "game/play/KrMoveResultScene.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrNotificationsSupport.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"

#include <cstdlib>
#include <cstring>

namespace kerrow {

namespace {

// Only the number shown after the slash; it does not limit the count.
constexpr int kResultScale = 100;

} // namespace

KrMoveResultScene* KrMoveResultScene::create() {
    auto* scene = new KrMoveResultScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool KrMoveResultScene::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return false;
    if (std::strcmp(name, "label_title") == 0) return bindTo(m_titleLabel, node);
    if (std::strcmp(name, "label_result") == 0) return bindTo(m_resultLabel, node);
    if (std::strcmp(name, "button_back") == 0) {
        return bindButton(node, wrbutton_selector(KrMoveResultScene::onButtonClicked));
    }
    return false;
}

void KrMoveResultScene::setupView() {
    KrScene::setupView();
    // Has to come before the label checks, which find null until the description's nodes are
    // bound. A description without one of the labels just leaves that text out.
    addDescription(kDescription);
    if (m_resultLabel) {
        m_resultLabel->setText(
            engine::String::createWithFormat("%d / %d", KrGlobalData::getInstance()->getLastGuessedBugs(), kResultScale));
    }
    if (m_titleLabel) {
        // An index of 3 looks up the title under "move_result/3".
        engine::String* key = engine::String::createWithFormat("move_result/%d", getTitleRandomIndex());
        m_titleLabel->setText(wrenlib::wrLocalizationManager::getInstance()->getLocalizedString(key->getCString()));
    }
}

void KrMoveResultScene::onEnter() {
    KrScene::onEnter();
    KrGlobalData::getInstance()->setGameBugClicked(false);
}

void KrMoveResultScene::onButtonClicked(wrenlib::wrButton* /*button*/) {
    // The pop takes effect at the next frame; a second press before then would pop the game.
    if (getLocked()) return;
    lock();
    KrSoundManager::getInstance()->playEffect("button");
    engine::Director::getInstance()->popScene();
}

int KrMoveResultScene::getTitleRandomIndex() {
    // Both limits come from the localisation, and the upper one is exclusive: 1 and 4 allow the
    // titles 1, 2 and 3.
    const int min = KrNotificationsSupport::getIntForKey("move_result/min_index");
    const int max = KrNotificationsSupport::getIntForKey("move_result/max_index");
    // lrand48() as a single-precision number times 2^-31: its largest values round to 1 itself.
    return titleIndexFor(static_cast<float>(lrand48()) * 0x1p-31f, min, max);
}

int KrMoveResultScene::titleIndexFor(float u, int min, int max) {
    // The same pick as a reminder's, from another range.
    return KrNotificationsSupport::getIndexForNotification(u, min, max);
}

} // namespace kerrow
