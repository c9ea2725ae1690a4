/*
 * Runs the engine for a host that owns the loop. openSurface() creates the view and hooks up
 * renderer and event listener, and surfaceCreated() then launches the application. For each frame
 * the host calls step() and then present(), which share the start time that frame statistics are
 * measured from. SDL's life-cycle events collect in a list until pollEvents() hands them over,
 * while touches are converted from window to frame pixels. The two optional logs stamp their lines
 * with the game time last set, and shutdown() takes the connections down again.
 */
#include "engine/platform/FrameDriver.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Object.h"
#include "engine/data/FileUtils.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/platform/GLViewHost.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/SceneDump.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Touch.h" // GLView keeps touches

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <numeric>
#include <unistd.h>

namespace engine {

namespace {

// Both the spacing of the "frames" lines and the number of frame times kept before they are
// cleared, so each such line covers its own stretch of frames.
constexpr std::uint64_t kFramesPerStatsLine = 100;

// The second field of statm is the resident size in pages, so 5000 pages of 4096 bytes give 20000.
// The result is -1 when the file can't be read, and the log then shows that value.
long residentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return -1;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    if (read != 2) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the process's malloc hands out now (every library's, the VM's own C heap included): the
// in-use chunks of every arena and the blocks mapped on their own.
long nativeHeapKilobytes() {
    // The bytes are added before the division, so that the two remainders aren't cut off
    // separately: 1536 + 512 bytes give 2, not 1 + 0.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

std::string milliseconds(double ms) { return SceneDump::number(static_cast<float>(ms)); }

} // namespace

// Created on the first call and not destroyed at exit, so the pointer that the audio listener
// captures stays valid.
FrameDriver* FrameDriver::getInstance() {
    static auto* driver = new FrameDriver(); // lives to the end of the process
    return driver;
}

// Clock is the class's alias for steady_clock here, so changes to the system time don't distort
// the result. The alias hides the engine's own clock, which is why that one is written
// engine::Clock in this class.
double FrameDriver::millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void FrameDriver::setSeed(long seed) { engine::Clock::setSeed(seed); }

void FrameDriver::markLibraryLoaded() { m_loadedAt = Clock::now(); }

void FrameDriver::setPaths(const std::string& packageDirectory, const std::string& writableDirectory) {
    if (!packageDirectory.empty()) FileUtils::getInstance()->setResourceRoot(packageDirectory);
    if (!writableDirectory.empty()) FileUtils::getInstance()->setWritablePath(writableDirectory);
}

std::string FrameDriver::openSurface(int width, int height, bool headless, const std::string& title) {
    // A second call is refused until shutdown() has dropped the view.
    if (m_view) return "the surface is already open";
    if (width <= 0 || height <= 0) return "the frame size must be positive";
    const Clock::time_point start = Clock::now();
    GLViewHost* view = GLViewHost::create(title, width, height, headless, true);
    if (view == nullptr) {
        const char* reason = SDL_GetError();
        return std::string("no GL context") + (reason != nullptr && *reason != '\0' ? std::string(": ") + reason : "");
    }
    m_view = view;
    // Nobody listens to an offscreen run, which is not paced either: its sound goes nowhere
    // (unless SDL_AUDIODRIVER says otherwise).
    if (view->isHeadless()) setenv("SDL_AUDIODRIVER", "dummy", 0);
    m_surfaceMs = millisecondsSince(start);
    // Done only once the view exists: surfaceCreated() sizes the host view set here, and the
    // listener is what fills the list that pollEvents() returns.
    GLView::setHostView(view);
    Director::getInstance()->setRenderBackend(Renderer::getInstance());
    PlatformEvents::getInstance()->setListener(this);
    return {};
}

bool FrameDriver::isHeadless() const { return m_view && m_view->isHeadless(); }

float FrameDriver::getWindowScale() const { return m_view ? m_view->getWindowScale() : 1.0f; }

std::vector<int> FrameDriver::getWindowBounds() const {
    if (!m_view || m_view->isHeadless() || m_view->getWindow() == nullptr) return {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(m_view->getWindow(), &x, &y);
    SDL_GetWindowSize(m_view->getWindow(), &width, &height);
    return {x, y, width, height};
}

// The director's view decides the path: as long as it has none, a call launches the application;
// after that, a call rebuilds what was lost with the GL state.
void FrameDriver::surfaceCreated(int width, int height) {
    AutoreleasePoolScope pool;
    Director* director = Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        if (GLView* view = GLView::getHostView()) {
            view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        }
        // isEnded() reads this mark, so one left standing would make the first step() report the
        // end.
        if (m_view) m_view->clearEnded();
        Application* application = Application::getInstance();
        // Only a run() result of 0 counts as launched; without an application object the launch
        // counts as failed.
        m_launched = application != nullptr && application->run() == 0;
        return;
    }
    // The order matters: device objects and textures are renewed before the notification, so its
    // listeners run after the reload, and the GL defaults come last, after whatever those
    // listeners did.
    Renderer::getInstance()->resetDeviceObjects();
    TextureCache::getInstance()->reloadAllTextures();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    director->setGLDefaultValues();
}

// Called between frames, so it brings its own pool: what the application autoreleases here goes
// when the call returns and doesn't wait for the next step().
void FrameDriver::enterBackground() {
    AutoreleasePoolScope pool;
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

void FrameDriver::enterForeground() {
    AutoreleasePoolScope pool;
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

bool FrameDriver::step(float dt) {
    // present() measures the frame from here, so time that the host spends between the two calls
    // counts as well.
    m_stepStart = Clock::now();
    if (m_view) m_view->bindFrameTarget();
    // The main loop drains the thread's bottom pool: what the natives that the host calls between
    // frames autoreleased (the back key, dialog buttons, service callbacks) goes with this frame,
    // as on a device.
    Director::getInstance()->mainLoop(dt);
    // Advanced after the main loop, so a frame sees the time at its start: with the clock set to
    // 2.0 and a dt of 0.5, this frame runs at 2.0 and the next at 2.5.
    engine::Clock::advance(dt);
    return !isEnded();
}

// Having no view counts as ended, so step() returns false before openSurface() and after
// shutdown().
bool FrameDriver::isEnded() const { return !m_view || m_view->hasEnded(); }

void FrameDriver::present() {
    if (m_view) m_view->present();
    ++m_frames;
    m_frameMs.push_back(millisecondsSince(m_stepStart));
    if (m_statsLog.is_open()) {
        if (m_frames == 1) {
            m_statsLog << "{\"t\":" << SceneDump::number(static_cast<float>(m_gameTime))
                       << ",\"event\":\"start\",\"jvm_start_ms\":" << milliseconds(m_jvmStartMs)
                       << ",\"surface_ms\":" << milliseconds(m_surfaceMs)
                       << ",\"load_to_first_frame_ms\":" << milliseconds(millisecondsSince(m_loadedAt)) << "}\n";
            m_statsLog.flush();
        }
        // Has to come before the clearing below, since the line is computed from the collected
        // frame times.
        if (m_frames % kFramesPerStatsLine == 0) writeStats("frames");
    }
    // Runs with or without an open log, which keeps the list below 100 entries between frames.
    if (m_frameMs.size() >= kFramesPerStatsLine) m_frameMs.clear();
}

// Reads the frame times without clearing them. A host's own line after frame 130 thus covers
// frames 101 to 130, and the regular line at 200 still covers all 100.
void FrameDriver::writeStats(const std::string& event) {
    if (!m_statsLog.is_open()) return;
    const double total = std::accumulate(m_frameMs.begin(), m_frameMs.end(), 0.0);
    // The empty case arises right after a clearing; it would otherwise divide by zero here and
    // dereference the end iterator below. Times of 10, 20 and 60 give a mean of 30 and a maximum
    // of 60.
    const double mean = m_frameMs.empty() ? 0.0 : total / static_cast<double>(m_frameMs.size());
    const double worst = m_frameMs.empty() ? 0.0 : *std::max_element(m_frameMs.begin(), m_frameMs.end());
    m_statsLog << "{\"t\":" << SceneDump::number(static_cast<float>(m_gameTime)) << ",\"event\":" << SceneDump::quoted(event)
               << ",\"frame\":" << m_frames << ",\"live_objects\":" << Object::liveObjectCount()
               << ",\"rss_kb\":" << residentKilobytes()
               << ",\"heap_kb\":" << nativeHeapKilobytes() << ",\"frame_ms\":{\"count\":" << m_frameMs.size()
               << ",\"mean\":" << milliseconds(mean) << ",\"max\":" << milliseconds(worst) << "}}\n";
    m_statsLog.flush();
}

std::vector<int> FrameDriver::pollEvents() {
    AutoreleasePoolScope pool;
    PlatformEvents::getInstance()->pollEvents();
    std::vector<int> events;
    // Hands over the collected events and leaves the member empty, so each event is reported once.
    events.swap(m_events);
    return events;
}

void FrameDriver::injectTouch(int phase, int id, float windowX, float windowY) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view == nullptr) return;
    AutoreleasePoolScope pool;
    const float scale = getWindowScale();
    const int ids[1] = {id};
    // Window pixels divided by the scale are frame pixels: at a scale of 0.5, x = 270 becomes 540.
    // The scale is 1 without a host view, so the division holds then too.
    const float xs[1] = {windowX / scale};
    const float ys[1] = {windowY / scale};
    switch (phase) {
    case Down: view->handleTouchesBegin(1, ids, xs, ys); break;
    case Move: view->handleTouchesMove(1, ids, xs, ys); break;
    case Up: view->handleTouchesEnd(1, ids, xs, ys); break;
    default: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

Point FrameDriver::convertWorldToWindow(const Point& world) const {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (view == nullptr) return world;
    // Goes the way of injectTouch() backwards: world to UI points, then to view pixels, then times
    // the window scale where the touch was divided by it.
    return view->convertPointsToViewPixels(director->convertToUI(world)) * getWindowScale();
}

bool FrameDriver::screenshot(const std::string& path) const {
    AutoreleasePoolScope pool;
    return m_view && m_view->saveScreenshot(path);
}

bool FrameDriver::dump(const std::string& path) const {
    AutoreleasePoolScope pool;
    return SceneDump::writeToFile(path, getWindowScale());
}

bool FrameDriver::check(const std::string& path, int dpi) const {
    if (!m_screenChecker) return false;
    AutoreleasePoolScope pool;
    // The checker runs before the file is opened, so an earlier file is still intact while the
    // checks run.
    const std::string lines = m_screenChecker(dpi);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << lines;
    // Pushes the text out now, so that a failed write, such as on a full disk, shows in the stream
    // state returned below.
    file.flush();
    return static_cast<bool>(file);
}

bool FrameDriver::setAudioLog(const std::string& path) {
    if (m_audioLog.is_open()) m_audioLog.close();
    // The old listener goes before the new file is tried, so a failed opening leaves no listener
    // writing to a closed stream.
    SimpleAudioEngine::getInstance()->setCallListener({});
    if (path.empty()) return true;
    m_audioLog.open(path, std::ios::binary | std::ios::trunc);
    if (!m_audioLog.is_open()) return false;
    SimpleAudioEngine::getInstance()->setCallListener(
        [this](const char* call, const std::string& name, const std::string& file, bool loop) {
            m_audioLog << "{\"t\":" << SceneDump::number(static_cast<float>(m_gameTime)) << ",\"call\":\"" << call
                       << "\",\"name\":" << SceneDump::quoted(name) << ",\"file\":" << SceneDump::quoted(file)
                       << ",\"loop\":" << (loop ? "true" : "false") << "}\n";
            // Flushed per call, so the lines written so far are in the file even if the process
            // ends abruptly.
            m_audioLog.flush();
        });
    return true;
}

bool FrameDriver::setStatsLog(const std::string& path, double jvmStartMilliseconds) {
    if (m_statsLog.is_open()) m_statsLog.close();
    m_jvmStartMs = jvmStartMilliseconds;
    // Frames count from the opening of the log: the first one after it gives the start line.
    m_frames = 0;
    // Cleared together with the frame count, so that the count's multiples of 100 coincide with
    // 100 collected times.
    m_frameMs.clear();
    if (path.empty()) return true;
    m_statsLog.open(path, std::ios::binary | std::ios::trunc);
    return m_statsLog.is_open();
}

void FrameDriver::shutdown() {
    // The listener is removed before the audio engine ends, so nothing that end() stops reaches
    // the log.
    setAudioLog({});
    if (m_statsLog.is_open()) m_statsLog.close();
    PlatformEvents::getInstance()->setListener(nullptr);
    SimpleAudioEngine::end();
    Director* director = Director::getInstance();
    // The director and GLView let go of the renderer and the view before the driver drops its own
    // reference to the view below.
    director->setRenderBackend(nullptr);
    director->setOpenGLView(nullptr);
    GLView::setHostView(nullptr);
    m_view.reset();
}

} // namespace engine
