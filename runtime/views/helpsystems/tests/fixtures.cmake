# Stand-ins for the outside libraries the help viewers load: the help
# bridge and the multimedia viewer library, with the same exports, each
# reporting what it receives as debugger output. They are built beside the
# views library, the directory the viewers load them from; the tests name
# the bridge's stand-in (libtwhtmlhelp_standin.so), for the bridge itself
# (libtwhtmlhelp.so, htmlhelp/) lies there too, and the tests also run the
# viewer against it.
add_library(views_standin_htmlhelp MODULE ${CMAKE_CURRENT_LIST_DIR}/standins/htmlbridge.cpp)
set_target_properties(views_standin_htmlhelp PROPERTIES OUTPUT_NAME twhtmlhelp_standin)
add_library(views_standin_mmviewer MODULE ${CMAKE_CURRENT_LIST_DIR}/standins/mmviewer.cpp)
set_target_properties(views_standin_mmviewer PROPERTIES OUTPUT_NAME kelmmv32)
foreach(standin IN ITEMS views_standin_htmlhelp views_standin_mmviewer)
  tw_plain_options(${standin})
  target_link_libraries(${standin} PRIVATE twplatform)
  tw_no_undefined(${standin})
  list(APPEND views_test_fixtures ${standin})
endforeach()
if(TARGET twhtmlhelp)
  list(APPEND views_test_fixtures twhtmlhelp)
endif()
