#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Http/ORVHttpListener.h"
#include "Http/ORVHttpTransfer.h"
#include "Http/ORVHttpVersionDocument.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

namespace orvgames {

class ORVHttpManagerDelegateProtocol;
class ORVUpdateVersions;

// Fetches the web API's version document once per launch; when it names a package version
// other than the one applied last, downloads the package in the background, unpacks it into
// the storage directory, which sits first in the resource search paths so its files override
// the built-in ones, and stores the document's promotion values in the settings. Also queues
// plain requests (a text or a file) answered through listeners.
//
// Everything but the transfers runs on the main thread: background threads hand each result to
// the pump, which delivers one per frame. The instance waits for its background threads when it
// is destroyed; their transfers are cut short.
class ORVHttpManager {
public:
    enum ErrorCode : int {
        CreateFile = 0,    // creating the package file failed
        Network = 1,       // fetching the version file or the package failed
        NoNewVersion = 2,  // the document names no new package version
        Uncompress = 3,    // unpacking the package failed
    };

    // One item of the pump's queue.
    struct _Message {
        int what = 0;
        ORVHttpManager* manager = nullptr;
        int value = 0;                       // the percent (2) or the error code (3)
        engine::RefPtr<ORVHttpEvent> event;  // a finished plain request (7)
    };
    class Helper;

    static ORVHttpManager* getInstance();
    static void destroyInstance();

    // The web API address: the last one set (an empty one unsets it), else the GLINTRAIL_WEB_API
    // environment variable, else empty, and the manager stays quiet.
    static void setWebApiAddress(const std::string& address);
    static std::string getWebApiAddress();

    virtual ~ORVHttpManager();

    bool init();

    // An empty address leaves the version-file address empty, so a check does nothing.
    void setVersionFileUrl(const char* url);
    const std::string& getVersionFileUrl() const { return _serverJsonDataFileUrl; }
    void setDownloadFileUrl(const char* url);
    const std::string& getDownloadFileUrl() const { return _document.downloadFileUrl; }
    void setStoragePath(const char* path);
    const std::string& getStoragePath();
    void setConnectionTimeout(unsigned seconds) { connectionTimeout = seconds; }
    unsigned getConnectionTimeout() const { return connectionTimeout; }
    // A transfer is abandoned when under 1 KB/s arrives for this many seconds; 0 = never.
    void setLowSpeedTime(unsigned seconds) { _lowSpeedTime = seconds; }
    // The most bytes a package may unpack to, and any transfer may bring; 0 = no limit.
    void setUncompressSizeLimit(std::uint64_t bytes) { _uncompressSizeLimit = bytes; }
    std::uint64_t getUncompressSizeLimit() const { return _uncompressSizeLimit; }

    // The manager owns the delegate only when it made the default one itself.
    void setDelegate(ORVHttpManagerDelegateProtocol* newDelegate);
    void removeDelegate();
    ORVHttpManagerDelegateProtocol* getDelegate() const { return delegate; }

    std::string getVersion() const;
    void deleteVersion();

    virtual bool checkUpdate();
    // Replaces the body by its decoded form and reads the document into the fields.
    virtual void parseJsonData(std::string& body);
    virtual void update(bool async);
    virtual void forceUpdate(bool async);

    int getAppCurrentVersion() const { return _document.appCurrentVersion; }
    const ORVHttpVersionDocument& getDocument() const { return _document; }
    bool isUpdating() const { return _isUpdating; }
    // While set, the storage directory is out of the search paths.
    bool isSearchPathRemoved() const { return searchPathRemoved; }

    void setSearchPath();
    void removeSearchPath();
    // The folder of the update in use, in front of the built-in pack; "" when none is.
    std::string activeVersionFolder() const;

    // An update on trial becomes the one to go back to once `menu` (the main menu) has drawn a
    // few frames without a picture or a frame failing. Main thread.
    void watchMainMenu(engine::Node* menu);
    // Called on the main thread, the frame after an update was taken back because a screen
    // missed a frame or a picture of it failed: the game drops what it holds of the update and
    // builds the screen again.
    void setRevertListener(std::function<void()> listener) { _revertListener = std::move(listener); }

    // Queues a plain request (main thread); startProcessRequest() works through the queue on a
    // background thread, and each result reaches the selector on the main thread. File
    // downloads report their progress to the delegate as the package does.
    void addRequest(const char* url, ORVHttpListenerType type, const char* savePath, engine::Ref* target,
                    ORVHttpListener::Selector selector);
    template <typename T>
    void addRequest(const char* url, ORVHttpListenerType type, const char* savePath, T* target,
                    void (T::*selector)(ORVHttpEvent*))
    {
        addRequest(url, type, savePath, target,
                   [target, selector](ORVHttpEvent* event) { (target->*selector)(event); });
    }
    void startProcessRequest();

protected:
    ORVHttpManager();

private:
    enum MessageType {
        kMessageUpdateSucceed = 0,
        kMessageDownloaded = 1,
        kMessageProgress = 2,
        kMessageError = 3,
        kMessageNoNewVersion = 5,
        kMessageNewVersion = 6,
        kMessageRequestDone = 7,
    };

    // What a download last reported, so unchanged figures are not reported again.
    struct ProgressState {
        double total = -1;
        double now = -1;
        int percent = -1;
    };

    void checkStoragePath();
    void loadVersions();
    void migrateLooseFiles();
    void onAssetFailure(const std::string& what, const std::string& file);
    // Where the game finds what a package does not hold: the search paths behind the storage
    // directory and the asset root. Main thread.
    std::vector<std::string> lowerDirectories() const;
    void createDownloadedDir();
    void updateThread();
    static void fileDownloadAndUncompressThread(ORVHttpManager* manager);
    // Where a download and an unpacked package wait until they are checked.
    std::string stagingPath() const;
    void removeStaging() const;
    // The version document's answer: true when the server has a new version to download.
    bool versionChecked(CURLcode result);
    // After the package was downloaded (or already there): unpacks it and reports the end.
    void finishUpdate(bool downloaded);
    // A download's two ends: the staged part file opened for writing (null, reported, when
    // not), and, once the transfer ended with `result`, the check and the move into place.
    std::FILE* openPackagePart();
    bool placePackage(CURLcode result, bool closed);
#if !GLINTRAIL_NATIVE_NETWORK
    // Without threads the check and the download are fetches that go on when they are answered.
    void checkUpdateLater();
    void downloadLater();
    // Answers that arrive after the manager has gone find this expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
#endif
    bool downloadFile();
    bool uncompress();
    // A download that is not a zip, staged as a version folder of its own.
    bool stageLoneFile();
    // The staged package with the files of the version in use it keeps, checked whole; the
    // reason for a refusal is logged once.
    bool completeAndCheck(const std::string& unpacked) const;
    void processThread();
    void handleUpdateSucceed();
    void handleMessage(const _Message& message);
    bool onCurlDownloadProgressChanged(ProgressState& state, double totalToDownload, double nowDownloaded);

    void postMessage(int what, int value = 0, engine::RefPtr<ORVHttpEvent> event = nullptr);
    void sendErrorMessage(ErrorCode code);
    void sendProcessMessage(engine::RefPtr<ORVHttpEvent> event);

    ORVHttpTransferLimits transferLimits() const;
    // A transfer goes on while this is true; false once the manager is being destroyed.
    bool keepTransferring() const
    {
        return !_stopping;
    }
    // Runs `work` on a detached thread that the destructor waits for; false when none could start.
    bool startBackgroundThread(std::function<void()> work);

    bool searchPathRemoved = false;
    std::string storagePath;
    std::string _serverJsonData;
    ORVHttpVersionDocument _document;
    std::string _serverJsonDataFileUrl;
    std::string localVersionCode;
    std::string downloadedVersionCode;
    std::vector<std::string> _lowerDirectories;  // read by the update's threads
    std::unique_ptr<ORVUpdateVersions> _versions;
    std::string _activeAtUpdate;  // the version in use when the update began, for its threads
    std::vector<std::string> _refusedAtUpdate;
    std::function<void()> _revertListener;
    bool _reverting = false;
    engine::RefPtr<Helper> pump;
    unsigned connectionTimeout = 5;
    std::atomic<bool> _isUpdating = false;
    ORVHttpManagerDelegateProtocol* delegate = nullptr;
    bool _ownsDelegate = false;
    std::mutex _listenerListMutex;
    std::list<engine::RefPtr<ORVHttpListener>> _listenerListQueue;

    unsigned _lowSpeedTime = 30;
    std::uint64_t _uncompressSizeLimit = 256ull * 1024 * 1024;
    int _deletedEvents = 0;

    std::atomic<bool> _stopping = false;
    std::mutex _threadsMutex;
    std::condition_variable _threadsDone;
    int _runningThreads = 0;
};

}  // namespace orvgames
