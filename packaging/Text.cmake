# Reads the README's text for the manual page, the metainfo and the package
# description, so that they say what the README says, and NEWS.md's releases
# for the metainfo and Debian's changelog.

# The paragraphs of one part of README.md: "intro" for the text between the
# title and the first section, or a section's title such as "Playing".
# Paragraphs stay apart by a blank line and keep their line breaks.
function(zendrel_readme_text out part)
  file(READ "${ZENDREL_SOURCE_DIR}/README.md" readme)
  string(REGEX REPLACE "\r" "" readme "${readme}")
  if(part STREQUAL "intro")
    string(REGEX MATCH "^# [^\n]*\n\n(.*)" found "${readme}")
  else()
    string(REGEX MATCH "\n## ${part}\n\n(.*)" found "${readme}")
  endif()
  if(NOT found)
    message(FATAL_ERROR "README.md has no ${part} text")
  endif()
  set(text "${CMAKE_MATCH_1}")
  string(FIND "${text}" "\n## " end)
  if(end GREATER -1)
    string(SUBSTRING "${text}" 0 ${end} text)
  endif()
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n\n+" "\n\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Markdown paragraphs as plain text: the markers dropped.
function(zendrel_plain out text)
  string(REGEX REPLACE "`([^`]*)`" "\\1" text "${text}")
  string(REGEX REPLACE "\\*\\*([^*]*)\\*\\*" "\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Plain text made safe inside XML elements.
function(zendrel_xml out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The releases in NEWS.md, newest first: "<version>|<date>|<time>" in
# out_releases (the time, UTC, 12:00 unless the heading gives one after the
# date), and each one's notes, Markdown list items, in <prefix>_<version>.
function(zendrel_news out_releases prefix)
  file(READ "${ZENDREL_SOURCE_DIR}/NEWS.md" news)
  string(REGEX REPLACE "\r" "" news "${news}")
  string(REGEX MATCHALL "\n## [^\n]*" headings "${news}")
  set(releases "")
  foreach(heading IN LISTS headings)
    if(NOT heading MATCHES "^\n## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)( [0-9]+:[0-9]+ UTC)?\\)$")
      message(FATAL_ERROR "NEWS.md: a release's heading is \"## <version> (<yyyy-mm-dd>[ <hh:mm> UTC])\", "
                          "not${heading}")
    endif()
    set(version "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    set(time "12:00")
    if(CMAKE_MATCH_3 MATCHES "([0-9]+:[0-9]+)")
      set(time "${CMAKE_MATCH_1}")
    endif()
    list(APPEND releases "${version}|${date}|${time}")
    string(FIND "${news}" "${heading}" at)
    string(LENGTH "${heading}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${news}" ${at} -1 notes)
    string(FIND "${notes}" "\n## " end)
    if(end GREATER -1)
      string(SUBSTRING "${notes}" 0 ${end} notes)
    endif()
    string(STRIP "${notes}" notes)
    set(${prefix}_${version} "${notes}" PARENT_SCOPE)
  endforeach()
  set(${out_releases} "${releases}" PARENT_SCOPE)
endfunction()
