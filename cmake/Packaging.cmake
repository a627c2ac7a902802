# A Debian package of everything the install rules install: `cpack -G DEB` in a release build
# (scripts/package-deb.sh does it and checks the result). Its runtime packages are derived from
# the programs themselves by dpkg-shlibdeps.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvalen)
set(CPACK_PACKAGE_VENDOR Orvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Morvalen developers <morvalen@orvel.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not seen in the programs' links, and not needed to run: Qt's own German texts for the standard
# dialogs, and the opener of the help pages, which every desktop brings along.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "catalogue of CAN databases, FIBEX files and measurement lists
Morvalen keeps a catalogue of CAN databases (.dbc), FIBEX bus descriptions
(.xml), measurement point lists (.msl) and sensor lists (.snl) and shows their
records as a sortable list beside a tree of the files. Measurement point and
sensor lists are created and edited there; selected rows are dragged or copied
as transfer records for a measurement application.
.
morvalen-cli reads the same files without a display and without Qt, for build
machines and version-control hooks: rows as text, CSV, TSV or JSON, the
clusters of a FIBEX file, and every problem of a file as compilers report them.")

# The scripts refresh the desktop's menu, file type and icon caches; postrm learns where the
# program's folder is, to clear what the program wrote into it.
set(MORVALEN_PACKAGE_PROGRAM_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/morvalen)
set(package_scripts ${PROJECT_BINARY_DIR}/packaging/debian)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/postinst ${package_scripts}/postinst COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/postrm.in ${package_scripts}/postrm @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_scripts}/postinst ${package_scripts}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
