# The browser build's libraries: static archives that scripts/web-deps.sh built into
# GLINTRAIL_WEB_PREFIX, under the names the native build's packages give them, so every layer
# links the same way. Archives are named by path: the compiler swaps some -l names for its own
# downloading ports.
set(GLINTRAIL_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh installed the browser build's libraries")
set(web_lib ${GLINTRAIL_WEB_PREFIX}/lib)
set(web_include ${GLINTRAIL_WEB_PREFIX}/include)
foreach(archive libSDL2.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libz.a libsqlite3.a
                libprotobuf-c.a libpugixml.a libminizip.a)
  if(NOT EXISTS ${web_lib}/${archive})
    message(FATAL_ERROR "${web_lib}/${archive} is missing: run scripts/web-deps.sh first")
  endif()
endforeach()

function(glintrail_web_library name)
  cmake_parse_arguments(arg "" "" "ARCHIVES;INCLUDES;LINKS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives "")
  foreach(archive ${arg_ARCHIVES})
    list(APPEND archives ${web_lib}/${archive})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives};${arg_LINKS}")
  if(arg_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
  endif()
endfunction()

# No threads on the page: the parts that would start one are built without them.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
glintrail_web_library(PkgConfig::ZLIB ARCHIVES libz.a INCLUDES ${web_include})
glintrail_web_library(SQLite::SQLite3 ARCHIVES libsqlite3.a INCLUDES ${web_include})
glintrail_web_library(PkgConfig::SDL2 ARCHIVES libSDL2.a INCLUDES "${web_include}/SDL2;${web_include}"
                      LINKS "-lGL")
glintrail_web_library(PkgConfig::SDL2_IMAGE ARCHIVES libSDL2_image.a libwebp.a LINKS PkgConfig::SDL2)
glintrail_web_library(PkgConfig::SDL2_MIXER ARCHIVES libSDL2_mixer.a LINKS PkgConfig::SDL2)
glintrail_web_library(PkgConfig::SDL2_TTF ARCHIVES libSDL2_ttf.a libfreetype.a LINKS "PkgConfig::SDL2;PkgConfig::ZLIB")
glintrail_web_library(PkgConfig::PUGIXML ARCHIVES libpugixml.a INCLUDES ${web_include})
glintrail_web_library(PkgConfig::PROTOBUF_C ARCHIVES libprotobuf-c.a INCLUDES ${web_include})
glintrail_web_library(PkgConfig::MINIZIP ARCHIVES libminizip.a INCLUDES "${web_include}/minizip;${web_include}"
                      LINKS PkgConfig::ZLIB)
# Header-only: the copy web-deps.sh took from the system's package.
glintrail_web_library(PkgConfig::RAPIDJSON INCLUDES ${web_include})

# Runs natively: the message code is generated on the build machine.
find_program(PROTOC_C protoc-c REQUIRED)
