/*
 * Tells Java code which screen is ready for input, where named nodes or bugs lie on it, and the
 * last result. The native functions open an autorelease pool, call the public static methods and
 * convert what they return to Java types. Screen and target queries start from settledScene, so
 * during a scene change they give -1 or an empty list. Points are worked out in world space and
 * turned into window coordinates as the last step.
 */
#include "game/play/KrPlaySight.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rect.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneKey.h"
#include "game/navigation/KrSplashScene.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGameResultScene.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGlobalData.h"
#include "game/play/KrMoveResultScene.h"
#include "game/statistics/KrStatisticsScene.h"

#include <iterator>

namespace kerrow {

namespace {

// The running scene when it is one of the game's screens and nothing is about to replace it.
KrScene* settledScene() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (running == nullptr || running != director->getTopScene()) return nullptr;
    return dynamic_cast<KrScene*>(running);
}

// A null scene fails every cast and ends at -1, like a scene of an unlisted kind.
int keyOf(const KrScene* scene) {
    if (dynamic_cast<const KrSplashScene*>(scene) != nullptr) return KrSceneKeySplash;
    if (dynamic_cast<const KrMenuScene*>(scene) != nullptr) return KrSceneKeyMenu;
    if (dynamic_cast<const KrGameScene*>(scene) != nullptr) return KrSceneKeyGame;
    if (dynamic_cast<const KrMoveResultScene*>(scene) != nullptr) return KrSceneKeyMoveResult;
    if (dynamic_cast<const KrGameResultScene*>(scene) != nullptr) return KrSceneKeyGameResult;
    if (dynamic_cast<const KrStatisticsScene*>(scene) != nullptr) return KrSceneKeyStatistics;
    return -1;
}

// The centre of the node's world bounding box.
engine::Point worldCentre(const engine::Node* node) {
    const engine::Rect local(engine::Point(), node->getContentSize());
    // The rectangle starts at the node's own origin, and the transform carries position, scale and
    // rotation of the whole parent chain. An unrotated node of 100 by 40 with its lower left
    // corner at (10, 20) in the world gives (60, 40). Rotation does not shift the result off the
    // node's middle, as the bounding box shares its centre.
    const engine::Rect box = node->nodeToWorldTransform().applyToRect(local);
    return engine::Point(box.getMidX(), box.getMidY());
}

// Visible nodes of the name below (and including) the node, parents before children, children
// in drawing order; invisible nodes hide their whole subtree.
void collectNamed(const engine::Node* node, const std::string& name, std::vector<engine::Point>& out) {
    if (node == nullptr || !node->isVisible()) return;
    if (node->getBuildName() == name) out.push_back(worldCentre(node));
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) collectNamed(static_cast<const engine::Node*>(child), name, out);
    }
}

jint JNICALL nativeScreen(JNIEnv*, jclass) {
    // The call comes in from Java, so it brings its own pool for objects autoreleased on the way.
    engine::AutoreleasePoolScope pool;
    return KrPlaySight::getReadyScreen();
}

jfloatArray JNICALL nativeTargets(JNIEnv* env, jclass, jstring name) {
    engine::AutoreleasePoolScope pool;
    const std::vector<engine::Point> points =
        KrPlaySight::findTargetsInWindow(engine::JniHelper::javaStringToString(env, name));
    std::vector<jfloat> values;
    // Two floats for each point, x before y: two points become x0, y0, x1, y1.
    values.reserve(points.size() * 2);
    for (const engine::Point& p : points) {
        values.push_back(p.x);
        values.push_back(p.y);
    }
    jfloatArray result = env->NewFloatArray(static_cast<jsize>(values.size()));
    if (result == nullptr || engine::JniHelper::clearException(env)) return nullptr;
    // With no targets there is nothing to copy, and the caller gets an array of length 0 rather
    // than null.
    if (!values.empty()) {
        env->SetFloatArrayRegion(result, 0, static_cast<jsize>(values.size()), values.data());
        engine::JniHelper::clearException(env);
    }
    return result;
}

jint JNICALL nativeLastResult(JNIEnv*, jclass) {
    engine::AutoreleasePoolScope pool;
    return KrPlaySight::getLastResult();
}

} // namespace

int KrPlaySight::getReadyScreen() {
    KrScene* scene = settledScene();
    // A locked scene, such as a move result screen whose button was just pressed, counts as not
    // ready although it is still running.
    if (scene == nullptr || scene->getLocked()) return -1;
    if (auto* game = dynamic_cast<KrGameScene*>(scene)) {
        const KrGameField* field = game->getGameField();
        // On the game screen an unlocked scene is not enough: the field must exist, which it does
        // not before the first entry, and be waiting for a tap.
        if (field == nullptr || field->getState() != KrGameField::KrGameFieldStateWaiting) return -1;
    }
    return keyOf(scene);
}

// Does not look at the scene's lock or the field's state, so points may come back while
// getReadyScreen still gives -1. Ask that first when the points are to be tapped.
std::vector<engine::Point> KrPlaySight::findTargets(const std::string& name) {
    std::vector<engine::Point> out;
    KrScene* scene = settledScene();
    if (scene == nullptr) return out;
    const bool newest = name == kNewest;
    // These two names select dots of the game field by state instead of nodes by name. On another
    // screen, or before the field exists, they give an empty list.
    if (newest || name == kOlder) {
        auto* game = dynamic_cast<KrGameScene*>(scene);
        const KrGameField* field = game != nullptr ? game->getGameField() : nullptr;
        if (field == nullptr) return out;
        for (unsigned i = 0; i < field->getNumberOfDots(); ++i) {
            KrDotNodeProtocol* dot = field->getDotAtIndex(i);
            if (dot == nullptr) continue;
            // The newest bug must match in both state and index, so at most one point results:
            // with newest index 4, dot 4 is the only candidate. For the older bugs the state alone
            // decides, and each match adds a point.
            const bool wanted = newest ? dot->getState() == KrDotNodeStateNewBug &&
                                             static_cast<int>(i) == field->getNewestIndex()
                                       : dot->getState() == KrDotNodeStateOldBug;
            if (wanted) out.push_back(worldCentre(dot->getNode()));
        }
        return out;
    }
    collectNamed(scene, name, out);
    return out;
}

std::vector<engine::Point> KrPlaySight::findTargetsInWindow(const std::string& name) {
    std::vector<engine::Point> points = findTargets(name);
    const engine::FrameDriver* driver = engine::FrameDriver::getInstance();
    // Taken by reference, so the points are converted in place and keep their order.
    for (engine::Point& p : points) p = driver->convertWorldToWindow(p);
    return points;
}

int KrPlaySight::getLastResult() { return KrGlobalData::getInstance()->getLastGuessedBugs(); }

bool KrPlaySight::registerNatives(JNIEnv* env) {
    using engine::JniHelper;
    // JNI binds by name and signature, so both must match the native methods declared in the Java
    // class: "()I" takes nothing and returns an int, "[F" is a float array.
    const JNINativeMethod methods[] = {
        JniHelper::nativeMethod("nativeScreen", "()I", &nativeScreen),
        JniHelper::nativeMethod("nativeTargets", "(Ljava/lang/String;)[F", &nativeTargets),
        JniHelper::nativeMethod("nativeLastResult", "()I", &nativeLastResult),
    };
    return JniHelper::registerNatives(env, "com/kerrow/KrPlaySight", methods);
}

} // namespace kerrow
