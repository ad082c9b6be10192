# Writes OUT with the commit of the checkout at SOURCE, rewritten only when it changes, so that
# --version names the commit the program was built from.
set(commit "")
if(EXISTS ${SOURCE}/.git)
    execute_process(COMMAND git rev-parse --short=12 HEAD
                    WORKING_DIRECTORY ${SOURCE}
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND git status --porcelain --untracked-files=no
                    WORKING_DIRECTORY ${SOURCE}
                    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(commit AND changes)
        string(APPEND commit "+changes")
    endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "#define SELVA_COMMIT \"${commit}\"\n" @ONLY)
