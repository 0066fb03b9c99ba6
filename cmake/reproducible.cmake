# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# The same source gives the same bytes wherever and whenever it is built: no source or build
# path reaches the objects (debug information, __FILE__ in assertions), and the package's file
# times come from SOURCE_DATE_EPOCH, which defaults to the date of the latest entry of
# packaging/changelog.

# The build folder last, so that it wins where it lies inside the source folder.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=./"
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=./build/")

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" trailer REGEX "^ -- " LIMIT_COUNT 1
       ENCODING UTF-8)
  string(REGEX REPLACE ".*>  " "" changelog_date "${trailer}")
  execute_process(COMMAND date -d "${changelog_date}" +%s
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date in packaging/changelog's last line: ${trailer}")
  endif()
  set(SIMULATEUR_SOURCE_DATE_EPOCH ${epoch})
else()
  set(SIMULATEUR_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
