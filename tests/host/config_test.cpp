/*
 * Pins the built-in configuration, the package information and the version parser to exact values.
 * The records are built in code with no input, so a failure here means that a default or a product
 * setting changed. The window and plugin settings come from one builder and the package
 * information from another, and the name and version are checked in both so that the two cannot
 * drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "config/app_config.h"

using namespace velmo::config;

TEST(Configuration, MainWindowRecord) {
  Configuration c = buildConfiguration();
  EXPECT_EQ(c.productName, "Velmo");
  EXPECT_EQ(c.version, "0.1.1");
  // Fatal on failure, because the next line indexes the first window.
  ASSERT_EQ(c.app.windows.size(), 1u);
  const WindowConfig& w = c.app.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_TRUE(w.create);
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "");
  EXPECT_EQ(w.width, 800);
  EXPECT_EQ(w.height, 600);
  EXPECT_EQ(w.minWidth, 600);
  EXPECT_EQ(w.minHeight, 480);
  // The upper size limit and the position are optional, and unset differs from zero: no maximum
  // and no fixed place are configured.
  EXPECT_FALSE(w.maxWidth.has_value());
  EXPECT_FALSE(w.x.has_value());
  EXPECT_EQ(w.titleBarStyle, TitleBarStyle::Overlay);
  // Fatal on failure, since the position is dereferenced right after.
  ASSERT_TRUE(w.trafficLightPosition.has_value());
  EXPECT_EQ(w.trafficLightPosition->x, 16);
  EXPECT_EQ(w.trafficLightPosition->y, 26);
  EXPECT_FALSE(w.dragDropEnabled);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.focus && w.visible && w.decorations && w.shadow);
  EXPECT_FALSE(w.fullscreen || w.maximized || w.transparent || w.alwaysOnTop);
  EXPECT_FALSE(c.app.security.csp.has_value());
  EXPECT_FALSE(c.app.withGlobalApi);
}

TEST(Configuration, IdentifierBundleAndPlugins) {
  Configuration c = buildConfiguration();
  // Reverse-domain form: two labels separated by one dot.
  ASSERT_EQ(std::count(c.identifier.begin(), c.identifier.end(), '.'), 1);
  // With exactly one dot, and that dot neither first nor last, both labels are non-empty: "a.b"
  // passes, ".b" and "a." do not.
  EXPECT_NE(c.identifier.front(), '.');
  EXPECT_NE(c.identifier.back(), '.');
  EXPECT_EQ(c.build.frontendDist, "../dist");
  std::vector<std::string> icons{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                 "icons/icon.icns", "icons/icon.ico"};
  EXPECT_EQ(c.bundle.icons, icons);

  // Plugin sections in their order: "fs", then "updater".
  std::vector<std::string> names;
  // Names are gathered in iteration order, so the comparison covers the order of the sections as
  // well as their presence.
  for (const auto& [name, value] : c.plugins.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"fs", "updater"}));
  EXPECT_EQ(c.plugins["fs"].dump(), R"({"requireLiteralLeadingDot":false})");
  const auto& endpoints = c.plugins["updater"]["endpoints"];
  ASSERT_EQ(endpoints.size(), 1u);
  std::string endpoint = endpoints[0];
  // `rfind` with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  // 21 is the length of the expected ending: 9 for "/releases" and 12 for "/latest.json".
  EXPECT_EQ(endpoint.substr(endpoint.size() - 21), "/releases/latest.json");
  std::string pubkey = c.plugins["updater"]["pubkey"];
  EXPECT_EQ(pubkey.size(), 152u);
}

TEST(Configuration, PackageInformationAndVersionParsing) {
  PackageInfo p = buildPackageInfo();
  EXPECT_EQ(p.name, "Velmo");
  EXPECT_EQ(p.version.major, 0u);
  EXPECT_EQ(p.version.minor, 1u);
  EXPECT_EQ(p.version.patch, 1u);
  EXPECT_EQ(p.authors, "you");
  // The rows cover missing parts, an empty part, letters, a fourth part, a trailing space and a
  // number beyond 32 bits. Only std::invalid_argument counts as a pass, so an overflow must not
  // surface as std::out_of_range.
  for (const char* bad : {"", "1", "1.2", "1.2.", "1..2", "a.b.c", "1.2.3.4", "1.2.3 ", "99999999999.0.0"}) {
    EXPECT_THROW(parseSemVer(bad), std::invalid_argument) << bad;
  }
}
