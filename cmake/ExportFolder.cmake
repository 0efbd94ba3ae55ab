# Layers that the build enforces: each library reaches only its own folder of src/ and those of
# the libraries it links, the layers below it. A library's include folder, generated in the
# build, holds one link named after its source folder, so that "font/Glyph.h" keeps its
# spelling while nothing else of src/ can be found through it; a file in src/base that
# includes "font/Glyph.h" fails to build.
function(orvex_export_folder target folder)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    elseif(type MATCHES "EXECUTABLE|MODULE_LIBRARY")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
