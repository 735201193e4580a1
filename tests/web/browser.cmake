# Browser tests: the game built for the browser (scripts/web/build-site.sh, into
# build/web/site) and played in Debian's headless Chromium by web/tests/game.test.mjs.
# Building is a test of its own that every case needs: on a fresh machine it takes the
# library build's few minutes, later only what changed is rebuilt. The cases take turns
# with one browser each.
add_test(NAME WebSite.BuildsTheBrowserVersion
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web/build-site.sh --tests)
set_tests_properties(WebSite.BuildsTheBrowserVersion PROPERTIES
  LABELS web FIXTURES_SETUP web_site TIMEOUT 1500)

set(web_cases
  LoadsToTheMainMenuWithoutConsoleErrorsAndDrawsIt
  RealPointerEventsWinLevelOneAndTheProgressSurvivesAReloadAndAClosedTab
  TheCanvasFillsAPortraitScreenAtItsPixelRatioAndTheInsetsBecomeTheSafeArea
  AWideWindowShowsAPortraitColumnInItsMiddleAndFollowsAResize
  ACorruptSavedFileIsKeptAsideAndThePreviousCopyComesBack
  WithoutWebGLThePageSaysSoInsteadOfStayingBlank
  AFileThatFailsToLoadShowsAMessage
  SoundStartsWithTheFirstTouchAndPausesWhileThePageIsHidden
  TheMusicComesAfterTheMenuIsUpAndPlaysOnceItArrives
  TheLevelsFilesComeAfterTheMenuAndALevelStartedBeforeThemWaitsForThem
  AHiddenPagePausesTheLevelAndEscapeOpensAndClosesThePauseForm
  EveryTouchVibratesThroughNavigatorVibrateUntilTheHapticsSwitchIsOff
  ThePageIsInstallableAndPlaysALevelOfflineAfterItsFirstVisit
  ASecondBuildAtTheSameAddressReplacesTheWholeCache)
foreach(case IN LISTS web_cases)
  add_test(NAME WebPage.${case} COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-case.sh ${case})
  set_tests_properties(WebPage.${case} PROPERTIES
    LABELS web FIXTURES_REQUIRED web_site RESOURCE_LOCK web_browser TIMEOUT 240)
endforeach()

# The test hook is in the tests' site only; the players' site has none of it.
add_test(NAME WebSite.OnlyTheTestsSiteHasTheTestHook
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/test_hook_test.py ${PROJECT_SOURCE_DIR}/build/web)
set_tests_properties(WebSite.OnlyTheTestsSiteHasTheTestHook PROPERTIES
  LABELS web FIXTURES_REQUIRED web_site)

# The fonts of the page, cut to the game's glyphs: nothing the game ships a text of is lost,
# nor the kerning of its pairs.
add_test(NAME WebFonts.TheCutFontsKeepTheGlyphsAndKerningOfTheShippedTexts
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/subset_font_test.py ${PROJECT_SOURCE_DIR}
          /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
          /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf)
set_tests_properties(WebFonts.TheCutFontsKeepTheGlyphsAndKerningOfTheShippedTexts PROPERTIES
  LABELS web FIXTURES_REQUIRED web_site)

# The page's pieces that need no browser.
seatshuffle_test(web_page_tests LABEL web
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageSafeAreaTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FrameTimesTest.cpp
          ${PROJECT_SOURCE_DIR}/src/app/web/PageSafeArea.cpp ${PROJECT_SOURCE_DIR}/src/app/web/FrameTimes.cpp
  DEPENDS platform_engine)

# The music's comparison script tells a faithful encoding from one that changed the sound.
add_test(NAME WebMusic.TheAudioComparisonFailsEncodingsThatChangeTheSound
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/compare_audio_test.py ${PROJECT_SOURCE_DIR})
set_tests_properties(WebMusic.TheAudioComparisonFailsEncodingsThatChangeTheSound PROPERTIES
  LABELS web FIXTURES_REQUIRED web_site)

# The assets held back until the menu is up are those only a level uses.
add_test(NAME WebSite.OnlyWhatALevelAloneUsesComesAfterTheMenu
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/level_files_test.py ${PROJECT_SOURCE_DIR})
set_tests_properties(WebSite.OnlyWhatALevelAloneUsesComesAfterTheMenu PROPERTIES LABELS web)

# The level's files come out of their pack with the same contents (JSON without its spacing).
add_test(NAME WebSite.PackedFilesUnpackToTheSameContents
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/pack_files_test.py ${PROJECT_SOURCE_DIR})
set_tests_properties(WebSite.PackedFilesUnpackToTheSameContents PROPERTIES LABELS web)
