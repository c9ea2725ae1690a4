/*
 * Assembles the statistics screen from a description file and hangs a newly built graph on a node
 * of it. Loading the description offers its named nodes to onBindRequest, which stores the
 * placeholder and connects the home button. The transition callbacks switch the advertisement on
 * and off.
 */
#include "game/statistics/KrStatisticsScene.h"

#include "game/navigation/KrSoundManager.h"
#include "game/statistics/KrGraphNode.h"
#include "kit/services/wrAdMob.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrNode.h"

#include <cstring>

namespace kerrow {

KrStatisticsScene* KrStatisticsScene::create() {
    auto* scene = new KrStatisticsScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool KrStatisticsScene::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return false;
    if (std::strcmp(name, "graph_node_placeholder") == 0) return bindTo(m_graphPlaceholder, node);
    if (std::strcmp(name, "button_home") == 0) {
        return bindButton(node, wrbutton_selector(KrStatisticsScene::onHomeButtonClicked));
    }
    return false;
}

void KrStatisticsScene::setupView() {
    KrScene::setupView();
    // Must come before the placeholder test, as binding during this call is what fills the member.
    addDescription(kDescription);
    if (m_graphPlaceholder) {
        // If no graph can be made, the screen still opens with its home button.
        if (KrGraphNode* graph = KrGraphNode::create()) m_graphPlaceholder->addChild(graph);
    }
}

void KrStatisticsScene::onHomeButtonClicked(wrenlib::wrButton* button) {
    KrSoundManager::getInstance()->playEffect("button");
    replaceScene(KrSceneKeyMenu);
}

void KrStatisticsScene::onEnterTransitionDidFinish() {
    KrScene::onEnterTransitionDidFinish();
    wrenlib::wrAdMob::getInstance()->showAd();
}

void KrStatisticsScene::onExitTransitionDidStart() {
    // Hidden before the base class handles the exit, mirroring the entry, where the base class
    // goes first.
    wrenlib::wrAdMob::getInstance()->hideAd();
    KrScene::onExitTransitionDidStart();
}

} // namespace kerrow
