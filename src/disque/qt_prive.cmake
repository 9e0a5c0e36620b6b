# Install-time script: copies the Qt plugins the interface loads and every
# library they and the executable need, except those every Linux desktop has,
# into the private folder beside the executable, which finds them through an
# $ORIGIN-relative run path.
#
# Set by the caller: DALMOR_RACINE (the installed tree), DALMOR_EXECUTABLES
# (programs at its root), DALMOR_MODULES (libraries of ours already in the tree,
# relative to it, loaded at run time), DALMOR_GREFFONS_QT (the system's Qt plugin folder),
# DALMOR_GREFFONS (plugins, relative to it), DALMOR_PATCHELF. Also runs alone:
#   cmake -DDALMOR_RACINE=... -DDALMOR_EXECUTABLES=... ... -P qt_prive.cmake

# The libraries every desktop has stay out: the C library, the compiler's
# runtime, the graphics drivers, the X11 and Wayland client libraries, fonts,
# GLib, D-Bus, systemd, the sound server's client and Kerberos, with what they
# need themselves. A desktop's own copies of these must win: its graphics
# driver and its sound server are matched to them.
set(hors_du_disque
  # C library and compiler runtime
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
  "^libresolv\\.so" "^libutil\\.so" "^libanl\\.so" "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
  # graphics drivers
  "^libGL" "^libEGL\\.so" "^libOpenGL\\.so" "^libGLX" "^libGLES" "^libdrm\\.so" "^libgbm\\.so"
  "^libvulkan\\.so"
  # X11 and Wayland clients
  "^libX11" "^libXau\\.so" "^libXdmcp\\.so" "^libXext\\.so" "^libXrender\\.so" "^libXfixes\\.so"
  "^libXcursor\\.so" "^libXi\\.so" "^libICE\\.so" "^libSM\\.so"
  "^libxcb\\.so" "^libxcb-(randr|render|shape|shm|sync|xfixes|xinerama|xinput|glx|present|dri2|dri3)\\.so"
  "^libwayland-"
  # fonts and text
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libexpat\\.so" "^libz\\.so" "^libpng16\\.so"
  "^libharfbuzz\\.so" "^libgraphite2\\.so" "^libbrotli" "^libbz2\\.so"
  # GLib, D-Bus, systemd and their own needs
  "^libglib-2\\.0\\.so" "^libgobject-2\\.0\\.so" "^libgio-2\\.0\\.so" "^libgmodule-2\\.0\\.so"
  "^libgthread-2\\.0\\.so" "^libpcre2-8\\.so" "^libffi\\.so" "^libmount\\.so" "^libblkid\\.so"
  "^libselinux\\.so" "^libdbus-1\\.so" "^libsystemd\\.so" "^libcap\\.so" "^libgcrypt\\.so"
  "^libgpg-error\\.so" "^liblzma\\.so" "^liblz4\\.so" "^libzstd\\.so" "^libuuid\\.so" "^libbsd\\.so"
  "^libmd\\.so"
  # the sound server's client
  "^libpulse" "^libasound\\.so" "^libsndfile\\.so" "^libasyncns\\.so" "^libFLAC\\.so" "^libvorbis"
  "^libogg\\.so" "^libopus\\.so" "^libmpg123\\.so" "^libmp3lame\\.so"
  # Kerberos
  "^libgssapi_krb5\\.so" "^libkrb5" "^libk5crypto\\.so" "^libcom_err\\.so" "^libkeyutils\\.so")

set(prive "${DALMOR_RACINE}/qt")
set(executables)
foreach(e IN LISTS DALMOR_EXECUTABLES)
  list(APPEND executables "${DALMOR_RACINE}/${e}")
endforeach()

set(modules)
foreach(m IN LISTS DALMOR_MODULES)
  list(APPEND modules "${DALMOR_RACINE}/${m}")
endforeach()

set(greffons)
foreach(g IN LISTS DALMOR_GREFFONS)
  get_filename_component(sorte "${g}" DIRECTORY)
  get_filename_component(nom "${g}" NAME)
  file(MAKE_DIRECTORY "${prive}/plugins/${sorte}")
  file(COPY_FILE "${DALMOR_GREFFONS_QT}/${g}" "${prive}/plugins/${sorte}/${nom}")
  list(APPEND greffons "${prive}/plugins/${g}")
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${executables}
  MODULES ${greffons} ${modules}
  RESOLVED_DEPENDENCIES_VAR trouvees
  UNRESOLVED_DEPENDENCIES_VAR introuvables
  PRE_EXCLUDE_REGEXES ${hors_du_disque})
if(introuvables)
  message(FATAL_ERROR "Libraries not found for the disc: ${introuvables}")
endif()

# Each library under the name the others ask for, as one plain file.
file(MAKE_DIRECTORY "${prive}/lib")
set(bibliotheques)
foreach(chemin IN LISTS trouvees)
  get_filename_component(nom "${chemin}" NAME)
  file(REAL_PATH "${chemin}" vrai)
  file(COPY_FILE "${vrai}" "${prive}/lib/${nom}")
  list(APPEND bibliotheques "${prive}/lib/${nom}")
endforeach()

# One run path, on the executables: a DT_RPATH (not a DT_RUNPATH) also serves
# every library and plugin loaded after them that has no run path of its own,
# which is true of all of Debian's. The libraries and plugins stay as built:
# rewriting them can move the plugin metadata that Qt's code points into.
foreach(e IN LISTS executables)
  execute_process(COMMAND "${DALMOR_PATCHELF}" --force-rpath --set-rpath "$ORIGIN/qt/lib" "${e}"
                  RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "patchelf failed on ${e}")
  endif()
endforeach()
foreach(f IN LISTS bibliotheques greffons)
  execute_process(COMMAND "${DALMOR_PATCHELF}" --print-rpath "${f}" OUTPUT_VARIABLE propre
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(propre)
    message(FATAL_ERROR "${f} has a run path of its own (${propre}): the executable's would not reach its needs")
  endif()
endforeach()

list(LENGTH bibliotheques n)
message(STATUS "Private Qt: ${n} libraries in ${prive}/lib")
