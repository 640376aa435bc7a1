# Runs one regression file through the runner and checks its output.
#   cmake -DQUZO=<runner> -DFILE=<file> [-DARGS=<extra;args>] -P run_regression.cmake
#
# A regression file describes itself in comment lines (anywhere in the file,
# usually at its top):
#   ; COMMAND-LINE: <arguments>   runner arguments, before the file name
#   ; EXPECT: <line>              one line of the expected output, in order;
#                                 when present the whole output must equal
#                                 these lines
#   ; EXIT: <n>                   expected exit status (default 0)
# Without EXPECT lines, the answers of the runner (the output lines sat,
# unsat and unknown) must equal, in order, the statuses that the file
# declares with (set-info :status ...); a declared unknown accepts any
# answer. No output line may be an error then.
cmake_minimum_required(VERSION 3.25)

if(NOT QUZO OR NOT FILE)
  message(FATAL_ERROR "usage: cmake -DQUZO=<runner> -DFILE=<file> -P run_regression.cmake")
endif()

file(STRINGS "${FILE}" lines)
set(cmdline "")
set(expect "")
set(have_expect FALSE)
set(statuses "")
set(exit_expected 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*;[ \t]*COMMAND-LINE:(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
    list(APPEND cmdline ${args})
  elseif(line MATCHES "^[ \t]*;[ \t]*EXPECT:(.*)$")
    # Only the one space after the colon goes: REGEX REPLACE would take every
    # leading space, and expected lines may be indented.
    set(text "${CMAKE_MATCH_1}")
    if(text MATCHES "^ ")
      string(SUBSTRING "${text}" 1 -1 text)
    endif()
    string(APPEND expect "${text}\n")
    set(have_expect TRUE)
  elseif(line MATCHES "^[ \t]*;[ \t]*EXIT:[ \t]*([0-9]+)")
    set(exit_expected "${CMAKE_MATCH_1}")
  elseif(line MATCHES "\\(set-info[ \t]+:status[ \t]+([a-z]+)[ \t]*\\)")
    list(APPEND statuses "${CMAKE_MATCH_1}")
  endif()
endforeach()

# The runner reads the file from its folder, so that messages name the file
# without the path.
get_filename_component(dir "${FILE}" DIRECTORY)
get_filename_component(name "${FILE}" NAME)
execute_process(
  COMMAND "${QUZO}" ${ARGS} ${cmdline} "${name}"
  WORKING_DIRECTORY "${dir}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc
  TIMEOUT 120)

set(failed FALSE)
if(NOT "${rc}" STREQUAL "${exit_expected}")
  message(SEND_ERROR "exit status ${rc}, expected ${exit_expected}")
  set(failed TRUE)
endif()

if(have_expect)
  if(NOT "${out}" STREQUAL "${expect}")
    message(SEND_ERROR "output differs from the EXPECT lines")
    set(failed TRUE)
  endif()
else()
  string(REPLACE ";" "\\;" escaped "${out}")
  string(REPLACE "\n" ";" outlines "${escaped}")
  set(answers "")
  foreach(line IN LISTS outlines)
    if(line MATCHES "^(sat|unsat|unknown)$")
      list(APPEND answers "${line}")
    elseif(line MATCHES "^\\(error ")
      message(SEND_ERROR "error response: ${line}")
      set(failed TRUE)
    endif()
  endforeach()
  list(LENGTH answers nanswers)
  list(LENGTH statuses nstatuses)
  if(NOT nanswers EQUAL nstatuses)
    message(SEND_ERROR "${nanswers} answers for ${nstatuses} declared statuses")
    set(failed TRUE)
  else()
    set(i 0)
    while(i LESS nanswers)
      list(GET answers ${i} a)
      list(GET statuses ${i} s)
      if(NOT s STREQUAL "unknown" AND NOT a STREQUAL s)
        message(SEND_ERROR "answer ${i}: ${a}, declared ${s}")
        set(failed TRUE)
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
  endif()
endif()

if(failed)
  string(REPLACE ";" " " shown "${ARGS};${cmdline}")
  message(FATAL_ERROR "quzo ${shown} ${FILE}\n--- output ---\n${out}--- errors ---\n${err}--- expected ---\n${expect}")
endif()
