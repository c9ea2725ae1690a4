/*
 * Runs the main menu: it ties the nodes of a description to members and button handlers by name,
 * fills in the labels and leads to the game and statistics scenes. The back key opens a quit alert
 * with this scene as its delegate. m_quitAlert holds that alert while it is open and is what keeps
 * a second one from appearing.
 */
#include "game/navigation/KrMenuScene.h"

#include "app/KrAppVersion.h"
#include "engine/base/String.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrChartboost.h"
#include "kit/services/wrAlertView.h"
#include "kit/services/wrApplication.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"

#include <cstring>

namespace kerrow {

namespace {

constexpr int kResultScale = 100;

} // namespace

KrMenuScene* KrMenuScene::create() {
    auto* scene = new KrMenuScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

KrMenuScene::~KrMenuScene() {
    // The alert may outlive the scene if something else holds it, so it must not keep a pointer to
    // a destroyed delegate.
    if (m_quitAlert) m_quitAlert->setDelegate(nullptr);
}

bool KrMenuScene::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr) return false;
    if (std::strcmp(name, "label_result") == 0) return bindTo(m_resultLabel, node);
    if (std::strcmp(name, "label_version") == 0) return bindTo(m_versionLabel, node);
    if (std::strcmp(name, "toggle_button_sound") == 0) return bindSoundToggle(node);
    if (std::strcmp(name, "button_play") == 0) {
        return bindButton(node, wrbutton_selector(KrMenuScene::onPlayButtonClicked));
    }
    if (std::strcmp(name, "button_stat") == 0) {
        return bindButton(node, wrbutton_selector(KrMenuScene::onStatsButtonClicked));
    }
    // Names not listed here are reported as not handled.
    return false;
}

void KrMenuScene::setupView() {
    KrSoundToggleScene::setupView();
    addDescription(kDescription);
    if (m_resultLabel) {
        // A best result of 42 reads "42 / 100"; the scale is only shown, the result is not limited
        // to it.
        m_resultLabel->setText(
            engine::String::createWithFormat("%d / %d", KrGlobalData::getInstance()->getMaxResult(), kResultScale));
    }
    setUpSoundToggle();
    // A missing version keeps the description's text: the label ignores null.
    if (m_versionLabel) m_versionLabel->setText(KrAppVersion::appVersion());
}

void KrMenuScene::onEnter() {
    KrSoundToggleScene::onEnter();
    // Asked for on each entry to the menu, not once per scene object.
    KrChartboost::getInstance()->startSession();
}

bool KrMenuScene::onBackPressed() {
    // While the alert is open, further presses are consumed without effect.
    if (m_quitAlert) return true;
    auto* alert = dynamic_cast<wrenlib::wrAlertView*>(wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(kQuitAlertDescription));
    // buildNode may give no node or one of another type; the press still counts as handled, and no
    // alert opens.
    if (alert == nullptr) return true;
    alert->setDelegate(this);
    alert->show();
    addChild(alert);
    m_quitAlert = alert;
    return true;
}

// Any button closes the alert, and the quit button also asks the application to exit first.
void KrMenuScene::onButtonClicked(unsigned index, wrenlib::wrAlertView* alert) {
    if (index == kQuitButtonIndex) {
        if (wrenlib::wrApplication* application = wrenlib::wrApplication::getInstance()) application->exit();
    }
    if (alert == nullptr) return;
    // Cleared before the removal, so the alert cannot call back into the scene while it is being
    // taken down.
    alert->setDelegate(nullptr);
    if (alert == m_quitAlert.get()) {
        // The local reference keeps the alert alive until removeFromParent has returned, even if
        // the parent held the only other one.
        engine::Retained<wrenlib::wrAlertView> closing = std::move(m_quitAlert);
        closing->removeFromParent();
    } else {
        alert->removeFromParent();
    }
}

void KrMenuScene::onPlayButtonClicked(wrenlib::wrButton* /*button*/) {
    KrSoundManager::getInstance()->playEffect("button");
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("play_pressed");
    replaceScene(KrSceneKeyGame);
}

void KrMenuScene::onStatsButtonClicked(wrenlib::wrButton* /*button*/) {
    KrSoundManager::getInstance()->playEffect("button");
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("stats_pressed");
    replaceScene(KrSceneKeyStatistics);
}

} // namespace kerrow
