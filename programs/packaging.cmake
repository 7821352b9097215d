# Installing like the system's own programs: `make install` (PREFIX, DESTDIR)
# through these rules, and `make package`, a .deb made by CPack from the same
# rules. Debian's games section: the programs in bin/, man pages in section 6.
include(GNUInstallDirs)

set(ZARVO_MAINTAINER "The Zarvo developers <zarvo@example.org>")
set(ZARVO_GENERATED ${PROJECT_BINARY_DIR}/installed)

install(TARGETS zarvo30 zarvocfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages and the changelog go compressed, as Debian keeps them.
set(ZARVO_COMPRESSED)
foreach(source ${CMAKE_CURRENT_LIST_DIR}/zarvo30.6 ${CMAKE_CURRENT_LIST_DIR}/zarvocfg.6
               ${ZARVO_GENERATED}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${ZARVO_GENERATED}/${name}.gz
    COMMAND gzip -9nc ${source} > ${ZARVO_GENERATED}/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND ZARVO_COMPRESSED ${ZARVO_GENERATED}/${name}.gz)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${ZARVO_GENERATED}/changelog @ONLY)

# The package's copyright file, in Debian's machine-readable form, from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" permission "${licence}")
string(STRIP "${permission}" permission)
string(REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REPLACE "\n" "\n " permission "${permission}")
file(WRITE ${ZARVO_GENERATED}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zarvo

Files: *
Copyright: ${holder}
License: Expat
 ${permission}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# The sample installation that `make demo` plays, laid out by the same script.
set(ZARVO_SAMPLE_SCRIPT ${PROJECT_SOURCE_DIR}/tests/demo/lay-out-sample.sh)
add_custom_command(OUTPUT ${ZARVO_GENERATED}/sample/DOOR.CFG
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZARVO_GENERATED}/sample
  COMMAND sh ${ZARVO_SAMPLE_SCRIPT} ${ZARVO_GENERATED}/sample
  DEPENDS ${ZARVO_SAMPLE_SCRIPT} VERBATIM)
add_custom_target(installed_files ALL DEPENDS ${ZARVO_COMPRESSED} ${ZARVO_GENERATED}/sample/DOOR.CFG)

install(FILES ${ZARVO_GENERATED}/zarvo30.6.gz ${ZARVO_GENERATED}/zarvocfg.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${ZARVO_GENERATED}/sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarvo/sample)
# The sysop's manual goes with the pictures it shows beside it, and without
# the lines that speak of the source tree.
file(READ ${PROJECT_SOURCE_DIR}/README.md manual)
set(open_mark "<!-- source tree -->")
set(close_mark "<!-- /source tree -->\n")
string(LENGTH "${close_mark}" close_length)
string(FIND "${manual}" "${open_mark}" start)
while(NOT start EQUAL -1)
  string(SUBSTRING "${manual}" 0 ${start} head)
  string(SUBSTRING "${manual}" ${start} -1 tail)
  # The close mark after this open one; without it the loop would not end.
  string(FIND "${tail}" "${close_mark}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "README.md: a section marked ${open_mark} is not closed")
  endif()
  math(EXPR end "${end} + ${close_length}")
  string(SUBSTRING "${tail}" ${end} -1 tail)
  set(manual "${head}${tail}")
  string(FIND "${manual}" "${open_mark}" start)
endwhile()
string(REPLACE "tests/screenshots/" "" manual "${manual}")
file(WRITE ${ZARVO_GENERATED}/README.md "${manual}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(GLOB ZARVO_PICTURES ${PROJECT_SOURCE_DIR}/tests/screenshots/*.png)
install(FILES ${ZARVO_GENERATED}/README.md ${ZARVO_PICTURES} ${ZARVO_GENERATED}/copyright
  ${ZARVO_GENERATED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# `make package` has built everything before cpack runs: cpack builds
# nothing again, so it never relinks a program that a test is running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "safe-cracking door game for bulletin-board systems")
set(CPACK_PACKAGE_DESCRIPTION
  "A door that a BBS starts for one caller at a time: the caller dials a safe's
three numbers, helped by a stethoscope and limited by an alarm, and the winner
stays champion until the sysop resets the game. It reads the BBSes' drop files
(DOOR.SYS, DOOR32.SYS, DORINFO1.DEF, CALLINFO.BBS) and talks to the caller on a
serial line, standard I/O or a socket. zarvocfg, the sysop's editor, writes its
settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZARVO_MAINTAINER})
# Section misc: lintian keeps section games for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package is for the architecture its programs were built for: a cross
# build's toolchain file names it (cmake/*.cmake), a native build takes the
# machine's from dpkg. dpkg-shlibdeps then looks for the target's libraries
# (libc6:arm64 ...) and reads them with the target's objdump.
if(ZARVO_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZARVO_DEBIAN_ARCHITECTURE})
  file(WRITE ${ZARVO_GENERATED}/cpack-target.cmake "set(ENV{DEB_HOST_ARCH} ${ZARVO_DEBIAN_ARCHITECTURE})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${ZARVO_GENERATED}/cpack-target.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
