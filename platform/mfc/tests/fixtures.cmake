# The class library's extension library: its tests load it with LoadLibrary
# and make its window class by name.
add_library(tw_mfc_extension MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/extension.cpp)
tw_plain_options(tw_mfc_extension)
tw_module_sources(tw_mfc_extension)
target_link_options(tw_mfc_extension PRIVATE -Wl,--no-undefined)
add_dependencies(platform_tests tw_mfc_extension)
target_compile_definitions(platform_tests PRIVATE TW_MFC_EXTENSION_PATH="$<TARGET_FILE:tw_mfc_extension>")
target_compile_definitions(platform_tests PRIVATE TW_MFC_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")

# A program that takes its `main` from the program entry's archive: its tests
# start it, signal it and read its snapshots.
add_executable(tw_mfc_entry_program ${CMAKE_CURRENT_LIST_DIR}/fixtures/entryprogram.cpp)
tw_plain_options(tw_mfc_entry_program)
tw_module_sources(tw_mfc_entry_program)
target_link_libraries(tw_mfc_entry_program PRIVATE twappmain)
add_dependencies(platform_tests tw_mfc_entry_program)
target_compile_definitions(platform_tests PRIVATE TW_MFC_ENTRY_PROGRAM="$<TARGET_FILE:tw_mfc_entry_program>")
