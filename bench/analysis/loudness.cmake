# Loudness measurement against libebur128 (a benchmark-only dependency) over the same
# samples.
pkg_check_modules(BENCH_EBUR128 IMPORTED_TARGET libebur128)
if(BENCH_EBUR128_FOUND)
    add_executable(loudness_bench ${CMAKE_CURRENT_SOURCE_DIR}/loudness_bench.cpp)
    target_include_directories(loudness_bench PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
    target_link_libraries(loudness_bench PRIVATE lumora_analysis_objects PkgConfig::BENCH_EBUR128
        benchmark::benchmark)
    lumora_warnings(loudness_bench)
else()
    message(WARNING "libebur128 not found: the loudness benchmark is not built")
endif()
