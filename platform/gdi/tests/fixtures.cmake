# The GDI's tests read and, with TW_REGENERATE_GOLDEN=1, rewrite the golden
# pictures under data/.
target_compile_definitions(platform_tests PRIVATE TW_GDI_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
