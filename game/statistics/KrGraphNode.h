#pragma once

#include "engine/base/Array.h"
#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "engine/render/DrawNode.h"

namespace kerrow {

class KrStatisticsData;

// The statistics graph on a canvas of 1520 x 885 points: a white background with a horizontal
// grid and its scale labels (left of the canvas), one vertical line per value, the values joined
// by a black line and marked by red dots, and the best value marked by its number and a "best"
// caption. Labels come from "statistics_scene/label.json"; the caption is the localised
// "ui_kit/statistics_scene/best". Nothing changes once it is built.
class KrGraphNode : public engine::DrawNode {
public:
    static constexpr float kWidth = 1520.0f;
    static constexpr float kHeight = 885.0f;

    // The graph of the game's statistics. Autoreleased; null when init fails.
    static KrGraphNode* create();
    // The graph of the given statistics (borrowed during the call). Autoreleased.
    static KrGraphNode* create(KrStatisticsData* statistics);

    // Of the game's statistics: 10 when the best result is above 50, else 5.
    static int getStepForVertGrid();
    // step x (best / step + 3): the top of the scale.
    static int getMaxVertGrid();
    static int getStepForVertGrid(int best);
    static int getMaxVertGrid(int best);

    bool init() override;
    virtual bool init(KrStatisticsData* statistics);
    // Background, horizontal and vertical grid, and the curve.
    void addGraph();
    // The number and the caption over the first value that equals the best.
    void addBestResultLabels();
    // Nothing: the scale labels are made by init.
    void addVerticalGridLabels() {}
    // One red dot per value, over the curve.
    void addResults();
    // An opaque black segment; radius is half its width.
    void drawLine(const engine::Point& from, const engine::Point& to, float radius);

    // The prepared values drawn (boxed integers; borrowed).
    engine::Array* getData() const { return m_data.get(); }
    int getStep() const { return m_step; }
    int getMaxGrid() const { return m_maxGrid; }
    float getXStep() const { return m_xStep; }
    float getYUnit() const { return m_yUnit; }
    // The point of value i in the canvas.
    engine::Point getValuePoint(std::size_t index) const;

protected:
    KrGraphNode() = default;

private:
    int valueAt(std::size_t index) const;
    void addScaleLabels();

    engine::Retained<engine::Array> m_data;
    int m_step = 0;
    int m_maxGrid = 0;
    float m_xStep = 0.0f;
    float m_yUnit = 0.0f;
    int m_best = 0;
};

} // namespace kerrow
