# Installing the game like any desktop program: `cmake --install build --prefix P` puts the program
# in P/bin, its data in P/share/quorvane (CMAKE_INSTALL_BINDIR and QV_INSTALL_DATADIR move them),
# and the desktop entry, icons, AppStream description and manual page where desktops and `man`
# look for them.
include(GNUInstallDirs)

set(QV_APP_ID com.velmora.Quorvane)
set(QV_DESKTOP_SRC ${PROJECT_SOURCE_DIR}/data/desktop)
set(QV_SCREENSHOT_URL "https://velmora.example/quorvane/screenshots" CACHE STRING
    "Where the published screenshots (share/quorvane/screenshots) are served from, for the AppStream file")

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The icon is drawn by the content generator at every size of the icon theme.
if(TARGET qvcontent)
  set(QV_ICONS ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(
      OUTPUT ${QV_ICONS}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${QV_ICONS}
      COMMAND qvcontent icons ${QV_ICONS}
      COMMAND ${CMAKE_COMMAND} -E touch ${QV_ICONS}.stamp
      DEPENDS qvcontent
      COMMENT "Drawing the program's icon"
      VERBATIM)
  add_custom_target(icons ALL DEPENDS ${QV_ICONS}.stamp)
  install(DIRECTORY ${QV_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

configure_file(${QV_DESKTOP_SRC}/${QV_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${QV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QV_DESKTOP_SRC}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_DESKTOP_SRC}/quorvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The screenshots are pictures of the game itself, taken by the gallery (tests/support) in the
# headless game on every build, so they always show the game as it is.
if(TARGET gallery_shots AND TARGET gamedata)
  set(QV_SHOTS ${CMAKE_BINARY_DIR}/screenshots)
  add_custom_command(
      OUTPUT ${QV_SHOTS}/title.png ${QV_SHOTS}/main-menu.png
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
              $<TARGET_FILE:gallery_shots> --gtest_filter=Gallery.TitleAndMainMenu
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SHOTS}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/gallery/title.png ${QV_SHOTS}/title.png
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/gallery/00-MainMenu.png ${QV_SHOTS}/main-menu.png
      DEPENDS gallery_shots gamedata
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      COMMENT "Taking the screenshots for the desktop's software centre"
      VERBATIM)
  add_custom_target(screenshots ALL DEPENDS ${QV_SHOTS}/title.png ${QV_SHOTS}/main-menu.png)
  install(FILES ${QV_SHOTS}/title.png ${QV_SHOTS}/main-menu.png DESTINATION ${QV_INSTALL_DATADIR}/screenshots)
endif()

if(QV_BUILD_TESTS)
  # Installs into a temporary staging tree and checks it; needs no display.
  add_test(NAME InstallTest.StagedTreeIsCompleteValidAndRuns
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_tree.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstallTest.StagedTreeIsCompleteValidAndRuns PROPERTIES TIMEOUT 120)
endif()
