# Builds two targets of test code with the suites' own settings (include path, unity
# batches, precompiled headers): one using Qt Test's tools must build, one using its check
# macros must not, each use refused where it is written.
#   cmake -DLUMORA_BUILD_DIR=<build dir> -DLUMORA_GENERATOR=<generator> -P qtest_check_cases.cmake

cmake_minimum_required(VERSION 3.25)

# Each refused source uses one check macro on line 4, after its own way into Qt Test.
set(refused refused_try_compare.cpp refused_verify.cpp refused_compare.cpp
            refused_expect_fail.cpp)

# Keep going past the first failing batch, so that every refused use is reported.
set(keep_going)
if(LUMORA_GENERATOR MATCHES "Ninja")
    set(keep_going -- -k 0)
elseif(LUMORA_GENERATOR MATCHES "Makefiles")
    set(keep_going -- -k)
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${LUMORA_BUILD_DIR} --target qtest_tools_allowed
    RESULT_VARIABLE allowed_result OUTPUT_VARIABLE allowed_output ERROR_VARIABLE allowed_output)
if(NOT allowed_result EQUAL 0)
    message(FATAL_ERROR "Qt Test's tools no longer compile in a test:\n${allowed_output}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${LUMORA_BUILD_DIR} --target qtest_checks_refused ${keep_going}
    RESULT_VARIABLE refused_result OUTPUT_VARIABLE refused_output ERROR_VARIABLE refused_output)
if(refused_result EQUAL 0)
    message(FATAL_ERROR "Test code using Qt Test's check macros built:\n${refused_output}")
endif()

set(failures 0)
foreach(source IN LISTS refused)
    string(REPLACE "." "\\." pattern "${source}")
    if(refused_output MATCHES "${pattern}:4:[0-9]+: error: attempt to use (a )?poisoned")
        message(STATUS "refused where written: ${source}")
    else()
        message(SEND_ERROR "no refusal at ${source}:4")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} use(s) not refused; the build said:\n${refused_output}")
endif()
