# The installed tree and its Debian package:
#   bin/fingerhole
#   share/fingerhole/                           the runtime resources (the program looks here)
#   share/applications/fingerhole.desktop       the menu entry
#   share/icons/hicolor/{scalable,256x256}/apps the icon
#   share/metainfo/<id>.metainfo.xml            the AppStream description
# `cmake --build --preset release --target package` writes fingerhole_<version>_<arch>.deb.

# The day PROJECT_VERSION was released, for the metainfo's release list; moves with it.
set(FINGERHOLE_RELEASE_DATE "2026-12-24")
set(FINGERHOLE_APPSTREAM_ID "org.fingerhole.fingerhole" CACHE STRING
    "AppStream component id of the app")
set(FINGERHOLE_HOMEPAGE "https://fingerhole.example.org" CACHE STRING
    "Home page of the app; the AppStream screenshot is docs/screenshots/9x16.png under it")
set(FINGERHOLE_MAINTAINER "Fingerhole developers <fingerhole@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

set(FINGERHOLE_DESKTOP_FILE "${FINGERHOLE_PACKAGING_DIR}/fingerhole.desktop")
set(FINGERHOLE_METAINFO_FILE "${FINGERHOLE_PACKAGING_DIR}/${FINGERHOLE_APPSTREAM_ID}.metainfo.xml")
set(phrases "${PROJECT_SOURCE_DIR}/resources/Localization/Phrases.json")
set(templates "${PROJECT_SOURCE_DIR}/packaging")
add_custom_command(
    OUTPUT "${FINGERHOLE_DESKTOP_FILE}" "${FINGERHOLE_METAINFO_FILE}"
    COMMAND ${CMAKE_COMMAND}
            "-DPHRASES=${phrases}"
            "-DDESKTOP_TEMPLATE=${templates}/fingerhole.desktop.in"
            "-DDESKTOP_FILE=${FINGERHOLE_DESKTOP_FILE}"
            "-DMETAINFO_TEMPLATE=${templates}/fingerhole.metainfo.xml.in"
            "-DMETAINFO_FILE=${FINGERHOLE_METAINFO_FILE}"
            "-DAPP_VERSION=${PROJECT_VERSION}"
            "-DRELEASE_DATE=${FINGERHOLE_RELEASE_DATE}"
            "-DAPPSTREAM_ID=${FINGERHOLE_APPSTREAM_ID}"
            "-DHOMEPAGE=${FINGERHOLE_HOMEPAGE}"
            "-DSCREENSHOT_URL=${FINGERHOLE_HOMEPAGE}/docs/screenshots/9x16.png"
            "-DDEVELOPER_NAME=The Fingerhole developers"
            -P "${PROJECT_SOURCE_DIR}/cmake/WriteDesktopFiles.cmake"
    DEPENDS "${phrases}" "${templates}/fingerhole.desktop.in"
            "${templates}/fingerhole.metainfo.xml.in"
            "${PROJECT_SOURCE_DIR}/cmake/WriteDesktopFiles.cmake"
    COMMENT "Writing the desktop entry and the AppStream metainfo"
    VERBATIM)
add_custom_target(fingerhole_desktop_files ALL
    DEPENDS "${FINGERHOLE_DESKTOP_FILE}" "${FINGERHOLE_METAINFO_FILE}")

# Fixed folders rather than GNUInstallDirs: the program finds its resources at
# ../share/fingerhole from its own folder.
install(TARGETS fingerhole RUNTIME DESTINATION bin)
install(DIRECTORY "${FINGERHOLE_RUNTIME_DIR}/" DESTINATION share/fingerhole
        PATTERN ".*" EXCLUDE)
install(FILES "${FINGERHOLE_DESKTOP_FILE}" DESTINATION share/applications)
install(FILES "${FINGERHOLE_METAINFO_FILE}" DESTINATION share/metainfo)
install(FILES "${FINGERHOLE_ICON_SVG}" DESTINATION share/icons/hicolor/scalable/apps
        RENAME fingerhole.svg)
install(FILES "${FINGERHOLE_ICON_PNG}" DESTINATION share/icons/hicolor/256x256/apps)

# Every build prints what the app weighs, by kind.
add_custom_target(fingerhole_sizes ALL
    COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:fingerhole>"
            "-DRESOURCES=${FINGERHOLE_RUNTIME_DIR}"
            "-DTITLE=Sizes by kind (program not stripped):"
            -P "${PROJECT_SOURCE_DIR}/cmake/SizeReport.cmake"
    COMMENT "Measuring the app"
    VERBATIM)
add_dependencies(fingerhole_sizes fingerhole fingerhole_resources fingerhole_photos)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fingerhole)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Fingerhole developers")
set(CPACK_PACKAGE_CONTACT "${FINGERHOLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn the fingerings of the recorder family")
set(CPACK_PACKAGE_DESCRIPTION
    "Fingerhole teaches the fingerings of the soprano, alto, tenor and bass recorder, in\n"
    "baroque or German fingering. For every note it shows the note's name in the chosen\n"
    "naming convention, the fingering chart with closed, half-closed and open holes, the\n"
    "alternate fingerings, the note on a staff and a picture of the fingering, and plays\n"
    "the note with a recorder timbre. An on-screen piano picks notes. It works offline.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FINGERHOLE_HOMEPAGE}")
# The shared libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
