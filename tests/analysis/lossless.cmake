# Lossless analysis, decoders, options and the transform.
lumora_add_test(analysis_lossless_tests
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_signals.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_signals.h
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_verdict_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_options_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_reading_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/decoder_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/fft_test.cpp
    LIBS lumora_analysis_objects lumora_test_audio lumora_test_support
    LABELS analysis)
# The tests reach the library's internals (decoders, transform) by their source paths.
target_include_directories(analysis_lossless_tests PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
