# The Debian package: `cpack -G DEB` in a build tree makes glintrail_<version>_<arch>.deb from
# the install rules (program, asset pack, launcher entry, icon) plus a manual page made from
# --help, the copyright and changelog files Debian asks for, and Depends computed from the
# libraries the program links (dpkg-shlibdeps) plus those it opens itself (libcurl, SDL_mixer,
# SDL_ttf).
include(GNUInstallDirs)

set(GLINTRAIL_PACKAGE_MAINTAINER "Fernquill Games <games@fernquill.example>"
    CACHE STRING "Maintainer field of the Debian package")

find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  set(manual ${CMAKE_BINARY_DIR}/packaging/glintrail.6.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
            ${HELP2MAN_PROGRAM} --no-info --section=6 --name=${PROJECT_DESCRIPTION}
            --output=${CMAKE_BINARY_DIR}/packaging/glintrail.6 $<TARGET_FILE:glintrail>
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/glintrail.6
    DEPENDS glintrail
    COMMENT "Manual page from glintrail --help"
    VERBATIM)
  add_custom_target(glintrail_manual ALL DEPENDS ${manual})
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Debian's own documentation files: the copyright and a compressed changelog.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glintrail)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glintrail)
set(CPACK_PACKAGE_VENDOR "Fernquill")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A chain of coloured balls rolls along a curved track towards a hole. Turn\nthe launcher, fire balls into the chain and clear runs of three or more of\none colour before the chain gets there. 110 levels in 11 themes, power-up\nballs and a shop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLINTRAIL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLINTRAIL_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program opens libcurl at its first transfer, SDL_mixer with the audio device and SDL_ttf
# with the first label instead of linking them, so dpkg-shlibdeps does not see them; libcurl
# 7.85 brought the protocol lists the transfers set, SDL_mixer 2.6 exports Mix_PlayChannel as a
# function, SDL_ttf 2.20 aligns wrapped lines.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0)")
# The opener of More games and store pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
