# The Debian packages: `cpack -G DEB` in a build tree makes glintrail_<version>_<arch>.deb (the
# program, its manual page, launcher entry and store listing) and glintrail-data_<version>_all.deb
# (the asset pack and the icons), which the program depends on. The fonts are links to Debian's
# DejaVu files. Depends are computed from the libraries the program links (dpkg-shlibdeps) plus
# those it opens itself (libcurl, SDL_mixer, SDL_ttf).
include(GNUInstallDirs)

set(GLINTRAIL_PACKAGE_MAINTAINER "Fernquill Games <games@fernquill.example>"
    CACHE STRING "Maintainer field of the Debian package")
# One id for the launcher entry and the store listing: the application's package name.
set(GLINTRAIL_APP_ID com.fernquill.glintrail)
set(GLINTRAIL_RELEASE_DATE 2027-01-03)
set(GLINTRAIL_COPYRIGHT_YEAR 2026)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out})

# The manual page is the help text, whose Controls, Result line and Exit status become sections
# of their own.
find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  set(manual ${packaging_out}/glintrail.6.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
            ${HELP2MAN_PROGRAM} --no-info --section=6 --name=${PROJECT_DESCRIPTION}
            --include=${PROJECT_SOURCE_DIR}/packaging/glintrail.h2m
            --output=${packaging_out}/glintrail.6 $<TARGET_FILE:glintrail>
    COMMAND sed -i -e "s/^\\.SS \"Controls:\"/.SH \"HOW TO PLAY\"/"
            -e "s/^\\.SS \"Result line:\"/.SH \"RESULT LINE\"/"
            -e "s/^\\.SS \"Exit status:\"/.SH \"EXIT STATUS\"/" ${packaging_out}/glintrail.6
    COMMAND gzip -9nf ${packaging_out}/glintrail.6
    DEPENDS glintrail ${PROJECT_SOURCE_DIR}/packaging/glintrail.h2m
    COMMENT "Manual page from glintrail --help"
    VERBATIM)
  add_custom_target(glintrail_manual ALL DEPENDS ${manual})
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
endif()

# The program without the compiler's notes, as Debian's own packages are stripped.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GLINTRAIL_INSTALL_GAMESDIR}/glintrail\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT program)

configure_file(${PROJECT_SOURCE_DIR}/packaging/glintrail.metainfo.xml.in
               ${packaging_out}/${GLINTRAIL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${GLINTRAIL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/glintrail.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${GLINTRAIL_APP_ID}.desktop COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/glintrail.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME glintrail COMPONENT program)

# The pack, less its fonts and icons: the fonts are Debian's, the icons the icon theme's, and the
# pack's folders of both are links to them (relative, within the package's /usr).
install(DIRECTORY ${GLINTRAIL_DEFAULT_ASSET_ROOT}/ DESTINATION ${GLINTRAIL_INSTALL_ASSETDIR} COMPONENT data
        PATTERN fonts EXCLUDE PATTERN icons EXCLUDE)
install(DIRECTORY ${GLINTRAIL_PLAIN_ASSET_ROOT}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/glintrail.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT data)
set(links ${packaging_out}/links)
file(REMOVE_RECURSE ${links})
file(MAKE_DIRECTORY ${links}/fonts)
set(installed_assets /usr/${GLINTRAIL_INSTALL_ASSETDIR})
foreach(font "HelveticaNeue.ttf:DejaVuSans.ttf" "HelveticaNeue-Medium.ttf:DejaVuSans-Bold.ttf")
  string(REPLACE ":" ";" font ${font})
  list(GET font 0 asked)
  list(GET font 1 debian)
  file(RELATIVE_PATH target ${installed_assets}/fonts /usr/share/fonts/truetype/dejavu/${debian})
  file(CREATE_LINK ${target} ${links}/fonts/${asked} SYMBOLIC)
endforeach()
file(RELATIVE_PATH target ${installed_assets} /usr/${CMAKE_INSTALL_DATADIR}/icons)
file(CREATE_LINK ${target} ${links}/icons SYMBOLIC)
install(DIRECTORY ${links}/ DESTINATION ${GLINTRAIL_INSTALL_ASSETDIR} COMPONENT data)

# Debian's own documentation files, in each package: the copyright and a compressed changelog.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_out}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${packaging_out}/changelog)
foreach(component program data)
  if(component STREQUAL program)
    set(package glintrail)
  else()
    set(package glintrail-data)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glintrail)
set(CPACK_PACKAGE_VENDOR "Fernquill")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLINTRAIL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLINTRAIL_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Each package's description: a summary line of its own, then the text. CPack puts the project's
# summary in front of a description unless the summary is its own default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(about_the_game
    "A chain of coloured balls rolls along a curved track towards a hole. Turn\nthe launcher, fire balls into the chain and clear runs of three or more of\none colour before the chain gets there. 110 levels in 11 themes, power-up\nballs and a shop.")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME glintrail)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "${PROJECT_DESCRIPTION}\n${about_the_game}")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The program opens libcurl at its first transfer, SDL_mixer with the audio device and SDL_ttf
# with the first label instead of linking them, so dpkg-shlibdeps does not see them; libcurl
# 7.85 brought the protocol lists the transfers set, SDL_mixer 2.6 exports Mix_PlayChannel as a
# function, SDL_ttf 2.20 aligns wrapped lines. LAME's decoder is opened to check the sounds of
# an update package, which are refused without it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "glintrail-data (= ${PROJECT_VERSION}), libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0), libmp3lame0")
# The opener of More games and store pages.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "xdg-utils")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME glintrail-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "${PROJECT_DESCRIPTION} - pictures and sounds\n${about_the_game}\n\nThis package holds the game's pictures, sounds, music and icons.")
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
