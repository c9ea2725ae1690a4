/*
 * Builds one field cell from its description and shows its state through two bound nodes, a
 * ladybug sprite and a highlight. The builder calls back into onBindRequest to fill these, and
 * init then turns the sprite, takes over the view's size and sets the empty state. State and
 * highlight are independent: setState touches only the sprite, select and unselect only the
 * highlight.
 */
#include "game/play/KrDotNode.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggledNode.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kerrow {

namespace {

constexpr float kBlinkRate = 2.0f;
// In degrees to either side; init maps 0 to -45, 0.5 to 0 and 0.75 to 22.5.
constexpr float kMaxTurn = 45.0f;

// A uniform number in [0, 1): lrand48() in single precision times 2^-31. The conversion can
// round the largest values up to 1, which would leave the interval.
float uniform() {
    const float u = static_cast<float>(lrand48()) * 0x1p-31f;
    return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

} // namespace

KrDotNode* KrDotNode::create(int index) {
    auto* dot = new KrDotNode(index);
    if (!dot->init()) {
        dot->release();
        return nullptr;
    }
    dot->autorelease();
    return dot;
}

KrDotNode::KrDotNode(int index) : m_index(index) {}

KrDotNode::~KrDotNode() = default;

bool KrDotNode::init() {
    if (!engine::Node::init()) return false;
    engine::Node* view = wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(kDescription, this, getContentSize());
    if (view != nullptr) addChild(view);
    // This has to follow buildNode, since the sprite is bound during the build.
    if (m_bugSprite) m_bugSprite->setRotation(uniform() * 2 * kMaxTurn - kMaxTurn);
    if (view != nullptr) setContentSize(view->getContentSize());
    // Moves the dot from unset to empty, which also hides the ladybug; before this isEmpty() is
    // false.
    setState(KrDotNodeStateEmpty);
    return true;
}

bool KrDotNode::onBindRequest(const char* name, engine::Node* node) {
    if (name == nullptr || node == nullptr) return false;
    if (std::strcmp(name, "bug_sprite") == 0) {
        // The cast guards against a description that gives this name to another kind of widget;
        // the field then stays as it was.
        auto* sprite = dynamic_cast<wrenlib::wrSprite*>(node);
        if (sprite == nullptr) return false;
        m_bugSprite = sprite;
        return true;
    }
    if (std::strcmp(name, "toggled_sprite_back") == 0) {
        auto* highlight = dynamic_cast<wrenlib::wrToggledNode*>(node);
        if (highlight == nullptr) return false;
        m_highlight = highlight;
        return true;
    }
    return false;
}

void KrDotNode::setState(KrDotNodeState state) {
    // Stored before the sprite check, so a dot without pictures still reports its state correctly
    // to the game's logic.
    m_state = state;
    if (!m_bugSprite) return;
    m_bugSprite->setVisible(state != KrDotNodeStateEmpty);
    if (state == KrDotNodeStateBlinking) {
        engine::FiniteTimeAction* fadeOut = engine::FadeOut::create(kBlinkHalf);
        // The reverse of the fade-out is the fade-in, so one blink takes 0.1 + 0.1 = 0.2 s. The
        // easing wraps the pair as a whole, making each blink start slowly and end fast.
        auto* blink = engine::Sequence::createWithTwoActions(fadeOut, fadeOut->reverse());
        m_bugSprite->runAction(engine::RepeatForever::create(engine::EaseIn::create(blink, kBlinkRate)));
    }
}

void KrDotNode::select() {
    if (m_highlight) m_highlight->setState(1);
}

void KrDotNode::unselect() {
    if (m_highlight) m_highlight->setState(0);
}

void KrDotNode::appendDumpFields(std::string& line) const {
    static constexpr const char* kNames[] = {"empty", "old", "new", "blinking"};
    engine::Node::appendDumpFields(line);
    line += " index=" + std::to_string(m_index);
    line += " state=";
    // The names are indexed by the state's value, so their order must match KrDotNodeState from
    // empty to blinking; the range test keeps the unset state from indexing the array.
    line += m_state >= KrDotNodeStateEmpty && m_state <= KrDotNodeStateBlinking ? kNames[m_state] : "unset";
}

} // namespace kerrow
