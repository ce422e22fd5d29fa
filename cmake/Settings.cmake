# Built-in keys, in one generated header that the game and the asset generator both read.
# Changing any of them after assets or player data exist makes those unreadable.
set(GLINTRAIL_ASSET_KEY "gL7rQx" CACHE STRING "6-character key of encrypted asset files")
set(GLINTRAIL_ASSET_SIGN "FQGLNTRL!" CACHE STRING "9-character sign in front of encrypted asset files")
set(GLINTRAIL_TEXTURE_KEY_PART1 "0x5A17C3E9" CACHE STRING "Texture-archive key, word 1")
set(GLINTRAIL_TEXTURE_KEY_PART2 "0x0D9B4F62" CACHE STRING "Texture-archive key, word 2")
set(GLINTRAIL_TEXTURE_KEY_PART3 "0xB3E8217A" CACHE STRING "Texture-archive key, word 3")
set(GLINTRAIL_TEXTURE_KEY_PART4 "0x6C40F5D1" CACHE STRING "Texture-archive key, word 4")
set(GLINTRAIL_STORE_KEY_BYTE "0x37" CACHE STRING "Scrambling byte of the settings store")
set(GLINTRAIL_BRIDGE_KEY_A "0x21" CACHE STRING "Bridge identifier key A")
set(GLINTRAIL_BRIDGE_KEY_B "0x33" CACHE STRING "Bridge identifier key B")
set(GLINTRAIL_BRIDGE_KEY_C "0x45" CACHE STRING "Bridge identifier key C")

# What an invitation links to.
set(GLINTRAIL_HOME_PAGE "https://fernquill.example/glintrail" CACHE STRING "The game's home page")
# The maker's page of more games, where More games leads when the promotion service lists none;
# empty (no such page) hides the button then.
set(GLINTRAIL_MORE_GAMES_PAGE "" CACHE STRING "The maker's page of more games (http or https)")

set(GLINTRAIL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/config/GlintrailSettings.h.in
               ${GLINTRAIL_GENERATED_DIR}/GlintrailSettings.h @ONLY)
add_library(glintrail_settings INTERFACE)
target_include_directories(glintrail_settings INTERFACE ${GLINTRAIL_GENERATED_DIR})
