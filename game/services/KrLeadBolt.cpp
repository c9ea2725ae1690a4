/*
 * Takes one ad at a time from request to closing, over a list of section ids. The scheduler runs
 * cacheData, which requests the current section's ad; showSectionAd sets m_showing and picks the
 * next section, onAdLoaded sets m_loaded, and closed() resets both and tells the delegate. While
 * either flag is set, nothing new is requested or shown. init must supply the sections before any
 * of this has an effect.
 */
#include "game/services/KrLeadBolt.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrLeadBoltDelegate.h"
#include "kit/coding/wrArray.h"
#include "kit/services/wrLeadBolt.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace kerrow {

namespace {

// Kept up to date by the constructor and destructor, so that forgetDelegate can clear a dying
// delegate from each living instance.
std::vector<KrLeadBolt*>& liveInstances() {
    static std::vector<KrLeadBolt*> instances;
    return instances;
}

} // namespace

KrLeadBolt* KrLeadBolt::getInstance() {
    // Kept to the end of the process.
    static KrLeadBolt* instance = new KrLeadBolt();
    return instance;
}

KrLeadBolt* KrLeadBolt::create() {
    auto* leadBolt = new KrLeadBolt();
    leadBolt->autorelease();
    return leadBolt;
}

// m_sections starts as an empty array and m_current as -1, so a tick that comes before init finds
// no section id and ends early.
KrLeadBolt::KrLeadBolt() : m_sections(engine::Array::create()) {
    liveInstances().push_back(this);
    wrenlib::wrLeadBolt::getInstance()->setDelegate(this);
    engine::Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(KrLeadBolt::cacheData), this,
                                                                      1.0f, false);
}

KrLeadBolt::~KrLeadBolt() {
    auto& instances = liveInstances();
    instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
    wrenlib::wrLeadBolt* leadBolt = wrenlib::wrLeadBolt::getInstance();
    // Leaves the events alone when a later instance has taken them over.
    if (leadBolt->getDelegate() == this) leadBolt->setDelegate(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(schedule_selector(KrLeadBolt::cacheData), this);
}

void KrLeadBolt::forgetDelegate(KrLeadBoltDelegate* delegate) {
    for (KrLeadBolt* instance : liveInstances()) {
        if (instance->m_delegate == delegate) instance->m_delegate = nullptr;
    }
}

void KrLeadBolt::init(const char* sectionId, ...) {
    wrenlib::wrLeadBolt* leadBolt = wrenlib::wrLeadBolt::getInstance();
    leadBolt->init();
    leadBolt->enableLandscapeMode(true);
    leadBolt->enableLocationControl(true);
    m_sections = engine::Array::create();
    va_list ids;
    va_start(ids, sectionId);
    // Only the null pointer ends the list; without it va_arg would read past the arguments. A null
    // first id gives an empty list.
    for (const char* id = sectionId; id != nullptr; id = va_arg(ids, const char*)) {
        m_sections->addObject(engine::String::create(id));
    }
    va_end(ids);
    // Sized to the list, so an index found by getSectionIndex is valid here too. Calling init
    // again drops pending requests and the showing state.
    m_cacheRequested.assign(m_sections->count(), false);
    m_showing = false;
    m_loaded = false;
    // LONG_MAX equals no real index, so no section is excluded. With an empty list m_current
    // becomes -1.
    m_current = getRandomIndex(LONG_MAX);
}

const char* KrLeadBolt::getSectionId(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_sections->count()) return nullptr;
    const auto* id = engine::objectCast<engine::String>(m_sections->objectAtIndex(static_cast<std::size_t>(index)));
    return id != nullptr ? id->getCString() : nullptr;
}

long KrLeadBolt::getSectionIndex(const char* sectionId) const {
    if (sectionId == nullptr) return -1;
    engine::String* id = engine::String::create(sectionId);
    return wrenlib::wrArray::getIndexOfObject(m_sections, id);
}

long KrLeadBolt::getRandomIndex(long exclude) const {
    const long count = static_cast<long>(m_sections->count());
    if (count == 0) return -1;
    if (count == 1) return 0;
    const long r = lrand48() % count;
    if (r != exclude) return r;
    // One more draw among the other sections, so the answer comes at once and stays uniform.
    const long other = lrand48() % (count - 1);
    // Steps over the excluded index. With 4 sections and 2 excluded, other is 0, 1 or 2: 0 and 1
    // stay, and 2 becomes 3.
    return other >= exclude ? other + 1 : other;
}

bool KrLeadBolt::isCacheRequested(long index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_cacheRequested.size() &&
           m_cacheRequested[static_cast<std::size_t>(index)];
}

void KrLeadBolt::cacheData(float) {
    if (!getInterstitialEnabled() || m_showing || m_loaded) return;
    const char* id = getSectionId(m_current);
    if (id == nullptr) return;
    wrenlib::wrLeadBolt* leadBolt = wrenlib::wrLeadBolt::getInstance();
    if (leadBolt->hasCachedAd(id)) return;
    // The index needs no check here, because getSectionId has already returned an id for it. The
    // flag stops the tick from repeating a request that is still pending.
    if (m_cacheRequested[static_cast<std::size_t>(m_current)]) return;
    m_cacheRequested[static_cast<std::size_t>(m_current)] = true;
    leadBolt->cacheAd(id);
}

bool KrLeadBolt::showSectionAd() {
    if (!getInterstitialEnabled() || m_showing || m_loaded) return false;
    const char* id = getSectionId(m_current);
    if (id == nullptr) return false;
    wrenlib::wrLeadBolt* leadBolt = wrenlib::wrLeadBolt::getInstance();
    if (!leadBolt->hasCachedAd(id)) return false;
    // The id belongs to the list, which the calls below leave alone.
    engine::Retained<engine::String> shown = engine::String::create(id);
    // The next section is chosen before the ad appears, so caching resumes with it once this ad
    // has closed. With a single section the index stays 0.
    m_current = getRandomIndex(m_current);
    // Set before showAd, because closed() drops events that come while m_showing is false.
    m_showing = true;
    KrGlobalData::getInstance()->setShouldRotate(false);
    leadBolt->showAd(shown->getCString());
    return true;
}

void KrLeadBolt::onAdLoaded(const char* sectionId) {
    // Ids outside the list are ignored here and in the other callbacks.
    if (getSectionIndex(sectionId) >= 0) m_loaded = true;
}

void KrLeadBolt::onAdCached(const char* sectionId) {
    const long index = getSectionIndex(sectionId);
    if (index >= 0) m_cacheRequested[static_cast<std::size_t>(index)] = false;
}

void KrLeadBolt::onAdFailed(const char* sectionId) {
    const long index = getSectionIndex(sectionId);
    if (index < 0) return;
    // Lets a later tick request the section again. After a failed request with no ad on screen,
    // closed() then does nothing.
    m_cacheRequested[static_cast<std::size_t>(index)] = false;
    closed(sectionId);
}

void KrLeadBolt::onAdClicked(const char* sectionId) { closed(sectionId); }

void KrLeadBolt::onAdClosed(const char* sectionId) { closed(sectionId); }

void KrLeadBolt::onAdCompleted(const char* sectionId) { closed(sectionId); }

void KrLeadBolt::onAdAlreadyCompleted(const char* sectionId) { closed(sectionId); }

void KrLeadBolt::closed(const char* sectionId) {
    // Several events can end the same ad, such as a click followed by a close. The first one
    // resets both flags and later ones stop here, so the delegate is told once.
    if (getSectionIndex(sectionId) < 0 || !m_showing || !m_loaded) return;
    m_showing = false;
    m_loaded = false;
    KrGlobalData::getInstance()->setShouldRotate(true);
    // Comes last, so the delegate finds the state idle and rotation on again.
    if (m_delegate != nullptr) m_delegate->onLeadBoltAdClosed();
}

} // namespace kerrow
