# Run by the install script before it copies anything, with `built` the files that the build
# makes for it and `build` the build tree: an install that cannot finish copies nothing.
set(missing "")
foreach(file IN LISTS built)
    if(NOT EXISTS "${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "nothing installed: not built yet:\n  ${missing}\n"
                        "Build everything first: cmake --build ${build}")
endif()
