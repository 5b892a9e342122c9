# The Debian package: `cpack -G DEB` in the build tree (or the `package`
# target) builds tarvel_VERSION_ARCH.deb from the same install rules, with the
# install prefix /usr, so the launcher lands in /usr/games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_CONTACT "Tarvel Developer <dev@tarvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-cell number puzzle")
set(CPACK_PACKAGE_DESCRIPTION
  "Pieces of three numbered cells (1 to 7) fall into a field of 7 columns by
14 rows. Move them and turn their numbers as they fall: lines that read 1 to
7 in order (runs) and lines of three or more equal numbers (streaks)
explode, score, and let the cells above them fall. Three modes: ARCADE,
TIMETRIAL and CHALLENGE.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's folders are 0755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
