# Settings of the browser build (emcmake). Debian's header-only libraries
# live in /usr/include beside glibc's headers, which must not be seen by
# emscripten's libc; a folder holding links to just those libraries is put
# on the include path instead.
set(TANGLO_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${TANGLO_WEB_HEADERS})
foreach(lib nlohmann boost glm tweeny stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run tools/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${TANGLO_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(tanglo_web_headers INTERFACE)
target_include_directories(tanglo_web_headers SYSTEM INTERFACE ${TANGLO_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS tanglo_web_headers)
add_library(Boost::headers ALIAS tanglo_web_headers)

# The game reports bad files with exceptions; emscripten leaves catching
# them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The text font is a subset made at build time (cmake/WebApp.cmake) and
# packed into the page's files at this path.
set(TANGLO_FONT_FILE "/fonts/TangloText.ttf" CACHE FILEPATH "Font the UI text is drawn with")
