# The options a target of the project is compiled and linked with, set on the target itself so
# that no directory hands them down unseen. Every target of src/, tests/, bench/ and fuzz/ calls
# this (the libraries of src/ through selva_layer_headers).
function(selva_set_options target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    set_property(TARGET ${target} PROPERTY SELVA_OPTIONS_SET TRUE)
    # The same seed must give the same run on every machine: no fused multiply-add.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
    # The program's own code also keeps clear of a name hiding another and of an implicit
    # conversion that could change a value.
    set(src ${PROJECT_SOURCE_DIR}/src)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX src ${folder} NORMALIZE in_src)
    if(in_src)
        target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
    endif()
    if(SELVA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    set(links FALSE)
    if(type STREQUAL "EXECUTABLE")
        set(links TRUE)
    endif()
    if(SELVA_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        if(links)
            target_link_options(${target} PRIVATE -fsanitize=address,undefined)
        endif()
    endif()
    # Hardening, as Debian builds its packages: the sanitizer builds leave it to the sanitizers,
    # glibc's checks need the optimiser, and WebAssembly has neither a stack guard nor an ELF
    # loader.
    if(NOT SELVA_SANITIZE AND NOT SELVA_FUZZ AND NOT EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -fstack-protector-strong
                               -Werror=format-security)
        target_compile_definitions(${target} PRIVATE
                                   $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
        if(links)
            target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
        endif()
    endif()
    if(SELVA_FUZZ)
        # Every library carries the fuzzer's coverage counters; only the targets link its main.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        if(links)
            target_link_options(${target} PRIVATE -fsanitize=address,undefined)
        endif()
    endif()
    if(EMSCRIPTEN)
        # The command line's messages come from exceptions, which the page catches.
        target_compile_options(${target} PRIVATE -fexceptions)
        if(links)
            target_link_options(${target} PRIVATE -fexceptions)
        endif()
    endif()
endfunction()

# A target made without selva_set_options would build without -ffp-contract=off, and a seed could
# give another run on another machine: the configure refuses it, in DIRECTORY and below.
function(selva_check_options directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(options_set ${target} SELVA_OPTIONS_SET)
        if(NOT type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$" AND NOT options_set)
            message(FATAL_ERROR "${target} has no selva_set_options(${target}): see "
                                "cmake/options.cmake")
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        selva_check_options(${subdirectory})
    endforeach()
endfunction()
