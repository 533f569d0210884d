#pragma once
// The private URL scheme that serves the embedded front end to the web view.
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "config/asset_table.h"

namespace velmo::shell {

inline constexpr const char* kAppScheme = "velmo";
inline constexpr const char* kAppOrigin = "velmo://localhost";

class AssetScheme {
 public:
  // Gets the first look at every request; returns true when it answered it (the command bridge).
  using Interceptor = std::function<bool(WebKitURISchemeRequest*)>;

  explicit AssetScheme(const config::AssetTable& assets) : assets_(assets) {}
  // Registers the scheme on the context as secure and CORS-enabled.
  void registerOn(WebKitWebContext* context);
  void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }

 private:
  static void onRequest(WebKitURISchemeRequest* request, gpointer self);
  void serve(WebKitURISchemeRequest* request);

  const config::AssetTable& assets_;
  Interceptor interceptor_;
};

}  // namespace velmo::shell
