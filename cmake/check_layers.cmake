# Fails when an #include climbs a layer of the application library.
#
#   cmake -DLUMORA_ROOT=<source dir> -P cmake/check_layers.cmake
#
# Each folder directly under app/ is one area; an area may include its own headers and
# those of the areas listed for it below. The files directly in app/ put the library
# together and may include any area. analysis/ is reached only through its C header
# (analysis/include), and analysis/ itself includes nothing of the application.
# An include is classified by the file it names, found the way the compiler would find it
# (beside the including file, then under each include root), so a relative include
# that climbs out of its area is judged by where it lands.

cmake_minimum_required(VERSION 3.25)

if(NOT LUMORA_ROOT)
    message(FATAL_ERROR "usage: cmake -DLUMORA_ROOT=<source dir> -P check_layers.cmake")
endif()
cmake_path(ABSOLUTE_PATH LUMORA_ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/+$" "" root "${root}")

# What each area may use besides itself: core <- domain <- data <- audio <- ui <- shell <-
# features, with l10n beside core (usable by ui, shell and features).
set(uses_core)
set(uses_l10n core)
set(uses_domain core)
set(uses_data core domain)
set(uses_audio core domain data)
set(uses_ui core l10n domain data audio)
set(uses_shell core l10n domain data audio ui)
set(uses_features core l10n domain data audio ui shell)
set(known_areas core l10n domain data audio ui shell features)
# The areas that may include the analysis library's C header.
set(analysis_users audio ui shell features)

# The include roots of the application's targets, in the compiler's order. analysis/src
# is not one of them; it comes last only to catch an include of its internals.
set(app_roots "${root}/app" "${root}/common/include" "${root}/analysis/include" "${root}")
set(analysis_roots "${root}/analysis/src" "${root}/analysis/include")
set(probe_roots "${root}/analysis/src" "${root}/app" "${root}/common/include")

# The file an include names, or "" when it is none of the project's (a system header).
function(resolve_include including_dir name roots out)
    foreach(base IN ITEMS "${including_dir}" ${roots})
        set(candidate "${base}/${name}")
        if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
            cmake_path(NORMAL_PATH candidate)
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# Where a project file lies: an area of app/, "app" for the files directly in app/,
# "analysis-api", "analysis-internal", "common", or "elsewhere".
function(place_of path out)
    string(LENGTH "${root}/" prefix_length)
    string(SUBSTRING "${path}" ${prefix_length} -1 relative)
    if(relative MATCHES "^app/([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(relative MATCHES "^app/[^/]+$")
        set(${out} "app" PARENT_SCOPE)
    elseif(relative MATCHES "^analysis/include/")
        set(${out} "analysis-api" PARENT_SCOPE)
    elseif(relative MATCHES "^analysis/")
        set(${out} "analysis-internal" PARENT_SCOPE)
    elseif(relative MATCHES "^common/")
        set(${out} "common" PARENT_SCOPE)
    else()
        set(${out} "elsewhere" PARENT_SCOPE)
    endif()
endfunction()

# The quoted and bracketed names a file includes.
function(includes_of file out)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(names)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]+)[\">]")
            list(APPEND names "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(sources_glob *.h *.hpp *.c *.cc *.cpp *.inl)
set(violations 0)

function(report text)
    message("${text}")
    math(EXPR count "${violations} + 1")
    set(violations ${count} PARENT_SCOPE)
endfunction()

# The application library.
set(app_globs)
foreach(pattern IN LISTS sources_glob)
    list(APPEND app_globs "${root}/app/${pattern}")
endforeach()
file(GLOB_RECURSE app_files LIST_DIRECTORIES false ${app_globs})
list(SORT app_files)
foreach(file IN LISTS app_files)
    place_of("${file}" area)
    string(LENGTH "${root}/" prefix_length)
    string(SUBSTRING "${file}" ${prefix_length} -1 shown)
    if(NOT area STREQUAL "app" AND NOT area IN_LIST known_areas)
        report("${shown}: app/${area} is in no layer; add it to cmake/check_layers.cmake")
        continue()
    endif()
    cmake_path(GET file PARENT_PATH dir)
    includes_of("${file}" names)
    foreach(name IN LISTS names)
        resolve_include("${dir}" "${name}" "${app_roots}" target)
        if(target STREQUAL "")
            # Not reachable through the include roots: an internal analysis header named
            # by its path below analysis/src is still one.
            resolve_include("${root}/analysis/src" "${name}" "" target)
            if(target STREQUAL "")
                continue()
            endif()
        endif()
        place_of("${target}" used)
        if(area STREQUAL "app" OR used STREQUAL area OR used STREQUAL "common")
            continue()
        endif()
        if(used STREQUAL "analysis-api")
            if(NOT area IN_LIST analysis_users)
                report("${shown}: includes \"${name}\"; ${area} may not use the analysis library")
            endif()
        elseif(used STREQUAL "analysis-internal")
            report("${shown}: includes \"${name}\", inside analysis/; use its C header instead")
        elseif(used IN_LIST known_areas)
            if(NOT used IN_LIST uses_${area})
                report("${shown}: includes \"${name}\" of ${used}, which ${area} may not use")
            endif()
        elseif(used STREQUAL "app")
            report("${shown}: includes \"${name}\", which only the library's own root may use")
        else()
            report("${shown}: includes \"${name}\", which lies outside the application")
        endif()
    endforeach()
endforeach()

# The analysis library knows nothing of the application.
set(analysis_globs)
foreach(pattern IN LISTS sources_glob)
    list(APPEND analysis_globs "${root}/analysis/src/${pattern}" "${root}/analysis/include/${pattern}")
endforeach()
file(GLOB_RECURSE analysis_files LIST_DIRECTORIES false ${analysis_globs})
list(SORT analysis_files)
foreach(file IN LISTS analysis_files)
    string(LENGTH "${root}/" prefix_length)
    string(SUBSTRING "${file}" ${prefix_length} -1 shown)
    cmake_path(GET file PARENT_PATH dir)
    includes_of("${file}" names)
    foreach(name IN LISTS names)
        resolve_include("${dir}" "${name}" "${analysis_roots}" target)
        if(NOT target STREQUAL "")
            continue()
        endif()
        resolve_include("${dir}" "${name}" "${probe_roots}" target)
        if(NOT target STREQUAL "")
            report("${shown}: includes \"${name}\"; the analysis library includes nothing of the application")
        endif()
    endforeach()
endforeach()

list(LENGTH app_files app_count)
list(LENGTH analysis_files analysis_count)
if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) break the layers")
endif()
message("Include layers: ${app_count} application and ${analysis_count} analysis files checked")
