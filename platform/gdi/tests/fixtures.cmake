# The GDI's tests read and, with TW_REGENERATE_GOLDEN=1, rewrite the golden
# pictures under data/; they load a library whose resources are the images
# under fixtures/ and read those files directly too.
set(_tw_gdi_fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)

add_library(tw_gdi_fixture MODULE ${_tw_gdi_fixtures}/images.cpp)
tw_plain_options(tw_gdi_fixture)
tw_module_sources(tw_gdi_fixture)
tw_add_resources(tw_gdi_fixture ${_tw_gdi_fixtures}/images.rc)
target_link_options(tw_gdi_fixture PRIVATE -Wl,--no-undefined)

add_dependencies(platform_tests tw_gdi_fixture)
target_compile_definitions(platform_tests PRIVATE
  TW_GDI_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data"
  TW_GDI_FIXTURE_DIR="${_tw_gdi_fixtures}"
  TW_GDI_FIXTURE_PATH="$<TARGET_FILE:tw_gdi_fixture>")
