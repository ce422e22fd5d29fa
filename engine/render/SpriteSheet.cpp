#include "engine/render/SpriteSheet.h"

#include <cmath>

#include "engine/render/Plist.h"

namespace engine {

namespace {

bool readFrame(const PlistValue& dict, int format, SpriteSheetFrame& out)
{
    switch (format) {
        case 0:
            out.rect = {dict.floatFor("x"), dict.floatFor("y"), dict.floatFor("width"), dict.floatFor("height")};
            out.offset = {dict.floatFor("offsetX"), dict.floatFor("offsetY")};
            out.originalSize = {std::fabs(dict.floatFor("originalWidth")), std::fabs(dict.floatFor("originalHeight"))};
            break;
        case 1:
        case 2:
            out.rect = parseRectString(dict.stringFor("frame"));
            out.rotated = format == 2 && dict.boolFor("rotated");
            out.offset = parseVec2String(dict.stringFor("offset"));
            out.originalSize = parseSizeString(dict.stringFor("sourceSize"));
            break;
        case 3: {
            const Size size = parseSizeString(dict.stringFor("spriteSize"));
            const Rect textureRect = parseRectString(dict.stringFor("textureRect"));
            out.rect = {textureRect.origin, size.width > 0.0f ? size : textureRect.size};
            out.rotated = dict.boolFor("textureRotated");
            out.offset = parseVec2String(dict.stringFor("spriteOffset"));
            out.originalSize = parseSizeString(dict.stringFor("spriteSourceSize"));
            break;
        }
        default:
            return false;
    }
    if (out.originalSize.width <= 0.0f || out.originalSize.height <= 0.0f) {
        out.originalSize = out.rect.size;
    }
    return out.rect.size.width > 0.0f && out.rect.size.height > 0.0f;
}

}  // namespace

Rect SpriteSheet::coveredRect(const SpriteSheetFrame& frame)
{
    Rect covered = frame.rect;
    if (frame.rotated) {
        covered.size = {frame.rect.size.height, frame.rect.size.width};
    }
    return covered;
}

std::optional<SpriteSheet> parseSpriteSheet(std::string_view plistText, std::string* error)
{
    std::string parseError;
    const std::optional<PlistValue> root = parsePlist(plistText, &parseError);
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
        *error = root ? "no frames" : parseError;
        return std::nullopt;
    }
    SpriteSheet sheet;
    const PlistValue* metadata = root->find("metadata");
    sheet.format = metadata ? metadata->intFor("format", 0) : 0;
    if (sheet.format < 0 || sheet.format > 3) {
        *error = "unsupported format " + std::to_string(sheet.format);
        return std::nullopt;
    }
    if (metadata) {
        sheet.textureName = metadata->stringFor("realTextureFileName");
        if (sheet.textureName.empty()) {
            sheet.textureName = metadata->stringFor("textureFileName");
        }
    }
    for (const auto& [name, dict] : frames->entries()) {
        SpriteSheetFrame frame;
        if (!dict.isDict() || !readFrame(dict, sheet.format, frame)) {
            ++sheet.malformedFrames;
            continue;
        }
        frame.name = name;
        if (const PlistValue* aliases = dict.find("aliases")) {
            for (const PlistValue& alias : aliases->items()) {
                frame.aliases.push_back(alias.asString());
            }
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace engine
