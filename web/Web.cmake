# The browser's game in dist/: our page (index.html and its scripts), yoake.js and yoake.wasm from emcc,
# yoake.data, the packaged files (the IPAex fonts cut down to the characters the game's texts use), the web
# app's manifest and icons, and the service worker that keeps all of them for play without a network.
find_program(HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(dist ${CMAKE_BINARY_DIR}/dist)
set(fonts ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.txt ${CMAKE_SOURCE_DIR}/content/*.cpp
     ${CMAKE_SOURCE_DIR}/content/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/autoplay/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.cpp
     ${CMAKE_SOURCE_DIR}/app/*.cpp)
set(font_files ${fonts}/IPAexGothic.ttf ${fonts}/IPAexMincho.ttf)
add_custom_command(OUTPUT ${font_files}
  COMMAND ${HOST_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${fonts} ${text_sources}
  DEPENDS ${text_sources} ${CMAKE_SOURCE_DIR}/web/subset_fonts.py
  COMMENT "Cutting the IPAex fonts down to the game's characters")
add_custom_target(yoake_fonts DEPENDS ${font_files})

# EM_ASM's JavaScript names its arguments $0, $1, ...
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/web/BrowserRun.cpp ${CMAKE_SOURCE_DIR}/app/web/BrowserPlayerFiles.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/GlRenderer.cpp PROPERTIES
  COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
set_target_properties(yoake PROPERTIES OUTPUT_NAME yoake SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dist}
  LINK_DEPENDS "${font_files};${CMAKE_SOURCE_DIR}/web/pre.js")
add_dependencies(yoake yoake_fonts)
target_link_options(yoake PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB
  -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${fonts}@/fonts)

# The icons of the installed web app, drawn by the desktop icons' painter: the tool runs under node.
find_program(HOST_NODE node PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_executable(yoake-icons ${CMAKE_SOURCE_DIR}/dist/MakeIcons.cpp)
target_link_libraries(yoake-icons PRIVATE yoake_content yoake_platform yoake_engine)
# Compiled at once: this emscripten would fetch() the .wasm, which node takes only from a URL.
target_link_options(yoake-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
# Browsers ask for 192 and 512 pixels; a launcher cuts the maskable ones to its own shape; iOS takes 180.
set(web_icons 192 512 maskable:180 maskable:192 maskable:512)
set(web_icon_files)
foreach(icon ${web_icons})
  string(REPLACE "maskable:" "maskable-" name ${icon})
  list(APPEND web_icon_files ${dist}/icons/icon-${name}.png)
endforeach()
add_custom_command(OUTPUT ${web_icon_files}
  COMMAND ${HOST_NODE} $<TARGET_FILE:yoake-icons> --web ${dist}/icons ${web_icons}
  DEPENDS yoake-icons
  COMMENT "Drawing the web app's icons")

set(page_files)
foreach(page index.html yoake-page.js yoake-offline.js manifest.webmanifest)
  add_custom_command(OUTPUT ${dist}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${page} ${dist}/${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${page})
  list(APPEND page_files ${dist}/${page})
endforeach()
# The licences of what the page ships: the fonts' (from Debian's package) and the libraries'.
set(licences /usr/share/doc/fonts-ipaexfont-gothic/copyright)
foreach(library sdl2 sdl2-ttf freetype bullet recastnavigation)
  file(GLOB library_licences ${CMAKE_SOURCE_DIR}/third_party/${library}/LICENSE*)
  list(APPEND licences ${library_licences})
endforeach()
add_custom_command(TARGET yoake POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E cat ${licences} > ${dist}/LICENSES.txt VERBATIM)

# Last, over every file of dist/: the service worker, which names its cache after their hash.
add_custom_command(OUTPUT ${dist}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          -P ${CMAKE_SOURCE_DIR}/web/WriteServiceWorker.cmake
  DEPENDS yoake ${page_files} ${web_icon_files} ${CMAKE_SOURCE_DIR}/web/service-worker.js
          ${CMAKE_SOURCE_DIR}/web/WriteServiceWorker.cmake
  COMMENT "Writing the service worker over the game's files")
add_custom_target(yoake_web ALL DEPENDS ${dist}/service-worker.js)
