# Shared build settings for every target of the project.

if(LUMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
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
