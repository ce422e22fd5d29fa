# Strict warnings for the project's own targets only; third-party code is left alone.
function(glintrail_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(GLINTRAIL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
