# Shop (runtime/testprojects/shop), a project in the form the builder
# generates, built as a project library against each flavour of the views
# library, as its generated tree builds it: one module with the framework's
# module entry, the project's sources, and the resource fork its resource
# script would carry (written by shopfork.cpp). The tests load it by path.
set(views_shop_dir ${CMAKE_SOURCE_DIR}/runtime/testprojects/shop)
set(views_shop_fork_script ${CMAKE_CURRENT_BINARY_DIR}/shopfork.rc)
tw_views_fork_script(views_shop_fork_gen ${views_shop_dir}/shopfork.cpp ${views_shop_fork_script}
                     "Writing the generated project's resource fork")
set(views_shop_flavours twviews32d)
if(NOT TW_SANITIZE)
  list(APPEND views_shop_flavours twviews32)
endif()
foreach(flavour IN LISTS views_shop_flavours)
  set(shop views_generated_shop_${flavour})
  add_library(${shop} MODULE ${views_shop_dir}/__stdkel.cpp ${views_shop_dir}/Customer.cpp
              ${views_shop_dir}/Shop.cpp ${views_shop_dir}/Shop_dllmain.cpp)
  set_target_properties(${shop} PROPERTIES OUTPUT_NAME shop_${flavour} PREFIX "lib")
  tw_module_sources(${shop})
  tw_common_options(${shop})
  target_include_directories(${shop} PRIVATE ${views_shop_dir})
  target_link_libraries(${shop} PRIVATE ${flavour})
  tw_add_resources(${shop} ${views_shop_fork_script})
  tw_no_undefined(${shop})
  list(APPEND views_test_fixtures ${shop})
endforeach()
