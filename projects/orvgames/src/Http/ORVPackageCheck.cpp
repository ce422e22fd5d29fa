#include "Http/ORVPackageCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <system_error>

#include "Http/ORVAssetChecks.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ParticleConfig.h"
#include "engine/render/Plist.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"

namespace orvgames {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSharpFolder = "2x/";

std::string extensionOf(const std::string& name)
{
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isPictureName(const std::string& name)
{
    const std::string extension = extensionOf(name);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

bool isPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (const unsigned char c : name) {
        if (!std::isalnum(c) && std::string_view("._-@+ /").find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return name.find("//") == std::string::npos && name.find("..") == std::string::npos &&
           name.find("/.") == std::string::npos && name.front() != '.';
}

std::string directoryOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name : name.substr(0, dot);
}

bool fail(std::string* whyNot, const std::string& reason)
{
    *whyNot = reason;
    return false;
}

engine::Data readBytes(const std::string& path)
{
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

// The picture a sheet's frames lie in, relative to the folder the game looks in.
std::string textureOf(const engine::SpriteSheet& sheet, const std::string& sheetName)
{
    if (!sheet.textureName.empty()) {
        return directoryOf(sheetName) + sheet.textureName;
    }
    return withoutExtension(sheetName) + ".png";
}

// Every relative file name below `directory`.
std::vector<std::string> filesBelow(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory(error)) {
            names.push_back(it->path().lexically_relative(directory).generic_string());
        }
    }
    return names;
}

bool finiteAndWithin(float value, float low, float high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// What the game's own particle descriptions stay well inside; beyond these an effect floods
// the frame or the memory.
bool particlesInRange(const engine::ParticleConfig& c, std::string* whyNot)
{
    constexpr float kBig = 100000.0f;
    const struct {
        const char* what;
        bool good;
    } checks[] = {
        {"maxParticles", c.totalParticles >= 1 && c.totalParticles <= 5000},
        {"emissionRate", finiteAndWithin(c.emissionRate, 0.0f, 10000.0f)},
        {"duration", c.duration == -1.0f || finiteAndWithin(c.duration, 0.0f, 3600.0f)},
        {"particleLifespan", finiteAndWithin(c.life, 0.0f, 600.0f) && finiteAndWithin(c.lifeVar, 0.0f, 600.0f)},
        {"particle sizes",
         finiteAndWithin(c.startSize, 0.0f, 2048.0f) && finiteAndWithin(c.startSizeVar, 0.0f, 2048.0f) &&
             finiteAndWithin(c.endSize, -1.0f, 2048.0f) && finiteAndWithin(c.endSizeVar, 0.0f, 2048.0f)},
        {"angles and spins", finiteAndWithin(c.angle, -kBig, kBig) && finiteAndWithin(c.angleVar, -kBig, kBig) &&
                                 finiteAndWithin(c.startSpin, -kBig, kBig) &&
                                 finiteAndWithin(c.startSpinVar, -kBig, kBig) &&
                                 finiteAndWithin(c.endSpin, -kBig, kBig) && finiteAndWithin(c.endSpinVar, -kBig, kBig)},
        {"positions", finiteAndWithin(c.sourcePosition.x, -kBig, kBig) &&
                          finiteAndWithin(c.sourcePosition.y, -kBig, kBig) &&
                          finiteAndWithin(c.posVar.x, -kBig, kBig) && finiteAndWithin(c.posVar.y, -kBig, kBig)},
        {"motion",
         finiteAndWithin(c.gravity.x, -kBig, kBig) && finiteAndWithin(c.gravity.y, -kBig, kBig) &&
             finiteAndWithin(c.speed, -kBig, kBig) && finiteAndWithin(c.speedVar, -kBig, kBig) &&
             finiteAndWithin(c.radialAccel, -kBig, kBig) && finiteAndWithin(c.radialAccelVar, -kBig, kBig) &&
             finiteAndWithin(c.tangentialAccel, -kBig, kBig) && finiteAndWithin(c.tangentialAccelVar, -kBig, kBig) &&
             finiteAndWithin(c.startRadius, -kBig, kBig) && finiteAndWithin(c.startRadiusVar, -kBig, kBig) &&
             finiteAndWithin(c.endRadius, -kBig, kBig) && finiteAndWithin(c.endRadiusVar, -kBig, kBig) &&
             finiteAndWithin(c.rotatePerSecond, -kBig, kBig) && finiteAndWithin(c.rotatePerSecondVar, -kBig, kBig)},
    };
    for (const auto& check : checks) {
        if (!check.good) {
            return fail(whyNot, std::string(check.what) + " out of range");
        }
    }
    for (const engine::Color4F& colour : {c.startColor, c.startColorVar, c.endColor, c.endColorVar}) {
        for (const float channel : {colour.r, colour.g, colour.b, colour.a}) {
            if (!finiteAndWithin(channel, 0.0f, 1.0f)) {
                return fail(whyNot, "colour out of range");
            }
        }
    }
    return true;
}

}  // namespace

ORVPackageCheck::ORVPackageCheck(std::string packageDirectory, std::vector<std::string> lowerDirectories)
    : _package(std::move(packageDirectory)), _lower(std::move(lowerDirectories))
{}

bool ORVPackageCheck::check(std::string* whyNot) const
{
    for (const std::string& name : filesBelow(_package)) {
        if (!checkFile(name, whyNot)) {
            *whyNot = name + ": " + *whyNot;
            return false;
        }
    }
    return checkSheetsAgainstPictures(whyNot);
}

bool ORVPackageCheck::checkFile(const std::string& name, std::string* whyNot) const
{
    return checkFileAt(_package + name, name, whyNot);
}

bool ORVPackageCheck::checkFileAt(const std::string& path, const std::string& name, std::string* whyNot) const
{
    if (!isPlainName(name)) {
        return fail(whyNot, "not a plain relative name");
    }
    std::error_code error;
    if (fs::is_symlink(path, error) || !fs::is_regular_file(path, error)) {
        return fail(whyNot, "not a plain file");
    }
    const std::string extension = extensionOf(name);
    if (isPictureName(name)) {
        return engine::Texture2D::isDecodable(readBytes(path), whyNot);
    }
    if (extension == ".plist") {
        return checkPlist(path, name, whyNot);
    }
    if (extension == ".ttf" || extension == ".otf") {
        return assetchecks::isFont(readBytes(path), whyNot);
    }
    if (extension == ".mp3") {
        return assetchecks::isMp3Sound(readBytes(path), whyNot);
    }
    if (extension == ".wav") {
        return assetchecks::isWavSound(readBytes(path), whyNot);
    }
    // The game reads no other kind of file from its search paths.
    return true;
}

std::string ORVPackageCheck::resolve(const std::string& name) const
{
    std::error_code error;
    if (fs::is_regular_file(_package + name, error)) {
        return _package + name;
    }
    for (const std::string& directory : _lower) {
        if (fs::is_regular_file(directory + name, error)) {
            return directory + name;
        }
    }
    return std::string();
}

bool ORVPackageCheck::inPackage(const std::string& name) const
{
    std::error_code error;
    return fs::is_regular_file(_package + name, error);
}

bool ORVPackageCheck::checkPlist(const std::string& path, const std::string& name, std::string* whyNot) const
{
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    std::string error;
    const std::optional<engine::PlistValue> root = engine::parsePlist(text, &error);
    if (!root) {
        return fail(whyNot, "does not parse: " + error);
    }
    if (root->find("frames")) {
        // Checked against its picture with the sheets the package touches.
        std::string sheetError;
        return engine::parseSpriteSheet(text, &sheetError) || fail(whyNot, "not a sprite sheet: " + sheetError);
    }
    if (root->find("maxParticles")) {
        return checkParticles(name, text, whyNot);
    }
    return fail(whyNot, "neither a sprite sheet nor a particle description");
}

bool ORVPackageCheck::checkParticles(const std::string& name, const std::string& text, std::string* whyNot) const
{
    std::string error;
    const std::optional<engine::PlistValue> root = engine::parsePlist(text, &error);
    const std::optional<engine::ParticleConfig> config =
        root ? engine::ParticleConfig::fromPlist(*root, &error) : std::nullopt;
    if (!config) {
        return fail(whyNot, "not a particle description: " + error);
    }
    if (!particlesInRange(*config, whyNot)) {
        return false;
    }
    if (config->textureImageData.getSize() > 0) {
        return engine::Texture2D::isDecodable(config->textureImageData, whyNot);
    }
    const std::string picture = directoryOf(name) + config->textureFileName;
    if (config->textureFileName.empty() || !isPlainName(picture)) {
        return fail(whyNot, "names no plain picture");
    }
    const std::string path = resolve(picture);
    if (path.empty()) {
        return fail(whyNot, "its picture " + picture + " is missing");
    }
    return engine::Texture2D::isDecodable(readBytes(path), whyNot);
}

bool ORVPackageCheck::checkSheetsAgainstPictures(std::string* whyNot) const
{
    // The sheets the game may read: the package's own and those below it.
    std::set<std::string> sheets;
    for (const std::string& directory : _lower) {
        for (const std::string& name : filesBelow(directory)) {
            if (extensionOf(name) == ".plist") {
                sheets.insert(name);
            }
        }
    }
    for (const std::string& name : filesBelow(_package)) {
        if (extensionOf(name) == ".plist") {
            sheets.insert(name);
        }
    }
    for (const std::string& sheetName : sheets) {
        if (!checkSheet(sheetName, whyNot)) {
            *whyNot = sheetName + ": " + *whyNot;
            return false;
        }
    }
    return true;
}

bool ORVPackageCheck::checkSheet(const std::string& sheetName, std::string* whyNot) const
{
    const std::string sheetPath = resolve(sheetName);
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(sheetPath);
    std::string error;
    const std::optional<engine::SpriteSheet> sheet = engine::parseSpriteSheet(text, &error);
    if (!sheet) {
        // A particle description, or a file the check of each file has answered for.
        return true;
    }
    const std::string texture = textureOf(*sheet, sheetName);
    const std::string sharpTexture = kSharpFolder + texture;
    if (!inPackage(sheetName) && !inPackage(texture) && !inPackage(sharpTexture)) {
        return true;
    }
    if (sheet->malformedFrames > 0) {
        return fail(whyNot, std::to_string(sheet->malformedFrames) + " malformed frames");
    }
    if (!isPlainName(texture)) {
        return fail(whyNot, "names no plain picture");
    }
    const struct {
        std::string name;
        float scale;
        bool needed;
    } pictures[] = {{texture, 1.0f, true}, {sharpTexture, 2.0f, false}};
    for (const auto& picture : pictures) {
        const std::string path = resolve(picture.name);
        if (path.empty()) {
            if (picture.needed) {
                return fail(whyNot, "its picture " + picture.name + " is missing");
            }
            continue;
        }
        int width = 0;
        int height = 0;
        if (!engine::Texture2D::isDecodable(readBytes(path), &width, &height, whyNot)) {
            *whyNot = picture.name + ": " + *whyNot;
            return false;
        }
        // Frames are in the plain picture's pixels; half a pixel covers the rounding of the sharp copy.
        const float wide = static_cast<float>(width) / picture.scale + 0.5f / picture.scale;
        const float high = static_cast<float>(height) / picture.scale + 0.5f / picture.scale;
        for (const engine::SpriteSheetFrame& frame : sheet->frames) {
            const engine::Rect covered = engine::SpriteSheet::coveredRect(frame);
            if (covered.origin.x < 0 || covered.origin.y < 0 || covered.origin.x + covered.size.width > wide ||
                covered.origin.y + covered.size.height > high) {
                return fail(whyNot, "frame \"" + frame.name + "\" lies outside its picture " + picture.name + " (" +
                                        std::to_string(width) + "x" + std::to_string(height) + ")");
            }
        }
    }
    return true;
}

}  // namespace orvgames
