# The class library's extension library: its tests load it with LoadLibrary
# and make its window class by name.
add_library(tw_mfc_extension MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/extension.cpp)
tw_plain_options(tw_mfc_extension)
tw_module_sources(tw_mfc_extension)
target_link_options(tw_mfc_extension PRIVATE -Wl,--no-undefined)
add_dependencies(platform_tests tw_mfc_extension)
target_compile_definitions(platform_tests PRIVATE TW_MFC_EXTENSION_PATH="$<TARGET_FILE:tw_mfc_extension>")
target_compile_definitions(platform_tests PRIVATE TW_MFC_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
