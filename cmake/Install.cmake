# Installing the game like any desktop program: `cmake --install build --prefix P` puts the program
# in P/bin, its data in P/share/quorvane (see tools/content), and the desktop entry, icons,
# AppStream description and manual page where desktops and `man` look for them.
include(GNUInstallDirs)

set(QV_APP_ID com.velmora.Quorvane)
set(QV_DESKTOP_SRC ${PROJECT_SOURCE_DIR}/data/desktop)
set(QV_SCREENSHOT_URL "https://velmora.example/quorvane/screenshots" CACHE STRING
    "Where the published screenshots (data/desktop/screenshots) are served from, for the AppStream file")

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
install(DIRECTORY ${QV_DESKTOP_SRC}/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane/screenshots)

if(QV_BUILD_TESTS)
  # Installs into a temporary staging tree and checks it; needs no display.
  add_test(NAME InstallTest.StagedTreeIsCompleteValidAndRuns
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_tree.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstallTest.StagedTreeIsCompleteValidAndRuns PROPERTIES TIMEOUT 120)
endif()
