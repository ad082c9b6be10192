# Compiles SOURCE, which includes HEADER, with the include directories INCLUDES (separated by
# "|") of one target. EXPECT "compiles" wants it to compile; "refused" wants the compiler not to
# find HEADER, a header that does exist in src/, so that no other error can pass for a refusal.
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${includes} ${SOURCE}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(EXPECT STREQUAL "compiles")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${HEADER} should compile here:\n${errors}")
    endif()
elseif(EXPECT STREQUAL "refused")
    if(NOT EXISTS ${SOURCE_ROOT}/${HEADER})
        message(FATAL_ERROR "${HEADER} is not a header of src/: the check would prove nothing")
    endif()
    string(FIND "${errors}" "${HEADER}: No such file or directory" missing)
    if(status EQUAL 0 OR missing EQUAL -1)
        message(FATAL_ERROR "${HEADER} should not be found here:\n${errors}")
    endif()
else()
    message(FATAL_ERROR "EXPECT is compiles or refused, not '${EXPECT}'")
endif()
