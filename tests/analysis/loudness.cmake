# Loudness measurement: the algorithm cores on generated signals, the export on
# generated files, and a cross-check against libebur128 (a test-only dependency: it is
# never linked into the library).
pkg_check_modules(EBUR128 IMPORTED_TARGET libebur128)

set(loudness_test_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/loudness_core_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/loudness_export_tests.cpp)
set(loudness_test_libs lumora_analysis_objects lumora_test_loudness_signal lumora_test_audio
    lumora_test_support PkgConfig::SNDFILE)
if(EBUR128_FOUND)
    list(APPEND loudness_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/loudness_ebur128_tests.cpp)
    list(APPEND loudness_test_libs PkgConfig::EBUR128)
else()
    message(WARNING "libebur128 not found: the loudness cross-check is not built")
endif()

lumora_add_test(loudness_tests COST 45
    SOURCES ${loudness_test_sources}
    LIBS ${loudness_test_libs}
    LABELS analysis)
target_include_directories(loudness_tests PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
