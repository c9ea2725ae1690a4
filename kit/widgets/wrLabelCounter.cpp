/*
 * Draws an integer as text and moves it from a start value to a final value in fixed time steps.
 * init builds the inner label and shows the start value; run works out the change per step and
 * schedules tick, which turns frame time into whole steps and passes each new value on to the
 * text. Every change of text also renews the node's content size. m_ticking marks a count in
 * progress, and it is cleared before the delegate hears of the end, so the delegate may start
 * another run from its callback.
 */
#include "kit/widgets/wrLabelCounter.h"

#include "engine/base/Selectors.h"
#include "engine/platform/SceneDump.h"
#include "engine/text/LabelTTF.h"
#include "kit/resources/wrFontManager.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/widgets/wrLabelCounterDef.h"
#include "kit/widgets/wrLabelCounterDelegate.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace wrenlib {

namespace {

// True when the format holds exactly one integer conversion (flags, width and precision
// allowed; no '*', no length modifiers) besides "%%".
bool isIntegerFormat(const std::string& format) {
    // formatValue passes exactly one int to snprintf, so a second conversion, or one of another
    // type, would read an argument that is not there. "%03d pts" counts one: the flag loop takes
    // 0, the width loop takes 3, and d is accepted.
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        }
        // A format ending inside a conversion, such as "100%", is refused here, and so are "%s",
        // "%ld" and "%*d".
        if (i >= format.size() || std::string("diuxXo").find(format[i]) == std::string::npos) return false;
        ++conversions;
    }
    return conversions == 1;
}

} // namespace

wrLabelCounter* wrLabelCounter::create(wrLabelCounterDef* def) {
    auto* counter = new wrLabelCounter();
    if (!counter->init(def)) {
        counter->release();
        return nullptr;
    }
    counter->autorelease();
    return counter;
}

std::string wrLabelCounter::formatValue(const engine::String* format, int value) {
    // A null format also gives the bare number, so a description without text still shows its
    // value.
    if (format == nullptr || !isIntegerFormat(format->getString())) return std::to_string(value);
    char buffer[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Output longer than the buffer is cut to 255 characters and stays terminated.
    const int written = std::snprintf(buffer, sizeof buffer, format->getCString(), value);
#pragma GCC diagnostic pop
    if (written < 0) return std::to_string(value);
    return std::string(buffer);
}

bool wrLabelCounter::init(wrLabelCounterDef* def) {
    if (!wrNode::init(def)) return false;
    // The base init accepts a null description; a counter cannot do without one.
    if (def == nullptr) return false;
    // A copy, so later changes to the description's string do not reach this counter.
    m_stringFormat = def->getText() ? engine::String::create(def->getText()->getString()) : nullptr;

    const char* fontName = def->getFontName() ? def->getFontName()->getCString() : "";
    const char* fontFile = wrFontManager::getInstance()->getFontName(fontName);
    engine::LabelTTF* label = engine::LabelTTF::create(formatValue(m_stringFormat.get(), 0),
                                                       fontFile != nullptr ? fontFile : "", def->getFontSize());
    if (label == nullptr) return false;
    label->setColor(def->getFontColor());
    label->ignoreAnchorPointForPosition(true);
    label->setPosition(engine::Point(0, 0));
    addChild(label);
    m_label = label;
    // Replaces the content size that wrNode::init took from the description.
    setContentSize(label->getContentSize());

    // Must come after m_label is set, because setString does nothing without a label.
    setStartValue(def->getStartValue());
    m_finalValue = def->getFinalValue();
    m_duration = def->getDuration();
    return true;
}

void wrLabelCounter::setStartValue(int value) {
    m_startValue = value;
    showValue(static_cast<float>(value));
}

void wrLabelCounter::run() {
    run(m_duration);
}

void wrLabelCounter::run(float duration) {
    m_currentValue = static_cast<float>(m_startValue);
    // Written as a negation so that a NaN duration also ends at once.
    if (!(duration > 0)) {
        // Finished at once: a count still going ends here rather than finishing a second time.
        if (m_ticking) {
            m_ticking = false;
            unschedule(schedule_selector(wrLabelCounter::tick));
        }
        if (m_delegate != nullptr) {
            // The delegate may drop the last reference to the counter; this one keeps it alive
            // until the call returns.
            engine::Retained<wrLabelCounter> keep = this;
            m_delegate->labelCounterDidFinish(this);
        }
        return;
    }
    m_step = getDelta(m_startValue, m_finalValue, duration);
    m_elapsed = 0;
    m_ticking = true;
    // Scheduling again only restarts the one timer (a cleanup may have removed it meanwhile).
    schedule(schedule_selector(wrLabelCounter::tick));
}

void wrLabelCounter::tick(float dt) {
    if (!m_ticking) return;
    m_elapsed += dt;
    bool finished = false;
    // Time left over is carried to the next frame: a frame of 0.12 s makes two steps and leaves
    // 0.02 s.
    while (m_elapsed > kStepInterval) {
        m_currentValue += m_step;
        const float finalValue = static_cast<float>(m_finalValue);
        // The test follows the direction of the count, and the value is set to the final value so
        // an overshoot is not shown. With equal start and final values the step is 0 and the first
        // step finishes.
        if (m_step < 0 ? m_currentValue < finalValue : m_currentValue >= finalValue) {
            finished = true;
            m_currentValue = finalValue;
            m_ticking = false;
            unschedule(schedule_selector(wrLabelCounter::tick));
        }
        m_elapsed -= kStepInterval;
        showValue(m_currentValue);
        if (finished) break;
    }
    if (finished && m_delegate != nullptr) {
        engine::Retained<wrLabelCounter> keep = this;
        m_delegate->labelCounterDidFinish(this);
    }
}

void wrLabelCounter::setString(const char* text) {
    if (m_label == nullptr) return;
    m_label->setString(text != nullptr ? text : "");
    setContentSize(m_label->getContentSize());
}

float wrLabelCounter::getDelta(int from, int to, float duration) {
    // Whole steps, rounded up; the small allowance keeps float noise (0.5 / 0.05 = 10.0000001)
    // from adding a step.
    const float exact = duration / kStepInterval;
    // From 0 to 100 in 1 s gives 20 steps of 5; 0.12 s gives 2.4, rounded up to 3 steps.
    float steps = std::ceil(exact - 1e-4f);
    // A tiny duration can round to zero steps after the allowance, which would divide by zero.
    if (steps < 1) steps = 1;
    // The difference in 64 bits: two far-apart ints overflow an int.
    return static_cast<float>(static_cast<long long>(to) - from) / steps;
}

void wrLabelCounter::showValue(float value) {
    // Only the shown number is made an integer; m_currentValue keeps its fraction, so steps such
    // as 2.5 add up correctly.
    setString(formatValue(m_stringFormat.get(), wrNodeLoader::toInt(value)).c_str());
}

void wrLabelCounter::appendDumpFields(std::string& line) const {
    wrNode::appendDumpFields(line);
    line += " text=" + engine::SceneDump::quoted(m_label != nullptr ? m_label->getString() : std::string());
}

} // namespace wrenlib
