/*
 * Hosts the field for one game and decides which screen follows each of its reports. A right tap
 * pushes the move result on top, so this scene survives and its field starts the next move on
 * coming back; the end of the game replaces the scene. Two flags guard these changes:
 * m_interrupted silences the field once the player leaves, and the global bug-clicked flag stops
 * the home button and further move reports while another screen is being opened.
 */
#include "game/play/KrGameScene.h"

#include "engine/scene/Director.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGlobalData.h"
#include "game/play/KrMoveResultScene.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"

#include <cstring>

namespace kerrow {

KrGameScene* KrGameScene::create() {
    auto* scene = new KrGameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

KrGameScene::~KrGameScene() {
    // The field may outlive this scene if held elsewhere, and its delegate is a plain pointer.
    if (m_gameField) m_gameField->setDelegate(nullptr);
}

bool KrGameScene::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return false;
    if (std::strcmp(name, "game_field_background") == 0) return bindTo(m_fieldBackground, node);
    if (std::strcmp(name, "toggle_button_sound") == 0) return bindSoundToggle(node);
    if (std::strcmp(name, "help_arrow") == 0) return bindTo(m_helpArrow, node);
    if (std::strcmp(name, "help_cloud") == 0) return bindTo(m_helpCloud, node);
    if (std::strcmp(name, "label_help2") == 0) return bindTo(m_helpLabel2, node);
    if (std::strcmp(name, "label_help3") == 0) return bindTo(m_helpLabel3, node);
    if (std::strcmp(name, "button_home") == 0) {
        return bindButton(node, wrbutton_selector(KrGameScene::onHomeButtonClicked));
    }
    return false;
}

void KrGameScene::setupView() {
    KrSoundToggleScene::setupView();
    // Whatever the last game left behind, this one starts free to change scenes.
    KrGlobalData::getInstance()->setGameBugClicked(false);
    addDescription(kDescription);

    // Made after the description is added, because binding that supplies the background which
    // holds the field.
    m_gameField = KrGameField::create();
    if (m_gameField) {
        // Without a field background (a packaging fault) the field still sits in the middle.
        engine::Node* holder = m_fieldBackground ? static_cast<engine::Node*>(m_fieldBackground.get()) : this;
        const engine::Size& size = holder->getContentSize();
        m_gameField->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
        m_gameField->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_gameField->setDelegate(this);
        // Adding it to the running tree starts the first move.
        holder->addChild(m_gameField.get());
    }

    setUpSoundToggle();
    if (m_helpLabel2 && m_helpLabel3) {
        // Puts label 2 to the left of label 3 at the same height: with label 3 at x 300 and 80
        // wide, label 2 goes to 220 less the gap.
        const engine::Point& right = m_helpLabel3->getPosition();
        m_helpLabel2->setPosition(
            engine::Point(right.x - (m_helpLabel3->getContentSize().width + kHelpLabelGap), right.y));
    }
}

void KrGameScene::initGameField() {
    if (KrGlobalData::getIsTutorial()) {
        if (m_helpArrow) m_helpArrow->setRotation(kHelpArrowRotation);
        // Cleared on the first entry, so that the next one takes the other path and hides the
        // arrow and cloud.
        KrGlobalData::getInstance()->setIsTutorial(false);
        return;
    }
    if (m_helpArrow) m_helpArrow->setVisible(false);
    if (m_helpCloud) m_helpCloud->setVisible(false);
}

void KrGameScene::onEnter() {
    // Must come first: it brings the field on stage, which reads the tutorial flag that
    // initGameField then clears. The other way round, the tutorial ladybug would land on a random
    // dot instead of 52.
    KrSoundToggleScene::onEnter();
    initGameField();
}

bool KrGameScene::onBackPressed() {
    const bool gameOver = m_gameField && m_gameField->getState() == KrGameField::KrGameFieldStateWrongTap;
    // Covers leaving during the final animation, when the result screen that normally stores the
    // result will not open. A second press is stopped by m_interrupted, and a result screen
    // already requested does its own storing, so the result is stored once.
    if (gameOver && !m_interrupted && !m_resultRequested) {
        KrGlobalData* data = KrGlobalData::getInstance();
        data->storeResult(data->getLastGuessedBugs());
    }
    // Whatever the field reports from now on (the end of the final animation may come during the
    // slide) opens nothing.
    m_interrupted = true;
    return KrScene::onBackPressed();
}

void KrGameScene::onHomeButtonClicked(wrenlib::wrButton* /*button*/) {
    if (KrGlobalData::getInstance()->getGameBugClicked()) return;
    m_interrupted = true;
    KrSoundManager::getInstance()->playEffect("button");
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("game_interrupted");
    replaceScene(KrSceneKeyMenu);
}

void KrGameScene::onMoveFinished() {
    KrGlobalData* data = KrGlobalData::getInstance();
    if (m_interrupted || data->getGameBugClicked()) return;
    // Raised before the push, so that another report or a home tap arriving meanwhile is ignored.
    data->setGameBugClicked(true);
    engine::Director::getInstance()->pushScene(KrMoveResultScene::create());
}

void KrGameScene::onGameFinished() {
    if (m_interrupted) return;
    KrGlobalData::getInstance()->setGameBugClicked(true);
    // Tells onBackPressed that the result screen will store the result.
    m_resultRequested = true;
    replaceScene(KrSceneKeyGameResult);
}

void KrGameScene::lockHud() { lock(); }

} // namespace kerrow
