# scrivi_albero(dir pairs...): writes the files of path=content pairs under
# DIR; in a content "|" stands for a new line and "@" for ";" (a list
# separator here). Each file ends with a new line.
function(scrivi_albero dir)
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} path)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${pair}" ${from} -1 content)
    string(REPLACE "|" "\n" content "${content}")
    string(REPLACE "@" ";" content "${content}")
    file(WRITE ${dir}/${path} "${content}\n")
  endforeach()
endfunction()
