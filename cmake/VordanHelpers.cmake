# Batched ("unity") builds: each target compiles its sources a batch at a time (one translation
# unit per batch of neighbouring files), so the heavy common headers (the JSON library, the engine's
# object and task headers, GoogleTest) are parsed and their templates instantiated once per batch
# rather than once per file. File-local names must therefore be distinct within a target: a
# helper or constant in an anonymous namespace is named after its file's purpose, not generically.
#
# The batch files are our own rather than CMake's: they include each source by its path from the
# source root, found through a -I of that root, so nothing in a batch's command line or
# preprocessed text names the checkout's folder. With CCACHE_BASEDIR set to the checkout, a fresh
# clone, a worktree and CI then share compile results with every other build of the same sources.
#
# vordan_batch_sources(<target> <out-var> <sources...>)
# Sets <out-var> to the batch files standing for <sources> (or to <sources> unbatched).
#
# Where one batch ends and the next begins is decided by the files' own paths and sizes, not by
# counting. A batch is sized by its estimated cost: each file costs its size in bytes plus
# VORDAN_UNITY_FILE_COST (what the code of one file brings in beyond its own text), and a file that
# would take its batch past VORDAN_UNITY_BUDGET starts the next one. So no batch grows into a
# compile of minutes and gigabytes, and a large file stands alone, as does every file that
# cmake/UnityHeavy.txt names (files whose cost their size does not show). Within the budget a batch also
# ends after a file whose path hash falls in the lowest 1/VORDAN_UNITY_BATCH of its range, or once
# it holds a quarter more files than VORDAN_UNITY_BATCH; each batch file is named after the path of
# its first source. A new, removed or grown file then changes its own batch (and at most the
# following ones up to the next such cut), and every other batch keeps its name and text and stays
# a compiler cache hit; counted batches would shift every later batch by one file on each new source.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/UnityHeavy.txt" VORDAN_UNITY_HEAVY REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/UnityHeavy.txt")

function(vordan_batch_sources target out)
  set(_srcs ${ARGN})
  if(NOT VORDAN_UNITY_BUILD)
    set(${out} ${_srcs} PARENT_SCOPE)
    return()
  endif()
  math(EXPR _max "${VORDAN_UNITY_BATCH} + ${VORDAN_UNITY_BATCH} / 4")
  math(EXPR _cut "256 / ${VORDAN_UNITY_BATCH}")
  set(_batches "")
  set(_body "")
  set(_count 0)
  set(_cost 0)
  set(_name "")
  foreach(_src IN LISTS _srcs)
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${_src}")
    string(MD5 _hash "${_rel}")
    file(SIZE "${_src}" _size)
    math(EXPR _fileCost "${_size} + ${VORDAN_UNITY_FILE_COST}")
    if("${_rel}" IN_LIST VORDAN_UNITY_HEAVY)
      set(_fileCost ${VORDAN_UNITY_BUDGET})
    endif()
    math(EXPR _after "${_cost} + ${_fileCost}")
    if(_count GREATER 0 AND _after GREATER VORDAN_UNITY_BUDGET)
      vordan_write_batch_(${target} "${_name}" "${_body}" _batches)
      set(_body "")
      set(_count 0)
      set(_cost 0)
    endif()
    if(_count EQUAL 0)
      string(SUBSTRING "${_hash}" 0 12 _name)
    endif()
    string(APPEND _body "#include \"${_rel}\"\n")
    math(EXPR _count "${_count} + 1")
    math(EXPR _cost "${_cost} + ${_fileCost}")
    string(SUBSTRING "${_hash}" 30 2 _tail)
    math(EXPR _tail "0x${_tail}")
    if(_tail LESS _cut OR _count EQUAL _max)
      vordan_write_batch_(${target} "${_name}" "${_body}" _batches)
      set(_body "")
      set(_count 0)
      set(_cost 0)
    endif()
  endforeach()
  if(_count GREATER 0)
    vordan_write_batch_(${target} "${_name}" "${_body}" _batches)
  endif()
  set(${out} ${_batches} PARENT_SCOPE)
endfunction()

# Writes one batch file (only when its text changed, so its compile stays up to date) and appends
# it to the list named by <list-var>.
function(vordan_write_batch_ target name body list_var)
  set(_file "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${name}.cpp")
  file(CONFIGURE OUTPUT "${_file}" CONTENT "${body}" @ONLY)
  set(_list ${${list_var}})
  list(APPEND _list "${_file}")
  set(${list_var} ${_list} PARENT_SCOPE)
endfunction()

# vordan_batch_includes(<target>): the source root on the include path, for the batch files.
function(vordan_batch_includes target)
  if(VORDAN_UNITY_BUILD)
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  endif()
endfunction()

# vordan_glob_library(<target> <dir> [EXCLUDE <regex>...])
# Builds a library from every .cpp below <dir>: static, or shared with VORDAN_SHARED_LIBS (the
# sanitizer build, whose test executables would otherwise each carry the whole game). New files join the target without
# editing CMake (CONFIGURE_DEPENDS re-globs on each build). An empty folder still yields a
# valid library.
function(vordan_glob_library target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "${_ex}")
  endforeach()
  if(NOT _srcs)
    set(_stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${_stub}" "// ${target} has no sources yet\n")
    set(_srcs "${_stub}")
  endif()
  vordan_batch_sources(${target} _srcs ${_srcs})
  if(VORDAN_SHARED_LIBS)
    add_library(${target} SHARED ${_srcs})
  else()
    add_library(${target} STATIC ${_srcs})
  endif()
  vordan_batch_includes(${target})
endfunction()

# vordan_glob_test(<target> <dir> LIBS <libs...>)
# One GoogleTest executable from every .cpp below <dir>, registered with ctest; its entry point is
# the test_main object library (tests/main).
function(vordan_glob_test target dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  # A test file weighs more per byte than game code (each TEST expands into a class and its
  # registration, each assertion into a printer), so its batches are a fifth smaller.
  math(EXPR VORDAN_UNITY_BUDGET "${VORDAN_UNITY_BUDGET} * 4 / 5")
  vordan_batch_sources(${target} _srcs ${_srcs})
  add_executable(${target} ${_srcs})
  vordan_batch_includes(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_main GTest::gmock GTest::gtest)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# vordan_start_first(<cost>): every test added so far in this directory with add_test (the game
# and script runs, seconds to minutes each) gets ctest's COST, so a run without timings of its own
# (a fresh clone) starts them before the unit tests instead of last, where they would finish alone.
function(vordan_start_first cost)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  if(_tests)
    set_tests_properties(${_tests} PROPERTIES COST ${cost})
  endif()
endfunction()
