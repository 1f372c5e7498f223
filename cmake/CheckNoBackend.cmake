# Fails when a headless program needs a window-system or GL library, read
# from the programs' ELF dependencies the way the loader resolves them.
#   cmake -DFORBIDDEN=libSDL2|libEGL -DHEADLESS=a|b -DWINDOWED=c -P CheckNoBackend.cmake
# WINDOWED must need at least one of them, so a check that cannot see the
# libraries fails instead of passing.
string(REPLACE "|" ";" headless "${HEADLESS}")
set(pattern "(^|/)(${FORBIDDEN})[^/]*$")

function(needed_libraries program out)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "${program} is missing: build it first")
  endif()
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${program}"
       RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
  set(${out} ${resolved} ${unresolved} PARENT_SCOPE)
endfunction()

set(failed "")
foreach(program IN LISTS headless)
  needed_libraries("${program}" libs)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "${pattern}")
      string(APPEND failed "  ${program} needs ${lib}\n")
    endif()
  endforeach()
endforeach()

needed_libraries("${WINDOWED}" libs)
set(seen FALSE)
foreach(lib IN LISTS libs)
  if(lib MATCHES "${pattern}")
    set(seen TRUE)
  endif()
endforeach()
if(NOT seen)
  string(APPEND failed "  ${WINDOWED} needs none of ${FORBIDDEN}: the check cannot see them\n")
endif()

if(failed)
  message(FATAL_ERROR "window-system or GL libraries where none belong:\n${failed}")
endif()
list(LENGTH headless count)
message(STATUS "${count} headless programs need none of ${FORBIDDEN}")
