# Shared build settings for every target of the project.

if(LUMORA_SANITIZE)
    # -O1 keeps the sanitized tests quick; -g1 keeps file and line in reports at a
    # fraction of the cost of full debug information.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own targets (not for code that Qt's tools generate into them).
function(lumora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(LUMORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A static library of one area of the application.
function(lumora_add_library name)
    add_library(${name} STATIC ${ARGN})
    lumora_warnings(${name})
endfunction()

option(LUMORA_FUZZ "Build libFuzzer targets (needs clang)" OFF)

# lumora_add_fuzzer(<name> SOURCES ... LIBS ... CORPUS <dir>)
# The sources define LLVMFuzzerTestOneInput. Every build replays the seed corpus as a
# CTest test (under the sanitizers in the sanitizer build); with LUMORA_FUZZ on and
# clang, <name> is also a real libFuzzer binary.
function(lumora_add_fuzzer name)
    cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    if(NOT LUMORA_BUILD_TESTS)
        return()
    endif()
    add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    lumora_warnings(${name}_replay)
    add_test(NAME ${name}_corpus COMMAND ${name}_replay ${F_CORPUS})
    set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    if(LUMORA_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_executable(${name} ${F_SOURCES})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    endif()
endfunction()
