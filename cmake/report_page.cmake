# The charting libraries that `report --html` bundles into its page come from the npm registry,
# pinned by web/report/package-lock.json. npm ci installs them, here at the configure, only when
# the lockfile's content differs from the one node_modules was installed from (a checkout that
# rewrites the same lockfile installs nothing). npm ci empties node_modules before it installs,
# so it installs into a copy beside it, which replaces node_modules only once it has finished:
# a failure, offline say, leaves the old libraries as they were.
set(SELVA_REPORT_WEB ${PROJECT_SOURCE_DIR}/web/report)
set(modules ${SELVA_REPORT_WEB}/node_modules)
set(lock ${SELVA_REPORT_WEB}/package-lock.json)
set(stamp ${modules}/.selva-lock-sha256)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${lock} ${SELVA_REPORT_WEB}/package.json)
file(SHA256 ${lock} lock_hash)
set(installed_hash "")
if(EXISTS ${stamp})
    file(READ ${stamp} installed_hash)
endif()
if(NOT installed_hash STREQUAL lock_hash)
    find_program(SELVA_NPM npm)
    if(NOT SELVA_NPM)
        message(FATAL_ERROR "The report page's charting libraries need npm (Debian's npm) to "
                            "install them: apt-get install npm, or run ./run.sh or ./test.sh")
    endif()
    set(staging ${SELVA_REPORT_WEB}/node_modules.new)
    file(REMOVE_RECURSE ${staging})
    file(MAKE_DIRECTORY ${staging})
    file(COPY ${lock} ${SELVA_REPORT_WEB}/package.json DESTINATION ${staging})
    message(STATUS "Installing the report page's libraries: npm ci for ${SELVA_REPORT_WEB}")
    # Vega-Lite asks for a newer Node.js for its command-line tools, which the page does not use.
    execute_process(COMMAND ${SELVA_NPM} ci --ignore-scripts --no-audit --no-fund --loglevel=error
                    WORKING_DIRECTORY ${staging} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE_RECURSE ${staging})
        message(FATAL_ERROR "npm ci for ${SELVA_REPORT_WEB} failed; node_modules is unchanged")
    endif()
    file(WRITE ${staging}/node_modules/.selva-lock-sha256 ${lock_hash})
    file(REMOVE_RECURSE ${modules})
    file(RENAME ${staging}/node_modules ${modules})
    file(REMOVE_RECURSE ${staging})
endif()

set(SELVA_REPORT_VEGA ${modules}/vega/build/vega.min.js)
set(SELVA_REPORT_VEGA_LITE ${modules}/vega-lite/build/vega-lite.min.js)

# Every installed package's licence, as the page shows them: the libraries are built from many.
file(READ ${lock} lock_text)
string(JSON count LENGTH "${lock_text}" packages)
math(EXPR last "${count} - 1")
set(licences "")
foreach(i RANGE ${last})
    string(JSON place MEMBER "${lock_text}" packages ${i})
    if(place STREQUAL "")
        continue()
    endif()
    string(JSON version GET "${lock_text}" packages ${place} version)
    string(JSON licence ERROR_VARIABLE none GET "${lock_text}" packages ${place} license)
    string(REGEX REPLACE "^.*node_modules/" "" name ${place})
    string(APPEND licences "== ${name} ${version} (${licence})\n\n")
    file(GLOB texts ${SELVA_REPORT_WEB}/${place}/LICEN[CS]E* ${SELVA_REPORT_WEB}/${place}/licen[cs]e*)
    foreach(text IN LISTS texts)
        file(READ ${text} body)
        string(APPEND licences "${body}\n")
    endforeach()
endforeach()
set(SELVA_REPORT_LICENCES ${PROJECT_BINARY_DIR}/report-page/licences.txt)
# Rewritten only when it changes, so that a configure rebuilds nothing.
file(WRITE ${SELVA_REPORT_LICENCES}.new "${licences}")
file(COPY_FILE ${SELVA_REPORT_LICENCES}.new ${SELVA_REPORT_LICENCES} ONLY_IF_DIFFERENT)
file(REMOVE ${SELVA_REPORT_LICENCES}.new)
