# Renders the manual page as man does, fails on any warning, and checks that it lists every option that
# `yoake --help` prints. Arguments: MAN, PAGE, HELP (the game's binary).
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} failed (${status}):\n${warnings}")
endif()
# Plain text of the page: the rendered form still carries the font changes as escape sequences.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 ${MAN} -l -Tascii ${PAGE}
                COMMAND col -b OUTPUT_VARIABLE text RESULT_VARIABLE status)
execute_process(COMMAND ${HELP} --help OUTPUT_VARIABLE help RESULT_VARIABLE helpStatus)
if(NOT helpStatus EQUAL 0)
  message(FATAL_ERROR "${HELP} --help failed (${helpStatus})")
endif()
# Each option line starts with its name, after a short name if it has one.
string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" names "${help}")
list(LENGTH names count)
if(count LESS 5)
  message(FATAL_ERROR "--help lists ${count} options:\n${help}")
endif()
foreach(name ${names})
  string(REGEX REPLACE "^.*(--[a-z-]+)$" "\\1" name "${name}")
  string(FIND "${text}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not list ${name}, which --help does")
  endif()
endforeach()
