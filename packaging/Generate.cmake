# Run by the install step (Install.cmake sets the ZENDREL_* variables): makes
# the files that depend on the installation prefix or on the README, and
# installs them. CMAKE_INSTALL_PREFIX is the prefix being installed to, and
# file(INSTALL) adds DESTDIR when the Debian package is being staged.

cmake_policy(VERSION 3.25)

set(ZENDREL_TEMPLATES "${ZENDREL_SOURCE_DIR}/packaging")
include("${ZENDREL_TEMPLATES}/Text.cmake")
file(MAKE_DIRECTORY "${ZENDREL_OUT_DIR}")

# The paths written into the desktop entry and the manual page are absolute,
# also for a prefix given relative to where the install was started.
set(prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH prefix BASE_DIRECTORY "$ENV{PWD}" NORMALIZE)
set(ZENDREL_LAUNCHER "${prefix}/${ZENDREL_LAUNCHER_DIR}/zendrel")

zendrel_readme_text(intro "intro")
zendrel_readme_text(playing "Playing")
zendrel_news(releases notes)
list(GET releases 0 newest)
string(REPLACE "|" ";" newest "${newest}")
list(GET newest 1 ZENDREL_RELEASE_DATE)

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
set(ZENDREL_RELEASES_XML "")
foreach(release IN LISTS releases)
  string(REPLACE "|" ";" release "${release}")
  list(GET release 0 version)
  list(GET release 1 date)
  string(APPEND ZENDREL_RELEASES_XML "    <release version=\"${version}\" date=\"${date}\"/>\n")
endforeach()
string(STRIP "${ZENDREL_RELEASES_XML}" ZENDREL_RELEASES_XML)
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

# The manual page: Markdown, the README's own text in it, made into roff by
# go-md2man. Two habits of the converter that mandoc's lint reports are
# undone: a paragraph mark straight after a heading, and \fC (a font groff
# lacks) inside code.
set(ZENDREL_MAN_INTRO "${intro}")
set(ZENDREL_MAN_PLAYING "${playing}")
set(ZENDREL_MAN_DATA "${prefix}/${ZENDREL_DATA_DIR}/")
set(ZENDREL_MAN_RUN "${prefix}/${ZENDREL_RUN_DIR}/")
set(ZENDREL_MAN_PROGRAM "${prefix}/${ZENDREL_PROGRAM_DIR}/zendrel")
configure_file("${ZENDREL_TEMPLATES}/zendrel.6.md.in" "${ZENDREL_OUT_DIR}/zendrel.6.md" @ONLY)
execute_process(COMMAND "${ZENDREL_GO_MD2MAN}" -in "${ZENDREL_OUT_DIR}/zendrel.6.md" -out "${ZENDREL_OUT_DIR}/zendrel.6"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "go-md2man could not make the manual page (${failed}); it is in the go-md2man package")
endif()
file(READ "${ZENDREL_OUT_DIR}/zendrel.6" page)
string(REGEX REPLACE "(\n\\.SH [^\n]*\n)\\.PP\n" "\\1" page "${page}")
string(REPLACE "\\fB\\fC" "\\fB" page "${page}")
file(WRITE "${ZENDREL_OUT_DIR}/zendrel.6" "${page}")
zendrel_gzip("${ZENDREL_OUT_DIR}/zendrel.6")
file(INSTALL "${ZENDREL_OUT_DIR}/zendrel.6.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6")

# A licence's text as a field of Debian's copyright file: every line indented
# by one space, and an empty line written as " .".
function(zendrel_licence_body out text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

# Debian's copyright file: ours for everything, and the lettering's own
# stanza for the images, as data/font-LICENSE.txt gives it (its "Files: *"
# meaning the images under data/).
file(READ "${ZENDREL_SOURCE_DIR}/data/font-LICENSE.txt" font)
string(REGEX MATCH "\nFiles: \\*\n(Copyright: .*)\nLicense: ([^\n]+)\n(.*)$" found "${font}")
if(NOT found)
  message(FATAL_ERROR "data/font-LICENSE.txt has no Files, Copyright and License fields")
endif()
set(font_copyright "${CMAKE_MATCH_1}")
set(font_licence "${CMAKE_MATCH_2}")
string(STRIP "${CMAKE_MATCH_3}" font_text)
string(REGEX REPLACE "^Copyright: " "" font_copyright "${font_copyright}")
string(REGEX REPLACE "\n" "\n           " font_copyright "${font_copyright}")
set(ZENDREL_FONT_COPYRIGHT "${font_copyright}")
set(ZENDREL_FONT_LICENCE "${font_licence}")
zendrel_licence_body(ZENDREL_FONT_TEXT "${font_text}")
file(READ "${ZENDREL_SOURCE_DIR}/LICENSE" licence)
string(REGEX MATCH "\n\n(Permission is hereby granted.*SOFTWARE\\.)\n" found "${licence}")
if(NOT found)
  message(FATAL_ERROR "LICENSE holds no MIT licence text")
endif()
zendrel_licence_body(ZENDREL_LICENCE_TEXT "${CMAKE_MATCH_1}")
configure_file("${ZENDREL_TEMPLATES}/copyright.in" "${ZENDREL_OUT_DIR}/copyright" @ONLY)

# Debian's changelog: one entry for each release in NEWS.md, its notes as
# the entry's items, dated as the heading says.
set(changelog "")
foreach(release IN LISTS releases)
  string(REPLACE "|" ";" release "${release}")
  list(GET release 0 version)
  list(GET release 1 date)
  list(GET release 2 time)
  execute_process(COMMAND date -u -R -d "${date} ${time} UTC" OUTPUT_VARIABLE when
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(items "${notes_${version}}")
  zendrel_plain(items "${items}")
  string(REGEX REPLACE "(^|\n)- " "\\1  * " items "${items}")
  string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" items "${items}")
  string(APPEND changelog "zendrel (${version}) unstable; urgency=medium\n\n${items}\n\n"
                          " -- ${ZENDREL_MAINTAINER}  ${when}\n\n")
endforeach()
string(STRIP "${changelog}" changelog)
file(WRITE "${ZENDREL_OUT_DIR}/changelog" "${changelog}\n")
zendrel_gzip("${ZENDREL_OUT_DIR}/changelog")
file(INSTALL "${ZENDREL_OUT_DIR}/copyright" "${ZENDREL_OUT_DIR}/changelog.gz"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/zendrel")
