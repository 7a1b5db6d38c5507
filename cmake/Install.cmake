# What `cmake --install` puts where a desktop expects it: the program on the
# PATH, its food data in a folder of its own, the icon and a desktop entry that
# starts the program in the data's folder (the program reads Quorvel.cds from
# its working folder).
include(GNUInstallDirs)

set(quorvel_data_subdir "${CMAKE_INSTALL_DATADIR}/quorvel")

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_BINARY_DIR}/bin/Quorvel.cds" DESTINATION ${quorvel_data_subdir})
install(FILES "${CMAKE_SOURCE_DIR}/resources/quorvel.xpm" DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)

# The entry names the data folder under the prefix chosen at install time
# (cmake --install --prefix), without any staging DESTDIR.
set(quorvel_desktop_entry "${CMAKE_CURRENT_BINARY_DIR}/quorvel.desktop")
install(CODE "
  set(QUORVEL_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${quorvel_data_subdir}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/resources/quorvel.desktop\" \"${quorvel_desktop_entry}\" @ONLY)
")
install(FILES "${quorvel_desktop_entry}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
