# The kernel area's library to load: its tests open it with LoadLibrary, look
# up its exports and free it. The mixed-case name lets them load it by a name
# written in another case.
add_library(tw_kernel_loadable SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/loadable.cpp)
tw_plain_options(tw_kernel_loadable)
set_target_properties(tw_kernel_loadable PROPERTIES OUTPUT_NAME TwKernelLoadable)
target_link_libraries(tw_kernel_loadable PRIVATE twplatform)
add_dependencies(platform_tests tw_kernel_loadable)
target_compile_definitions(platform_tests
                           PRIVATE TW_KERNEL_LOADABLE_PATH="$<TARGET_FILE:tw_kernel_loadable>")
