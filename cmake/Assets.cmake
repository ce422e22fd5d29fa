# The asset pack: tools/assetgen draws every picture, sheet, particle and sound and copies the
# fonts into the build tree, where the game finds them by default. Included from
# tools/assetgen/CMakeLists.txt after the assetgen target exists.
#
# The plain pack is always written; with GLINTRAIL_ENCRYPT_ASSETS the default root holds an
# encrypted copy (asset sign, then XXTEA with the asset key) and the plain pack sits beside it.
# Test trees get both, so the tests read the plain and the encrypted pack.
option(GLINTRAIL_ENCRYPT_ASSETS "Write the asset pack encrypted with the asset key and sign" OFF)

find_path(GLINTRAIL_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)

if(GLINTRAIL_ENCRYPT_ASSETS)
  set(plain_root ${CMAKE_BINARY_DIR}/assets-plain)
  set(encrypted_root ${CMAKE_BINARY_DIR}/assets)
  set(GLINTRAIL_DEFAULT_ASSET_ROOT ${encrypted_root} CACHE INTERNAL "The asset pack the game reads by default")
else()
  set(plain_root ${CMAKE_BINARY_DIR}/assets)
  set(encrypted_root ${CMAKE_BINARY_DIR}/assets-encrypted)
  set(GLINTRAIL_DEFAULT_ASSET_ROOT ${plain_root} CACHE INTERNAL "The asset pack the game reads by default")
endif()
set(GLINTRAIL_PLAIN_ASSET_ROOT ${plain_root} CACHE INTERNAL "The plain asset pack")
set(GLINTRAIL_ENCRYPTED_ASSET_ROOT ${encrypted_root} CACHE INTERNAL "The encrypted asset pack")

# A sanitized tree links the sanitizer runtime into the generator (the engine code it calls is
# instrumented); the generator's own caches live until exit, so leak reports are off for it.
set(assetgen_run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:assetgen>)

# Each pack is the generator's output as a whole; a stamp stands for it. The folders belong to the
# build and are emptied first, so no file of an older generator lingers.
set(plain_stamp ${CMAKE_BINARY_DIR}/assets-plain.stamp)
add_custom_command(
  OUTPUT ${plain_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${plain_root}
  COMMAND ${assetgen_run} --out ${plain_root} --fonts ${GLINTRAIL_DEJAVU_DIR}
  # The sharp pack for large windows: the same pictures at twice the pixels, under the same names
  # in "2x"; the sheets' frame lists of the plain pack serve both, so the sharp sheets follow them.
  COMMAND ${assetgen_run} --scale 2 --plain ${plain_root} --out ${plain_root}/2x --fonts ${GLINTRAIL_DEJAVU_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${plain_stamp}
  DEPENDS assetgen
  COMMENT "Generating the asset pack in ${plain_root}"
  VERBATIM)
set(pack_stamps ${plain_stamp})

if(GLINTRAIL_ENCRYPT_ASSETS OR GLINTRAIL_BUILD_TESTS)
  set(encrypted_stamp ${CMAKE_BINARY_DIR}/assets-encrypted.stamp)
  add_custom_command(
    OUTPUT ${encrypted_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${encrypted_root}
    COMMAND ${assetgen_run} --encrypt-from ${plain_root} --out ${encrypted_root}
    COMMAND ${CMAKE_COMMAND} -E touch ${encrypted_stamp}
    DEPENDS assetgen ${plain_stamp}
    COMMENT "Encrypting the asset pack into ${encrypted_root}"
    VERBATIM)
  list(APPEND pack_stamps ${encrypted_stamp})
endif()
add_custom_target(asset_pack ALL DEPENDS ${pack_stamps})

# Link this to find the pack: it carries GLINTRAIL_DEFAULT_ASSET_ROOT and builds the pack first.
add_library(glintrail_assets INTERFACE)
target_compile_definitions(glintrail_assets INTERFACE
  GLINTRAIL_DEFAULT_ASSET_ROOT="${GLINTRAIL_DEFAULT_ASSET_ROOT}")
add_dependencies(glintrail_assets asset_pack)
# For build steps that need the folder itself (the program's link to its pack in a build tree).
set_property(TARGET glintrail_assets PROPERTY GLINTRAIL_ASSET_ROOT ${GLINTRAIL_DEFAULT_ASSET_ROOT})
