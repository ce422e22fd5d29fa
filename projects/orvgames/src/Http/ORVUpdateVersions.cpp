#include "Http/ORVUpdateVersions.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace orvgames {

namespace {

namespace fs = std::filesystem;

constexpr const char* kVersionsFolder = "versions/";
constexpr const char* kPointerFile = "current";
constexpr const char* kRefusedFile = "refused";

// A version code as a folder name: letters, digits, '.', '-' and '_' only.
std::string folderNameFor(const std::string& versionCode)
{
    std::string name = "v";
    for (const unsigned char c : versionCode.substr(0, 40)) {
        name += std::isalnum(c) || c == '.' || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return name + "-" + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

bool isPlainFolderName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

void ORVUpdateVersions::load(const std::string& storage)
{
    _storage = storage;
    _pointer = Pointer{};
    std::istringstream lines(engine::FileUtils::getInstance().getStringFromFile(storage + kPointerFile));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        if (key == "active") {
            _pointer.active = value;
        } else if (key == "activeCode") {
            _pointer.activeCode = value;
        } else if (key == "good") {
            _pointer.good = value;
        } else if (key == "goodCode") {
            _pointer.goodCode = value;
        } else if (key == "trial") {
            _pointer.trial = value == "1";
        }
    }
    std::error_code error;
    // A pointer to a folder that is gone (or a hand-made one) names nothing.
    for (std::string* folder : {&_pointer.active, &_pointer.good}) {
        if (!folder->empty() &&
            (!isPlainFolderName(*folder) || !fs::is_directory(storage + kVersionsFolder + *folder, error))) {
            folder->clear();
        }
    }
    _refused.clear();
    std::istringstream refused(engine::FileUtils::getInstance().getStringFromFile(storage + kRefusedFile));
    for (std::string code; std::getline(refused, code);) {
        if (!code.empty()) {
            _refused.push_back(code);
        }
    }
    removeUnnamedFolders();
}

std::string ORVUpdateVersions::activeFolder() const
{
    return _pointer.active.empty() ? std::string() : _storage + kVersionsFolder + _pointer.active + "/";
}

bool ORVUpdateVersions::isRefused(const std::string& versionCode) const
{
    return std::find(_refused.begin(), _refused.end(), versionCode) != _refused.end();
}

bool ORVUpdateVersions::complete(const std::string& unpacked, const std::string& active)
{
    if (active.empty()) {
        return true;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(active, error), end; !error && it != end; it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(active);
        const fs::path target = fs::path(unpacked) / relative;
        if (it->is_directory(error)) {
            fs::create_directories(target, error);
            continue;
        }
        if (fs::exists(target, error) || it->is_symlink(error)) {
            continue;
        }
        // Files are only ever replaced by a rename, never written in place, so folders may share them.
        fs::create_hard_link(it->path(), target, error);
        if (error) {
            error.clear();
            fs::copy_file(it->path(), target, error);
        }
        if (error) {
            engine::logError("ORVGAMES: ORVHTTP: can not carry %s into the new version", it->path().c_str());
            return false;
        }
    }
    return !error;
}

bool ORVUpdateVersions::adopt(const std::string& completed, const std::string& versionCode)
{
    const std::string name = folderNameFor(versionCode);
    std::error_code error;
    fs::create_directories(_storage + kVersionsFolder, error);
    const std::string from = completed.back() == '/' ? completed.substr(0, completed.size() - 1) : completed;
    fs::rename(from, _storage + kVersionsFolder + name, error);
    if (error) {
        engine::logError("ORVGAMES: ORVHTTP: can not move version %s into place: %s", versionCode.c_str(),
                         error.message().c_str());
        return false;
    }
    Pointer next;
    next.active = name;
    next.activeCode = versionCode;
    // The last good one to go back to: the active one if it had proved itself, else its own.
    next.good = _pointer.trial ? _pointer.good : _pointer.active;
    next.goodCode = _pointer.trial ? _pointer.goodCode : _pointer.activeCode;
    next.trial = true;
    if (!writePointer(next)) {
        fs::remove_all(_storage + kVersionsFolder + name, error);
        return false;
    }
    removeUnnamedFolders();
    return true;
}

void ORVUpdateVersions::confirm()
{
    if (!_pointer.trial) {
        return;
    }
    Pointer next = _pointer;
    next.trial = false;
    next.good = next.active;
    next.goodCode = next.activeCode;
    if (writePointer(next)) {
        engine::log("ORVGAMES: ORVHTTP: version %s drew the main menu; it is the one to go back to now",
                    next.activeCode.c_str());
        removeUnnamedFolders();
    }
}

std::string ORVUpdateVersions::revert()
{
    const std::string failed = _pointer.activeCode;
    Pointer next;
    if (_pointer.trial) {
        next.active = next.good = _pointer.good;
        next.activeCode = next.goodCode = _pointer.goodCode;
    }
    if (!failed.empty() && !isRefused(failed)) {
        _refused.push_back(failed);
        std::string text;
        for (const std::string& code : _refused) {
            text += code + "\n";
        }
        engine::FileUtils::getInstance().writeStringToFile(text, _storage + kRefusedFile);
    }
    writePointer(next);
    return next.activeCode;
}

bool ORVUpdateVersions::writePointer(const Pointer& pointer)
{
    const std::string text = "active=" + pointer.active + "\nactiveCode=" + pointer.activeCode +
                             "\ngood=" + pointer.good + "\ngoodCode=" + pointer.goodCode +
                             "\ntrial=" + (pointer.trial ? "1" : "0") + "\n";
    // Written whole under another name and renamed over the old one.
    if (!engine::FileUtils::getInstance().writeStringToFile(text, _storage + kPointerFile)) {
        engine::logError("ORVGAMES: ORVHTTP: can not write %s%s", _storage.c_str(), kPointerFile);
        return false;
    }
    _pointer = pointer;
    return true;
}

void ORVUpdateVersions::removeUnnamedFolders() const
{
    // Files in use stay readable after their folder goes: the system frees them on close.
    std::error_code error;
    for (fs::directory_iterator it(_storage + kVersionsFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name != _pointer.active && name != _pointer.good) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace orvgames
