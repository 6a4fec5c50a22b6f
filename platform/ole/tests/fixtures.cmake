# The OLE area's in-process server: its tests name it in a registry store of
# their own and make its control and load its type library through the store.
add_library(tw_ole_server MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/server.cpp)
tw_plain_options(tw_ole_server)
target_link_libraries(tw_ole_server PRIVATE twplatform)
tw_no_undefined(tw_ole_server)
add_dependencies(platform_tests tw_ole_server)
target_compile_definitions(platform_tests PRIVATE TW_OLE_SERVER_PATH="$<TARGET_FILE:tw_ole_server>")
