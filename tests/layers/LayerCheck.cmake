cmake_minimum_required(VERSION 3.25)
# Compiles two one-line files with a library's own include folders and definitions, as a file
# of that library is compiled: one including a header the library may reach (ALLOWED), which
# must compile, and one including a header of a layer above it (FORBIDDEN), which must fail
# because the header is not found. Run with -DCOMPILER=<c++> -DFLAGS=<file setting INCLUDES
# and DEFINES> -DALLOWED=<header> -DFORBIDDEN=<header> -DSCRATCH=<folder>.
include("${FLAGS}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(arguments -std=c++20 -fsyntax-only)
foreach(folder ${INCLUDES})
    list(APPEND arguments "-I${folder}")
endforeach()
foreach(definition ${DEFINES})
    list(APPEND arguments "-D${definition}")
endforeach()

file(WRITE "${SCRATCH}/allowed.cpp" "#include \"${ALLOWED}\"\n")
execute_process(COMMAND "${COMPILER}" ${arguments} "${SCRATCH}/allowed.cpp"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    message(FATAL_ERROR "${ALLOWED} should build, and does not:\n${output}")
endif()

file(WRITE "${SCRATCH}/forbidden.cpp" "#include \"${FORBIDDEN}\"\n")
execute_process(COMMAND "${COMPILER}" ${arguments} "${SCRATCH}/forbidden.cpp"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "." "\\." pattern "${FORBIDDEN}")
if(NOT failed OR NOT output MATCHES "${pattern}(: No such file|' file not found)")
    message(FATAL_ERROR "${FORBIDDEN} should not be found, and is:\n${output}")
endif()
message(STATUS "${ALLOWED} builds, ${FORBIDDEN} is out of reach")
