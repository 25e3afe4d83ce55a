# The layer check on small trees: a tree that keeps to the layers passes, and
# each include against them, put into that tree alone, fails it. Run as
#   cmake -DCHECK=<check-layers.cmake> -DWORK=<scratch folder> -P check-layers-test.cmake
cmake_minimum_required(VERSION 3.25)

# One line a case: the file that includes | what it includes | pass or fail.
set(CASES
  "shell/Shell.cpp|games/maze/MazeController.h|pass"
  "games/maze/MazeView.cpp|screens/View.h|pass"
  "games/maze/MazeView.cpp|games/maze/MazeModel.h|pass"
  "screens/View.cpp|media/Video.h|pass"
  "media/web/SurfacesWeb.cpp|media/web/SoftBlit.h|pass"
  "media/web/PlatformWeb.cpp|media/Platform.h|pass"
  "media/Video.cpp|board/Board.h|pass"
  "screens/Help.cpp|shell/Shell.h|fail"
  "screens/MainMenu.cpp|games/maze/MazeController.h|fail"
  "media/Video.cpp|screens/View.h|fail"
  "media/Video.cpp|media/web/SoftBlit.h|fail"
  "screens/View.cpp|media/web/RawImage.h|fail"
  "shell/Shell.cpp|media/web/SoftBlit.h|fail"
  "board/Board.cpp|media/Video.h|fail"
  "games/maze/MazeView.cpp|games/tile/TileModel.h|fail"
  "games/peg/PegModel.cpp|shell/Shell.h|fail"
  "games/peg/PegModel.cpp|<SDL.h>|fail"
  "board/Layout.cpp|<SDL.h>|fail"
  "media/DataFile.cpp|<SDL.h>|fail"
  "media/Video.cpp|<SDL.h>|pass")

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(path shell/Shell.h games/maze/MazeController.h games/maze/MazeModel.h games/tile/TileModel.h
          screens/View.h media/Video.h media/web/SoftBlit.h media/web/RawImage.h media/Platform.h board/Board.h)
    file(WRITE "${root}/${path}" "// a header\n")
  endforeach()
endfunction()

set(failures 0)
set(index 0)
foreach(case IN LISTS CASES)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 from)
  list(GET parts 1 included)
  list(GET parts 2 expected)
  set(root "${WORK}/case${index}")
  math(EXPR index "${index} + 1")
  write_tree("${root}")
  if(included MATCHES "^<")
    file(WRITE "${root}/${from}" "#include ${included}\n")
  else()
    file(WRITE "${root}/${from}" "#include \"${included}\"\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${from} including ${included}: expected ${expected}, got ${got}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) judged wrongly")
endif()
