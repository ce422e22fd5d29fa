#pragma once

#include <functional>
#include <string>

namespace orvgames {

// Whether an application is installed on the device, as the platform bridge answers it.
// Until the bridge installs its answer, no application counts as installed.
using AppInstallCheck = std::function<bool(const std::string& packageName)>;

// An empty function restores "not installed".
void setAppInstallCheck(AppInstallCheck check);
bool isAppInstalled(const std::string& packageName);

}  // namespace orvgames
