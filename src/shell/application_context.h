#pragma once
// The read-only record fixed at build time and built once at start-up on its own thread.
#include <memory>

#include "config/app_config.h"
#include "config/asset_table.h"
#include "config/default_icon.h"
#include "config/permissions/permission_tables.h"

namespace velmo::shell {

struct ApplicationContext {
  config::Configuration configuration;
  config::PackageInfo packageInfo;
  const config::AssetTable* assets = nullptr;
  config::PermissionTables permissions;
  const config::DefaultIcon* defaultWindowIcon = nullptr;
};

// Builds the record in its fixed order; throws when a constant cannot be parsed.
std::unique_ptr<ApplicationContext> buildApplicationContext();

// Builds the record on a thread with an 8 MiB stack and waits for it. A thread that cannot be
// started, or a construction that faults, ends the process with status 101 after a report.
std::unique_ptr<ApplicationContext> buildApplicationContextOnThread();

}  // namespace velmo::shell
