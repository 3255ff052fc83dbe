# Turns the badge catalogue file (src/badges/badge_catalogue.json, which the page
# imports as it is) into the back end's compiled table, so the two can never differ.
#
#   cmake -DINPUT=<badge_catalogue.json> -DOUTPUT=<generated .cpp> -P badge_catalogue.cmake
#
# Bytes outside printable ASCII are written as \x escapes: the generated source is pure
# ASCII whatever the compiler's source character set. A missing key, a value of the
# wrong kind, an unknown rarity or category or a repeated id stops the build.

cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" doc)

set(rarities common uncommon rare epic legendary shame)
set(rarity_names Common Uncommon Rare Epic Legendary Shame)
set(categories milestone streak performance mode resilience social shame secret)
set(category_names Milestone Streak Performance Mode Resilience Social Shame Secret)

# The C++ literal of a text. Printable ASCII stays as it is (quotes and backslashes
# escaped); every other byte becomes \xNN, and a run of them is closed with "" so that a
# hex digit after it cannot join the escape.
function(cxx_literal text out)
  string(REPLACE "\\" "\\\\" rest "${text}")
  string(REPLACE "\"" "\\\"" rest "${rest}")
  set(escaped "")
  while(TRUE)
    string(REGEX MATCH "[^ -~]+" run "${rest}")
    if(run STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${run}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(LENGTH "${run}" run_length)
    math(EXPR after "${at} + ${run_length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(HEX "${run}" hex)
    string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${hex}")
    string(APPEND escaped "${before}${bytes}\"\"")
  endwhile()
  set(${out} "\"${escaped}${rest}\"" PARENT_SCOPE)
endfunction()

# The text under `key` of entry `index`, checked to be a JSON string.
function(entry_text index key out)
  string(JSON kind ERROR_VARIABLE err TYPE "${doc}" badges ${index} ${key})
  if(err OR NOT kind STREQUAL "STRING")
    message(FATAL_ERROR "badge catalogue: entry ${index}: \"${key}\" must be a string")
  endif()
  string(JSON value GET "${doc}" badges ${index} ${key})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The C++ enumerator of a word of `words`, or a stop.
function(enumerator index key words names prefix out)
  entry_text(${index} ${key} word)
  list(FIND words "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "badge catalogue: entry ${index}: unknown ${key} \"${word}\"")
  endif()
  list(GET names ${at} name)
  set(${out} "${prefix}::${name}" PARENT_SCOPE)
endfunction()

string(JSON suffix_kind ERROR_VARIABLE err TYPE "${doc}" backEndShareSuffixes "*")
if(err OR NOT suffix_kind STREQUAL "STRING")
  message(FATAL_ERROR "badge catalogue: backEndShareSuffixes must hold a \"*\" text")
endif()
string(JSON default_suffix GET "${doc}" backEndShareSuffixes "*")

string(JSON count LENGTH "${doc}" badges)
math(EXPR last "${count} - 1")
set(ids "")
set(rows "")
foreach(i RANGE ${last})
  entry_text(${i} id id)
  if(NOT id MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "badge catalogue: id \"${id}\" is not lower-case snake_case")
  endif()
  if("${id}" IN_LIST ids)
    message(FATAL_ERROR "badge catalogue: id \"${id}\" appears twice")
  endif()
  list(APPEND ids "${id}")

  set(fields "")
  foreach(key id name description flavorText icon)
    entry_text(${i} ${key} value)
    cxx_literal("${value}" literal)
    string(APPEND fields "${literal}, ")
  endforeach()

  entry_text(${i} shareText share)
  string(JSON suffix ERROR_VARIABLE missing GET "${doc}" backEndShareSuffixes "${id}")
  if(missing)
    set(suffix "${default_suffix}")
  endif()
  cxx_literal("${share}${suffix}" literal)
  string(APPEND fields "${literal}, ")

  string(JSON tag_kind ERROR_VARIABLE err TYPE "${doc}" badges ${i} hashtags)
  if(err OR NOT tag_kind STREQUAL "ARRAY")
    message(FATAL_ERROR "badge catalogue: entry ${i}: \"hashtags\" must be a list")
  endif()
  string(JSON tag_count LENGTH "${doc}" badges ${i} hashtags)
  set(tags "")
  if(tag_count GREATER 0)
    math(EXPR tag_last "${tag_count} - 1")
    foreach(t RANGE ${tag_last})
      string(JSON tag GET "${doc}" badges ${i} hashtags ${t})
      cxx_literal("${tag}" literal)
      if(tags)
        string(APPEND tags ", ")
      endif()
      string(APPEND tags "${literal}")
    endforeach()
  endif()
  string(APPEND fields "{${tags}}, ")

  string(JSON secret_kind ERROR_VARIABLE err TYPE "${doc}" badges ${i} secret)
  if(err OR NOT secret_kind STREQUAL "BOOLEAN")
    message(FATAL_ERROR "badge catalogue: entry ${i}: \"secret\" must be true or false")
  endif()
  string(JSON secret GET "${doc}" badges ${i} secret)
  if(secret)
    string(APPEND fields "true, ")
  else()
    string(APPEND fields "false, ")
  endif()

  enumerator(${i} rarity "${rarities}" "${rarity_names}" BadgeRarity rarity)
  enumerator(${i} category "${categories}" "${category_names}" BadgeCategory category)
  string(APPEND rows "        // ${id}\n        {${fields}${rarity}, ${category}},\n")
endforeach()

set(source "// Generated from badge_catalogue.json by cmake/badge_catalogue.cmake; edit the JSON file.
#include \"badges/catalogue.h\"

namespace tarnwell::badges {

const std::vector<CatalogueEntry>& catalogue_entries() {
    static const std::vector<CatalogueEntry> entries{
${rows}    };
    return entries;
}

}  // namespace tarnwell::badges
")

# Rewritten only when it changes, so an edit elsewhere in the JSON file that leaves the
# table alone recompiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
