# The project's build functions: runtime libraries in their two flavours, test
# executables registered with CTest, and resource scripts compiled into a
# module by the resource compiler.

# Options every target of the project shares. Every target is position
# independent; no symbol of ours is meant to be replaced by another module's,
# so calls inside a source may be made directly and inlined
# (-fno-semantic-interposition; docs/build-and-ci.md).
function(tw_common_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
                         -fno-strict-aliasing -fno-semantic-interposition)
  if(TW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The class library's DECLARE_ macros declare virtual members that
    # classes with other overrides cannot mark, and its controls' Create
    # hides the window's, as its callers expect (clang's fuzz build only).
    target_compile_options(${target} PRIVATE -Wno-inconsistent-missing-override -Wno-overloaded-virtual)
  endif()
  if(TW_SANITIZE OR TW_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TW_FUZZ)
    # Coverage for libFuzzer in everything a fuzz target runs.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# tw_no_undefined(<target>)
# A shared library names every symbol it needs among its own dependencies.
# The fuzz build leaves the sanitizers' symbols to the program, which carries
# their runtime.
function(tw_no_undefined target)
  if(NOT TW_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# tw_add_fuzz_target(<name> SOURCES ... [LINKS ...] CORPUS <dir> [DICTIONARY <file>]
#                    [PLAIN])
# A libFuzzer program of the fuzz build (TW_FUZZ), run over its committed
# seed corpus by `make fuzz`; a module of the project unless PLAIN (a host
# tool's code). The fuzz runner reads its corpus and dictionary from the file
# <name>.fuzz beside it.
function(tw_add_fuzz_target name)
  cmake_parse_arguments(ARG "PLAIN" "CORPUS;DICTIONARY" "SOURCES;LINKS" ${ARGN})
  if(NOT TW_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(NOT ARG_PLAIN)
    tw_module_sources(${name})
  endif()
  tw_common_options(${name})
  target_compile_options(${name} PRIVATE -O1 -g)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set(description "corpus ${ARG_CORPUS}\n")
  if(ARG_DICTIONARY)
    string(APPEND description "dictionary ${ARG_DICTIONARY}\n")
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/${name}.fuzz CONTENT "${description}")
  add_dependencies(fuzz_targets ${name})
endfunction()

# tw_module_sources(<target>)
# Makes <target> a module of the project: module_enter.cpp becomes its first
# source and module_leave.cpp its last. Static initialisers without a priority
# run in link order, so the module's own state is current for all of its
# ordinary initialisers and the previous one is current again after them. The
# last source is added once every directory has been read, so that sources
# added to the target later (compiled resources, fixtures) still come before it.
# The platform library is not a module in this sense and never gets them.
function(tw_module_sources target)
  if(target STREQUAL "twplatform")
    message(FATAL_ERROR "the platform library is not a module of its own")
  endif()
  get_target_property(done ${target} TW_MODULE)
  if(done)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY TW_MODULE TRUE)
  set(bootstrap ${CMAKE_SOURCE_DIR}/platform/mfc/module_bootstrap)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    set(sources)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${bootstrap}/module_enter.cpp ${sources})
  target_link_libraries(${target} PRIVATE twplatform)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _tw_module_leave_last [[${target}]])")
endfunction()

function(_tw_module_leave_last target)
  set_property(TARGET ${target} APPEND PROPERTY SOURCES
               ${CMAKE_SOURCE_DIR}/platform/mfc/module_bootstrap/module_leave.cpp)
endfunction()

# One-flavour library or program of the project (the platform layer, tools).
function(tw_plain_options target)
  tw_common_options(${target})
  target_compile_options(${target} PRIVATE -O2 -g)
endfunction()

function(_tw_flavour_options target debug)
  tw_common_options(${target})
  if(debug)
    # Assertions that name file and line, and allocations recorded with them.
    target_compile_definitions(${target} PUBLIC KEL_DEBUG=1 KEL_DEBUG_ALLOC=1)
    target_compile_options(${target} PRIVATE -Og -g)
  else()
    target_compile_definitions(${target} PRIVATE NDEBUG)
    target_compile_options(${target} PRIVATE -O2 -g)
  endif()
endfunction()

# tw_layer_sources(<library folder> <sources var> <tests var>)
# A library laid out in one folder per layer (its layers.txt says "layout
# folders"): the sources of every layer folder its layers.txt names, and the
# tests in each layer's tests/ folder. The layer list is read from layers.txt,
# so that it is written in one place; a new layer is found on the next
# configure.
function(tw_layer_sources dir sources_var tests_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dir}/layers.txt)
  file(STRINGS ${dir}/layers.txt lines REGEX "^layer[ \t]")
  set(sources)
  set(tests)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^layer[ \t]+([^ \t#]+).*" "\\1" layer "${line}")
    file(GLOB layer_sources CONFIGURE_DEPENDS ${dir}/${layer}/*.cpp)
    file(GLOB layer_tests CONFIGURE_DEPENDS ${dir}/${layer}/tests/*.cpp)
    list(APPEND sources ${layer_sources})
    list(APPEND tests ${layer_tests})
  endforeach()
  set(${sources_var} ${sources} PARENT_SCOPE)
  set(${tests_var} ${tests} PARENT_SCOPE)
endfunction()

# tw_add_runtime_library(<name> SOURCES ... [RESOURCES script.rc ...]
#                        [LINKS runtime libs ...] [INCLUDES public dirs ...])
# Builds lib<name>.so (release) and lib<name>d.so (debug). LINKS names other
# runtime libraries by their release name; the debug flavour links their
# debug flavours. INCLUDES are the directories of the library's public
# headers, which its users see; the library's own folder holds its private
# headers and is seen by the library alone.
function(tw_add_runtime_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;RESOURCES;LINKS;INCLUDES" ${ARGN})
  foreach(flavour IN ITEMS RELEASE DEBUG)
    if(flavour STREQUAL "DEBUG")
      set(target ${name}d)
      set(debug TRUE)
    else()
      set(target ${name})
      set(debug FALSE)
    endif()
    add_library(${target} SHARED ${ARG_SOURCES})
    tw_module_sources(${target})
    _tw_flavour_options(${target} ${debug})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDES} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC twplatform)
    foreach(dep IN LISTS ARG_LINKS)
      if(debug)
        target_link_libraries(${target} PUBLIC ${dep}d)
      else()
        target_link_libraries(${target} PUBLIC ${dep})
      endif()
    endforeach()
    tw_no_undefined(${target})
    foreach(script IN LISTS ARG_RESOURCES)
      tw_add_resources(${target} ${script})
    endforeach()
  endforeach()
endfunction()

# tw_add_framework_library(<name> SOURCES ... [RESOURCES script.rc ...]
#                          [LINKS runtime libs ...] [INCLUDES public dirs ...])
# Builds lib<name>.so in one flavour, linked against the release flavours of
# the runtime libraries it LINKS (the builder library and the Java
# extension). It keeps no allocation records: its tests show leaks and double
# frees under the sanitizer build.
function(tw_add_framework_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;RESOURCES;LINKS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  tw_module_sources(${name})
  _tw_flavour_options(${name} FALSE)
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC twplatform ${ARG_LINKS})
  tw_no_undefined(${name})
  foreach(script IN LISTS ARG_RESOURCES)
    tw_add_resources(${name} ${script})
  endforeach()
endfunction()

# tw_add_test_executable(<name> SOURCES ... LINKS ... [RESOURCES script.rc ...]
#                        [PREFIX prefix])
# A GoogleTest executable whose tests CTest lists one by one, their names
# behind PREFIX when one is given (the same tests built for another flavour);
# a module of the project like every program.
function(tw_add_test_executable name)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES;LINKS;RESOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tw_module_sources(${name})
  tw_common_options(${name})
  target_compile_options(${name} PRIVATE -Og -g)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tw_test_main)
  foreach(script IN LISTS ARG_RESOURCES)
    tw_add_resources(${name} ${script})
  endforeach()
  # Every test runs headless whatever the developer's session says: a drawn
  # menu or dialog on a real display would wait for a user. A test that wants
  # a display opens one by name. Text is drawn with the built-in font, whose
  # pixels and metrics are the same on every machine; a test that wants
  # FreeType asks for it.
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 ENVIRONMENT "DISPLAY="
                       ENVIRONMENT_MODIFICATION "TW_FONT_RENDERING=set:builtin")
endfunction()

# tw_add_resources(<target> <script.rc>)
# Compiles a resource script into a C++ source that links the resources into
# <target>'s module and registers them under its module handle at load. Files
# that the script names are found beside the script.
function(tw_add_resources target script)
  get_filename_component(script_abs ${script} ABSOLUTE)
  get_filename_component(script_dir ${script_abs} DIRECTORY)
  get_filename_component(stem ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  set(dep ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.d)
  add_custom_command(
    OUTPUT ${out}
    COMMAND twrc -o ${out} --depfile ${dep} ${script_abs}
    DEPENDS twrc ${script_abs}
    DEPFILE ${dep}
    WORKING_DIRECTORY ${script_dir}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE twplatform)
endfunction()

# tw_check_headers_alone(<target> HEADERS <header> ...)
# Compiles each public header of a library on its own, with nothing but what
# a user of <target> sees (its public include directories and definitions),
# twice in a row in one source: a header that leans on an include its user
# happened to make first, or on a private header, or that cannot be included
# twice, breaks the build. The sources are made at configure time.
function(tw_check_headers_alone target)
  cmake_parse_arguments(ARG "" "PREFIX" "HEADERS" ${ARGN})
  set(sources)
  foreach(header IN LISTS ARG_HEADERS)
    get_filename_component(name ${header} NAME)
    get_filename_component(stem ${header} NAME_WE)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${target}/${stem}.cpp)
    set(text "#include <${ARG_PREFIX}${name}>\n#include <${ARG_PREFIX}${name}>\n")
    if(EXISTS ${source})
      file(READ ${source} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} "${text}")
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_headers_alone OBJECT ${sources})
  tw_common_options(${target}_headers_alone)
  target_link_libraries(${target}_headers_alone PRIVATE ${target})
endfunction()

# tw_public_headers(<library> <variable>)
# The public headers that the library's layers.txt claims, as the include
# check reads them; the configure runs again when the file changes.
function(tw_public_headers library variable)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/includecheck/check.py
            --root ${CMAKE_SOURCE_DIR} --public-headers ${library}
    OUTPUT_VARIABLE headers RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the public headers of ${library} could not be listed")
  endif()
  string(STRIP "${headers}" headers)
  string(REPLACE "\n" ";" headers "${headers}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_CURRENT_SOURCE_DIR}/layers.txt)
  set(${variable} ${headers} PARENT_SCOPE)
endfunction()

# tw_link_guard_tests(<library> <test prefix> <force-linkage source>
#                     FORBIDDEN <regex> [LINKS <target> ...] [INCLUDES <dir> ...])
# The flavours refuse to mix at link time. A module compiled for the debug
# flavour does not link against the release core: the library's force-linkage
# unit, compiled as the debug library compiles it and linked to the release
# <library> (and LINKS), must make the linker name the debug guard it cannot
# find (built only by its test). Each flavour of the library needs the guard
# of its own flavour of the core, not the other's, and exports nothing that
# FORBIDDEN matches.
function(tw_link_guard_tests library prefix source)
  cmake_parse_arguments(ARG "" "FORBIDDEN" "LINKS;INCLUDES" ${ARGN})
  set(probe ${library}_debug_on_release_core)
  add_library(${probe} SHARED EXCLUDE_FROM_ALL ${source})
  tw_module_sources(${probe})
  tw_common_options(${probe})
  target_compile_definitions(${probe} PRIVATE KEL_DEBUG=1 KEL_DEBUG_ALLOC=1)
  if(ARG_INCLUDES)
    target_include_directories(${probe} PRIVATE ${ARG_INCLUDES})
  endif()
  target_link_libraries(${probe} PRIVATE ${library} ${ARG_LINKS})
  tw_no_undefined(${probe})
  if(TW_FUZZ)
    return()
  endif()
  # Two builds at once in one tree trip over each other's files.
  add_test(NAME ${prefix}.DebugModuleDoesNotLinkAgainstReleaseCore
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
  set_tests_properties(${prefix}.DebugModuleDoesNotLinkAgainstReleaseCore PROPERTIES
                       PASS_REGULAR_EXPRESSION "undefined reference to [`']kel_Please_Link_To_Debug_Tarnwick_Library'"
                       RESOURCE_LOCK tw_build_tree
                       TIMEOUT 300)
  foreach(flavour IN ITEMS Debug Release)
    if(flavour STREQUAL "Debug")
      set(target ${library}d)
      set(other Release)
    else()
      set(target ${library})
      set(other Debug)
    endif()
    add_test(NAME ${prefix}.${target}ImportsTheLinkGuardOfItsFlavour COMMAND ${CMAKE_NM} -D $<TARGET_FILE:${target}>)
    set_tests_properties(${prefix}.${target}ImportsTheLinkGuardOfItsFlavour PROPERTIES
                         PASS_REGULAR_EXPRESSION " U kel_Please_Link_To_${flavour}_Tarnwick_Library"
                         FAIL_REGULAR_EXPRESSION "kel_Please_Link_To_${other}_|${ARG_FORBIDDEN}")
  endforeach()
endfunction()
