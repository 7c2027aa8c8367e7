# Installing the game (`cmake --install`), its Debian package (CPack, `make
# package`), and the build target of what playing needs (`make play`).
#
# Layout under the prefix; engine/AssetFolders.h finds the assets from the
# executable, so the layout keeps bin/ and share/ side by side:
#   bin/ostral, bin/ostral-data, bin/ostral-sim
#   share/ostral/assets/                   the source assets, then the generated ones
#   share/applications/ostral.desktop      the menu entry
#   share/icons/hicolor/<N>x<N>/apps/ostral.png, .../scalable/apps/ostral.svg

set(OSTRAL_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/Sprites/UI/Menu/app_icon.svg")
set(OSTRAL_ICON_SIZES 32 64 128 256)

# ---- what playing needs: the game, its generated assets, the local service ----
add_custom_target(ostral-play)
add_dependencies(ostral-play ostral)
if(TARGET ostral-service)
  add_dependencies(ostral-play ostral-service)
endif()

# ---- icons, rasterised from the SVG the window icon is drawn from --------------
set(OSTRAL_ICON_PNGS)
foreach(size ${OSTRAL_ICON_SIZES})
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/ostral.png")
  add_custom_command(OUTPUT "${png}"
                     COMMAND ostral-icons "${OSTRAL_ICON_SVG}" ${size} "${png}"
                     DEPENDS "${OSTRAL_ICON_SVG}" ostral-icons
                     COMMENT "Drawing the ${size}x${size} icon"
                     VERBATIM)
  list(APPEND OSTRAL_ICON_PNGS "${png}")
endforeach()
add_custom_target(ostral_icons ALL DEPENDS ${OSTRAL_ICON_PNGS})

# ---- install rules -------------------------------------------------------------
install(TARGETS ostral ostral-data ostral-sim RUNTIME DESTINATION bin)
install(DIRECTORY "${OSTRAL_SOURCE_ASSETS}/" DESTINATION share/ostral/assets PATTERN "*.md" EXCLUDE)
# Generated after the source assets, so a generated file replaces a source one
# of the same name as the build tree's search order does.
install(DIRECTORY "${OSTRAL_BUILD_ASSETS}/" DESTINATION share/ostral/assets PATTERN ".made" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/ostral.desktop" DESTINATION share/applications)
install(FILES "${OSTRAL_ICON_SVG}" DESTINATION share/icons/hicolor/scalable/apps RENAME ostral.svg)
foreach(size ${OSTRAL_ICON_SIZES})
  install(FILES "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/ostral.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# ---- Debian package --------------------------------------------------------------
# The version is the one the game shows (Const::VerNo), read from its source.
file(STRINGS "${CMAKE_SOURCE_DIR}/game/core/Const.h" OSTRAL_VERNO_LINE REGEX "VerNo = \"[^\"]+\"")
string(REGEX REPLACE ".*VerNo = \"([^\"]+)\".*" "\\1" OSTRAL_VERSION "${OSTRAL_VERNO_LINE}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostral)
set(CPACK_PACKAGE_VERSION "${OSTRAL_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quenby")
set(CPACK_PACKAGE_CONTACT "Ostral developers <ostral@quenby.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view battle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of three characters, arrange a formation of five units and fight through 100 stages: \
summon units with points that refill over time, hold back timed enemy waves and break the boss base.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; what the game opens
# at run time without linking it is listed here (the label font, found through
# fontconfig).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic")
include(CPack)

# ---- the package's test: build it, read it, run the game unpacked from it --------
# A sanitizer build's executables need the sanitizer runtime: the package is
# built from a plain build only.
if(NOT OSTRAL_SANITIZE)
  add_test(NAME debian_package COMMAND "${CMAKE_SOURCE_DIR}/packaging/test-deb" "${CMAKE_BINARY_DIR}")
  set_tests_properties(debian_package PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
