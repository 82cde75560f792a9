# The browser build, configured with emcmake. CRYPTVIGIL_WEB_LIBS is the prefix scripts/web-libs
# filled; CRYPTVIGIL_WEB_CONTENT the content folder scripts/pack-web-content made.
set(CRYPTVIGIL_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web-libs/prefix" CACHE PATH "Libraries built for the browser")
set(CRYPTVIGIL_WEB_CONTENT "${CMAKE_BINARY_DIR}/content" CACHE PATH "Content packed for the browser")
set(CRYPTVIGIL_CONTENT_DIR "/content")

# The libraries are linked by path: -lSDL2_mixer would quietly ask Emscripten for its own port.
set(web_lib ${CRYPTVIGIL_WEB_LIBS}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${CRYPTVIGIL_WEB_LIBS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a)
add_library(pugixml INTERFACE IMPORTED)
target_include_directories(pugixml INTERFACE ${CRYPTVIGIL_WEB_LIBS}/include)
target_link_libraries(pugixml INTERFACE ${web_lib}/libpugixml.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CRYPTVIGIL_WEB_LIBS}/include)

# Debug information would triple the download.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
add_link_options(-O2)

# The JSON library reports bad input by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(cryptvigil_web_executable)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
  add_executable(cryptvigil ${web_sources})
  target_link_libraries(cryptvigil PRIVATE cryptvigil_sdl)
  set(page ${CMAKE_SOURCE_DIR}/src/platform/web)
  set_target_properties(cryptvigil PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
    SUFFIX ".js"
    # Relink when the packed content or the page's scripts change.
    LINK_DEPENDS "${CRYPTVIGIL_WEB_CONTENT}.stamp;${page}/saves.pre.js;${page}/index.html;${page}/library_funcs.json")
  target_link_options(cryptvigil PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFETCH=1
    # With it, main never runs in headless Chromium.
    -sFETCH_SUPPORT_INDEXEDDB=0
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=2
    # SDL's audio needs these at run time. From a file: CMake mangles the dollar signs.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['addRunDependency','removeRunDependency']"
    -lidbfs.js
    --pre-js ${page}/saves.pre.js
    --preload-file ${CRYPTVIGIL_WEB_CONTENT}@/content)
  add_custom_command(TARGET cryptvigil POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${CMAKE_BINARY_DIR}/site/index.html
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-favicon.py ${CMAKE_BINARY_DIR}/site/favicon.ico)
endfunction()
