// Platform services: the link opener's rule, platform names, the shared random generator, input edges.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"

TEST(Platform, OpensOnlyHttpsLinksAndHandsThemOverWhole) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"HTTPS://example.com", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"https://", false},
        {"", false},
    };
    // The platform and its handler are set up once and serve the whole table, so the cases run in
    // order against the same object.
    engine::Platform platform;
    std::vector<std::string> handed;
    // The handler stands in for the system's link opener: it records what it is given and reports
    // success, so the result of openLink in the cases below depends on the platform's own rule.
    platform.setLinkHandler([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Emptied before each case, or a link accepted earlier would still be in the list when a
        // refused one is checked.
        handed.clear();
        EXPECT_EQ(platform.openLink(c.url), c.opened) << c.url;
        // An accepted link must arrive exactly once and unchanged, query included. A refused one
        // must not reach the handler at all, which the return value alone would not show.
        EXPECT_EQ(handed, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
}

TEST(Platform, NamesParseBothWays) {
    for (auto kind : {engine::PlatformKind::Desktop, engine::PlatformKind::Android, engine::PlatformKind::IOS})
        EXPECT_EQ(engine::parsePlatformKind(engine::platformName(kind)), kind);
    EXPECT_FALSE(engine::parsePlatformKind("windows"));
}

TEST(Random, RangeStaysInsideAndRepeatsForTheSameSeed) {
    engine::Random a(42), b(42);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = a.range(0, 6);
        // Both generators draw once per round, so they stay in step and one skipped draw would
        // shift the rest.
        ASSERT_EQ(v, b.range(0, 6));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[static_cast<size_t>(v)];
    }
    // 6000 draws over 6 values average 1000 each. With the fixed seed the counts are the same on
    // every run.
    for (int count : seen) EXPECT_GT(count, 800) << "roughly uniform";
    EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its start";
    // The upper end is exclusive, so from -5 up to -4 leaves -5 as the one possible value.
    EXPECT_EQ(a.range(-5, -4), -5);
}

TEST(Input, KeyEdgesLastOneFrame) {
    engine::Input in;
    in.setKey(engine::Key::Escape, true);
    EXPECT_TRUE(in.keyDown(engine::Key::Escape));
    EXPECT_TRUE(in.key(engine::Key::Escape));
    // A new frame clears the pressed edge but leaves the held state, which lasts until the key is
    // released.
    in.beginFrame();
    EXPECT_FALSE(in.keyDown(engine::Key::Escape));
    EXPECT_TRUE(in.key(engine::Key::Escape));
    in.setKey(engine::Key::Escape, false);
    EXPECT_TRUE(in.keyUp(engine::Key::Escape));
    in.setAxis("Horizontal", 3.0f);
    // Axis values are limited, so 3 reads back as 1, and an axis that was not set reads 0.
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
}
