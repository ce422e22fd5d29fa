#include "Http/ORVHttpManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"
#include "Http/ORVHttpManagerDelegate.h"
#include "Http/ORVHttpManagerHelper.h"
#include "Http/ORVPackageCheck.h"
#include "Http/ORVUpdateVersions.h"
#include "Http/ORVZipUnpacker.h"
#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AssetFailures.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/Scheduler.h"

namespace orvgames {

namespace {

ORVHttpManager* sharedManager = nullptr;

// The platform bridge's codes of the query's identifiers.
constexpr int kIdGameId = 0x10016;
constexpr int kIdVersion = 0x10019;
constexpr int kIdChannel = 0x10068;
constexpr int kIdOrientation = 0x10069;

std::optional<std::string>& configuredWebApiAddress()
{
    // An unset optional means that no address was configured, and getWebApiAddress then turns to
    // the environment.
    static std::optional<std::string> address;
    return address;
}

// Every value the manager keeps goes to the player's scrambled settings, written through at once.
void storeString(const char* key, const std::string& value)
{
    ORVUserDefaultManager::getInstance()->setStringForKey(key, value);
}

void storeInteger(const char* key, int value)
{
    ORVUserDefaultManager::getInstance()->setIntegerForKey(key, value);
}

// An absent value and one stored as "" read the same, which is why storing "" serves as deletion
// in this file.
std::string loadString(const char* key)
{
    return ORVUserDefaultManager::getInstance()->getStringForKey(key, "");
}

namespace fs = std::filesystem;

// A version document is a few kilobytes; anything near this is not one.
constexpr std::uint64_t kMaxDocumentBytes = 1024 * 1024;
// The game's whole pack has under a thousand files; a package of more is not one of its own.
constexpr std::uint64_t kMaxPackageEntries = 4096;
// However steadily a server sends, a transfer ends by then: the document, then a package.
constexpr unsigned kDocumentDeadlineSeconds = 30;
constexpr unsigned kPackageDeadlineSeconds = 600;
constexpr const char* kRevertKey = "orv-revert-update";
// Frames of the main menu drawn before an update on trial counts as good.
constexpr unsigned kMenuFramesToConfirm = 2;

// False as well when nothing exists at `path`, so a target that is still to be created passes.
bool isLink(const std::string& path)
{
    std::error_code error;
    return fs::is_symlink(path, error);
}

// An empty directory at `path`, whatever was there before; false when it cannot be made.
bool makeEmptyDirectory(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    // Asked by what is there: some C++ libraries answer false for a path ending in '/' even
    // when they made it.
    fs::create_directories(path, error);
    return !error && fs::is_directory(path, error) && !isLink(path);
}

}  // namespace

// Creation takes no lock, so the first call must not race another. init() is not run here, so the
// search path is not yet set on a new manager.
ORVHttpManager* ORVHttpManager::getInstance()
{
    if (!sharedManager) {
        sharedManager = new ORVHttpManager();
    }
    return sharedManager;
}

void ORVHttpManager::destroyInstance()
{
    delete sharedManager;
    sharedManager = nullptr;
}

void ORVHttpManager::setWebApiAddress(const std::string& address)
{
    // An empty address withdraws the configured one, so the environment variable counts again.
    if (address.empty()) {
        configuredWebApiAddress().reset();
    } else {
        configuredWebApiAddress() = address;
    }
}

std::string ORVHttpManager::getWebApiAddress()
{
    if (configuredWebApiAddress()) {
        return *configuredWebApiAddress();
    }
    const char* fromEnvironment = std::getenv("GLINTRAIL_WEB_API");
    return fromEnvironment ? fromEnvironment : "";
}

ORVHttpManager::ORVHttpManager()
{
    Helper* helper = new Helper();
    pump = helper;
    // The helper starts with its creation reference and `pump` adds another; releasing the first
    // leaves `pump` as the owner.
    helper->release();
}

ORVHttpManager::~ORVHttpManager()
{
    _stopping = true;
    engine::Director::getInstance()->getScheduler()->unschedule(kRevertKey, this);
    {
        std::unique_lock lock(_threadsMutex);
        _threadsDone.wait(lock, [this] { return _runningThreads == 0; });
    }
    pump->stop();
    pump.reset();
    // What a cut-off download or unpack left goes with the game.
    if (!storagePath.empty()) {
        removeStaging();
    }
    engine::assetfailures::setListener(nullptr);
    if (_ownsDelegate) {
        delete delegate;
    }
    _listenerListQueue.clear();
    if (sharedManager == this) {
        sharedManager = nullptr;
    }
}

bool ORVHttpManager::init()
{
    checkStoragePath();
    // A download or unpack the last run was cut off in.
    removeStaging();
    loadVersions();
    setSearchPath();
    engine::assetfailures::setListener(
        [this](const std::string& what, const std::string& file) { onAssetFailure(what, file); });
    return true;
}

void ORVHttpManager::loadVersions()
{
    _versions = std::make_unique<ORVUpdateVersions>();
    migrateLooseFiles();
    _versions->load(storagePath);
}

void ORVHttpManager::onAssetFailure(const std::string& what, const std::string& file)
{
    const std::string active = activeVersionFolder();
    if (active.empty() || _reverting) {
        return;
    }
    // Only what the update can have caused: a file of its own, or a frame while it holds sheets.
    if (!file.empty() && file.rfind(active, 0) != 0) {
        return;
    }
    if (file.empty()) {
        bool holdsSheets = false;
        std::error_code error;
        for (fs::recursive_directory_iterator it(active, error), end; !error && it != end && !holdsSheets;
             it.increment(error)) {
            holdsSheets = it->path().extension() == ".plist";
        }
        if (!holdsSheets) {
            return;
        }
    }
    const std::string failed = _versions->pointer().activeCode;
    const std::string back = _versions->revert();
    storeString("orv-current-version-code", back);
    engine::logError("ORVGAMES: ORVHTTP: version %s failed a screen (%s); went back to %s and it is not adopted again",
                     failed.c_str(), what.c_str(), back.empty() ? "the built-in pack" : ("version " + back).c_str());
    setSearchPath();
    // The screen being built goes on with what it has; the game builds it again once the scene
    // change under way (a menu fading in) has taken place.
    _reverting = true;
    auto frames = std::make_shared<int>(0);
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, frames](float) {
            if (++*frames < 2) {
                return;
            }
            engine::Director::getInstance()->getScheduler()->unschedule(kRevertKey, this);
            if (_revertListener) {
                _revertListener();
            }
            _reverting = false;
        },
        this, 0.0f, false, kRevertKey);
}

void ORVHttpManager::watchMainMenu(engine::Node* menu)
{
    if (!_versions || !_versions->pointer().trial || !menu) {
        return;
    }
    const std::string watched = _versions->pointer().active;
    auto frames = std::make_shared<unsigned>(0);
    menu->schedule(
        [manager = this, watched, frames, menu](float) {
            if (++*frames < kMenuFramesToConfirm) {
                return;
            }
            menu->unschedule("orv-confirm-version");
            ORVUpdateVersions* versions = sharedManager == manager ? manager->_versions.get() : nullptr;
            if (versions && versions->pointer().trial && versions->pointer().active == watched) {
                versions->confirm();
            }
        },
        "orv-confirm-version");
}

void ORVHttpManager::migrateLooseFiles()
{
    // Updates used to be unpacked straight into the storage directory, unchecked: such files
    // become a version of their own if they pass the checks, and go otherwise, so a bad one
    // is fetched again and refused.
    std::error_code error;
    if (fs::exists(storagePath + "current", error) || !fs::is_directory(storagePath, error)) {
        return;
    }
    const std::string staging = stagingPath() + "unpacked/";
    bool moved = false;
    for (fs::directory_iterator it(storagePath, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == "versions" || name == "refused" || name == _document._storageFileName) {
            continue;
        }
        if (!moved && !makeEmptyDirectory(staging)) {
            return;
        }
        std::error_code ignored;
        fs::rename(it->path(), staging + name, ignored);
        moved = true;
    }
    if (!moved) {
        return;
    }
    const std::string code = loadString("orv-current-version-code");
    std::string whyNot;
    ORVUpdateVersions versions;
    versions.load(storagePath);
    if (ORVPackageCheck(staging, lowerDirectories()).check(&whyNot) && versions.adopt(staging, code)) {
        versions.confirm();
        engine::log("ORVGAMES: ORVHTTP: the update in %s is version %s's folder now", storagePath.c_str(),
                    code.c_str());
    } else {
        engine::logWarning("ORVGAMES: ORVHTTP: removed the unchecked update in %s: %s", storagePath.c_str(),
                           whyNot.c_str());
        storeString("orv-current-version-code", "");
    }
    removeStaging();
}

// Has to be called before update(), which ends without a check while the address is empty. Null or
// "" clears it.
void ORVHttpManager::setVersionFileUrl(const char* url)
{
    if (!url || *url == '\0') {
        _serverJsonDataFileUrl.clear();
    } else {
        // The query is appended from its "?" on, so `url` must not already carry one.
        _serverJsonDataFileUrl = std::string(url) + "?action=getapi" + "&gameid=" + ORVBridge::getID(kIdGameId) +
                                 "&ver=" + ORVBridge::getID(kIdVersion) + "&channel=" + ORVBridge::getID(kIdChannel) +
                                 "&orientation=" + ORVBridge::getID(kIdOrientation) +
                                 "&language=" + ORVBridge::getCurrentLange();
    }
    engine::log("ORVGAMES: ORVHTTP: _serverJsonDataFileUrl = %s", _serverJsonDataFileUrl.c_str());
}

void ORVHttpManager::setDownloadFileUrl(const char* url)
{
    _document.downloadFileUrl = url ? url : "";
}

// Null or "" selects the default directory. The search paths are left alone: a new directory joins
// them at the next setSearchPath, which init() and update() both call.
void ORVHttpManager::setStoragePath(const char* path)
{
    storagePath = path ? path : "";
    checkStoragePath();
}

const std::string& ORVHttpManager::getStoragePath()
{
    checkStoragePath();
    return storagePath;
}

void ORVHttpManager::setDelegate(ORVHttpManagerDelegateProtocol* newDelegate)
{
    // Without this, passing the current default delegate back in would delete it and then keep the
    // dangling pointer.
    if (newDelegate == delegate) {
        return;
    }
    if (_ownsDelegate) {
        delete delegate;
    }
    delegate = newDelegate;
    _ownsDelegate = false;
}

void ORVHttpManager::removeDelegate()
{
    // The caller's delegate is replaced by a default one rather than by null. With no delegate, or
    // with the default already in place, nothing changes.
    if (delegate && !_ownsDelegate) {
        delegate = new ORVDefaultHttpManagerDelegate();
        _ownsDelegate = true;
    }
}

std::string ORVHttpManager::getVersion() const
{
    return loadString("orv-current-version-code");
}

// An empty version differs from whatever non-empty code the server sends, so the next check finds
// a new version.
void ORVHttpManager::deleteVersion()
{
    storeString("orv-current-version-code", "");
}

void ORVHttpManager::checkStoragePath()
{
    if (storagePath.empty()) {
        engine::log("ORVGAMES: ORVHTTP: we use default local storage dir since it's not set");
        storagePath = engine::FileUtils::getInstance().getWritablePath() + "orvTmpDir";
        engine::log("ORVGAMES: ORVHTTP: we use default local storage dir since it's not set,dir=[%s]",
                    storagePath.c_str());
    }
    // Other methods rely on the final slash: file names are appended directly and stagingPath cuts
    // off one character. back() is valid here because an empty path was filled just above.
    if (storagePath.back() != '/') {
        storagePath += '/';
    }
}

std::vector<std::string> ORVHttpManager::lowerDirectories() const
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> directories;
    for (const std::string& path : files.getSearchPaths()) {
        if (path.rfind(storagePath, 0) != 0) {
            directories.push_back(engine::FileUtils::isAbsolutePath(path) ? path : files.getAssetRoot() + path);
        }
    }
    if (!files.getAssetRoot().empty()) {
        directories.push_back(files.getAssetRoot());
    }
    return directories;
}

void ORVHttpManager::createDownloadedDir()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isDirectoryExist(storagePath)) {
        engine::log("ORVGAMES: ORVHTTP: Creating dir:%s", storagePath.c_str());
        files.createDirectory(storagePath);
    }
}

void ORVHttpManager::setSearchPath()
{
    engine::log("ORVGAMES: ORVHTTP: begin set searth path");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Only the active version's folder, at the front once: a second copy would keep it in the
    // paths after a removal, and an older version's would answer for files the new one dropped.
    std::vector<std::string> paths = files.getSearchPaths();
    std::erase_if(paths, [this](const std::string& path) { return path.rfind(storagePath, 0) == 0; });
    const std::string active = activeVersionFolder();
    if (!active.empty()) {
        paths.insert(paths.begin(), active);
    }
    files.setSearchPaths(std::move(paths));
    searchPathRemoved = false;
    engine::log("ORVGAMES: ORVHTTP: *****************path ADDED! path=[%s]",
                (active.empty() ? storagePath : active).c_str());
}

std::string ORVHttpManager::activeVersionFolder() const
{
    return _versions ? _versions->activeFolder() : std::string();
}

void ORVHttpManager::removeSearchPath()
{
    searchPathRemoved = true;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    const std::string active = activeVersionFolder();
    const auto found = std::find(paths.begin(), paths.end(), active);
    if (found != paths.end()) {
        paths.erase(found);
    }
    files.setSearchPaths(std::move(paths));
    engine::log("ORVGAMES: ORVHTTP: **********************path REMOVED! path=[%s]",
                (active.empty() ? storagePath : active).c_str());
}

void ORVHttpManager::update(bool async)
{
    // A second check would race the running one over the same fields.
    if (_isUpdating) {
        engine::logWarning("ORVGAMES: ORVHTTP: WARNNING:update thread already started,dont try to start again!");
        return;
    }
    if (!delegate) {
        engine::log("ORVGAMES: ORVHTTP: delegate is not set,we set a default one");
        delegate = new ORVDefaultHttpManagerDelegate();
        _ownsDelegate = true;
    }
    checkStoragePath();
    createDownloadedDir();
    setSearchPath();
    downloadedVersionCode = loadString("orv-downloaded-version-code");
    localVersionCode = loadString("orv-current-version-code");
    _lowerDirectories = lowerDirectories();
    if (!_versions) {
        loadVersions();
    }
    _activeAtUpdate = activeVersionFolder();
    _refusedAtUpdate = _versions->refusedCodes();

    _isUpdating = true;
#if !GLINTRAIL_NATIVE_NETWORK
    // No thread to wait on: the check goes on when the browser answers, whatever `async` says.
    (void)async;
    engine::log("ORVGAMES: ORVHTTP: we check server with the browser's fetch");
    checkUpdateLater();
    return;
#endif
    if (!async) {
        engine::log("ORVGAMES: ORVHTTP: We check server in stage main thread!");
        updateThread();
        return;
    }
    engine::log("ORVGAMES: ORVHTTP: update thread started,we check server in another thread!");
    if (!startBackgroundThread([this] { updateThread(); })) {
        _isUpdating = false;
    }
}

// Clears the installed version but not the downloaded one, so a package of the server's version
// that is still on disk is used again without a download.
void ORVHttpManager::forceUpdate(bool async)
{
    deleteVersion();
    update(async);
}

void ORVHttpManager::updateThread()
{
    // Ends the update with a log line only; no message reaches the delegate.
    if (_serverJsonDataFileUrl.empty()) {
        engine::log("ORVGAMES: ORVHTTP: json file url is empty");
        _isUpdating = false;
        return;
    }
    if (!checkUpdate()) {
        _isUpdating = false;
        return;
    }
    // Posted before the download thread exists, so the download's own messages are sent after it.
    postMessage(kMessageNewVersion);
    // When this already runs on a background thread, the new one is counted before this one is
    // subtracted. The count does not touch 0 in between, and the destructor keeps waiting.
    if (!startBackgroundThread([this] { fileDownloadAndUncompressThread(this); })) {
        sendErrorMessage(Network);
        _isUpdating = false;
    }
}

bool ORVHttpManager::checkUpdate()
{
    ORVHttpTransfer transfer;
    if (!transfer.isValid()) {
        engine::logError("ORVGAMES: ORVHTTP: can not init curl");
        return false;
    }
    _serverJsonData.clear();
    ORVHttpTransferLimits limits = transferLimits();
    limits.maxBodySize = kMaxDocumentBytes;
    limits.deadline = kDocumentDeadlineSeconds;
    const CURLcode result = transfer.fetchText(_serverJsonDataFileUrl, _serverJsonData, limits,
                                               [this](double, double) { return keepTransferring(); });
    return versionChecked(result);
}

bool ORVHttpManager::versionChecked(CURLcode result)
{
    if (result != CURLE_OK) {
        sendErrorMessage(Network);
        engine::logError("ORVGAMES: ORVHTTP: can not get version file content, error code is %d",
                         static_cast<int>(result));
        return false;
    }
    engine::log("ORVGAMES: ORVHTTP: _serverJsonData=[%s]", _serverJsonData.c_str());
    ORVUtility::trim(_serverJsonData);
    parseJsonData(_serverJsonData);

    const std::string& serverVersionCode = _document._serverVersionCode;
    engine::log("ORVGAMES: ORVHTTP: versionLocal=[%s],_serverVersionCode=[%s]", localVersionCode.c_str(),
                serverVersionCode.c_str());
    // The codes as the update began: a screen may take another version back meanwhile.
    const bool refused =
        std::find(_refusedAtUpdate.begin(), _refusedAtUpdate.end(), serverVersionCode) != _refusedAtUpdate.end();
    if (refused) {
        engine::log("ORVGAMES: ORVHTTP: version %s broke a screen before; it is not adopted again",
                    serverVersionCode.c_str());
    }
    if (!serverVersionCode.empty() && serverVersionCode != localVersionCode && !refused) {
        engine::log("ORVGAMES: ORVHTTP: there is a new version: %s", serverVersionCode.c_str());
        return true;
    }
    sendErrorMessage(NoNewVersion);
    engine::log("ORVGAMES: ORVHTTP: there is no new version or server version code is empty: server version code=%s",
                serverVersionCode.c_str());
    postMessage(kMessageNoNewVersion);
    return false;
}

// Works in place: after the call `body`, which is _serverJsonData, holds the decoded document
// instead of the received text.
void ORVHttpManager::parseJsonData(std::string& body)
{
    // The first five characters are not part of the document.
    body = body.size() < 5 ? std::string() : ORVUtility::base64Decode(body.substr(5));
    // Also reached by a body of exactly five characters, or one without Base64 after them;
    // _document then keeps what it held.
    if (body.empty()) {
        return;
    }
    engine::log("ORVGAMES: ORVHTTP: jsonData = %s", body.c_str());
    readVersionDocument(body, _document);
}

void ORVHttpManager::fileDownloadAndUncompressThread(ORVHttpManager* manager)
{
    const ORVHttpVersionDocument& document = manager->_document;
    const std::string packagePath = manager->storagePath + document._storageFileName;
    std::error_code ignored;
    bool succeeded = true;
    // The downloaded code is stored after a download and cleared after success. If the program
    // ends between the two, the next run finds the code and the file and goes straight to
    // unpacking.
    if (manager->downloadedVersionCode == document._serverVersionCode &&
        std::filesystem::is_regular_file(packagePath, ignored)) {
        engine::log("ORVGAMES: ORVHTTP: local downloaded version is same with server");
    } else if (manager->downloadFile()) {
        manager->postMessage(kMessageDownloaded);
    } else {
        // downloadFile has already sent its error message, so only the outcome is passed on.
        succeeded = false;
    }
    manager->finishUpdate(succeeded);
}

void ORVHttpManager::finishUpdate(bool downloaded)
{
    bool succeeded = downloaded;
    if (succeeded && ORVUtility::endWith(_document.downloadFileUrl, ".zip") && !uncompress()) {
        sendErrorMessage(Uncompress);
        succeeded = false;
    } else if (succeeded && !ORVUtility::endWith(_document.downloadFileUrl, ".zip") && !stageLoneFile()) {
        sendErrorMessage(CreateFile);
        succeeded = false;
    }
    if (succeeded) {
        postMessage(kMessageUpdateSucceed);
    }
    _isUpdating = false;
}

std::string ORVHttpManager::stagingPath() const
{
    // Beside the storage directory, out of the search paths.
    return storagePath.substr(0, storagePath.size() - 1) + ".incoming/";
}

bool ORVHttpManager::downloadFile()
{
    std::FILE* file = openPackagePart();
    if (!file) {
        return false;
    }
    ORVHttpTransfer transfer;
    ProgressState progress;
    const CURLcode result = transfer.downloadToFile(
        _document.downloadFileUrl, file, transferLimits(),
        [this, &progress](double total, double now) { return onCurlDownloadProgressChanged(progress, total, now); });
    // fclose writes out what is still buffered, so a full disk may show up only here; the result
    // is therefore judged together with the transfer's.
    const bool closed = std::fclose(file) == 0;
    return placePackage(result, closed);
}

// The caller has to close the returned stream. Null means that the error message has been sent and
// there is nothing to clean up.
std::FILE* ORVHttpManager::openPackagePart()
{
    const std::string staging = stagingPath();
    const std::string part = staging + "download.part";
    // The finished download takes its own name in the storage directory only once it is whole
    // (and, for a picture, decodes): a cut-off file never reaches the asset search.
    if (isLink(storagePath) || !makeEmptyDirectory(staging)) {
        sendErrorMessage(CreateFile);
        engine::logError("ORVGAMES: ORVHTTP: can not create file %s", part.c_str());
        return nullptr;
    }
    // The directory was emptied a moment ago, so O_EXCL makes the open fail if something has taken
    // the name since.
    const int descriptor = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
    if (!file) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        sendErrorMessage(CreateFile);
        engine::logError("ORVGAMES: ORVHTTP: can not create file %s", part.c_str());
        removeStaging();
    }
    return file;
}

bool ORVHttpManager::placePackage(CURLcode result, bool closed)
{
    const std::string name = _document._storageFileName;
    const std::string part = stagingPath() + "download.part";
    if (result != CURLE_OK || !closed) {
        sendErrorMessage(Network);
        engine::logError("ORVGAMES: ORVHTTP: error when download package");
        removeStaging();
        return false;
    }
    std::string whyNot;
    if (!ORVPackageCheck(stagingPath(), _lowerDirectories).checkFileAt(part, name, &whyNot)) {
        sendErrorMessage(Network);
        engine::logError("ORVGAMES: ORVHTTP: package refused: %s: %s", name.c_str(), whyNot.c_str());
        removeStaging();
        return false;
    }
    const std::string target = storagePath + name;
    if (name.empty() || isLink(target) || std::rename(part.c_str(), target.c_str()) != 0) {
        sendErrorMessage(CreateFile);
        engine::logError("ORVGAMES: ORVHTTP: can not create file %s", target.c_str());
        removeStaging();
        return false;
    }
    removeStaging();
    engine::log("ORVGAMES: ORVHTTP: succeed downloading package %s", _document.downloadFileUrl.c_str());
    return true;
}

#if !GLINTRAIL_NATIVE_NETWORK
void ORVHttpManager::checkUpdateLater()
{
    if (_serverJsonDataFileUrl.empty()) {
        engine::log("ORVGAMES: ORVHTTP: json file url is empty");
        _isUpdating = false;
        return;
    }
    _serverJsonData.clear();
    ORVHttpTransferLimits limits = transferLimits();
    limits.maxBodySize = kMaxDocumentBytes;
    std::weak_ptr<int> alive = _alive;
    ORVHttpTransfer::fetchLater(_serverJsonDataFileUrl, limits, [this, alive](CURLcode result, std::string body) {
        if (alive.expired()) {
            return;
        }
        _serverJsonData = std::move(body);
        if (!versionChecked(result)) {
            _isUpdating = false;
            return;
        }
        postMessage(kMessageNewVersion);
        downloadLater();
    });
}

void ORVHttpManager::downloadLater()
{
    const std::string packagePath = storagePath + _document._storageFileName;
    std::error_code ignored;
    if (downloadedVersionCode == _document._serverVersionCode &&
        std::filesystem::is_regular_file(packagePath, ignored)) {
        engine::log("ORVGAMES: ORVHTTP: local downloaded version is same with server");
        finishUpdate(true);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    // Shared because the progress callback runs after this function has returned, when a local
    // state would be gone.
    auto progress = std::make_shared<ProgressState>();
    ORVHttpTransfer::fetchLater(
        _document.downloadFileUrl, transferLimits(),
        [this, alive](CURLcode result, std::string body) {
            if (alive.expired()) {
                return;
            }
            // The answer is whole in memory; it goes through the same staged file and checks.
            std::FILE* file = openPackagePart();
            if (!file) {
                finishUpdate(false);
                return;
            }
            if (result == CURLE_OK && std::fwrite(body.data(), 1, body.size(), file) != body.size()) {
                // A short write is turned into a transfer error, so placePackage rejects the
                // incomplete file like a failed download.
                result = CURLE_WRITE_ERROR;
            }
            const bool closed = std::fclose(file) == 0;
            const bool placed = placePackage(result, closed);
            if (placed) {
                postMessage(kMessageDownloaded);
            }
            // Called for a failed placement too, as this is where _isUpdating is cleared.
            finishUpdate(placed);
        },
        [this, alive, progress](double total, double now) {
            if (!alive.expired()) {
                onCurlDownloadProgressChanged(*progress, total, now);
            }
            // True even when the manager is gone: the fetch may run on, and its answer is dropped
            // by the test in the other callback.
            return true;
        });
}
#endif

void ORVHttpManager::removeStaging() const
{
    // A failure is ignored here because makeEmptyDirectory clears leftovers before the staging
    // directory is used again.
    std::error_code ignored;
    fs::remove_all(stagingPath(), ignored);
}

bool ORVHttpManager::onCurlDownloadProgressChanged(ProgressState& state, double totalToDownload, double nowDownloaded)
{
    // libcurl calls back many times a second with the same figures; report changes only, so
    // the pump, which hands out one message a frame, does not fall behind.
    if (totalToDownload != state.total || nowDownloaded != state.now) {
        state.total = totalToDownload;
        state.now = nowDownloaded;
        engine::log("ORVGAMES: ORVHTTP: onCurlDownloadProgressChanged totalDownload=%f,nowDownloaded=%f",
                    totalToDownload, nowDownloaded);
        // The total is 0 while the size is unknown, for example when the server sends no length;
        // the division below must not see it.
        if (totalToDownload == 0) {
            engine::logError("ORVGAMES: ORVHTTP: ERROR: in function onCurlDownloadProgressChanged totalToDownload = 0");
        } else {
            // Truncated, not rounded: 500 of 2000 bytes is 25, and 999 of 1000 is 99, so 100
            // appears only when all bytes have arrived.
            const int percent = static_cast<int>(nowDownloaded / totalToDownload * 100);
            // Several changes of the byte count can fall within one percent; the delegate gets a
            // message only when the whole number changes.
            if (percent != state.percent) {
                state.percent = percent;
                postMessage(kMessageProgress, percent);
                engine::log("ORVGAMES: ORVHTTP: downloading... %d%%", percent);
            }
        }
    }
    return keepTransferring();
}

bool ORVHttpManager::uncompress()
{
    // Unpacked aside and checked whole (every entry's checksum, the size and entry limits, every
    // file for what it is, with the files of the version in use it keeps) before it can become
    // the version in use: a bad package leaves that one exactly as it was, and nothing of its own.
    const std::uint64_t limit = _uncompressSizeLimit == 0 ? UINT64_MAX : _uncompressSizeLimit;
    const std::string package = storagePath + _document._storageFileName;
    const std::string unpacked = stagingPath() + "unpacked/";
    const bool good = !isLink(storagePath) && makeEmptyDirectory(unpacked) &&
                      unpackZip(package, unpacked, limit, kMaxPackageEntries) && completeAndCheck(unpacked);
    if (!good) {
        removeStaging();
        std::error_code ignored;
        fs::remove(package, ignored);
    }
    return good;
}

bool ORVHttpManager::completeAndCheck(const std::string& unpacked) const
{
    if (!ORVUpdateVersions::complete(unpacked, _activeAtUpdate)) {
        return false;
    }
    std::string whyNot;
    if (!ORVPackageCheck(unpacked, _lowerDirectories).check(&whyNot)) {
        engine::logError("ORVGAMES: ORVHTTP: package refused: %s", whyNot.c_str());
        return false;
    }
    return true;
}

bool ORVHttpManager::stageLoneFile()
{
    // The file stays where the download put it; the version folder gets a link to it.
    const std::string name = _document._storageFileName;
    const std::string unpacked = stagingPath() + "unpacked/";
    std::error_code error;
    bool good = !isLink(storagePath) && makeEmptyDirectory(unpacked);
    if (good) {
        fs::create_hard_link(storagePath + name, unpacked + name, error);
        if (error) {
            error.clear();
            fs::copy_file(storagePath + name, unpacked + name, error);
        }
        good = !error && completeAndCheck(unpacked);
    }
    if (!good) {
        removeStaging();
    }
    return good;
}

void ORVHttpManager::handleUpdateSucceed()
{
    engine::log("ORVGAMES: ORVHTTP: handleUpdateSucceed");
    const ORVHttpVersionDocument& document = _document;
    const bool adopted = _versions->adopt(stagingPath() + "unpacked/", document._serverVersionCode);
    removeStaging();
    if (!adopted) {
        if (delegate) {
            delegate->onError(CreateFile);
        }
        setSearchPath();
        storeString("orv-downloaded-version-code", "");
        return;
    }
    storeString("orv-current-version-code", document._serverVersionCode);
    storeString("orv-downloaded-version-code", "");
    storeString("orv-key-of-noti-title", document.notiTitle);
    storeString("orv-key-of-noti-desc", document.notiDesc);
    storeString("orv-key-of-dest-packagename", document.destPackageName);
    storeString("orv-key-of-dest-url", document.destUrl);
    storeString("orv-icon-list", document.iconList);
    storeString("orv-key-icon-url-list", document.iconUrlList);
    storeString("orv-image-list", document.imageList);
    storeString("orv-key-image-url-list", document.imageUrlList);
    storeInteger("orv-key-mc-percentage", document.mobileCorePercentage);
    storeInteger("orv-app-current-version", document.appCurrentVersion);
    storeString("orv-app-current-version-url", document.appCurrentVersionUrl);
    setSearchPath();
    if (ORVUtility::endWith(document._storageFileName, ".zip")) {
        const std::string packagePath = storagePath + document._storageFileName;
        if (std::remove(packagePath.c_str()) == 0) {
            engine::log("ORVGAMES: ORVHTTP: successfully remove downloaded zip file %s", packagePath.c_str());
        } else {
            engine::logWarning("ORVGAMES: ORVHTTP: can not remove downloaded zip file %s", packagePath.c_str());
        }
    }
    if (delegate) {
        delegate->onSuccess();
    }
}

// Carries out what the working threads may not do themselves: the settings, for one, are for the
// main thread only.
void ORVHttpManager::handleMessage(const _Message& message)
{
    switch (message.what) {
        case kMessageUpdateSucceed:
            handleUpdateSucceed();
            break;
        case kMessageDownloaded:
            // Remembers which version the package on disk belongs to, for the reuse test of a
            // later update.
            storeString("orv-downloaded-version-code", _document._serverVersionCode);
            break;
        case kMessageProgress:
            if (delegate) {
                delegate->onProgress(message.value);
            }
            break;
        case kMessageError:
            if (delegate) {
                delegate->onError(static_cast<ErrorCode>(message.value));
            }
            setSearchPath();
            // Makes the next update download its package again, whatever is left on disk.
            storeString("orv-downloaded-version-code", "");
            break;
        case kMessageNoNewVersion:
            setSearchPath();
            break;
        case kMessageNewVersion:
            removeSearchPath();
            break;
        case kMessageRequestDone: {
            ORVHttpListener* listener = message.event->getListener();
            // An empty std::function throws when called, so a request without a selector is
            // finished silently.
            if (listener && listener->selector) {
                // The selector gets a plain pointer; whoever wants the event beyond the call has
                // to take a reference.
                listener->selector(message.event.get());
            }
            // The event, and with it the listener, goes with the message.
            engine::log("ORVGAMES: EVENT DELETED %d", ++_deletedEvents);
            break;
        }
        default:
            break;
    }
}

// Called from background threads as well as the main one. The message is passed on by unique_ptr,
// so the sender keeps no access to it.
void ORVHttpManager::postMessage(int what, int value, engine::RefPtr<ORVHttpEvent> event)
{
    auto message = std::make_unique<_Message>();
    message->what = what;
    message->manager = this;
    message->value = value;
    message->event = std::move(event);
    pump->sendMessage(std::move(message));
}

void ORVHttpManager::sendErrorMessage(ErrorCode code)
{
    // The code travels in the message's integer value and is cast back in handleMessage.
    postMessage(kMessageError, code);
}

void ORVHttpManager::sendProcessMessage(engine::RefPtr<ORVHttpEvent> event)
{
    postMessage(kMessageRequestDone, 0, std::move(event));
}

// Only queues the request; nothing is fetched until startProcessRequest is called or a running
// processThread reaches it. Null strings are stored as empty.
void ORVHttpManager::addRequest(const char* url, ORVHttpListenerType type, const char* savePath, engine::Ref* target,
                                ORVHttpListener::Selector selector)
{
    engine::log("ORVGAMES: ORVHTTP::addRequest: called");
    ORVHttpListener* listener = ORVHttpListener::create(std::move(selector));
    listener->target = target;
    listener->type = type;
    listener->url = url ? url : "";
    listener->savePath = savePath ? savePath : "";
    // Locked once the listener is complete, as a working thread may take it as soon as the lock is
    // released.
    std::lock_guard lock(_listenerListMutex);
    _listenerListQueue.emplace_back(listener);
    engine::log("ORVGAMES: ORVHTTP::addRequest: _listenerListQueue.len=%d",
                static_cast<int>(_listenerListQueue.size()));
}

void ORVHttpManager::startProcessRequest()
{
    {
        // Held for this test only; the new thread needs the same mutex to take its first request.
        std::lock_guard lock(_listenerListMutex);
        if (_listenerListQueue.empty()) {
            return;
        }
    }
    // Each call with a filled queue starts a further thread, so requests may run in parallel and
    // finish in another order than they were added.
    startBackgroundThread([this] { processThread(); });
}

void ORVHttpManager::processThread()
{
    while (keepTransferring()) {
        engine::RefPtr<ORVHttpListener> listener;
        {
            std::lock_guard lock(_listenerListMutex);
            if (_listenerListQueue.empty()) {
                return;
            }
            engine::log("ORVGAMES: ORVHTTP::processThread: _listenerListQueue.size=%d",
                        static_cast<int>(_listenerListQueue.size()));
            // Taken out under the lock, so two threads cannot get the same request; the slow
            // transfer then runs without holding up addRequest.
            listener = std::move(_listenerListQueue.front());
            _listenerListQueue.pop_front();
        }
        const std::string url = listener->url;
        ORVHttpTransfer transfer;
        ORVHttpEventCode code = kORVHttpEventCodeSucceed;
        std::string data;
        if (!transfer.isValid()) {
            engine::logError("ORVGAMES: ORVHTTP::processThread: can not init curl");
            code = kORVHttpEventCodeCreateClientFailed;
        } else if (listener->type == kORVHttpListenerTypeText) {
            engine::log("ORVGAMES: ORVHTTP::processThread: url=%s", url.c_str());
            const CURLcode result =
                transfer.fetchText(url, data, transferLimits(), [this](double, double) { return keepTransferring(); });
            if (result == CURLE_OK) {
                engine::log("ORVGAMES: ORVHTTP::processThread: process succeed,url=%s", url.c_str());
            } else {
                code = kORVHttpEventCodeTransferFailed;
                // Drops a partly received body, keeping the event's rule that data is filled only
                // on success.
                data.clear();
                engine::logError("ORVGAMES: ORVHTTP::processThread: can not process url, error code is %d,url=%s",
                                 static_cast<int>(result), url.c_str());
            }
        } else if (std::FILE* file = std::fopen(listener->savePath.c_str(), "wb"); !file) {
            code = kORVHttpEventCodeCreateFileFailed;
            engine::logError("ORVGAMES: ORVHTTP: can not create file %s", listener->savePath.c_str());
        } else {
            ProgressState progress;
            const CURLcode result =
                transfer.downloadToFile(url, file, transferLimits(), [this, &progress](double total, double now) {
                    // Uses the update's own progress report, so the delegate's onProgress is
                    // called for these downloads too.
                    return onCurlDownloadProgressChanged(progress, total, now);
                });
            const bool closed = std::fclose(file) == 0;
            if (result == CURLE_OK && closed) {
                engine::log("ORVGAMES: ORVHTTP: succeed downloading url %s", url.c_str());
            } else {
                code = kORVHttpEventCodeTransferFailed;
                engine::logError("ORVGAMES: ORVHTTP: error when download package,error code=%d,url=%s",
                                 static_cast<int>(result), url.c_str());
            }
        }
        // Only this thread knows the new event, so taking its creation reference here is safe.
        engine::RefPtr<ORVHttpEvent> event(new ORVHttpEvent(std::move(listener), code, std::move(data)));
        // The RefPtr holds its own reference; giving up the creation reference leaves it as the
        // single owner.
        event->release();
        // Moved on, so this thread no longer touches the reference count once the main thread has
        // the event.
        sendProcessMessage(std::move(event));
    }
}

ORVHttpTransferLimits ORVHttpManager::transferLimits() const
{
    ORVHttpTransferLimits limits;
    limits.connectionTimeout = connectionTimeout;
    limits.lowSpeedTime = _lowSpeedTime;
    limits.maxBodySize = _uncompressSizeLimit;
    limits.deadline = kPackageDeadlineSeconds;
    return limits;
}

// Runs `work` on a detached thread. False means that it will not run, and the caller must undo
// what it prepared.
bool ORVHttpManager::startBackgroundThread(std::function<void()> work)
{
#if !GLINTRAIL_NATIVE_NETWORK
    // The browser build has no threads: starting one would end the page.
    (void)work;
    engine::log("ORVGAMES: ORVHTTP: can not start a thread: this build has none");
    return false;
#endif
    {
        std::lock_guard lock(_threadsMutex);
        // Counted before the thread exists; otherwise the destructor could see 0 and finish while
        // the thread is just starting.
        ++_runningThreads;
    }
    try {
        std::thread([this, work = std::move(work)] {
            work();
            // Done before the count drops, so it is over when the destructor stops waiting.
            engine::Texture2D::releaseThreadState();
            // Notified under the lock: the destructor cannot finish before this thread lets go.
            std::lock_guard lock(_threadsMutex);
            --_runningThreads;
            _threadsDone.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        engine::logError("ORVGAMES: ORVHTTP: can not start a thread: %s", error.what());
        std::lock_guard lock(_threadsMutex);
        // The thread never ran to subtract itself; left counted, it would keep the destructor
        // waiting for ever.
        --_runningThreads;
        return false;
    }
    return true;
}

}  // namespace orvgames
