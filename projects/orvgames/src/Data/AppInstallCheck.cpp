/*
 * Keeps one replaceable callback in a function-local static and tests it before the call, since
 * calling an empty std::function throws.
 */
#include "Data/AppInstallCheck.h"

namespace orvgames {
namespace {

AppInstallCheck& installedCheck()
{
    static AppInstallCheck check;
    return check;
}

}  // namespace

void setAppInstallCheck(AppInstallCheck check)
{
    installedCheck() = std::move(check);
}

bool isAppInstalled(const std::string& packageName)
{
    const AppInstallCheck& check = installedCheck();
    return check && check(packageName);
}

}  // namespace orvgames
