# The browser's game in dist/: our page (index.html and its scripts), yoake.js and yoake.wasm from emcc,
# and yoake.data, the packaged files (the IPAex fonts cut down to the characters the game's texts use).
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

foreach(page index.html yoake-page.js)
  add_custom_command(TARGET yoake POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${page} ${dist}/${page})
endforeach()
# The licences of what the page ships: the fonts' (from Debian's package) and the libraries'.
set(licences /usr/share/doc/fonts-ipaexfont-gothic/copyright)
foreach(library sdl2 sdl2-ttf freetype bullet recastnavigation)
  file(GLOB library_licences ${CMAKE_SOURCE_DIR}/third_party/${library}/LICENSE*)
  list(APPEND licences ${library_licences})
endforeach()
add_custom_command(TARGET yoake POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E cat ${licences} > ${dist}/LICENSES.txt VERBATIM)
