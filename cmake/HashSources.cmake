# Writes a C++ source holding one hash over the sources of a folder, so that a cache of what that code
# makes is known to be stale once the code changes. Inputs: DIR, OUTPUT.
file(GLOB sources "${DIR}/*.cpp" "${DIR}/*.h")
list(SORT sources)
set(all "")
foreach(path ${sources})
  file(SHA256 ${path} one)
  string(APPEND all "${one}")
endforeach()
string(SHA256 hash "${all}")
string(SUBSTRING "${hash}" 0 16 short)
file(WRITE ${OUTPUT}.tmp "// Generated from content/textures by cmake/HashSources.cmake.\n#include \"content/textures/TextureCache.h\"\n\nnamespace content {\n\nconst char* TextureCache::RecipesHash() { return \"${short}\"; }\n\n}  // namespace content\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
