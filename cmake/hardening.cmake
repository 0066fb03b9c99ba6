# SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
# SPDX-License-Identifier: GPL-3.0-or-later
# Hardening flags for every target of the tree, and the sanitizer build used by CI.
#
# Every executable is position independent with full RELRO (the GOT is read-only from the start,
# as every symbol is bound at load), functions holding arrays or addresses of locals carry a stack
# canary, and optimised builds route the fortifiable libc calls through their checked variants.

option(SIMULATEUR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

include(CheckPIESupported)
check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The linker cannot make position-independent executables: ${pie_message}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro,-z,now)

if(SIMULATEUR_SANITIZE)
  # The checked libc variants of _FORTIFY_SOURCE bypass the sanitizer's interceptors, so this
  # build leaves fortification out and lets AddressSanitizer see every access instead.
  set(sanitizers -fsanitize=address,undefined)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${sanitizers})
else()
  # _FORTIFY_SOURCE needs optimisation to see object sizes; a debug build would only warn.
  # Undefining first keeps a compiler that predefines it from seeing a redefinition.
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()
