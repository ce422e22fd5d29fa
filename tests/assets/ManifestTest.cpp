// Every name the game asks for loads through the engine, from the plain and the encrypted pack:
// frames through the sprite-frame cache, pictures through the texture decoder, particle
// descriptions through the particle reader, sounds through the audio backend, fonts through
// the TrueType reader; all bytes through FileUtils and, for the encrypted pack, its decode hook.

#include <GlintrailSettings.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manifest.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"
#include "engine/render/ParticleConfig.h"
#include "engine/render/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

using assettest::joined;
using assettest::namesOfKind;

// What the game installs for encrypted packs: files that begin with the sign are decrypted,
// others pass unchanged.
engine::Data decodeAsset(engine::Data data)
{
    const std::string_view sign = glintrail::settings::kAssetSign;
    // Files without the sign, too short ones included, come back untouched. From the rest the sign
    // is cut off before decryption, as it is not part of the cipher text.
    if (data.getSize() < sign.size() || data.view().substr(0, sign.size()) != sign)
        return data;
    const std::string plain = engine::xxtea_decrypt(data.view().substr(sign.size()), glintrail::settings::kAssetKey);
    return engine::Data(plain.data(), plain.size());
}

struct PackUnderTest {
    const char* label;
    const char* root;
    // When set, SetUp installs decodeAsset; otherwise it clears the hook, so the plain pack is
    // read as it is on disk.
    bool encrypted;
};

// googletest finds this by argument-dependent lookup, hence the same namespace as the struct;
// without it a failure would show the struct as raw bytes.
void PrintTo(const PackUnderTest& pack, std::ostream* out)
{
    *out << pack.label << " pack";
}

// Points the engine's shared FileUtils at one pack for each test and undoes it afterwards, so the
// same test bodies cover both packs.
class ManifestTest : public ::testing::TestWithParam<PackUnderTest> {
protected:
    void SetUp() override
    {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({});
        files.setAssetRoot(GetParam().root);
        files.setDecodeHook(GetParam().encrypted ? engine::FileUtils::DecodeHook(decodeAsset) : nullptr);
    }
    void TearDown() override
    {
        // The caches outlive a test. Frames or textures left from one pack could answer for the
        // other and hide a file that does not load.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDecodeHook(nullptr);
        files.setAssetRoot("");
        engine::AutoreleasePool::getInstance().drain();
    }

    static engine::Data read(const std::string& name) { return engine::FileUtils::getInstance().getDataFromFile(name); }
};

TEST_P(ManifestTest, EverySheetLoadsWithItsFrames)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : namesOfKind("sheets")) {
        EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    }
    // Each group of frames must come from the sheets the game has loaded when it asks for them.
    for (const assettest::ManifestSection& section : assettest::readManifest()) {
        if (section.kind != "frames")
            continue;
        // Drops what the first loop and earlier sections loaded; a frame that lives in some other
        // sheet would otherwise count as found.
        cache->removeSpriteFrames();
        for (const std::string& sheet : section.sheets)
            ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
        std::vector<std::string> missing;
        for (const std::string& name : section.names) {
            // The lookup runs only for a known name, and a frame without a texture counts as
            // missing.
            if (!cache->hasSpriteFrame(name) || !cache->getSpriteFrameByName(name)->getTexture())
                missing.push_back(name);
        }
        EXPECT_TRUE(missing.empty()) << "not in " << joined(section.sheets) << ": " << joined(missing);
    }
}

TEST_P(ManifestTest, EveryPictureFileDecodes)
{
    std::vector<std::string> broken;
    for (const std::string& name : namesOfKind("files")) {
        const engine::Data bytes = read(name);
        // Null bytes give a null texture without reaching the decoder, so a missing and a corrupt
        // picture end in the same list and the loop goes on.
        engine::RefPtr<engine::Texture2D> texture(bytes.isNull() ? nullptr
                                                                 : engine::Texture2D::createWithData(bytes, name));
        if (!texture)
            broken.push_back(name);
    }
    EXPECT_TRUE(broken.empty()) << "missing or unreadable: " << joined(broken);
}

TEST_P(ManifestTest, EveryParticleDescriptionReadsWithItsTexture)
{
    std::vector<std::string> broken;
    for (const std::string& name : namesOfKind("particles")) {
        // Shared by both parsing steps, so whichever fails can supply the text shown beside the
        // name.
        std::string error;
        const std::optional<engine::PlistValue> plist =
            engine::parsePlist(engine::FileUtils::getInstance().getStringFromFile(name), &error);
        const std::optional<engine::ParticleConfig> config =
            plist ? engine::ParticleConfig::fromPlist(*plist, &error) : std::nullopt;
        // A count or life of zero can parse but would show nothing, so it is listed as broken. The
        // continue is needed because config may be empty and is dereferenced below.
        if (!config || config->totalParticles <= 0 || config->life <= 0.0f) {
            broken.push_back(name + " (" + error + ")");
            continue;
        }
        // The texture sits next to the description; the embedded copy must match it.
        const std::string folder = name.find('/') == std::string::npos ? "" : name.substr(0, name.rfind('/') + 1);
        // For a/b/c.plist the folder is a/b/ with its slash kept; a name without a slash gives an
        // empty folder.
        const engine::Data file = read(folder + config->textureFileName);
        engine::RefPtr<engine::Texture2D> texture(file.isNull() ? nullptr
                                                                : engine::Texture2D::createWithData(file, name));
        // The embedded copy must equal the file byte for byte, not merely decode to the same
        // picture.
        if (!texture || config->textureImageData.bytes() != file.bytes())
            broken.push_back(name + " (texture)");
    }
    EXPECT_TRUE(broken.empty()) << joined(broken);
}

TEST_P(ManifestTest, EverySoundDecodes)
{
    // Set before the backend is created, because SDL picks its driver when audio starts; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::AudioBackend> created = engine::SdlAudioBackend::create();
    // A null from create stays null through the cast, so the assertion covers both a failed
    // creation and another backend type.
    auto* backend = dynamic_cast<engine::SdlAudioBackend*>(created.get());
    ASSERT_TRUE(backend) << "the dummy driver is a device";
    std::vector<std::string> broken;
    for (const std::string& name : namesOfKind("sounds")) {
        if (!backend->loadEffect(name, read(name)))
            broken.push_back(name);
    }
    for (const std::string& name : namesOfKind("music")) {
        // Decoding the whole track as an effect proves every frame reads, not just the header.
        if (!backend->loadMusic(name, read(name)) || !backend->loadEffect(name, read(name)))
            broken.push_back(name);
    }
    // Destroys the backend while the driver setting is still in place; the raw pointer must not be
    // used from here on.
    created.reset();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(broken.empty()) << "missing or undecodable: " << joined(broken);
}

TEST_P(ManifestTest, EveryFontOpens)
{
    ASSERT_EQ(TTF_Init(), 0);
    std::vector<std::string> broken;
    for (const std::string& name : namesOfKind("fonts")) {
        const engine::Data bytes = read(name);
        // SDL_RWFromConstMem does not copy, so bytes has to outlive the font; both end within the
        // same pass of the loop. The 1 hands the stream to SDL_ttf to close, and 25 is the point
        // size.
        TTF_Font* font =
            bytes.isNull()
                ? nullptr
                : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize())), 1, 25);
        if (!font)
            broken.push_back(name);
        if (font)
            TTF_CloseFont(font);
    }
    TTF_Quit();
    EXPECT_TRUE(broken.empty()) << "missing or unreadable: " << joined(broken);
}

// Runs the five tests once for each pack, ten cases in all. The label ends the test's name, as in
// Packs/ManifestTest.EveryFontOpens/plain, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Packs, ManifestTest,
                         ::testing::Values(PackUnderTest{"plain", GLINTRAIL_PLAIN_ASSET_ROOT, false},
                                           PackUnderTest{"encrypted", GLINTRAIL_ENCRYPTED_ASSET_ROOT, true}),
                         [](const ::testing::TestParamInfo<PackUnderTest>& testCase) {
                             return std::string(testCase.param.label);
                         });

}  // namespace
