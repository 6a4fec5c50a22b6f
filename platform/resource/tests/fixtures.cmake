# The resource area's fixtures: the test program carries a compiled script, and
# a library with a script of its own is built for the tests to load; the tests
# also run twrc itself on bad scripts.
set(_tw_resource_fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)

add_library(tw_resource_fixture MODULE ${_tw_resource_fixtures}/library.cpp)
tw_plain_options(tw_resource_fixture)
tw_module_sources(tw_resource_fixture)
tw_add_resources(tw_resource_fixture ${_tw_resource_fixtures}/library.rc)
target_link_options(tw_resource_fixture PRIVATE -Wl,--no-undefined)

tw_add_resources(platform_tests ${_tw_resource_fixtures}/program.rc)
add_dependencies(platform_tests tw_resource_fixture twrc)
target_compile_definitions(platform_tests PRIVATE
  TW_RESOURCE_FIXTURE_PATH="$<TARGET_FILE:tw_resource_fixture>"
  TW_RESOURCE_FIXTURE_DIR="${_tw_resource_fixtures}"
  TW_TWRC_PATH="$<TARGET_FILE:twrc>")
