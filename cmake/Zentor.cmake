# Build helpers shared by every source and test folder.

set(ZENTOR_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# CI builds with every warning an error, so that a new one stops the landing that brings it.
option(ZENTOR_WERROR "Treat compiler warnings as errors" OFF)
if(ZENTOR_WERROR)
    add_compile_options(-Werror)
endif()

if(ZENTOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZENTOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt)
    add_link_options(-fsanitize=address,undefined)
endif()

# __FILE__ holds the path from the repository root ("cmn/util/MorvelLib.cpp"); the assertion
# hub makes the source name that reports carry from it.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

# zentor_library(NAME [DEPS dep...] [PACKAGES pkg-config-module...] [EXCLUDE subfolder...])
# One library from every .cpp in the calling folder and its subfolders (but the excluded ones,
# which build libraries of their own), with an alias
# zentor::NAME. Static, but shared where ZENTOR_SHARED_LIBS is on: the sanitized build links
# some sixty programs and test executables, and a shared library is one copy on disk for all.
function(zentor_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PACKAGES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    if(sources)
        if(ZENTOR_SHARED_LIBS)
            add_library(${name} SHARED ${sources})
            install(TARGETS ${name} LIBRARY DESTINATION ${ZENTOR_INSTALL_LIBDIR})
        else()
            add_library(${name} STATIC ${sources})
        endif()
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    add_library(zentor::${name} ALIAS ${name})
    target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
    if(sources)
        target_compile_options(${name} PRIVATE ${ZENTOR_WARNINGS})
        # The standard headers nearly every source includes, parsed once per library.
        target_precompile_headers(${name} PRIVATE <cstdint> <string> <vector> <memory>
                                  <algorithm> <map> <unordered_map> <functional>)
    endif()
    if(ARG_DEPS)
        target_link_libraries(${name} ${scope} ${ARG_DEPS})
    endif()
    if(ARG_PACKAGES)
        find_package(PkgConfig REQUIRED)
        pkg_check_modules(${name}_pkgs REQUIRED IMPORTED_TARGET ${ARG_PACKAGES})
        target_link_libraries(${name} ${scope} PkgConfig::${name}_pkgs)
    endif()
endfunction()

# zentor_test(NAME [SHARDS n] [DEPS dep...] [SOURCES extra.cpp...] [EXCLUDE subfolder...])
# One GoogleTest executable from every .cpp in the calling folder and its subfolders (but the
# excluded ones, which build tests of their own). CTest
# runs it as n shards, each a process that runs its share of the test cases, so the run stays
# parallel without paying a process start per case; a failing shard prints only the failed
# cases, by name.
function(zentor_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "DEPS;SOURCES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    add_executable(${name} ${sources} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${ZENTOR_WARNINGS})
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cc)
    # The test framework's headers are most of what a test file compiles.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
                              <memory> <functional> <map>)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zentor::test_support GTest::gtest
                                          GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        ZENTOR_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(test ${name}/${index})
        add_test(NAME ${test} COMMAND ${name})
        set_tests_properties(${test} PROPERTIES TIMEOUT 900 ENVIRONMENT
            "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_BRIEF=1;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endforeach()
endfunction()

# zentor_fuzz(NAME SOURCE [DEPS dep...]): a libFuzzer target, built with clang only.
function(zentor_fuzz name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()

# zentor_skip_unity_batches(LIST): every source named in LIST (one path from the repository root
# a line, "#" starts a comment) compiles alone in a unity build, in every folder that builds it;
# every other source of a batch starts without the assertion source name of the one before.
function(zentor_skip_unity_batches list)
    file(STRINGS ${list} names REGEX "^[^#]")
    set(sources)
    foreach(name IN LISTS names)
        string(STRIP "${name}" name)
        if(name)
            list(APPEND sources ${CMAKE_SOURCE_DIR}/${name})
        endif()
    endforeach()
    set(folders ${CMAKE_SOURCE_DIR})
    set(pending ${CMAKE_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending folder)
        get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${below})
        list(APPEND pending ${below})
    endwhile()
    if(sources)
        set_source_files_properties(${sources} DIRECTORY ${folders}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    # Each source of a batch reports its own assertions (gen/Assert.h).
    foreach(folder IN LISTS folders)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
                set_property(TARGET ${target} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE
                             "#undef ZASSERT_SOURCE")
                # A generated parser keeps its own tables and macros: each compiles alone.
                get_target_property(target_sources ${target} SOURCES)
                foreach(source IN LISTS target_sources)
                    if(source MATCHES "^${CMAKE_BINARY_DIR}/")
                        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
endfunction()
