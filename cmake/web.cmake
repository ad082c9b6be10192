# The web page: the interactive program built with emscripten into one selvagorium.html. The
# sandbox sees none of the host's libraries; CLI11 and toml++ can be headers only, so those are
# lent to it.
set(SELVA_TESTS OFF)
set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/CLI ${host_headers}/CLI SYMBOLIC)
file(CREATE_LINK /usr/include/toml++ ${host_headers}/toml++ SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_headers})
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
target_include_directories(tomlplusplus::tomlplusplus SYSTEM INTERFACE ${host_headers})
target_compile_definitions(tomlplusplus::tomlplusplus INTERFACE TOML_HEADER_ONLY=1)

# Debian's emscripten runs its JavaScript optimiser with node, which finds acorn only here.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# Waits yield to the browser through Asyncify. The page holds the WebAssembly, the script and
# the font.
function(selva_web_page target)
    set(web ${PROJECT_SOURCE_DIR}/web)
    set_target_properties(${target} PROPERTIES SUFFIX .html)
    # The lesson presets' sources, from which the page makes them.
    set(presets ${PROJECT_SOURCE_DIR}/presets)
    file(GLOB sources CONFIGURE_DEPENDS ${presets}/*.set)
    list(APPEND sources ${presets}/presets.toml)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME)
        target_link_options(${target} PRIVATE "SHELL:--embed-file ${source}@/presets/${name}")
    endforeach()
    target_link_options(${target} PRIVATE
        -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sSINGLE_FILE=1 -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS -sMINIFY_HTML=0
        "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/cp437-font.js"
        "SHELL:--pre-js ${web}/page.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${web}/shell.html ${web}/cp437-font.js ${web}/page.js ${sources})
endfunction()

add_subdirectory(src)
add_subdirectory(bench)
