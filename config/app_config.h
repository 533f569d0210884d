#pragma once
// The configuration record: everything the host knows about the application before the page
// starts. Every value is a constant of the build; nothing is read from disk or the environment.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmo::config {

using Json = nlohmann::ordered_json;

struct LogicalPosition {
  double x = 0;
  double y = 0;
};

enum class TitleBarStyle { Visible, Transparent, Overlay };

struct WindowConfig {
  std::string label;
  bool create = true;
  std::string url;
  std::string title;
  double width = 0;
  double height = 0;
  std::optional<double> minWidth, minHeight, maxWidth, maxHeight;
  std::optional<double> x, y;
  bool center = false;
  TitleBarStyle titleBarStyle = TitleBarStyle::Visible;
  bool hiddenTitle = false;
  std::optional<LogicalPosition> trafficLightPosition;
  bool dragDropEnabled = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool focus = true, focusable = true, visible = true, decorations = true, shadow = true;
  bool allowLinkPreview = true;
  bool fullscreen = false, maximized = false, transparent = false;
  // Everything else the shell knows stays off or absent.
  bool alwaysOnBottom = false, alwaysOnTop = false, visibleOnAllWorkspaces = false;
  bool contentProtected = false, skipTaskbar = false, acceptFirstMouse = false, incognito = false;
  bool zoomHotkeysEnabled = false, browserExtensionsEnabled = false, useHttpsScheme = false;
  bool disableInputAccessoryView = false;
};

struct SecurityConfig {
  std::optional<std::string> csp;
  std::optional<std::string> devCsp;
  bool freezePrototype = false;
  bool assetProtocol = false;
};

struct AppSettings {
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  bool macOSPrivateApi = false;
  bool withGlobalApi = false;
};

struct BuildConfig {
  std::string frontendDist;
  std::string devUrl;  // only development builds load it; release builds serve the embedded assets
};

struct BundleConfig {
  std::vector<std::string> icons;
  std::string minimumSystemVersion;
};

struct SemVer {
  unsigned major = 0, minor = 0, patch = 0;
};

struct Configuration {
  std::string productName;
  std::string version;
  std::string identifier;
  AppSettings app;
  BuildConfig build;
  BundleConfig bundle;
  // Plugin name → the JSON handed to that plugin at initialisation, in insertion order.
  Json plugins = Json::object();
};

struct PackageInfo {
  std::string name;
  SemVer version;
  std::string authors;
  std::string description;
  std::string crateName;
};

// Builds the configuration record in its fixed order. Throws on an unparsable constant.
Configuration buildConfiguration();
PackageInfo buildPackageInfo();

// Parses "MAJOR.MINOR.PATCH"; throws std::invalid_argument on anything else.
SemVer parseSemVer(const std::string& text);

// Build settings, fixed when the program is compiled.
const char* buildIdentifier();
const char* buildUpdateEndpoint();
const char* buildDevUrl();
const char* buildUpdaterPublicKey();

}  // namespace velmo::config
