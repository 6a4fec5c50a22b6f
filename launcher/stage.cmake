# Lays out the builder's launch directory DEST: copies (never links: the
# launch path and the views library's directory are those of the real file)
# of the MODULES and of the data under DATA. The gallery's template pictures
# are the builder's to rewrite there, so they are copied only when missing;
# `make clean` starts afresh.
cmake_minimum_required(VERSION 3.25)
set(kept TEMPLATE/MFC/MFCTemplate.kelpicfile TEMPLATE/JAVA/JAVATemplate.kelpicfile)
file(MAKE_DIRECTORY ${DEST})
foreach(module IN LISTS MODULES)
  get_filename_component(name ${module} NAME)
  file(COPY_FILE ${module} ${DEST}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(GLOB_RECURSE data RELATIVE ${DATA} ${DATA}/*)
list(REMOVE_ITEM data README.md)
foreach(file IN LISTS data)
  get_filename_component(dir ${DEST}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  if(file IN_LIST kept AND EXISTS ${DEST}/${file})
    continue()
  endif()
  file(COPY_FILE ${DATA}/${file} ${DEST}/${file} ONLY_IF_DIFFERENT)
endforeach()
