# Runs the include-layer check on one small tree per case and compares its verdict.
#   cmake -DLUMORA_LAYER_SCRIPT=<check_layers.cmake> -DLUMORA_WORK_DIR=<dir> -P layer_cases.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: "<expected pass|fail>|<including file>|<include as written>|<file it names>".
# The named file is created (empty) so that the include resolves as it would in a build.
set(cases
    "pass|app/domain/track.h|\"core/result.h\"|app/core/result.h"
    "fail|app/core/result.h|\"domain/track.h\"|app/domain/track.h"
    "pass|app/data/db.cpp|\"domain/track.h\"|app/domain/track.h"
    "fail|app/data/db.cpp|\"audio/engine.h\"|app/audio/engine.h"
    "pass|app/l10n/texts.cpp|\"core/result.h\"|app/core/result.h"
    "fail|app/l10n/texts.cpp|\"domain/track.h\"|app/domain/track.h"
    "pass|app/ui/view.cpp|\"l10n/texts.h\"|app/l10n/texts.h"
    "fail|app/data/db.cpp|\"l10n/texts.h\"|app/l10n/texts.h"
    "fail|app/core/result.h|\"l10n/texts.h\"|app/l10n/texts.h"
    "pass|app/ui/view.cpp|\"audio/engine.h\"|app/audio/engine.h"
    "fail|app/audio/engine.cpp|\"ui/view.h\"|app/ui/view.h"
    "pass|app/shell/frame.cpp|\"ui/view.h\"|app/ui/view.h"
    "fail|app/ui/view.cpp|\"shell/frame.h\"|app/shell/frame.h"
    "pass|app/features/search/page.cpp|\"shell/frame.h\"|app/shell/frame.h"
    "pass|app/features/search/page.cpp|\"l10n/texts.h\"|app/l10n/texts.h"
    "fail|app/shell/frame.cpp|\"features/search/page.h\"|app/features/search/page.h"
    "pass|app/application.cpp|\"features/search/page.h\"|app/features/search/page.h"
    "fail|app/core/result.h|\"application.h\"|app/application.h"
    "pass|app/audio/sub/a.cpp|\"b.h\"|app/audio/sub/b.h"
    "fail|app/data/local/a.cpp|\"../../ui/view.h\"|app/ui/view.h"
    "pass|app/audio/analysis/bindings.h|<lumora_analysis.h>|analysis/include/lumora_analysis.h"
    "fail|app/data/db.cpp|<lumora_analysis.h>|analysis/include/lumora_analysis.h"
    "fail|app/audio/analysis/bindings.h|\"decode/decoder.h\"|analysis/src/decode/decoder.h"
    "fail|app/audio/analysis/bindings.h|\"analysis/src/decode/decoder.h\"|analysis/src/decode/decoder.h"
    "pass|app/audio/platform.cpp|\"lumora/method_channel.h\"|common/include/lumora/method_channel.h"
    "pass|app/core/a.cpp|<QString>|"
    "fail|app/newarea/a.cpp|\"core/result.h\"|app/core/result.h"
    "pass|analysis/src/decode/decoder.cpp|\"lumora_analysis.h\"|analysis/include/lumora_analysis.h"
    "fail|analysis/src/decode/decoder.cpp|\"core/result.h\"|app/core/result.h"
)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
    math(EXPR index "${index} + 1")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 expected)
    list(GET fields 1 including)
    list(GET fields 2 written)
    list(LENGTH fields field_count)
    set(named "")
    if(field_count GREATER 3)
        list(GET fields 3 named)
    endif()

    set(tree "${LUMORA_WORK_DIR}/case${index}")
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}/app/core" "${tree}/analysis/src" "${tree}/analysis/include")
    if(NOT named STREQUAL "")
        file(WRITE "${tree}/${named}" "#pragma once\n")
    endif()
    file(WRITE "${tree}/${including}" "#include ${written}\n")

    execute_process(COMMAND ${CMAKE_COMMAND} -DLUMORA_ROOT=${tree} -P ${LUMORA_LAYER_SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(result EQUAL 0)
        set(verdict pass)
    else()
        set(verdict fail)
    endif()
    if(NOT verdict STREQUAL expected)
        message("case ${index}: ${including} including ${written}: expected ${expected}, got ${verdict}\n${out}${err}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${index} layer cases went wrong")
endif()
message("${index} layer cases as expected")
