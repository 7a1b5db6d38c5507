# The Debian package that `cpack -G DEB` makes from the install rules:
# quorvel_<version>_<arch>.deb, its version the project's (the same numbers the
# program's version block carries). dpkg-shlibdeps works out the libraries it
# needs; what the program loads at run time without linking it is named here:
# Qt's platform plugins and the fonts the layouts are measured in (without
# them texts overprint). xdg-open is what opens the about box's links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Quorvel maintainers <suggestions@quorvel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nutrition label viewer for the USDA food data")
# The long description's lines as the control file keeps them, under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quorvel looks up foods in a table derived from the USDA Nutrient Database"
  "for Standard Reference and shows, for the food selected, a nutrition label"
  "laid out like the US FDA label, with percent daily values for a"
  "2,000-calorie diet, and a page of vitamins and minerals. Amounts are scaled"
  "to a household serving measure picked from those known for the food.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
