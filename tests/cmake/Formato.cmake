# Runs build-aux/format in small trees written into the scratch folder: it
# checks the files git tracks, or without git those under src/, tests/ and
# bench/, and it fails, saying why, when it can list no file to check.
include(${CMAKE_CURRENT_LIST_DIR}/Albero.cmake)
file(REMOVE_RECURSE ${OUT})

set(buono "int f() { return 0@ }")
set(cattivo "int  f( ){return 0@}")

# albero(name files...): the tree NAME with the script and the style, and
# the files of path=content pairs (scrivi_albero).
function(albero name)
  set(dir ${OUT}/${name})
  file(MAKE_DIRECTORY ${dir}/build-aux)
  file(COPY ${FORMAT} DESTINATION ${dir}/build-aux)
  file(COPY ${STILE} DESTINATION ${dir})
  scrivi_albero(${dir} ${ARGN})
endfunction()

# git(name args...): git in the tree NAME, never in a repository above it.
function(git name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=${OUT} ${GIT} ${ARGN}
                  WORKING_DIRECTORY ${OUT}/${name} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: git ${ARGN} failed:\n${err}")
  endif()
endfunction()

# formatta(name rc expected [--fix]): runs the tree's build-aux/format, which
# must end with RC and say what matches EXPECTED (a regular expression, on
# its output and errors joined, new lines as blanks).
function(formatta name rc expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_CEILING_DIRECTORIES=${OUT} ${OUT}/${name}/build-aux/format ${ARGN}
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out} ${err}")
  if(NOT got EQUAL rc)
    message(FATAL_ERROR "${name} ${ARGN}: ended with ${got}, not ${rc}:\n${out}${err}")
  elseif(NOT said MATCHES "${expected}")
    message(FATAL_ERROR "${name} ${ARGN}: did not say \"${expected}\":\n${out}${err}")
  endif()
  set(detto "${said}" PARENT_SCOPE)
endfunction()

function(vieta name regex)
  if(detto MATCHES "${regex}")
    message(FATAL_ERROR "${name}: named ${regex}:\n${detto}")
  endif()
endfunction()

# A tree unpacked from an archive: the files under src/, tests/ and bench/
# are checked, nothing else (a build folder, other folders).
albero(SenzaGit "src/a.cpp=${buono}" "tests/b.h=#pragma once|${cattivo}" "bench/c.cpp=${buono}"
       "altro/d.cpp=${cattivo}" "build/test/e.cpp=${cattivo}")
formatta(SenzaGit 1 "differ from .clang-format.* tests/b.h")
vieta(SenzaGit "altro/d.cpp|build/test|src/a.cpp")
formatta(SenzaGit 0 "" --fix)
formatta(SenzaGit 0 "All 3 C\\+\\+ files follow .clang-format.")
file(READ ${OUT}/SenzaGit/altro/d.cpp lasciato)
if(NOT lasciato STREQUAL "int  f( ){return 0;}\n")
  message(FATAL_ERROR "SenzaGit: --fix changed a file it does not check")
endif()

# Nothing to check is no pass.
albero(SenzaFileCpp "src/LEGGIMI=testo" "tests/CMakeLists.txt=x")
formatta(SenzaFileCpp 2 "no C\\+\\+ file to check \\(under src/, tests/ and bench/\\)")
albero(SenzaCartelle "altro/a.cpp=${buono}")
formatta(SenzaCartelle 2 "no C\\+\\+ file to check: this is no git checkout")
formatta(SenzaCartelle 2 "no C\\+\\+ file to check" --fix)

# A checkout git cannot read.
albero(GitGuasto "src/a.cpp=${buono}" ".git=gitdir: ${OUT}/GitGuasto/mancante")
formatta(GitGuasto 2 "cannot list the C\\+\\+ files that git tracks")
formatta(GitGuasto 2 "cannot list" --fix)

if(GIT)
  # A checkout: the files git tracks, whatever folder they are in; a file
  # not added is not checked.
  albero(Git "src/a.cpp=${buono}" "tools/b.h=#pragma once|${cattivo}" "src/nuovo.cpp=${cattivo}")
  git(Git -c init.defaultBranch=main init -q)
  git(Git add src/a.cpp tools/b.h)
  formatta(Git 1 "differ from .clang-format.* tools/b.h")
  vieta(Git "src/nuovo.cpp|src/a.cpp")
  formatta(Git 0 "" --fix)
  formatta(Git 0 "All 2 C\\+\\+ files follow .clang-format.")

  # Nothing tracked.
  albero(GitVuoto "src/nuovo.cpp=${cattivo}")
  git(GitVuoto -c init.defaultBranch=main init -q)
  formatta(GitVuoto 2 "no C\\+\\+ file to check \\(tracked by git\\)")

  # A tracked file that is gone cannot be checked.
  albero(GitFileMancante "src/a.cpp=${buono}" "src/via.cpp=${buono}")
  git(GitFileMancante -c init.defaultBranch=main init -q)
  git(GitFileMancante add src/a.cpp src/via.cpp)
  file(REMOVE ${OUT}/GitFileMancante/src/via.cpp)
  formatta(GitFileMancante 2 "could not check these files: src/via.cpp")
  vieta(GitFileMancante "follow .clang-format")
else()
  message(STATUS "git is missing: the trees of a checkout are not tried")
endif()
message(STATUS "build-aux/format: as expected")
