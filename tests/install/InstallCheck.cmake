cmake_minimum_required(VERSION 3.25)
# Installs the build into a staging folder and checks what a desktop needs from it: the
# programs, the editor's entry (opening one file, for the two file types), its icon in every
# size, the file types themselves, compiled as the desktop compiles them, the manual pages,
# the tool's bash completion and the AppStream metadata that software centres list the editor
# by. Run with -DBUILD=<build folder> -DSTAGE=<scratch folder>.
file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr
    RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(share "${STAGE}/usr/share")

foreach(installed bin/OrvexFont bin/orvexfont-tool share/applications/orvexfont.desktop
        share/icons/hicolor/scalable/apps/orvexfont.svg share/mime/packages/orvexfont.xml
        share/man/man1/OrvexFont.1.gz share/man/man1/orvexfont-tool.1.gz
        share/bash-completion/completions/orvexfont-tool
        share/metainfo/org.example.orvexfont.metainfo.xml share/doc/orvexfont/copyright
        share/doc/orvexfont/changelog.gz)
    if(NOT EXISTS "${STAGE}/usr/${installed}")
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

# The installed tool finds its plugins in its own library folder, wherever the installation
# was put: it imports, and it writes a PNG sheet through its codecs.
foreach(plugin orvexfont-tool-import.so orvexfont-tool-codecs.so)
    file(GLOB_RECURSE found "${STAGE}/usr/lib/${plugin}")
    if(NOT found)
        message(FATAL_ERROR "not installed: the tool's plugin ${plugin}")
    endif()
endforeach()
execute_process(COMMAND "${STAGE}/usr/bin/orvexfont-tool" import "DejaVu Sans" --pixels 10
        -o "${STAGE}/imported.ldc"
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed OR NOT EXISTS "${STAGE}/imported.ldc")
    message(FATAL_ERROR "the installed tool cannot import: ${errors}")
endif()
execute_process(COMMAND "${STAGE}/usr/bin/orvexfont-tool" convert "${STAGE}/imported.ldc"
        "${STAGE}/imported.png"
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed OR NOT EXISTS "${STAGE}/imported.png")
    message(FATAL_ERROR "the installed tool cannot write a PNG sheet: ${errors}")
endif()

# The icon in each size desktops look for, a PNG of just that size in its folder.
foreach(size 16 22 24 32 48 64 128 256)
    set(icon "${share}/icons/hicolor/${size}x${size}/apps/orvexfont.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "no ${size} px icon")
    endif()
    # A PNG file's signature, then its header chunk: width and height, 4 bytes each.
    file(READ "${icon}" signature HEX LIMIT 8)
    file(READ "${icon}" width HEX OFFSET 16 LIMIT 4)
    file(READ "${icon}" height HEX OFFSET 20 LIMIT 4)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR
            NOT height EQUAL size)
        message(FATAL_ERROR "the ${size} px icon is not a ${size} x ${size} PNG")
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

# The metadata as software centres read it, with the desktop entry it launches.
find_program(appstreamcli appstreamcli)
if(appstreamcli)
    execute_process(COMMAND "${appstreamcli}" validate-tree --no-net "${STAGE}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "appstreamcli refused the AppStream metadata")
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
