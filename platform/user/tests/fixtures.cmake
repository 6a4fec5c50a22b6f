# The user area's second program: its tests start it to see what another
# process of the user gets (registered message numbers, scripted answers).
add_executable(tw_user_probe ${CMAKE_CURRENT_LIST_DIR}/fixtures/probe.cpp)
tw_plain_options(tw_user_probe)
tw_module_sources(tw_user_probe)
target_link_libraries(tw_user_probe PRIVATE twplatform)
add_dependencies(platform_tests tw_user_probe)
target_compile_definitions(platform_tests PRIVATE TW_USER_PROBE_PATH="$<TARGET_FILE:tw_user_probe>")
target_compile_definitions(platform_tests PRIVATE TW_USER_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
# The display's tests click and type through the X server's test extension.
find_package(X11 REQUIRED)
target_link_libraries(platform_tests PRIVATE X11::Xtst X11::X11)
