/*
 * Assembles the constant records that describe the application, and parses version text into
 * numbers. buildConfiguration fills its record section by section and throws std::invalid_argument
 * when the development address does not parse. buildPackageInfo sends its version through
 * parseSemVer. The version text appears in both builders, as a string in one and as numbers in the
 * other, so the two have to change together.
 */
#include "config/app_config.h"

#include <stdexcept>

#include <glib.h>

namespace velmo::config {

SemVer parseSemVer(const std::string& text) {
  SemVer v;
  unsigned* parts[] = {&v.major, &v.minor, &v.patch};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    size_t start = pos;
    unsigned long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[pos] - '0');
      if (value > 0xffffffffUL) throw std::invalid_argument("version part out of range: " + text);
      ++pos;
    }
    // No digit was consumed, so empty text and "1..2" both fail here. Leading zeros pass: "01.2.3"
    // gives 1, 2 and 3.
    if (pos == start) throw std::invalid_argument("unparsable version: " + text);
    *parts[i] = static_cast<unsigned>(value);
    if (i < 2) {
      if (pos >= text.size() || text[pos] != '.') throw std::invalid_argument("unparsable version: " + text);
      ++pos;
    }
  }
  if (pos != text.size()) throw std::invalid_argument("unparsable version: " + text);
  return v;
}

static WindowConfig mainWindow() {
  WindowConfig w;
  w.label = "main";
  w.create = true;
  w.url = "index.html";
  w.title = "";
  w.width = 800;
  w.height = 600;
  w.minWidth = 600;
  w.minHeight = 480;
  w.center = false;
  w.titleBarStyle = TitleBarStyle::Overlay;
  w.hiddenTitle = false;
  w.trafficLightPosition = LogicalPosition{16, 26};
  w.dragDropEnabled = false;  // drops reach the page as web drag-and-drop events
  return w;
}

static void requireValidUrl(const std::string& url) {
  GError* error = nullptr;
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, &error);
  if (!uri) {
    // The message is copied before g_clear_error frees the GError that owns it.
    std::string message = error ? error->message : "invalid URL";
    g_clear_error(&error);
    throw std::invalid_argument("unparsable development address " + url + ": " + message);
  }
  g_uri_unref(uri);
}

Configuration buildConfiguration() {
  Configuration c;
  c.productName = "Velmo";
  c.version = "0.1.1";
  c.identifier = buildIdentifier();

  AppSettings app;
  app.windows.push_back(mainWindow());
  c.app = app;

  c.build.devUrl = buildDevUrl();
  requireValidUrl(c.build.devUrl);
  c.build.frontendDist = "../dist";

  c.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                    "icons/icon.ico"};
  c.bundle.minimumSystemVersion = "10.13";

  c.plugins["fs"] = Json{{"requireLiteralLeadingDot", false}};
  // Json::array keeps "endpoints" a list even though it holds a single address.
  c.plugins["updater"] =
      Json{{"endpoints", Json::array({buildUpdateEndpoint()})}, {"pubkey", buildUpdaterPublicKey()}};
  return c;
}

PackageInfo buildPackageInfo() {
  PackageInfo p;
  p.name = "Velmo";
  p.version = parseSemVer("0.1.1");
  p.authors = "you";
  p.description = "A desktop app for sketching diagrams and notes";
  p.crateName = "Velmo";
  return p;
}

}  // namespace velmo::config
