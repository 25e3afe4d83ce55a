# Fails when a source file includes one from a layer above its own, or from a
# layer beside it that it may not use. Run as
#   cmake -DROOT=<source tree> -P tools/layers/check-layers.cmake
# The layers, top to bottom, and what each may include besides itself:
#   shell/       the entry: main, the loop, the factory   games, screens, media, board
#   games/<g>/   one game's model, view and controller    screens, media, board
#   screens/     what every screen shares                 media, board
#   media/web/   the web build's own media sources        media, board
#   media/       video, images, font, sound, data files   board
#   board/       the board and its geometry               (nothing of ours)
# A game never includes another game's files, and only media/web/ includes
# media/web/. Models, board/ and media/DataFile include no SDL header.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check-layers.cmake")
endif()

set(MAY_shell     shell games screens media board)
set(MAY_games     screens media board)
set(MAY_screens   screens media board)
set(MAY_media_web media/web media board)
set(MAY_media     media board)
set(MAY_board     board)

# The layer a path inside the tree belongs to: games/<g> for a game's files.
function(layer_of path out)
  if(path MATCHES "^games/([^/]+)/")
    set(${out} "games/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^media/web/")
    set(${out} "media/web" PARENT_SCOPE)
  elseif(path MATCHES "^(shell|screens|media|board)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(upward 0)
file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/shell/*.h" "${ROOT}/shell/*.cpp" "${ROOT}/games/*.h" "${ROOT}/games/*.cpp"
  "${ROOT}/screens/*.h" "${ROOT}/screens/*.cpp" "${ROOT}/media/*.h" "${ROOT}/media/*.cpp"
  "${ROOT}/board/*.h" "${ROOT}/board/*.cpp")
foreach(file IN LISTS files)
  layer_of("${file}" from)
  if(from MATCHES "^games/")
    set(allowed ${MAY_games} ${from})
  else()
    string(REPLACE "/" "_" key "${from}")
    set(allowed ${MAY_${key}})
  endif()
  set(no_sdl FALSE)
  if(from STREQUAL "board" OR file MATCHES "Model\\.(h|cpp)$" OR file MATCHES "^media/DataFile\\.")
    set(no_sdl TRUE)
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+/[^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      layer_of("${target}" to)
      if(to STREQUAL "")
        continue()
      endif()
      # Another game's files count as the games layer, which only the entry uses.
      if(to MATCHES "^games/" AND NOT to STREQUAL from)
        set(to "games")
      endif()
      if(NOT to IN_LIST allowed)
        message(SEND_ERROR "${file} (${from}) includes ${target} (${to}): not a layer it may use")
        math(EXPR upward "${upward} + 1")
      endif()
    elseif(no_sdl AND line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>")
      message(SEND_ERROR "${file} includes <${CMAKE_MATCH_1}>: it must run without SDL")
      math(EXPR upward "${upward} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
if(upward GREATER 0)
  message(FATAL_ERROR "${upward} include(s) against the layers")
endif()
