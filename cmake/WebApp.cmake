# The browser build's programs. `tanglo` is the page (tanglo.html, .js,
# .wasm, .data) with its manifest, icons and service worker beside it;
# `tanglo-sim` runs under node on the real file system, so CI can play
# every board in wasm as the native demo does.

set(TANGLO_SOURCE_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "Font the web build's subset is cut from")
set(TANGLO_FONT_SUBSET ${CMAKE_BINARY_DIR}/fonts/TangloText.ttf)
file(GLOB_RECURSE TANGLO_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp
     ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${TANGLO_FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/font-subset.py --font ${TANGLO_SOURCE_FONT}
          --output ${TANGLO_FONT_SUBSET} --extra ${CMAKE_SOURCE_DIR}/tools/font-extra-text.txt
          ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/assets
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/font-subset.py ${CMAKE_SOURCE_DIR}/tools/font-extra-text.txt
          ${TANGLO_TEXT_SOURCES}
  COMMENT "Cutting the font down to the game's texts"
  VERBATIM)
add_custom_target(tanglo_font_subset DEPENDS ${TANGLO_FONT_SUBSET})

# The page's colours are the first stage's ground, read from the theme.
file(READ ${CMAKE_SOURCE_DIR}/assets/theme/theme.json TANGLO_THEME_JSON)
execute_process(
  COMMAND python3 -c "import json,sys; c=json.load(open(sys.argv[1]))['Ground']['Color']; print('#%02x%02x%02x' % tuple(round(v * 255) for v in c[:3]))"
          ${CMAKE_SOURCE_DIR}/assets/theme/theme.json
  OUTPUT_VARIABLE TANGLO_THEME_COLOR OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT TANGLO_THEME_COLOR MATCHES "^#[0-9a-f]+$")
  message(FATAL_ERROR "assets/theme/theme.json: no Ground Color to take the page's colours from")
endif()
configure_file(${CMAKE_SOURCE_DIR}/app/web/shell.html ${CMAKE_BINARY_DIR}/page/shell.html @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/app/web/manifest.json.in ${CMAKE_BINARY_DIR}/manifest.json @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/theme/theme.json)

file(GLOB_RECURSE TANGLO_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(TANGLO_PAGE_DIR ${CMAKE_SOURCE_DIR}/app/web)
add_executable(tanglo app/WebMain.cpp app/WebState.cpp)
set_target_properties(tanglo PROPERTIES SUFFIX ".html")
add_dependencies(tanglo tanglo_font_subset)
target_link_libraries(tanglo PRIVATE tanglo_game tanglo_backend_gles tanglo_backend_web)
target_link_options(
  tanglo PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TANGLO_FONT_SUBSET}@/fonts/TangloText.ttf"
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/page/shell.html"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_tanglo_state_json,_tanglo_audio_fill,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=cwrap,UTF8ToString
  # Debian's emscripten 3.1.6 fails in htmlmin on the .html step otherwise.
  -sMINIFY_HTML=0)
set_property(TARGET tanglo APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page/shell.html
                                                        ${TANGLO_ASSET_FILES} ${TANGLO_FONT_SUBSET})
# The installable-app files sit beside the page.
file(GLOB TANGLO_PAGE_FILES CONFIGURE_DEPENDS ${TANGLO_PAGE_DIR}/*.js ${TANGLO_PAGE_DIR}/*.png)
add_custom_command(
  TARGET tanglo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TANGLO_PAGE_FILES} $<TARGET_FILE_DIR:tanglo>
  VERBATIM)

target_link_options(tanglo-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1)
