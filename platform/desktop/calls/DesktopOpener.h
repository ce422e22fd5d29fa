#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glintrail::desktop {

// Opens web addresses and store pages with the desktop's opener program. The opener gets the
// address as its one argument, never through a shell, and only http and https addresses reach
// it: a store address becomes its page on the store's web site, anything else is refused.
class DesktopOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // `program` is found on the PATH unless it contains a '/'.
    explicit DesktopOpener(std::string program = kDefaultProgram);

    // http, https and market addresses; false (and a log line) when refused or not started.
    bool openUrl(const std::string& address);
    // A package name, or any address openUrl takes.
    bool openStorePage(const std::string& packageOrAddress);

    // The web address the opener is given for `address`, or nothing when it is refused.
    static std::optional<std::string> webAddressFor(const std::string& address);
    // The web store page of a package, or nothing when the name is not a package name.
    static std::optional<std::string> storePageFor(const std::string& packageName);

private:
    bool launch(const std::string& webAddress);

    std::string _program;
};

// Starts `arguments[0]` with these arguments and without a shell, and reaps it in the
// background; false when it could not be started.
bool launchDetached(const std::vector<std::string>& arguments);

}  // namespace glintrail::desktop
