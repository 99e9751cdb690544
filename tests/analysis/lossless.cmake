# Lossless analysis, decoders, options and the transform.
lumora_add_test(analysis_lossless_tests
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_verdict_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_options_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/lossless_reading_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/decoder_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/ffmpeg_files.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/ffmpeg_files.h
        ${CMAKE_CURRENT_SOURCE_DIR}/fft_test.cpp
    LIBS lumora_analysis_objects lumora_test_audio lumora_test_support
    LABELS analysis)
# The tests reach the library's internals (decoders, transform) by their source paths.
target_include_directories(analysis_lossless_tests PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)

# Fuzz targets: the decoders' header handling and la_analyze on short files. Seeds are
# made by corpus/make_corpus.py.
lumora_add_fuzzer(analysis_decoder_fuzzer
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decoder_fuzzer.cpp
    LIBS lumora_analysis_objects
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/decoder)
lumora_add_fuzzer(analysis_analyze_fuzzer
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/analyze_fuzzer.cpp
    LIBS lumora_analysis_objects
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/analyze)
foreach(target analysis_decoder_fuzzer analysis_analyze_fuzzer)
    foreach(variant ${target} ${target}_replay)
        if(TARGET ${variant})
            target_include_directories(${variant} PRIVATE ${PROJECT_SOURCE_DIR}/analysis/src)
        endif()
    endforeach()
endforeach()
