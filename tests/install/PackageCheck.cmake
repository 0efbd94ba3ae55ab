cmake_minimum_required(VERSION 3.25)
# Makes the Debian package of the build as `cpack -G DEB` does and checks it: both programs
# and the tool's import plugin, the desktop entry, the icons, the file types, the manual
# pages, the bash completion, the AppStream metadata, the copyright and the changelog under
# /usr and nothing else, the Qt libraries among its dependencies, and, where lintian is
# installed, no error or warning of lintian's. Run with -DBUILD=<build folder>
# -DCPACK=<cpack> -DSTAGE=<scratch folder>.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${STAGE}" --config "${BUILD}/CPackConfig.cmake"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB package "${STAGE}/orvexfont_*.deb")
if(failed OR NOT package)
    message(FATAL_ERROR "cpack made no package:\n${output}")
endif()

execute_process(COMMAND dpkg-deb --contents "${package}" OUTPUT_VARIABLE contents
    COMMAND_ERROR_IS_FATAL ANY)
foreach(path usr/bin/OrvexFont usr/bin/orvexfont-tool usr/share/applications/orvexfont.desktop
        usr/share/icons/hicolor/scalable/apps/orvexfont.svg
        usr/share/icons/hicolor/48x48/apps/orvexfont.png usr/share/mime/packages/orvexfont.xml
        usr/share/man/man1/OrvexFont.1.gz usr/share/man/man1/orvexfont-tool.1.gz
        usr/share/bash-completion/completions/orvexfont-tool
        usr/share/metainfo/org.example.orvexfont.metainfo.xml
        usr/share/doc/orvexfont/copyright usr/share/doc/orvexfont/changelog.gz)
    if(NOT contents MATCHES " \\./${path}\n")
        message(FATAL_ERROR "the package lacks /${path}")
    endif()
endforeach()
foreach(plugin import codecs)
    if(NOT contents MATCHES " \\./usr/lib/([^/]+/)?orvexfont/orvexfont-tool-${plugin}\\.so\n")
        message(FATAL_ERROR "the package lacks the tool's ${plugin} plugin")
    endif()
endforeach()
# The system's caches are the package manager's to refresh, by their triggers; a package
# carrying one would overwrite the system's.
set(folders "bin|lib/([^/]+/)?orvexfont|share/(applications|icons/hicolor/[^/]+/apps"
    "|mime/packages|man/man1|metainfo|bash-completion/completions|doc/orvexfont)")
string(JOIN "" folders ${folders})
string(REGEX MATCHALL " \\./[^\n]*[^/]\n" files "${contents}")
foreach(file ${files})
    if(NOT file MATCHES "^ \\./usr/(${folders})/[^/]+\n$")
        message(FATAL_ERROR "the package holds an unexpected file:${file}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --field "${package}" Package Version Depends
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
foreach(field "Package: orvexfont" "Depends: .*libqt6widgets6" "Depends: .*libqt6gui6")
    if(NOT fields MATCHES "${field}")
        message(FATAL_ERROR "the package's control lacks \"${field}\":\n${fields}")
    endif()
endforeach()
# Debian's own checks of a package: no error and no warning (information is no verdict).
find_program(lintian lintian)
if(lintian)
    execute_process(COMMAND "${lintian}" --fail-on error,warning "${package}"
        RESULT_VARIABLE failed OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
    message(STATUS "lintian:\n${tags}")
    if(failed)
        message(FATAL_ERROR "lintian found errors or warnings in the package")
    endif()
endif()
message(STATUS "packaged as ${package}")
