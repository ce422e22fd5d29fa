# cmake -DFOLDER=<dir> [-DSTAMP=<file>] -P CheckIncludes.cmake
# Fails, naming the file and the path, when a source of FOLDER includes a path that climbs out of its
# include root ("..") or starts at the tree's root ("game/..."); touches STAMP when none does.
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(offences "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^game/")
      file(RELATIVE_PATH name ${FOLDER} ${file})
      string(APPEND offences "\n  ${name}: ${path}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "${FOLDER} includes past its layer (a header of a layer above, or by a path around "
                      "the include root):${offences}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
