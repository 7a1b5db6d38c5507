# What `cmake --install` (and so the Debian package) puts where a desktop
# expects it. The program reads Quorvel.cds from its working folder and takes no
# arguments, so what stands on the PATH is a small script that changes to the
# data's folder and starts the program kept in a folder of its own: a start from
# the menu and one from a terminal in any folder both find the data. The script
# finds both folders relative to itself, so the tree works under any prefix.
include(GNUInstallDirs)

set(quorvel_data_dir "${CMAKE_INSTALL_DATADIR}/quorvel")
set(quorvel_program_dir "lib/quorvel")

cmake_path(RELATIVE_PATH quorvel_data_dir BASE_DIRECTORY "${CMAKE_INSTALL_BINDIR}" OUTPUT_VARIABLE QUORVEL_BIN_TO_DATA)
cmake_path(RELATIVE_PATH quorvel_program_dir BASE_DIRECTORY "${CMAKE_INSTALL_BINDIR}"
  OUTPUT_VARIABLE QUORVEL_BIN_TO_PROGRAM)
string(APPEND QUORVEL_BIN_TO_PROGRAM "/quorvel")
set(quorvel_launcher "${CMAKE_BINARY_DIR}/resources/launcher/quorvel")
configure_file("${CMAKE_SOURCE_DIR}/resources/quorvel.sh.in" "${quorvel_launcher}" @ONLY)

install(TARGETS quorvel RUNTIME DESTINATION ${quorvel_program_dir})
install(PROGRAMS "${quorvel_launcher}" DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_BINARY_DIR}/bin/Quorvel.cds" DESTINATION ${quorvel_data_dir})
install(FILES "${CMAKE_BINARY_DIR}/resources/${QUORVEL_APP_ID}.desktop"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_BINARY_DIR}/resources/${QUORVEL_APP_ID}.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${CMAKE_BINARY_DIR}/resources/icons/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Debian names the documents' folder after the package, in lower case.
install(FILES "${CMAKE_SOURCE_DIR}/resources/doc/copyright" "${CMAKE_BINARY_DIR}/resources/doc/compressed/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
install(FILES "${CMAKE_BINARY_DIR}/resources/doc/compressed/quorvel.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
