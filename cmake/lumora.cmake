# Shared build settings for every target of the project.

if(LUMORA_SANITIZE)
    # -O1 keeps the sanitized tests quick; -g1 keeps file and line in reports at a
    # fraction of the cost of full debug information.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
    add_link_options(-fsanitize=address,undefined)
endif()

# A compiler cache where the machine has one: a build made again, in this folder or in a
# fresh clone at the same place, takes its unchanged objects from the cache (kept outside
# the source tree, in ccache's own folder). The precompiled headers are cached too: their
# inputs are hashed, not their times. A launcher given on the command line wins.
option(LUMORA_CCACHE "Compile through ccache when it is installed" ON)
if(LUMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(LUMORA_CCACHE_PROGRAM ccache)
    find_program(LUMORA_ENV_PROGRAM env)
    if(LUMORA_CCACHE_PROGRAM AND LUMORA_ENV_PROGRAM)
        set(launcher ${LUMORA_ENV_PROGRAM}
            CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${LUMORA_CCACHE_PROGRAM})
        set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
        set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    endif()
endif()

# A faster linker where the machine has one: mold, else lld, else the compiler's default.
option(LUMORA_FAST_LINKER "Link with mold or lld when either is installed" ON)
if(LUMORA_FAST_LINKER)
    include(CheckLinkerFlag)
    foreach(linker mold lld)
        check_linker_flag(CXX "-fuse-ld=${linker}" LUMORA_HAS_LINKER_${linker})
        if(LUMORA_HAS_LINKER_${linker})
            add_link_options(-fuse-ld=${linker})
            break()
        endif()
    endforeach()
endif()

# Which tests a build makes: all of them, or (the normal half of `make test`) only those
# the sanitizer build cannot run, the views and what needs them. The sanitizer half runs
# the rest under the sanitizers, so each suite runs once.
set(LUMORA_TEST_SCOPE all CACHE STRING "Tests to build: all, or views (only what the sanitizer build leaves out)")
set_property(CACHE LUMORA_TEST_SCOPE PROPERTY STRINGS all views)
if(NOT LUMORA_TEST_SCOPE MATCHES "^(all|views)$")
    message(FATAL_ERROR "LUMORA_TEST_SCOPE is all or views, not '${LUMORA_TEST_SCOPE}'")
endif()
if(LUMORA_SANITIZE AND LUMORA_TEST_SCOPE STREQUAL "views")
    message(FATAL_ERROR "The sanitizer build has no views: LUMORA_TEST_SCOPE=views leaves it no test")
endif()

# Warnings for our own targets (not for code that Qt's tools generate into them).
function(lumora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(LUMORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

option(LUMORA_FUZZ "Build libFuzzer targets (needs clang)" OFF)

if(LUMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LUMORA_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    # A fuzzer only steers by the edges it sees, so every library it may call into
    # carries coverage instrumentation; the runtime comes with the fuzzer binaries.
    # Set for every target alike, so the shared precompiled headers below still match.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

option(LUMORA_PCH "Precompile the common Qt and standard headers once for all targets" ON)

# Test code is compiled on every change and runs briefly, over libraries compiled as
# usual: unoptimised it compiles in half the time (the sanitizers still check it). The
# test sources, their entry and their precompiled headers share this level.
set(LUMORA_TEST_CODE_OPTIONS -O0 CACHE STRING "Compile options of the test suites' own code")

# Nearly every source of the application and its tests includes the headers of
# cmake/pch/. They are compiled once into each of two holder targets and every target
# reuses that result, which cuts most of the build's time. The compile options that
# matter (language level, optimisation, PIC, sanitizers) are the same for all targets.
if(LUMORA_PCH)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
    find_package(GTest REQUIRED)
    foreach(kind common test)
        add_library(lumora_pch_${kind} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/holder.cpp)
        target_link_libraries(lumora_pch_${kind} PRIVATE Qt6::Core)
        lumora_warnings(lumora_pch_${kind})
        target_precompile_headers(lumora_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
    endforeach()
    target_link_libraries(lumora_pch_test PRIVATE GTest::gtest)
    target_compile_options(lumora_pch_test PRIVATE ${LUMORA_TEST_CODE_OPTIONS})
endif()

# lumora_precompile(<target> [common|test])
function(lumora_precompile target)
    set(kind common)
    if(ARGC GREATER 1)
        set(kind ${ARGV1})
    endif()
    if(LUMORA_PCH)
        target_precompile_headers(${target} REUSE_FROM lumora_pch_${kind})
    endif()
    if(kind STREQUAL "test")
        target_compile_options(${target} PRIVATE ${LUMORA_TEST_CODE_OPTIONS})
    endif()
endfunction()


option(LUMORA_UNITY "Compile each target's sources in batches (unity build)" ON)
set(LUMORA_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

# Batches a target's sources into few compilations: the shared headers are read and their
# inline code compiled once a batch instead of once a file. A source that cannot share a
# batch carries SKIP_UNITY_BUILD_INCLUSION, with the reason beside it.
function(lumora_unity target)
    if(LUMORA_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMORA_UNITY_BATCH})
    endif()
endfunction()

# A static library of one area of the application.
function(lumora_add_library name)
    add_library(${name} STATIC ${ARGN})
    lumora_warnings(${name})
    lumora_unity(${name})
    lumora_precompile(${name})
endfunction()

# Every libFuzzer binary, and only what they need: `make build-fuzz` builds this.
if(LUMORA_FUZZ)
    add_custom_target(fuzzers)
endif()

# lumora_add_fuzzer(<name> SOURCES ... LIBS ... CORPUS <dir> [DICT <file>])
# The sources define LLVMFuzzerTestOneInput. Every build replays the seed corpus as a
# CTest test (under the sanitizers in the sanitizer build), with the words of the
# dictionary (libFuzzer's -dict= file) when there is one; with LUMORA_FUZZ on, <name> is
# also a real libFuzzer binary, put in fuzz/ of the build folder.
function(lumora_add_fuzzer name)
    cmake_parse_arguments(F "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
    if(NOT LUMORA_BUILD_TESTS OR LUMORA_TEST_SCOPE STREQUAL "views")
        return()
    endif()
    add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    lumora_warnings(${name}_replay)
    set(dict)
    if(F_DICT)
        set(dict -dict=${F_DICT})
    endif()
    add_test(NAME ${name}_corpus COMMAND ${name}_replay ${dict} ${F_CORPUS})
    set_tests_properties(${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    if(LUMORA_FUZZ)
        add_executable(${name} ${F_SOURCES})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        add_dependencies(fuzzers ${name})
    endif()
endfunction()

# AUTOMOC gathers the moc output of a target's headers into one mocs_compilation.cpp,
# which is compiled with the target's precompiled headers. For a target with no header to
# moc (every test suite: their classes are moc'ed into their own sources) that file is
# empty, yet loading the ~150 MB of precompiled headers costs a second per target, more
# than a hundred seconds a build. Such a target's file is compiled without them. Which
# headers AUTOMOC reads: those listed and those beside a listed source with its base name.
# A guess that goes stale (a header gains Q_OBJECT) only costs time: the file is still
# compiled, without the precompiled headers.
function(lumora_moc_without_pch_where_empty)
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            lumora_moc_without_pch_if_empty(${target} ${dir})
        endforeach()
    endwhile()
endfunction()

function(lumora_moc_without_pch_if_empty target dir)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        return()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(sources ${target} SOURCES)
    if(NOT automoc OR NOT sources)
        return()
    endif()
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR source MATCHES "_autogen/")
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
        if(source MATCHES "\\.(h|hpp|hxx)$")
            set(candidates ${source})
        elseif(source MATCHES "\\.(cpp|cc|cxx)$")
            string(REGEX REPLACE "\\.[^.]+$" "" base ${source})
            set(candidates ${base}.h ${base}.hpp ${base}.hxx ${base}_p.h)
        else()
            continue()
        endif()
        foreach(header IN LISTS candidates)
            if(EXISTS ${header})
                file(STRINGS ${header} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
                if(found)
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
