#include "game/navigation/KrSoundToggleScene.h"

#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/widgets/wrToggle.h"

namespace kerrow {

namespace {

unsigned soundState() { return KrGlobalData::getSoundOn() ? 1u : 0u; }

} // namespace

KrSoundToggleScene::KrSoundToggleScene() = default;

KrSoundToggleScene::~KrSoundToggleScene() {
    if (m_soundToggle) m_soundToggle->setTarget(nullptr);
    // The sound manager's delegate was cleared when the scene left the stage (it is only set
    // while on stage).
}

bool KrSoundToggleScene::bindSoundToggle(engine::Node* node) { return bindTo(m_soundToggle, node); }

void KrSoundToggleScene::setUpSoundToggle() {
    if (!m_soundToggle) return;
    m_soundToggle->setTarget(this);
    m_soundToggle->setSelector(
        static_cast<wrenlib::wrToggleHandler>(&KrSoundToggleScene::onSoundButtonClicked));
    m_soundToggle->setState(soundState());
}

void KrSoundToggleScene::onEnter() {
    KrScene::onEnter();
    KrSoundManager::getInstance()->setDelegate(this);
}

void KrSoundToggleScene::onExit() {
    // The next screen has entered by now and may have made itself the delegate.
    KrSoundManager* manager = KrSoundManager::getInstance();
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
    KrScene::onExit();
}

void KrSoundToggleScene::onDisabledByAudioPlayer(KrSoundManager* /*manager*/) {
    if (m_soundToggle) m_soundToggle->setState(soundState());
}

bool KrSoundToggleScene::onSoundButtonClicked(wrenlib::wrToggle* toggle) {
    const bool on = toggle != nullptr && toggle->getState() == 1;
    if (on) wrenlib::wrFlurryKit::getAnalytics()->logEvent("sound_turned_off");
    KrSoundManager::getInstance()->setEnabled(!on);
    KrSoundManager::getInstance()->playEffect("button");
    return true;
}

} // namespace kerrow
