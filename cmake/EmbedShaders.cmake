# Turns the renderer's .glsl files into one C++ source, so the shaders are
# edited as GLSL and still ship inside the binary. Run as
#   cmake -DOUTPUT=file.cpp -DHEADER=include/path.h -DSOURCES="a.vert.glsl;b.frag.glsl" -P EmbedShaders.cmake
# `mesh.vert.glsl` becomes GlShaders::MeshVertex(), `shape.frag.glsl`
# GlShaders::ShapeFragment().
if(NOT OUTPUT OR NOT HEADER OR NOT SOURCES)
  message(FATAL_ERROR "EmbedShaders: OUTPUT, HEADER and SOURCES are all needed")
endif()

set(body "// Made at build time from the .glsl files beside the renderer; edit those.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace tanglo {\n")
foreach(src IN LISTS SOURCES)
  get_filename_component(file "${src}" NAME)
  if(NOT file MATCHES "^([a-z][a-z0-9]*)\\.(vert|frag)\\.glsl$")
    message(FATAL_ERROR "EmbedShaders: ${src}: expected a name like mesh.vert.glsl or shape.frag.glsl")
  endif()
  set(program "${CMAKE_MATCH_1}")
  set(stage "${CMAKE_MATCH_2}")
  string(SUBSTRING "${program}" 0 1 first)
  string(SUBSTRING "${program}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  if(stage STREQUAL "vert")
    set(stage "Vertex")
  else()
    set(stage "Fragment")
  endif()
  file(READ "${src}" text)
  if(text MATCHES "\\)glsl\"")
    message(FATAL_ERROR "EmbedShaders: ${src} contains the closing mark )glsl\"")
  endif()
  string(APPEND body "\nconst char* GlShaders::${first}${rest}${stage}() {\n    return R\"glsl(${text})glsl\";\n}\n")
endforeach()
string(APPEND body "\n}  // namespace tanglo\n")

# Only a changed text touches the file, so an unchanged shader rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
