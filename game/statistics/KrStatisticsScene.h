#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrScene.h"
#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {
class wrButton;
class wrNode;
} // namespace wrenlib

namespace kerrow {

// The statistics screen: the graph of the stored results in the place and scale that the
// description's "graph_node_placeholder" gives, a home button ("button_home") to the menu, and a
// banner advertisement while the screen is up. A new scene, and so a new graph, is made for every
// visit.
class KrStatisticsScene : public KrScene, public wrenlib::wrUINodeBinding {
public:
    // Autoreleased; null when it cannot be made.
    static KrStatisticsScene* create();

    // Keeps "graph_node_placeholder" (a wrNode); "button_home" (a wrButton) gets this scene as
    // target. False for any other name or kind of node.
    bool onBindRequest(const char* name, engine::Node* node) override;
    // Builds the description and puts the graph into the placeholder.
    void setupView() override;
    // Plays "button" and slides to the menu.
    void onHomeButtonClicked(wrenlib::wrButton* button);
    // The banner shows once the slide in is over and hides as the slide out starts.
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Borrowed; null until the description has offered it.
    wrenlib::wrNode* getGraphPlaceholder() const { return m_graphPlaceholder.get(); }

    static constexpr const char* kDescription = "statistics_scene/statistics_scene.json";

private:
    engine::Retained<wrenlib::wrNode> m_graphPlaceholder;
};

} // namespace kerrow
