# The registry's tests compare the store's text form with a golden file.
target_compile_definitions(platform_tests PRIVATE TW_REGISTRY_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
