# Meter timeline: the builder on generated signals and the exports on generated files.
lumora_add_test(meter_tests
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/meter_core_tests.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/meter_export_tests.cpp
    LIBS lumora_analysis_objects lumora_test_loudness_signal lumora_test_audio lumora_test_support
         PkgConfig::SNDFILE
    LABELS analysis)
target_include_directories(meter_tests PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
