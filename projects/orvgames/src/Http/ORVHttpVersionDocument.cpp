/*
 * Parses the version document's JSON and copies the keys it knows into an ORVHttpVersionDocument.
 * readVersionDocument first turns away text that does not parse or whose root is not an object, so
 * the readers can look up members without checking again. A reader finds its key through member,
 * which may give null, and writes the field when the type fits. Texts are copied out, because the
 * parsed values live in a pool that is gone on return.
 */
#include "Http/ORVHttpVersionDocument.h"

#include <charconv>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Data/ORVUtility.h"
#include "engine/base/Log.h"

namespace orvgames {

namespace {

constexpr std::size_t kPoolChunkSize = 65536;

using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>;
using Value = Document::ValueType;

// FindMember is used because operator[] asserts on an absent key. The pointer leads into the
// parsed tree and is good while the Document in readVersionDocument lives.
const Value* member(const Value& root, const char* key)
{
    const auto found = root.FindMember(key);
    return found == root.MemberEnd() ? nullptr : &found->value;
}

// An integer, or a text holding one; anything else leaves `field` alone.
bool readInteger(const Value* value, int& field)
{
    if (!value) {
        return false;
    }
    // A number outside the int range, such as 3000000000, is neither an int nor a string here, so
    // the field keeps its value.
    if (value->IsInt()) {
        field = value->GetInt();
        return true;
    }
    if (!value->IsString()) {
        return false;
    }
    const std::string_view text(value->GetString(), value->GetStringLength());
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used: "42" gives 42, while "42a" and " 42" are rejected. Parsing goes
    // into a local because from_chars has already stored 42 when the end check turns "42a" down.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    field = number;
    return true;
}

bool readString(const Value* value, std::string& field)
{
    if (!value || !value->IsString()) {
        return false;
    }
    // The explicit length keeps zero bytes inside the text, where a plain C string would end.
    field.assign(value->GetString(), value->GetStringLength());
    return true;
}

void readStringKey(const Value& root, const char* key, std::string& field)
{
    if (readString(member(root, key), field)) {
        engine::log("ORVGAMES: ORVHTTP: %s=[%s]", key, field.c_str());
    }
}

// Works on a local copy, so an absent or non-string key returns before the list is touched.
void readNotiTime(const Value& root, ORVHttpVersionDocument& document)
{
    std::string text;
    if (!readString(member(root, "NotiTime"), text)) {
        return;
    }
    ORVUtility::trim(text);
    ORVUtility::split(text, ",", &document.notiTimes);
    engine::log("ORVGAMES: ORVHTTP: NotiTime=[%s],vector.size=%d", text.c_str(),
                static_cast<int>(document.notiTimes.size()));
}

void readVersionCode(const Value& root, ORVHttpVersionDocument& document)
{
    const Value* value = member(root, "VersionCode");
    // The code may be a number or a text and is kept as text either way. With 64 bits a number
    // such as 3000000000 keeps its digits.
    if (value && value->IsInt64()) {
        document._serverVersionCode = std::to_string(value->GetInt64());
    } else if (std::string text; readString(value, text)) {
        // Stored as a C string, it would be cut short and never match: the package would be
        // fetched on every launch.
        if (text.find('\0') != std::string::npos) {
            engine::log("ORVGAMES: ORVHTTP: VersionCode holds a zero byte; ignored");
            return;
        }
        document._serverVersionCode = text;
    } else {
        return;
    }
    engine::log("ORVGAMES: ORVHTTP: VersionCode=[%s]", document._serverVersionCode.c_str());
}

void readDownloadFileUrl(const Value& root, ORVHttpVersionDocument& document)
{
    std::string url;
    if (!readString(member(root, "DownloadFileUrl"), url)) {
        return;
    }
    engine::log("ORVGAMES: ORVHTTP: DownloadFileUrl before trim=[%s]", url.c_str());
    ORVUtility::trim(url);
    engine::log("ORVGAMES: ORVHTTP: DownloadFileUrl after trim=[%s]", url.c_str());
    document.downloadFileUrl = url;
    // An address ending in "/pkg/data.bin" gives the name "data.bin". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, so the whole text becomes the name.
    if (!ORVUtility::endWith(url, ".zip")) {
        // The file keeps its own name and is used as it is.
        document._storageFileName = url.substr(url.rfind('/') + 1);
        engine::log(
            "ORVGAMES: ORVHTTP: download file is not zip,local storage file name changed to "
            "_storageFileName=[%s]",
            document._storageFileName.c_str());
    }
}

}  // namespace

void readVersionDocument(const std::string& json, ORVHttpVersionDocument& document)
{
    engine::log("ORVGAMES: ORVHTTP: begin to parse json data");
    // Declared before the Document so that it is destroyed after it; the Document's values live in
    // this pool.
    rapidjson::MemoryPoolAllocator<> allocator(kPoolChunkSize);
    Document root(&allocator);
    // Iterative: a deeply nested document must not exhaust the stack.
    root.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    engine::log("ORVGAMES: ORVHTTP: parse json data finished");
    if (root.HasParseError()) {
        engine::logError("ORVGAMES: ORVHTTP: parse error: %s", rapidjson::GetParseError_En(root.GetParseError()));
        return;
    }
    engine::log("ORVGAMES: ORVHTTP: parse json data has no error");
    if (!root.IsObject()) {
        engine::log("ORVGAMES: ORVHTTP: json data is not an object");
        return;
    }

    // From here on fields are written one by one. A key with an unsuitable value skips its own
    // field and does not stop the ones after it.
    readNotiTime(root, document);
    if (readInteger(member(root, "MobileCore"), document.mobileCorePercentage)) {
        engine::log("ORVGAMES: ORVHTTP: MobileCore=[%d]", document.mobileCorePercentage);
    }
    if (readInteger(member(root, "Type"), document.type)) {
        engine::log("ORVGAMES: ORVHTTP: Type=[%d]", document.type);
    }
    readVersionCode(root, document);
    if (readInteger(member(root, "AppCurrentVersion"), document.appCurrentVersion)) {
        engine::log("ORVGAMES: ORVHTTP: AppCurrentVersion=[%d]", document.appCurrentVersion);
    }
    readStringKey(root, "NotiTitle", document.notiTitle);
    readStringKey(root, "AppCurrentVersionUrl", document.appCurrentVersionUrl);
    readStringKey(root, "NotiDesc", document.notiDesc);
    readStringKey(root, "DestPackageName", document.destPackageName);
    readStringKey(root, "DestUrl", document.destUrl);
    readDownloadFileUrl(root, document);
    readStringKey(root, "IconList", document.iconList);
    readStringKey(root, "IconUrlList", document.iconUrlList);
    readStringKey(root, "ImageList", document.imageList);
    readStringKey(root, "ImageUrlList", document.imageUrlList);
}

}  // namespace orvgames
