// The desktop host's dialogs as a player sees them: the real launcher on a virtual display
// (xvfb-run, no window manager), the desktop backend, a picture of the whole display
// (--capture-display) beside the GL frame of the same moment (--screenshot); the dialog is found
// by its card colour and must sit over the game window's centre, inside it, with its title's ink
// inside it.
//
// How to reach each host dialog (all with --backend desktop --no-ads, a seed, --clock 1767225600
// and a temporary --writable folder W; the menu is at rest from game time 6.0 s):
// - quit alert: {"t": 6.5, "type": "back"} on the menu; capture at 7.0.
// - rate-us prompt: W/UserDefault.json = {"rate_us": "<JSON text>"} with the counters of a player
//   of this version for a month ({"wrRateUsAppVersion": "<project version>",
//   "wrRateUsFirstUseTime": "1764547200", "wrRateUsUseCount": "10",
//   "wrRateUsSignificantEventCount": "10", "wrRateUsRatedCurrentVersion": "0",
//   "wrRateUsDeclinedToRate": "0", "wrRateUsReminderRequestTime": "0"}, every value a string;
//   settings/rate_us.json asks for 2 days, more than 4 uses, more than 5 events), --online, then a
//   game ending on the result screen and its back button: taps at 6.0 "button_play", 6.6
//   "newest", 6.85 "button_back", 7.1 "older", 9.3 "button_back"; capture at 10.0.
// - network warning: the same game with --offline, and at 9.3 a tap on "button_share" instead;
//   capture at 10.0.
// - a shown reminder: W/notifications.json = {"reminders": [{"id": 1, "title": "...", "text":
//   "...", "due": <seconds since the epoch before --clock>}]} (texts already localised): shown at
//   start and placed over the game window once it is open; capture from 6.0. One due during the
//   run ("due" = clock + 7, shown at 7.0) needs an id other than 1, 3, 7 and 30, which the game
//   cancels when it starts.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFiles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The card's fill, the dark brown of its texts, the pure black of the bare display.
constexpr std::uint32_t kCard = 0xfffaf0;
constexpr std::uint32_t kText = 0x3b2b2b;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, rows top-down

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Picture readPng(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return p;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return p;
    p.width = surface->w;
    p.height = surface->h;
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = row + 4 * x;
            p.rgb[static_cast<std::size_t>(y) * p.width + x] = (std::uint32_t{px[0]} << 16) | (std::uint32_t{px[1]} << 8) | px[2];
        }
    }
    SDL_FreeSurface(surface);
    return p;
}

struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1; // exclusive
    int bottom = -1;

    bool empty() const { return right < 0; }
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    bool contains(const Box& b) const { return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
    int height() const { return bottom - top; }
};

template <typename Test>
Box boxOf(const Picture& p, Test test) {
    Box b;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (test(p.at(x, y))) b.add(x, y);
        }
    }
    return b;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance) return false;
    }
    return true;
}

struct Case {
    const char* name;
    const char* device;
    const char* display; // WxH of the virtual screen
    const char* language;
    bool reminder;      // a missed reminder instead of the quit alert
    bool windowIsFrame; // the display is the frame's size: the window covers it at scale 1
};

class DialogCaptureTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (Debian: apt-get install xvfb xauth, or tools/bootstrap.sh): "
                            "the host's dialogs cannot be captured";
        }
        if (!fs::exists(fs::path(LB_PACKAGE_DIR) / "config.json")) GTEST_SKIP() << "the application package is not built";
        const char* base = std::getenv("LB_WRITABLE_DIR");
        dir = fs::path(base != nullptr ? base : "/tmp") / (std::string("dialogs-") + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir / "writable");
    }

    fs::path dir;
};

TEST_P(DialogCaptureTest, TheDialogSitsOverTheGameWindowWithItsTitleInside) {
    const Case& c = GetParam();
    std::ofstream(dir / "events.jsonl") << (c.reminder ? "" : "{\"t\": 6.5, \"type\": \"back\"}\n");
    if (c.reminder) {
        std::ofstream(dir / "writable" / "notifications.json")
            << R"({"reminders":[{"id":1,"title":"Ladybugs miss you!","text":"Come back and see how many you remember.","due":1767225540}]})";
    }
    const std::string capture = (dir / "display.png").string();
    const std::string frame = (dir / "frame.png").string();
    const std::vector<std::string> argv = {"xvfb-run", "-a", "-s", std::string("-screen 0 ") + c.display + "x24",
                                           lbtest::javaExecutable(), "-cp", lbtest::hostJar(),
                                           "-Djava.library.path=" + lbtest::gameLibraryDirectory(),
                                           "com.wrenlib.host.launcher.Launcher", "--device", c.device, "--backend", "desktop",
                                           "--online", "--no-ads", "--lang", c.language, "--seed", "1", "--clock",
                                           "1767225600", "--package", LB_PACKAGE_DIR, "--writable",
                                           (dir / "writable").string(), "--events", (dir / "events.jsonl").string(),
                                           "--capture-display", "7.0:" + capture, "--screenshot", "7.0:" + frame,
                                           "--frames", "440"};
    std::vector<std::string> environment = lbtest::childEnvironment();
    environment.push_back("SDL_VIDEODRIVER=x11");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    // With no session bus named, SDL's D-Bus set-up asks libdbus to autolaunch one: a fork of
    // the VM that, in a sanitizer build, can hang in the allocator's lock before its exec. A bus
    // address that does not exist makes the set-up fail at once instead.
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/ladybug-no-bus");
    const lbtest::ChildResult r = lbtest::runChild(argv, environment);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("launcher:"), std::string::npos) << r.err;

    const Picture shot = readPng(capture);
    const Picture game = readPng(frame);
    ASSERT_GT(shot.width, 0) << capture;
    ASSERT_GT(game.width, 0) << frame;
    const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height);
    ASSERT_EQ(size, c.display);

    // The game window: the display itself, or what is not the bare display's black.
    Box window;
    if (c.windowIsFrame) {
        ASSERT_EQ(game.width, shot.width);
        ASSERT_EQ(game.height, shot.height);
        window = Box{0, 0, shot.width, shot.height};
    } else {
        window = boxOf(shot, [](std::uint32_t px) { return px != 0; });
        ASSERT_FALSE(window.empty());
        EXPECT_LT(window.right - window.left, shot.width) << "the window was scaled down to fit";
    }
    EXPECT_TRUE(boxOf(game, [](std::uint32_t px) { return px == kCard; }).empty()) << "the frame itself holds no card colour";

    const Box card = boxOf(shot, [](std::uint32_t px) { return px == kCard; });
    ASSERT_FALSE(card.empty()) << "no dialog on the display";
    EXPECT_TRUE(window.contains(card)) << "the dialog stays inside the window";
    EXPECT_NEAR(card.centreX(), window.centreX(), 8.0);
    EXPECT_NEAR(card.centreY(), window.centreY(), 8.0);
    EXPECT_GT(card.right - card.left, (window.right - window.left) / 2) << "a phone-sized card";

    // Over a window of the frame's size, every pixel the host drew (those that differ from the
    // frame) belongs to the dialog (its edge lies a few pixels outside the fill).
    if (c.windowIsFrame) {
        Box drawn;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                if (shot.at(x, y) != game.at(x, y)) drawn.add(x, y);
            }
        }
        ASSERT_FALSE(drawn.empty());
        Box around{card.left - 12, card.top - 12, card.right + 12, card.bottom + 12};
        EXPECT_TRUE(around.contains(drawn)) << "something besides the dialog was drawn";
    }

    // The title's ink: dark text in the top quarter of the card, inside its fill.
    Box title;
    for (int y = card.top; y < card.top + card.height() / 4; ++y) {
        for (int x = card.left; x < card.right; ++x) {
            if (near(shot.at(x, y), kText, 24)) title.add(x, y);
        }
    }
    ASSERT_FALSE(title.empty()) << "no title drawn inside the dialog";
    EXPECT_TRUE(card.contains(title));
    EXPECT_GT(title.height(), 8);
    EXPECT_NEAR(title.centreX(), card.centreX(), 8.0) << "the title is centred";
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogCaptureTest,
                         testing::Values(Case{"QuitAlertPhone", "phone", "720x1280", "en", false, true},
                                         Case{"ReminderSmall", "small", "480x800", "ru", true, true},
                                         Case{"QuitAlertTabletScaledDown", "tablet", "720x1280", "de", false, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
