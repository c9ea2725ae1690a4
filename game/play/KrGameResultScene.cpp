/*
 * Turns the last guessed count into the closing screen of a game and steers the way out of it.
 * Init loads the main description, whose named nodes arrive through onBindRequest, then fills
 * those widgets and stores the result. The ad banner and the Kiip moment wait until the entry
 * transition has finished. On the way back, the rating prompt is tried first and an interstitial
 * second; if one shows, its closing callback makes the move to the menu, otherwise the move
 * happens at once.
 */
#include "game/play/KrGameResultScene.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrBrain.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrChartboost.h"
#include "game/services/KrFacebook.h"
#include "kit/services/wrAdMob.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/services/wrKiipKit.h"
#include "kit/services/wrRateUs.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"

#include <cstring>

namespace kerrow {

namespace {

int lastResult() { return KrGlobalData::getInstance()->getLastGuessedBugs(); }

void playButtonSound() { KrSoundManager::getInstance()->playEffect("button"); }

// The text is borrowed from the string object, and a null string passes through as null.
const char* textOf(engine::String* text) { return text != nullptr ? text->getCString() : nullptr; }

} // namespace

KrGameResultScene* KrGameResultScene::create() {
    auto* scene = new KrGameResultScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

KrGameResultScene::~KrGameResultScene() {
    // Repeated from onExit, because a scene can be destroyed without ever having been on stage,
    // for example when init fails.
    leaveServices();
    // The button may be held elsewhere and outlive this scene, so it must not keep it as target.
    if (m_shareButton) m_shareButton->setTarget(nullptr);
}

bool KrGameResultScene::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return false;
    if (std::strcmp(name, "label_animal") == 0) return bindTo(m_animalLabel, node);
    if (std::strcmp(name, "label_weight") == 0) return bindTo(m_weightLabel, node);
    if (std::strcmp(name, "label_result") == 0) return bindTo(m_resultLabel, node);
    if (std::strcmp(name, "sprite_result_unit") == 0) return bindTo(m_resultUnitSprite, node);
    if (std::strcmp(name, "sprite_best_result") == 0) return bindTo(m_bestResultSprite, node);
    if (std::strcmp(name, "button_share") == 0) {
        // The order matters: a node that is not a wrButton fails the first step and is never given
        // a target.
        return bindTo(m_shareButton, node) &&
               bindButton(node, wrbutton_selector(KrGameResultScene::onShareButtonClicked));
    }
    if (std::strcmp(name, "button_back") == 0) {
        // Only wired, not kept: nothing here needs the back button later.
        return bindButton(node, wrbutton_selector(KrGameResultScene::onBackButtonClicked));
    }
    return false;
}

bool KrGameResultScene::init() {
    if (!KrScene::init()) return false;
    addDescription(kDescription);

    KrGlobalData* data = KrGlobalData::getInstance();
    const int result = data->getLastGuessedBugs();
    // Must be read before the result is stored below, or a new record would be compared with
    // itself. Only a strictly higher result counts: with a best of 12, another 12 hides the
    // picture and 13 keeps it and plays the sound.
    const int best = data->getMaxResult();
    if (m_resultLabel) m_resultLabel->setText(engine::String::createWithFormat("%d", result));
    if (result > best) {
        KrSoundManager::getInstance()->playEffect("best_result");
    } else if (m_bestResultSprite) {
        m_bestResultSprite->setVisible(false);
    }
    KrBrain* brain = KrBrain::getInstanse();
    if (m_animalLabel) m_animalLabel->setText(brain->getAnimal(result));
    if (m_weightLabel) m_weightLabel->setText(brain->getWeight(result));
    if (m_resultUnitSprite) {
        m_resultUnitSprite->setRotation(kUnitRotation);
        m_resultUnitSprite->setScale(kUnitScale);
    }
    // Recorded here, so that the result is kept even when the player leaves at once.
    data->storeResult(result);

    addDescription(kLeftDescription);
    addDescription(kRightDescription);

    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(engine::String::createWithFormat("%d", result), "result");
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("game_result", parameters);
    return true;
}

void KrGameResultScene::onEnter() {
    KrScene::onEnter();
    // The game scene raised this flag when it asked for this screen; while it is set, that scene's
    // home button and move reports do nothing.
    KrGlobalData::getInstance()->setGameBugClicked(false);
}

void KrGameResultScene::onExit() {
    leaveServices();
    KrScene::onExit();
}

void KrGameResultScene::leaveServices() {
    wrenlib::wrRateUs::forgetDelegate(this);
    KrChartboost::forgetDelegate(this);
    KrFacebook::forgetDelegate(this);
    wrenlib::wrKiipKit::forgetDelegate(this);
}

void KrGameResultScene::onEnterTransitionDidFinish() {
    KrScene::onEnterTransitionDidFinish();
    KrFacebook::getInstance()->setDelegate(this);
    wrenlib::wrAdMob::getInstance()->showAd();
    wrenlib::wrKiipKit* kiip = wrenlib::wrKiipKit::getInstance();
    // Set before the moment is saved, so that a notification it brings up is reported to this
    // scene.
    kiip->setDelegate(this);
    kiip->saveMoment("game_completed", static_cast<float>(lastResult()));
}

void KrGameResultScene::onExitTransitionDidStart() {
    // The rate-us and Chartboost delegates are not touched here; they are cleared in onExit at the
    // latest.
    KrFacebook::forgetDelegate(this);
    wrenlib::wrKiipKit::forgetDelegate(this);
    wrenlib::wrAdMob::getInstance()->hideAd();
    KrScene::onExitTransitionDidStart();
}

bool KrGameResultScene::onBackPressed() {
    // While a prompt or interstitial is open the scene is locked, so a second press is swallowed
    // rather than starting to leave again.
    if (!getLocked()) onBackButtonClicked(nullptr);
    return true;
}

void KrGameResultScene::backToMenu() { replaceScene(KrSceneKeyMenu); }

void KrGameResultScene::onBackButtonClicked(wrenlib::wrButton* /*button*/) {
    playButtonSound();
    // The interstitial is asked for only when the prompt does not show, so at most one of them
    // appears.
    if (wrenlib::wrRateUs::getInstance()->userDidSignificantEvent(true)) {
        wrenlib::wrRateUs::getInstance()->setDelegate(this);
    } else if (KrChartboost::getInstance()->showInterstitial()) {
        KrChartboost::getInstance()->setDelegate(this);
    } else {
        // Nothing was shown, so no closing callback will come; the return also skips the lock
        // below.
        backToMenu();
        return;
    }
    // Buttons and the back key rest until the prompt or the interstitial closes.
    lock();
}

void KrGameResultScene::onShareButtonClicked(wrenlib::wrButton* /*button*/) {
    playButtonSound();
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("fb_share_pressed");
    const int result = lastResult();
    KrBrain* brain = KrBrain::getInstanse();
    engine::String* weight = brain->getWeight(result);
    engine::String* animal = brain->getAnimal(result);
    KrFacebook* facebook = KrFacebook::getInstance();
    // Set again before sharing starts, so that its outcome comes back to this scene.
    facebook->setDelegate(this);
    if (facebook->shareResult(result, textOf(weight), textOf(animal))) {
        if (m_shareButton) m_shareButton->setEnabled(false);
    } else {
        // The button was not disabled on this path, so the player can try again.
        facebook->showNetworkWarning();
    }
}

// Logs only; the share button stays disabled, so a result shared once is not offered again on this
// screen.
void KrGameResultScene::onShareResultSucceeded() { wrenlib::wrFlurryKit::getAnalytics()->logEvent("fb_share_completed"); }

void KrGameResultScene::onShareResultFailed() {
    if (m_shareButton) m_shareButton->setEnabled(true);
}

void KrGameResultScene::onRatingAlertClosed() {
    // Dropped before the menu is requested, so that this prompt cannot report to a scene on its
    // way out.
    wrenlib::wrRateUs::forgetDelegate(this);
    backToMenu();
}

void KrGameResultScene::onInterstitialClosed() {
    KrChartboost::forgetDelegate(this);
    backToMenu();
}

void KrGameResultScene::onKiipWillPresentNotification() {
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("kiip_present_notification");
}

void KrGameResultScene::onKiipWillPresentModal() { wrenlib::wrFlurryKit::getAnalytics()->logEvent("kiip_present_modal"); }

} // namespace kerrow
