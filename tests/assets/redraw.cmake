# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs simulateur-draw (DRAW) again into SECOND with the fonts in FONTS (separated by "|") and
# fails unless every file it writes has the same bytes as in FIRST, the build's own drawing.

string(REPLACE "|" ";" fonts "${FONTS}")
file(REMOVE_RECURSE "${SECOND}")
# The offscreen platform lets the generator paint without a display.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        "${DRAW}" "${SECOND}" ${fonts}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "simulateur-draw failed: ${result}")
endif()
file(GLOB redrawn RELATIVE "${SECOND}" "${SECOND}/*")
list(LENGTH redrawn count)
if(count LESS 21)
  message(FATAL_ERROR "only ${count} files redrawn: ${redrawn}")
endif()
foreach(name IN LISTS redrawn)
  file(SHA256 "${FIRST}/${name}" first)
  file(SHA256 "${SECOND}/${name}" second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${name} differs when drawn again")
  endif()
endforeach()
