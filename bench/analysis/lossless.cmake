# la_analyze against a decode-only pass of the same files, and our transform against
# FFTW (benchmark only, when libfftw3-dev is installed).
add_executable(analysis_lossless_bench ${CMAKE_CURRENT_SOURCE_DIR}/lossless_bench.cpp)
target_include_directories(analysis_lossless_bench PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
target_link_libraries(analysis_lossless_bench PRIVATE lumora_analysis_objects lumora_bench_audio
    benchmark::benchmark)
lumora_warnings(analysis_lossless_bench)
pkg_check_modules(LA_BENCH_FFTW IMPORTED_TARGET fftw3f)
if(LA_BENCH_FFTW_FOUND)
    target_link_libraries(analysis_lossless_bench PRIVATE PkgConfig::LA_BENCH_FFTW)
    target_compile_definitions(analysis_lossless_bench PRIVATE LA_BENCH_HAVE_FFTW)
endif()
