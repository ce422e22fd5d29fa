# The asset pack: tools/assetgen draws every picture, sheet, particle and sound and copies the
# fonts into the build tree, where the game finds them by default. Included from
# tools/assetgen/CMakeLists.txt after the assetgen target exists.
option(GLINTRAIL_ENCRYPT_ASSETS "Write the asset pack encrypted with the asset key and sign" OFF)

find_path(GLINTRAIL_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)

set(GLINTRAIL_DEFAULT_ASSET_ROOT ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "The asset pack in the build tree")
set(pack_stamp ${CMAKE_BINARY_DIR}/assets.stamp)

# The pack is the generator's output as a whole; the stamp stands for it.
add_custom_command(
  OUTPUT ${pack_stamp}
  COMMAND assetgen --out ${GLINTRAIL_DEFAULT_ASSET_ROOT} --fonts ${GLINTRAIL_DEJAVU_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${pack_stamp}
  DEPENDS assetgen
  COMMENT "Generating the asset pack in ${GLINTRAIL_DEFAULT_ASSET_ROOT}"
  VERBATIM)
add_custom_target(asset_pack ALL DEPENDS ${pack_stamp})

# Link this to find the pack: it carries GLINTRAIL_DEFAULT_ASSET_ROOT and builds the pack first.
add_library(glintrail_assets INTERFACE)
target_compile_definitions(glintrail_assets INTERFACE
  GLINTRAIL_DEFAULT_ASSET_ROOT="${GLINTRAIL_DEFAULT_ASSET_ROOT}")
add_dependencies(glintrail_assets asset_pack)
