/*
 * Draws the statistics as a fixed-size graph, built in a single pass by init. It first takes the
 * prepared values and the best result and derives the grid step, the scale top and the points per
 * unit and per value. The drawing helpers then only read those numbers, so they depend on init
 * having set them. Shapes go into one draw node in painting order: background, grid, curve, a
 * white plate for the best label, and the dots last.
 */
#include "game/statistics/KrGraphNode.h"

#include "engine/base/Boxed.h"
#include "engine/base/String.h"
#include "game/play/KrGlobalData.h"
#include "game/statistics/KrStatisticsData.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrLabel.h"

namespace kerrow {

namespace {

constexpr const char* kLabelDescription = "statistics_scene/label.json";
constexpr const char* kBestCaptionKey = "ui_kit/statistics_scene/best";
constexpr float kScaleLabelX = -40.0f;
// The number hangs from 90 points above the best value's point, and the caption is centred 40
// points higher still.
constexpr float kBestLabelsRise = 90.0f;
constexpr float kCaptionRise = 40.0f;
constexpr float kBestFontSize = 64.0f;
constexpr float kGridRadius = 2.0f;
constexpr float kCurveRadius = 5.0f;
constexpr float kDotRadius = 20.0f;
constexpr float kPlateMargin = 6.0f;

const engine::Color4F kBlack(0, 0, 0, 1);
const engine::Color4F kWhite(1, 1, 1, 1);
const engine::Color4F kRed(1, 0, 0, 1);

} // namespace

KrGraphNode* KrGraphNode::create() {
    auto* graph = new KrGraphNode();
    if (!graph->init()) {
        // Gives up the reference that new created, which destroys the half-built graph.
        graph->release();
        return nullptr;
    }
    graph->autorelease();
    return graph;
}

KrGraphNode* KrGraphNode::create(KrStatisticsData* statistics) {
    auto* graph = new KrGraphNode();
    if (!graph->init(statistics)) {
        graph->release();
        return nullptr;
    }
    graph->autorelease();
    return graph;
}

int KrGraphNode::getStepForVertGrid(int best) { return best > 50 ? 10 : 5; }

// The integer division leaves more than two and at most three steps free above the best value,
// which makes room for its labels. A best of 47 gives 5 x (9 + 3) = 60, 51 gives 10 x (5 + 3) =
// 80, and 0 gives 15, so the scale is not empty for a new player.
int KrGraphNode::getMaxVertGrid(int best) {
    const int step = getStepForVertGrid(best);
    return step * (best / step + 3);
}

int KrGraphNode::getStepForVertGrid() {
    return getStepForVertGrid(KrGlobalData::getInstance()->getStatisticsData()->getMaxResult());
}

int KrGraphNode::getMaxVertGrid() {
    return getMaxVertGrid(KrGlobalData::getInstance()->getStatisticsData()->getMaxResult());
}

bool KrGraphNode::init() { return init(KrGlobalData::getInstance()->getStatisticsData()); }

bool KrGraphNode::init(KrStatisticsData* statistics) {
    if (statistics == nullptr || !DrawNode::init()) return false;
    // Starts from an empty drawing, as the helpers below only add shapes.
    clear();
    setContentSize(engine::Size(kWidth, kHeight));

    m_data = statistics->getPreparedData();
    m_best = statistics->getMaxResult();
    m_step = getStepForVertGrid(m_best);
    m_maxGrid = getMaxVertGrid(m_best);
    // The top of the scale is at least 15 for a best of 0 or more, so this does not divide by
    // zero.
    m_yUnit = kHeight / static_cast<float>(m_maxGrid);
    const std::size_t count = m_data->count();
    // A count of n values leaves n - 1 gaps: 20 values stand 1520 / 19 = 80 points apart. A single
    // value has no gap and sits on the left edge.
    m_xStep = count > 1 ? getContentSize().width / static_cast<float>(count - 1) : 0.0f;

    addScaleLabels();
    // Must precede the next two steps, because its white background would cover the plate and the
    // dots.
    addGraph();
    addBestResultLabels();
    addResults();
    return true;
}

// An entry that is not a boxed integer counts as 0, which keeps the later points in their columns.
int KrGraphNode::valueAt(std::size_t index) const {
    const auto* value = engine::objectCast<engine::Integer>(m_data->objectAtIndex(index));
    return value != nullptr ? value->getValue() : 0;
}

engine::Point KrGraphNode::getValuePoint(std::size_t index) const {
    return engine::Point(m_xStep * static_cast<float>(index), m_yUnit * static_cast<float>(valueAt(index)));
}

void KrGraphNode::addScaleLabels() {
    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    for (int v = 0; v <= m_maxGrid; v += m_step) {
        auto* label = dynamic_cast<wrenlib::wrLabel*>(builder->buildNode(kLabelDescription, this, getContentSize()));
        // A label that cannot be built leaves a gap in the scale; the others are still made.
        if (label == nullptr) continue;
        label->setPosition(engine::Point(kScaleLabelX, static_cast<float>(v) * m_yUnit));
        // The text is a plain number, not a localisation key.
        label->setLocalized(false);
        label->setText(engine::String::createWithFormat("%d", v));
        addChild(label);
    }
}

void KrGraphNode::drawLine(const engine::Point& from, const engine::Point& to, float radius) {
    drawSegment(from, to, radius, kBlack);
}

void KrGraphNode::addGraph() {
    const engine::Size size = getContentSize();
    const engine::Point corners[] = {{0, 0}, {0, kHeight}, {kWidth, kHeight}, {kWidth, 0}};
    drawPolygon(corners, 4, kWhite, 0, kWhite);

    // Uses the same bounds and step as the scale labels, so each line meets its number.
    for (int v = 0; v <= m_maxGrid; v += m_step) {
        const float y = static_cast<float>(v) * m_yUnit;
        drawLine(engine::Point(0, y), engine::Point(size.width, y), kGridRadius);
    }
    const std::size_t count = m_data->count();
    for (std::size_t i = 0; i < count; ++i) {
        const float x = m_xStep * static_cast<float>(i);
        drawLine(engine::Point(x, 0), engine::Point(x, size.height), kGridRadius);
    }
    // Begins at 1 because each segment joins a value to the one before it; with fewer than two
    // values there is no curve.
    for (std::size_t i = 1; i < count; ++i) drawLine(getValuePoint(i - 1), getValuePoint(i), kCurveRadius);
}

void KrGraphNode::addBestResultLabels() {
    const std::size_t count = m_data->count();
    // The prepared values and the best are both cut to integers from the same results, so the
    // group holding the best compares equal to it. On a tie the earliest is marked, and with no
    // values nothing is.
    std::size_t index = 0;
    while (index < count && valueAt(index) != m_best) ++index;
    if (index == count) return;

    engine::Point p(m_xStep * static_cast<float>(index), static_cast<float>(m_best) * m_yUnit + kBestLabelsRise);
    wrenlib::wrUIBuilder* builder = wrenlib::wrUIBuilder::sharedUIBuilder();
    auto* number = dynamic_cast<wrenlib::wrLabel*>(builder->buildNode(kLabelDescription, this, getContentSize()));
    auto* caption = dynamic_cast<wrenlib::wrLabel*>(builder->buildNode(kLabelDescription, this, getContentSize()));
    // Both are checked before either is added, so the number does not appear without its caption.
    if (number == nullptr || caption == nullptr) return;

    number->setAnchorPoint(engine::Point(0.5f, 1.0f));
    number->setFontSize(kBestFontSize);
    number->setLocalized(false);
    number->setText(engine::String::createWithFormat("%d", m_best));
    addChild(number);

    caption->setAnchorPoint(engine::Point(0.5f, 0.5f));
    caption->setFontSize(kBestFontSize);
    // Localised by the label itself, so the caption follows a change of language.
    caption->setLocalized(true);
    caption->setText(kBestCaptionKey);
    addChild(caption);

    // Keep both on the canvas near its left and right edges.
    const float half = caption->boundingBox().size.width / 2;
    // With a caption 200 wide, a point at x = 0 moves to 100 and one at 1520 moves to 1420, so the
    // caption ends exactly at the edge. The number shares the shifted x and stays centred under
    // it.
    if (p.x - half < 0) {
        p.x += half;
    } else if (p.x + half > getContentSize().width) {
        p.x -= half;
    }
    number->setPosition(p);
    caption->setPosition(p + engine::Point(0, kCaptionRise));

    // The grid lines stop short of the two labels: a plate of the canvas's white behind them,
    // under the result dots, keeps the text readable wherever a line would cross it.
    engine::Rect plate = number->boundingBox().unionWithRect(caption->boundingBox());
    // Moving the origin by one margin and growing the size by two leaves 6 points free on every
    // side. The boxes are taken after the labels are placed, since they depend on position.
    plate.origin = plate.origin - engine::Point(kPlateMargin, kPlateMargin);
    plate.size = engine::Size(plate.size.width + 2 * kPlateMargin, plate.size.height + 2 * kPlateMargin);
    const engine::Point corners[] = {{plate.getMinX(), plate.getMinY()}, {plate.getMinX(), plate.getMaxY()},
                                     {plate.getMaxX(), plate.getMaxY()}, {plate.getMaxX(), plate.getMinY()}};
    drawPolygon(corners, 4, kWhite, 0, kWhite);
}

void KrGraphNode::addResults() {
    for (std::size_t i = 0; i < m_data->count(); ++i) drawDot(getValuePoint(i), kDotRadius, kRed);
}

} // namespace kerrow
