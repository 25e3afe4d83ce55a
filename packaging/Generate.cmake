# Run by the install step (Install.cmake sets the ZENDREL_* variables): makes
# the files that depend on the installation prefix or on the README, and
# installs them. CMAKE_INSTALL_PREFIX is the prefix being installed to, and
# file(INSTALL) adds DESTDIR when the Debian package is being staged.

cmake_policy(VERSION 3.25)

set(ZENDREL_TEMPLATES "${ZENDREL_SOURCE_DIR}/packaging")
include("${ZENDREL_TEMPLATES}/Readme.cmake")
file(MAKE_DIRECTORY "${ZENDREL_OUT_DIR}")

# The paths written into the desktop entry and the manual page are absolute,
# also for a prefix given relative to where the install was started.
set(prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH prefix BASE_DIRECTORY "$ENV{PWD}" NORMALIZE)
set(ZENDREL_LAUNCHER "${prefix}/${ZENDREL_LAUNCHER_DIR}/zendrel")

zendrel_readme_text(intro "intro")
zendrel_readme_text(playing "Playing")

# The launcher finds the prefix from its own place, so it needs no path of
# this install written into it.
configure_file("${ZENDREL_TEMPLATES}/zendrel.in" "${ZENDREL_OUT_DIR}/zendrel" @ONLY)
file(INSTALL "${ZENDREL_OUT_DIR}/zendrel" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZENDREL_LAUNCHER_DIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

configure_file("${ZENDREL_TEMPLATES}/zendrel.desktop.in" "${ZENDREL_OUT_DIR}/${ZENDREL_APP_ID}.desktop" @ONLY)
file(INSTALL "${ZENDREL_OUT_DIR}/${ZENDREL_APP_ID}.desktop"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")

# The metainfo: the README's opening paragraph, then each game's first sentence.
string(REPLACE "\n" " " text "${intro}")
zendrel_plain(text "${text}")
zendrel_xml(text "${text}")
set(ZENDREL_DESCRIPTION_XML "    <p>${text}</p>\n    <ul>\n")
string(REGEX MATCHALL "\\*\\*[^*]+\\*\\*[^.]*\\." games "${playing}")
foreach(game IN LISTS games)
  string(REPLACE "\n" " " game "${game}")
  zendrel_plain(line "${game}")
  zendrel_xml(line "${line}")
  string(APPEND ZENDREL_DESCRIPTION_XML "      <li>${line}</li>\n")
endforeach()
string(APPEND ZENDREL_DESCRIPTION_XML "    </ul>")
configure_file("${ZENDREL_TEMPLATES}/zendrel.metainfo.xml.in"
               "${ZENDREL_OUT_DIR}/${ZENDREL_APP_ID}.metainfo.xml" @ONLY)
file(INSTALL "${ZENDREL_OUT_DIR}/${ZENDREL_APP_ID}.metainfo.xml"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/metainfo")

# Debian wants manual pages and changelogs compressed, without a time stamp.
function(zendrel_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

zendrel_roff(ZENDREL_MAN_INTRO "${intro}")
zendrel_roff(ZENDREL_MAN_PLAYING "${playing}")
set(ZENDREL_MAN_DATA "${prefix}/${ZENDREL_DATA_DIR}/")
set(ZENDREL_MAN_RUN "${prefix}/${ZENDREL_RUN_DIR}/")
set(ZENDREL_MAN_PROGRAM "${prefix}/${ZENDREL_PROGRAM_DIR}/zendrel")
configure_file("${ZENDREL_TEMPLATES}/zendrel.6.in" "${ZENDREL_OUT_DIR}/zendrel.6" @ONLY)
zendrel_gzip("${ZENDREL_OUT_DIR}/zendrel.6")
file(INSTALL "${ZENDREL_OUT_DIR}/zendrel.6.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6")

file(READ "${ZENDREL_TEMPLATES}/copyright.in" copyright)
file(READ "${ZENDREL_SOURCE_DIR}/data/font-LICENSE.txt" font_licence)
string(CONFIGURE "${copyright}${font_licence}" copyright @ONLY)
file(WRITE "${ZENDREL_OUT_DIR}/copyright" "${copyright}")
configure_file("${ZENDREL_TEMPLATES}/changelog.in" "${ZENDREL_OUT_DIR}/changelog" @ONLY)
zendrel_gzip("${ZENDREL_OUT_DIR}/changelog")
file(INSTALL "${ZENDREL_OUT_DIR}/copyright" "${ZENDREL_OUT_DIR}/changelog.gz"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/zendrel")
