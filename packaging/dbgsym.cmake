# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it has built the packages (CPACK_POST_BUILD_SCRIPTS). CPack writes the
# program's debug information into simulateur-dbgsym_<version>_<arch>.ddeb with its md5sums
# naming the files by their path on the build machine, with the .debug file executable and with
# no documentation folder. This makes it, under the same name, a package as Debian's own debug
# symbol packages are: the .debug file 0644, md5sums by package path, and
# usr/share/doc/simulateur-dbgsym a link to the documentation of the package it depends on.
foreach(ddeb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT ddeb MATCHES "[.]ddeb$")
    continue()
  endif()
  get_filename_component(work "${ddeb}" DIRECTORY)
  set(root "${work}/dbgsym-root")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb -R "${ddeb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

  file(GLOB_RECURSE debug_files RELATIVE "${root}" "${root}/usr/*")
  set(md5sums "")
  foreach(file IN LISTS debug_files)
    file(CHMOD "${root}/${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 "${root}/${file}" sum)
    string(APPEND md5sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
  file(CHMOD "${root}/DEBIAN/md5sums" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(MAKE_DIRECTORY "${root}/usr/share/doc")
  file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym"
       SYMBOLIC)

  # Every entry dated as the rest of the build, whatever the time now.
  execute_process(COMMAND find "${root}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${ddeb}")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${root}" "${ddeb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
