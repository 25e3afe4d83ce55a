# Install rules in Debian's games layout, and the Debian package made from them.
#
# The game opens its data as "../../data/" from its working directory, so the
# layout gives the data a parent directory with a directory two levels below
# it to run in:
#
#   P/games/zendrel                     the launcher, on the games path
#   P/lib/games/zendrel/zendrel         the program, off PATH (it needs the launcher)
#   P/share/games/zendrel/data/         images, help pages, Peg boards
#   P/share/games/zendrel/run/cwd/      the working directory: ../../data is the data
#
# The working directory stays empty (the game writes nothing). Everything else
# goes where a desktop looks for it: share/applications, share/metainfo,
# share/icons/hicolor, share/man/man6 and share/doc/zendrel.

# The release's number is the project's; NEWS.md gives each release its date
# and its notes, and must start with this one.
set(ZENDREL_VERSION "${PROJECT_VERSION}")
file(STRINGS ${CMAKE_SOURCE_DIR}/NEWS.md ZENDREL_NEWS_TOP REGEX "^## " LIMIT_COUNT 1)
if(NOT ZENDREL_NEWS_TOP MATCHES "^## ${ZENDREL_VERSION} \\([0-9]+-[0-9]+-[0-9]+( [0-9]+:[0-9]+ UTC)?\\)$")
  message(FATAL_ERROR "NEWS.md must start with \"## ${ZENDREL_VERSION} (<date>)\", not \"${ZENDREL_NEWS_TOP}\"")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md)
set(ZENDREL_APP_ID "org.zendrel.Zendrel" CACHE STRING "AppStream id, also the desktop entry's name")
set(ZENDREL_MAINTAINER "Zendrel developers <zendrel@example.org>" CACHE STRING
    "Maintainer of the Debian package")
set(ZENDREL_SUMMARY "Six puzzle games on a board of two, three or four dimensions")

set(ZENDREL_LAUNCHER_DIR games)
set(ZENDREL_PROGRAM_DIR lib/games/zendrel)
set(ZENDREL_DATA_DIR share/games/zendrel/data)
set(ZENDREL_RUN_DIR share/games/zendrel/run/cwd)

install(TARGETS zendrel RUNTIME DESTINATION ${ZENDREL_PROGRAM_DIR})
# A stripped install (the package's) also drops the compiler's notes, as
# Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZENDREL_PROGRAM_DIR}/zendrel\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${ZENDREL_DATA_DIR}
        FILES_MATCHING PATTERN "*.png" PATTERN "*.hlp" PATTERN "*.peg"
        PATTERN "icons" EXCLUDE)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/cwd)
install(DIRECTORY ${CMAKE_BINARY_DIR}/packaging/cwd DESTINATION share/games/zendrel/run)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME zendrel)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/zendrel-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zendrel.png)
endforeach()

# The manual page is Markdown made into roff by go-md2man.
find_program(ZENDREL_GO_MD2MAN go-md2man)
if(NOT ZENDREL_GO_MD2MAN)
  set(ZENDREL_GO_MD2MAN go-md2man)
endif()

# The launcher, desktop entry, metainfo, manual page and Debian's copyright and
# changelog are made at install time: the desktop entry names the launcher by
# its installed path, and the manual page and metainfo take their text from
# the README as it is then.
install(CODE "
  set(ZENDREL_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
  set(ZENDREL_OUT_DIR \"${CMAKE_BINARY_DIR}/packaging\")
  set(ZENDREL_VERSION \"${ZENDREL_VERSION}\")
  set(ZENDREL_GO_MD2MAN \"${ZENDREL_GO_MD2MAN}\")
  set(ZENDREL_APP_ID \"${ZENDREL_APP_ID}\")
  set(ZENDREL_MAINTAINER \"${ZENDREL_MAINTAINER}\")
  set(ZENDREL_SUMMARY \"${ZENDREL_SUMMARY}\")
  set(ZENDREL_LAUNCHER_DIR \"${ZENDREL_LAUNCHER_DIR}\")
  set(ZENDREL_PROGRAM_DIR \"${ZENDREL_PROGRAM_DIR}\")
  set(ZENDREL_DATA_DIR \"${ZENDREL_DATA_DIR}\")
  set(ZENDREL_RUN_DIR \"${ZENDREL_RUN_DIR}\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Generate.cmake)

# cpack -G DEB (or the "package" target) builds zendrel_<version>_<arch>.deb
# from the same rules, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zendrel)
set(CPACK_PACKAGE_VERSION ${ZENDREL_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${ZENDREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZENDREL_SUMMARY}")
set(ZENDREL_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/Text.cmake)
zendrel_readme_text(intro "intro")
zendrel_plain(CPACK_PACKAGE_DESCRIPTION "${intro}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps names the packages of the libraries the program links:
# SDL_image, the C and C++ runtimes, and "libsdl1.2debian", which both the old
# SDL 1.2 and the SDL 1.2 compatibility library provide. The game is built and
# tested on the compatibility library, so the package asks for it by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2-compat-shim (>= 1.2.60)")
include(CPack)
