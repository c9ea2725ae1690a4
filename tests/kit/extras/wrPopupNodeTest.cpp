/*
 * Checks how wrPopupNode gets its content from a delegate and reports opening and closing to an
 * observer. Owner plays both parts and logs each question and message, so the tests compare exact
 * sequences. Content is requested on entering the stage, on a change of delegate while on stage,
 * and on reloadData(). show() attaches it to the background layer and hide() detaches it without
 * dropping it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/widgets/wrPopupNode.h"
#include "kit/widgets/wrPopupNodeDelegate.h"
#include "kit/widgets/wrPopupNodeObserver.h"
#include "tests/support/TestDirector.h"

using namespace engine;
using namespace wrenlib;

namespace {

// Hands out a fresh content node at every reload and logs what the popup asks and tells.
class Owner : public wrPopupNodeDelegate, public wrPopupNodeObserver {
public:
    wrPopupNodeObserver* getPopupObserver(wrPopupNode*) override {
        log.push_back("observer?");
        // The observer is not fixed in advance: the popup asks for it, and null means nobody is
        // told.
        return withObserver ? this : nullptr;
    }
    Node* getPopupContentNode(wrPopupNode*) override {
        log.push_back("content?");
        if (!withContent) return nullptr;
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        // The extra reference keeps each node alive after the popup lets go of it, so a test can
        // still look at its parent.
        made.push_back(node);
        return node;
    }
    void onPopupShow() override { log.push_back("show"); }
    void onPopupHide() override { log.push_back("hide"); }

    bool withObserver = true;
    bool withContent = true;
    std::vector<std::string> log;
    std::vector<Retained<Node>> made;
};

}  // namespace

class PopupNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        m_td.step();
        m_popup = wrPopupNode::create();
    }
    void TearDown() override {
        // The popup is released here, before the members are destroyed, so m_owner outlasts the
        // popup that was given its plain address.
        m_popup.reset();
        m_scene.reset();
        Director::getInstance()->reset();
        AutoreleasePool::current()->drain();
    }
    testsupport::TestDirector m_td{480, 320};
    Retained<Scene> m_scene;
    Retained<wrPopupNode> m_popup;
    Owner m_owner;
};

TEST_F(PopupNodeTest, CoversTheVisibleAreaClosed) {
    EXPECT_EQ(m_popup->getContentSize(), Size(480, 320));
    // The anchor is in the middle, so the centre of the view, 480 / 2 and 320 / 2, makes the popup
    // cover all of it.
    EXPECT_EQ(m_popup->getPosition(), Point(240, 160));
    EXPECT_EQ(m_popup->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(m_popup->isIgnoreAnchorPointForPosition());
    LayerColor* background = m_popup->getBackground();
    EXPECT_EQ(background->getParent(), m_popup.get());
    EXPECT_EQ(background->getContentSize(), Size(480, 320));
    EXPECT_EQ(background->getPosition(), Point(0, 0));
    EXPECT_EQ(background->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(background->getOpacity(), 200);
    EXPECT_FALSE(background->isVisible());
    EXPECT_FALSE(m_popup->isOpened());
    // No content has been requested yet; the pending flag is what makes entering the stage ask for
    // it.
    EXPECT_TRUE(m_popup->isReloadPending());
}

TEST_F(PopupNodeTest, DelegateSetOffStageIsAskedOnEntering) {
    m_popup->setDelegate(&m_owner);
    EXPECT_TRUE(m_owner.log.empty());
    m_scene->addChild(m_popup);
    EXPECT_EQ(m_owner.log, std::vector<std::string>{"content?"});
    ASSERT_EQ(m_owner.made.size(), 1u);
    Node* content = m_popup->getContentNode();
    EXPECT_EQ(content, m_owner.made[0].get());
    // The content is already placed and centred, but it has no parent until show() attaches it.
    EXPECT_EQ(content->getParent(), nullptr);  // closed: not shown yet
    EXPECT_EQ(content->getPosition(), Point(240, 160));
    EXPECT_EQ(content->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(m_popup->isReloadPending());
    // Re-entering does not ask again; a new delegate on stage is asked at once.
    m_popup->removeFromParent();
    // The pending flag was cleared by the first entry, so the log keeps its single line.
    m_scene->addChild(m_popup);
    EXPECT_EQ(m_owner.log.size(), 1u);
    Owner other;
    m_popup->setDelegate(&other);
    EXPECT_EQ(other.log, std::vector<std::string>{"content?"});
    // Setting the delegate that is already in place must not cause another request.
    m_popup->setDelegate(&other);
    EXPECT_EQ(other.log.size(), 1u);
    // The popup lives longer than the local delegate, so it is detached before the function ends.
    // Its content goes with it.
    m_popup->setDelegate(nullptr);
    EXPECT_EQ(m_popup->getContentNode(), nullptr);
}

TEST_F(PopupNodeTest, ShowAndHideTellTheObserverOnce) {
    m_popup->setDelegate(&m_owner);
    m_scene->addChild(m_popup);
    m_owner.log.clear();
    m_popup->show();
    m_popup->show();
    // The second show() neither asks for the observer nor tells it anything, as the popup is
    // already open.
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"observer?", "show"}));
    EXPECT_TRUE(m_popup->isOpened());
    EXPECT_TRUE(m_popup->getBackground()->isVisible());
    Node* content = m_popup->getContentNode();
    // The content hangs below the background, so it is drawn above the dark layer and follows its
    // visibility.
    EXPECT_EQ(content->getParent(), m_popup->getBackground());

    m_owner.log.clear();
    m_popup->hide();
    m_popup->hide();
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"observer?", "hide"}));
    EXPECT_FALSE(m_popup->isOpened());
    EXPECT_FALSE(m_popup->getBackground()->isVisible());
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_EQ(m_popup->getContentNode(), content);  // kept for the next show
    m_popup->show();
    // The same node is attached again, with no new request to the delegate.
    EXPECT_EQ(content->getParent(), m_popup->getBackground());
}

TEST_F(PopupNodeTest, HideOfAClosedPopupDoesNothing) {
    m_popup->setDelegate(&m_owner);
    m_scene->addChild(m_popup);
    m_owner.log.clear();
    m_popup->hide();
    // Not even the question for an observer is logged, so the check for a closed popup comes
    // before it.
    EXPECT_TRUE(m_owner.log.empty());
    EXPECT_FALSE(m_popup->isOpened());
}

TEST_F(PopupNodeTest, ReloadWhileOpenedReplacesTheShownContent) {
    m_popup->setDelegate(&m_owner);
    m_scene->addChild(m_popup);
    m_popup->show();
    Node* first = m_popup->getContentNode();
    // Reloading an open popup has to swap the nodes at once: the first is detached and the second
    // takes its place without closing the popup.
    m_popup->reloadData();
    ASSERT_EQ(m_owner.made.size(), 2u);
    Node* second = m_popup->getContentNode();
    EXPECT_EQ(second, m_owner.made[1].get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), m_popup->getBackground());
    // A count of one shows that the old content did not stay underneath the new.
    EXPECT_EQ(m_popup->getBackground()->getChildrenCount(), 1u);
    EXPECT_TRUE(m_popup->getBackground()->isVisible());
    // A delegate that gives nothing leaves the darkened screen empty.
    m_owner.withContent = false;
    m_popup->reloadData();
    EXPECT_EQ(m_popup->getContentNode(), nullptr);
    EXPECT_EQ(m_popup->getBackground()->getChildrenCount(), 0u);
}

TEST_F(PopupNodeTest, WorksWithoutObserverOrDelegate) {
    m_owner.withObserver = false;
    m_popup->setDelegate(&m_owner);
    m_scene->addChild(m_popup);
    m_popup->show();
    EXPECT_TRUE(m_popup->isOpened());
    m_popup->hide();
    // The observer is asked for on show and again on hide. Both times the answer is null, so
    // neither "show" nor "hide" appears.
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"content?", "observer?", "observer?"}));

    Retained<wrPopupNode> bare = wrPopupNode::create();
    m_scene->addChild(bare);
    // Without a delegate there is neither content nor observer, yet the popup still opens and
    // darkens the screen.
    bare->show();
    EXPECT_TRUE(bare->isOpened());
    EXPECT_TRUE(bare->getBackground()->isVisible());
    bare->hide();
    EXPECT_FALSE(bare->isOpened());
}

// No scene is run here, so the size has to come from the director's view. The size of 300 by 200
// differs from the fixture's and puts the centre at (150, 100).
TEST(PopupNodeWithoutScene, TakesTheVisibleArea) {
    testsupport::TestDirector td(300, 200);
    Retained<wrPopupNode> popup = wrPopupNode::create();
    EXPECT_EQ(popup->getContentSize(), Size(300, 200));
    EXPECT_EQ(popup->getPosition(), Point(150, 100));
}
