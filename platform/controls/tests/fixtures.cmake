# The controls' golden pictures live under data/ (TW_REGENERATE_GOLDEN=1
# rewrites them).
target_compile_definitions(platform_tests PRIVATE TW_CONTROLS_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
