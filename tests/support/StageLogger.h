#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A node (Base: engine::Node or one of its subclasses) that logs its stage steps into a shared
// journal as "enter NAME", "finish NAME", "start NAME" and "exit NAME".
template <typename Base>
class StageLogger : public Base {
public:
    void onEnter() override {
        log("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log("finish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log("start");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        log("exit");
        Base::onExit();
    }
    const std::string& name() const { return m_name; }

protected:
    StageLogger(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    // Appends "WHAT NAME" to the journal.
    void log(const std::string& what) { m_log->push_back(what + " " + m_name); }

    std::string m_name;
    std::vector<std::string>* m_log;
};

} // namespace testsupport
