# quorvel_include_root(<target>)
# Gives a library an include folder of its own holding only the headers it
# lists among its sources, under the name of their source folder, so
# "data/Field.h" is found as before. A source then reaches the headers of its
# own library and of the libraries it links, and the compiler refuses any
# other: no layer includes one above it or beside it unless a link allows it.
# Call it after the library's sources are all listed.
function(quorvel_include_root target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(type ${target} TYPE)
  cmake_path(GET source_dir FILENAME folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Made anew at each configure, so a header taken off the list is gone too.
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(source IN LISTS sources)
    # Headers, and the pictures compiled in as XPM data.
    if(source MATCHES "\\.(h|xpm)$")
      cmake_path(GET source FILENAME name)
      file(CREATE_LINK "${source_dir}/${source}" "${root}/${folder}/${name}" SYMBOLIC)
    endif()
  endforeach()
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
