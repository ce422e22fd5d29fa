#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenFixture.h"
#include "engine/platform/FileUtils.h"
#include "screens/LayerWelcome.h"
#include "screens/StoreNotice.h"

namespace {

namespace fs = std::filesystem;

class StoreNoticeTest : public ScreenFixture {
protected:
    StoreNoticeBox* openMenu()
    {
        show(LayerWelcome::scene());
        return find<StoreNoticeBox>();
    }
    std::string storePath() const { return temp / "UserDefault.db"; }
};

TEST_F(StoreNoticeTest, AStoreThatCannotBeOpenedIsToldOnEveryMenuWithItsFolderAndReason)
{
    restart();
    fs::remove(storePath());
    fs::create_directory(storePath());
    for (int menu = 0; menu < 2; ++menu) {
        StoreNoticeBox* box = openMenu();
        ASSERT_NE(box, nullptr) << "menu " << menu;
        EXPECT_NE(box->getText().find("Progress cannot be saved: the save file in " + temp.path()), std::string::npos)
            << box->getText();
        EXPECT_NE(box->getText().find("(unable to open database file)"), std::string::npos) << box->getText();
        tap(box->getOkButton());
        EXPECT_EQ(find<StoreNoticeBox>(), nullptr);
    }
}

TEST_F(StoreNoticeTest, WhatWasRecoveredFromADamagedFileIsToldOnce)
{
    settings().setCurrentGold(2988);
    settings().setLevelUnlocked(53);
    settings().setIntegerForKey("lvlbs7", 4200);
    restart();
    // A page holding the best score zeroed, as a write cut short by a power cut can leave it.
    engine::Data bytes = engine::FileUtils::getInstance().getDataFromFile(storePath());
    const std::size_t pageSize = (std::size_t{bytes.getBytes()[16]} << 8) | bytes.getBytes()[17];
    const std::string text(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize());
    const std::size_t page = text.find("lvlbs7") / pageSize;
    std::fill_n(bytes.getBytes() + page * pageSize, pageSize, std::uint8_t{0});
    engine::FileUtils::getInstance().writeDataToFile(bytes, storePath());

    StoreNoticeBox* box = openMenu();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getText().find("Your save file was damaged. Recovered "), std::string::npos) << box->getText();
    EXPECT_NE(box->getText().find("The damaged file is kept as " + storePath() + ".corrupt."), std::string::npos)
        << box->getText();
    tap(box->getOkButton());
    EXPECT_EQ(openMenu(), nullptr) << "told once a session";
}

TEST_F(StoreNoticeTest, ASoundStoreSaysNothing)
{
    settings().setCurrentGold(5);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(storenotice::text(), "");
}

}  // namespace
