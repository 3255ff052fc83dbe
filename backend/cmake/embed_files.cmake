# Turns every file under INPUT_DIR into one generated C++ source that defines
# tarnwell::shell::embedded_frontend_files(): the paths (relative to INPUT_DIR,
# with a leading "/"), the contents Brotli-compressed by the COMPRESS tool
# (tools/brotli_compress.cpp), and the size of each file as it was.
# Usage: cmake -DINPUT_DIR=<dir> -DOUTPUT=<file.cpp> -DCOMPRESS=<tool> -P embed_files.cmake
cmake_minimum_required(VERSION 3.25)

set(work "${OUTPUT}.d")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(entries "")
set(blobs "")
set(index 0)
if(IS_DIRECTORY "${INPUT_DIR}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${INPUT_DIR}" "${INPUT_DIR}/*")
  list(SORT files)
else()
  set(files "")
endif()

foreach(rel IN LISTS files)
  set(compressed "${work}/${index}.br")
  execute_process(COMMAND "${COMPRESS}" "${INPUT_DIR}/${rel}" "${compressed}" COMMAND_ERROR_IS_FATAL ANY)
  file(READ "${compressed}" hex HEX)
  file(SIZE "${compressed}" compressed_size)
  file(SIZE "${INPUT_DIR}/${rel}" size)
  # 64 bytes per line of the literal, every byte as a \x escape.
  string(REPEAT "." 128 line)
  string(REGEX REPLACE "(${line})" "\\1|" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REPLACE "|" "\"\n    \"" escaped "${escaped}")
  string(APPEND blobs "constexpr char kFile${index}[] =\n    \"${escaped}\";\n")
  string(APPEND entries "    {\"/${rel}\", std::string_view(kFile${index}, ${compressed_size}), ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

if(index EQUAL 0)
  set(table "std::span<const EmbeddedFile> embedded_frontend_files() { return {}; }")
else()
  set(table "constexpr EmbeddedFile kFiles[] = {\n${entries}};\n\n}  // namespace\n\nstd::span<const EmbeddedFile> embedded_frontend_files() { return kFiles; }")
  set(table "${table}")
endif()

if(index EQUAL 0)
  set(body "}  // namespace\n\n${table}")
else()
  set(body "${blobs}\n${table}")
endif()

file(WRITE "${OUTPUT}.tmp" "// Generated from the front end's build output; do not edit.
#include \"shell/embedded_files.h\"

namespace tarnwell::shell {
namespace {

${body}

}  // namespace tarnwell::shell
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
file(REMOVE_RECURSE "${work}")
