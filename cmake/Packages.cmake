# The libraries the program and the tests link, each found here with the
# Debian package that provides it (scripts/deps.sh installs them all): a
# missing one stops the configure step with the package to install, instead
# of a link error minutes into the build. scripts/check-packages.sh checks
# the other way round, from the link lines to deps.sh.

# Libraries that pkg-config files name beside their own, and their packages.
set(TAV_LIBRARY_PACKAGES z=zlib1g-dev m=libc6-dev ${TAV_LIBRARY_PACKAGES})

function(tav_missing_package what package)
  message(FATAL_ERROR "${what} is missing: install the Debian package(s) ${package} "
                      "(scripts/deps.sh installs what the program needs, scripts/deps.sh --tests also what the tests need)")
endfunction()

# find_package(<name> QUIET ...), stopping with `package` when it is not found.
macro(tav_find_package name package)
  find_package(${name} QUIET ${ARGN})
  if(NOT ${name}_FOUND)
    tav_missing_package("${name} (CMake package)" "${package}")
  endif()
endmacro()

# Qt 6 with its components, each checked on its own: a component whose own
# dependencies are missing (OpenGL, xkbcommon) is not found either. A macro:
# what Qt's packages set must stay in the caller's scope.
macro(tav_find_qt)
  find_package(Qt6 QUIET COMPONENTS ${ARGN})
  foreach(tav_qt_component ${ARGN})
    if(NOT Qt6${tav_qt_component}_FOUND)
      tav_missing_qt(${tav_qt_component})
    endif()
  endforeach()
endmacro()

function(tav_missing_qt component)
  set(qt_packages Core=qt6-base-dev Gui=qt6-base-dev|libgl-dev|libxkbcommon-dev Widgets=qt6-base-dev
                  Xml=qt6-base-dev PrintSupport=qt6-base-dev Test=qt6-base-dev
                  Charts=qt6-charts-dev|libqt6opengl6-dev|libgl-dev)
  set(package qt6-base-dev)
  foreach(pair ${qt_packages})
    if(pair MATCHES "^${component}=(.*)$")
      string(REPLACE "|" " " package "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  tav_missing_package("Qt 6 ${component}" "${package}")
endfunction()

# pkg_check_modules(<prefix> IMPORTED_TARGET <module>), stopping with
# `package` when the module is not there, and with the package of each
# library its file names that is not installed (libxlsxwriter names zlib,
# which its Debian package does not pull in).
function(tav_pkg_module prefix module package)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    tav_missing_package("${module} (pkg-config module)" "${package}")
  endif()
  foreach(lib ${${prefix}_LIBRARIES})
    if(NOT pkgcfg_lib_${prefix}_${lib})
      set(lib_package "the one that provides lib${lib}.so")
      foreach(pair ${TAV_LIBRARY_PACKAGES})
        if(pair MATCHES "^${lib}=(.*)$")
          set(lib_package "${CMAKE_MATCH_1}")
        endif()
      endforeach()
      tav_missing_package("lib${lib}, which ${module} links," "${lib_package}")
    endif()
  endforeach()
endfunction()
