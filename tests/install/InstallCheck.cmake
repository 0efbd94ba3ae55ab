cmake_minimum_required(VERSION 3.25)
# Installs the build into a staging folder and checks what a desktop needs from it: the
# program, its entry (opening one file, for the two file types), its icon, and the file types
# themselves, compiled as the desktop compiles them. Run with -DBUILD=<build folder>
# -DSTAGE=<scratch folder>.
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr
    RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(share "${STAGE}/usr/share")

foreach(installed bin/OrvexFont share/applications/orvexfont.desktop
        share/icons/hicolor/scalable/apps/orvexfont.svg share/mime/packages/orvexfont.xml)
    if(NOT EXISTS "${STAGE}/usr/${installed}")
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

file(STRINGS "${share}/applications/orvexfont.desktop" entry)
foreach(line "Exec=OrvexFont %f" "Icon=orvexfont"
        "MimeType=application/x-orvex-font;application/x-orvex-archive;")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
    endif()
endforeach()

find_program(validate_entry desktop-file-validate)
if(validate_entry)
    execute_process(COMMAND "${validate_entry}" "${share}/applications/orvexfont.desktop"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "desktop-file-validate refused the desktop entry")
    endif()
endif()

# A staging install leaves the desktop's caches alone; compile the file types here the way
# the desktop does and see that both extensions map to the entry's types.
find_program(update_mime update-mime-database)
if(update_mime)
    execute_process(COMMAND "${update_mime}" "${share}/mime" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "update-mime-database refused the file types")
    endif()
    file(STRINGS "${share}/mime/globs2" globs)
    foreach(glob "application/x-orvex-font:\\*\\.ldc" "application/x-orvex-archive:\\*\\.hqr")
        if(NOT globs MATCHES "${glob}")
            message(FATAL_ERROR "no file type for ${glob}")
        endif()
    endforeach()
endif()
message(STATUS "installed as a desktop needs it")
