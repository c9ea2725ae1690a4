#include "engine/render/ClippingRectNode.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "kit/widgets/wrActivityIndicatorNode.h"
#include "kit/widgets/wrPopupNode.h"
#include "kit/widgets/wrPopupNodeDelegate.h"
#include "kit/widgets/wrScrollView.h"
#include "tests/support/GLTestFixture.h"

using namespace engine;
using namespace wrenlib;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// A scene that clips its drawing through the GL view itself, as screens do.
class ClippingScene : public Scene {
public:
    static ClippingScene* create(const Rect& box) {
        auto* scene = new ClippingScene();
        scene->init();
        scene->m_box = box;
        scene->autorelease();
        return scene;
    }
    void visit(const AffineTransform& parentToWorld) override {
        GLView* view = Director::getInstance()->getOpenGLView();
        Renderer::getInstance()->flush();
        view->setScissorEnabled(true);
        view->setScissorInPoints(m_box.origin.x, m_box.origin.y, m_box.size.width, m_box.size.height);
        Scene::visit(parentToWorld);
        Renderer::getInstance()->flush();
        view->setScissorEnabled(false);
    }

private:
    Rect m_box;
};

}  // namespace

// An 80 x 60 view with its lower-left corner at (40, 30) of a 160 x 120 frame, over a blue
// backdrop; its 200 x 150 red content is centred and has a green square that shows at
// (50, 40)-(70, 60).
class ScrollViewDrawingTest : public GLTestFixture {
protected:
    ScrollViewDrawingTest() {
        kWidth = 160;
        kHeight = 120;
    }
    void SetUp() override {
        GLTestFixture::SetUp();
        step();
        m_backdrop = LayerColor::create(kBlue, 160, 120);
        m_content = LayerColor::create(kRed, 200, 150);
        LayerColor* square = LayerColor::create(kGreen, 20, 20);
        square->setPosition(Point(70, 55));
        m_content->addChild(square);
        m_view = wrScrollView::create(m_content);
        m_view->setContentSize(Size(80, 60));
        m_view->setPosition(Point(80, 60));
        m_view->setScrollHorizontal(true);
        m_view->setScrollVertical(true);
    }
    void TearDown() override {
        m_view.reset();
        m_content.reset();
        m_backdrop.reset();
        GLTestFixture::TearDown();
    }
    Retained<LayerColor> m_backdrop;
    Retained<LayerColor> m_content;
    Retained<wrScrollView> m_view;
};

TEST_F(ScrollViewDrawingTest, ClipsTheContentToTheView) {
    m_scene->addChild(m_backdrop);
    m_scene->addChild(m_view);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(20, 20), kRed));  // no clipping: the content covers the frame
    m_view->setClipContent(true);
    drawFrame();
    saveFrame("scroll_view_clipped.png");
    EXPECT_TRUE(colorNear(pixel(41, 31), kRed));
    EXPECT_TRUE(colorNear(pixel(118, 88), kRed));
    EXPECT_TRUE(colorNear(pixel(60, 50), kGreen));
    EXPECT_TRUE(colorNear(pixel(38, 50), kBlue));
    EXPECT_TRUE(colorNear(pixel(121, 50), kBlue));
    EXPECT_TRUE(colorNear(pixel(60, 28), kBlue));
    EXPECT_TRUE(colorNear(pixel(60, 91), kBlue));
    // Scrolled, the square moves and stays clipped.
    m_view->changeContentPosition(Point(-60 + 25, -45));
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(80, 50), kGreen));
    EXPECT_TRUE(colorNear(pixel(60, 50), kRed));
    m_view->changeContentPosition(Point(-60 + 60, -45));  // the square reaches past the right edge
    drawFrame();
    saveFrame("scroll_view_scrolled.png");
    EXPECT_TRUE(colorNear(pixel(118, 50), kGreen));
    EXPECT_TRUE(colorNear(pixel(122, 50), kBlue));
}

TEST_F(ScrollViewDrawingTest, InsideAClippingNodeDrawsOnlyWhereBothOverlap) {
    ClippingRectNode* outer = ClippingRectNode::create(Size(80, 60));  // (0, 0)-(80, 60)
    m_scene->addChild(m_backdrop);
    m_scene->addChild(outer);
    outer->addChild(m_view);
    m_view->setClipContent(true);
    drawFrame();
    saveFrame("scroll_view_nested.png");
    EXPECT_TRUE(colorNear(pixel(45, 35), kRed));
    EXPECT_TRUE(colorNear(pixel(60, 50), kGreen));
    EXPECT_TRUE(colorNear(pixel(90, 50), kBlue));  // in the view, outside the outer clip
    EXPECT_TRUE(colorNear(pixel(60, 70), kBlue));
    EXPECT_TRUE(colorNear(pixel(20, 20), kBlue));  // in the outer clip, outside the view
    // The outer clip is back for what follows the view.
    LayerColor* after = LayerColor::create(Color4B(255, 255, 255, 255), 160, 120);
    outer->addChild(after, 1);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(20, 20), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(100, 100), kBlue));
}

TEST_F(ScrollViewDrawingTest, InsideAClippingSceneStillClips) {
    ClippingScene* scene = ClippingScene::create(Rect(0, 0, 100, 120));
    scene->addChild(m_backdrop);
    scene->addChild(m_view);
    Director::getInstance()->replaceScene(scene);
    step();
    m_view->setClipContent(true);
    drawFrame();
    saveFrame("scroll_view_in_clipping_scene.png");
    EXPECT_TRUE(colorNear(pixel(45, 35), kRed));
    EXPECT_TRUE(colorNear(pixel(60, 50), kGreen));
    EXPECT_TRUE(colorNear(pixel(60, 95), kBlue));    // above the view, inside the scene's box
    EXPECT_TRUE(colorNear(pixel(105, 50), kBlack));  // outside the scene's box
    EXPECT_TRUE(colorNear(pixel(30, 50), kBlue));
}

namespace {

class SquareOwner : public wrPopupNodeDelegate {
public:
    Node* getPopupContentNode(wrPopupNode*) override { return LayerColor::create(kGreen, 40, 20); }
};

} // namespace

// The popup darkens the whole screen (black at 200 of 255) with its content in the middle; the
// activity indicator's fade layer darkens its own rectangle.
TEST_F(ScrollViewDrawingTest, PopupAndIndicatorDarkenTheScreen) {
    const Color4B white(255, 255, 255, 255);
    const Color4B darkened(55, 55, 55, 255);
    m_scene->addChild(LayerColor::create(white, 160, 120));
    SquareOwner owner;
    wrPopupNode* popup = wrPopupNode::create();
    popup->setDelegate(&owner);
    m_scene->addChild(popup);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(80, 60), white));
    popup->show();
    drawFrame();
    saveFrame("popup_shown.png");
    EXPECT_TRUE(colorNear(pixel(5, 5), darkened));
    EXPECT_TRUE(colorNear(pixel(155, 115), darkened));
    EXPECT_TRUE(colorNear(pixel(80, 60), kGreen));
    EXPECT_TRUE(colorNear(pixel(61, 51), kGreen));
    EXPECT_TRUE(colorNear(pixel(58, 60), darkened));
    popup->hide();
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(80, 60), white));
    popup->setDelegate(nullptr);

    wrActivityIndicatorNode* indicator = wrActivityIndicatorNode::create(Size(40, 30));
    indicator->setFadeEnabled(true);
    m_scene->addChild(indicator);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(20, 15), darkened));
    EXPECT_TRUE(colorNear(pixel(45, 15), white));
}
