#pragma once

#include <string>
#include <vector>

namespace orvgames {

// What the web API's version document says: the newest package, the newest application version
// and the promotion pop-up. Starts with the values used before any document arrived.
struct ORVHttpVersionDocument {
    std::vector<float> notiTimes;
    int type = 0;
    std::string _serverVersionCode;
    int mobileCorePercentage = 50;
    int appCurrentVersion = 1;
    std::string notiTitle;
    std::string notiDesc;
    std::string destPackageName;
    std::string destUrl;
    std::string appCurrentVersionUrl;
    std::string iconList;
    std::string iconUrlList;
    std::string imageList;
    std::string imageUrlList;
    std::string downloadFileUrl;
    // Package file name; a package that is not a zip keeps the name its address ends with.
    std::string _storageFileName = "orv-stagekit-update-temp-package.zip";
};

// Reads a decoded JSON document into `document`, logging every key it takes. A key that is
// absent, or of a type it does not accept, leaves its field as it was; a text that is not a
// JSON object changes nothing. "NotiTime" appends to the list.
void readVersionDocument(const std::string& json, ORVHttpVersionDocument& document);

}  // namespace orvgames
