# Install-time script: the makers' tool (atelier/dalmor-atelier) runs on the
# interface's private Qt, so that it works on a desktop without Qt. It finds
# the private libraries through a run path, and Qt's plugins through its own
# qt.conf (atelier/qt.conf, the private plugin folder); the one plugin the
# interface does not load, the offscreen platform (the tool draws without a
# display), and whatever only the tool needs, stay in atelier/, which `graver`
# leaves off the disc.
#
# Set by the caller: DALMOR_RACINE (the installed tree, holding qt/ from
# qt_prive.cmake), DALMOR_GREFFONS_QT (the system's Qt plugin folder),
# DALMOR_PATCHELF.

include("${CMAKE_CURRENT_LIST_DIR}/hors_du_disque.cmake")

set(atelier "${DALMOR_RACINE}/atelier")
set(outil "${atelier}/dalmor-atelier")
file(MAKE_DIRECTORY "${atelier}/platforms")
file(COPY_FILE "${DALMOR_GREFFONS_QT}/platforms/libqoffscreen.so" "${atelier}/platforms/libqoffscreen.so")

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${outil}"
  MODULES "${atelier}/platforms/libqoffscreen.so"
  RESOLVED_DEPENDENCIES_VAR trouvees
  UNRESOLVED_DEPENDENCIES_VAR introuvables
  PRE_EXCLUDE_REGEXES ${hors_du_disque})
if(introuvables)
  message(FATAL_ERROR "Libraries not found for the makers' tool: ${introuvables}")
endif()
set(propres 0)
foreach(chemin IN LISTS trouvees)
  get_filename_component(nom "${chemin}" NAME)
  if(NOT EXISTS "${DALMOR_RACINE}/qt/lib/${nom}")
    file(MAKE_DIRECTORY "${atelier}/lib")
    file(REAL_PATH "${chemin}" vrai)
    file(COPY_FILE "${vrai}" "${atelier}/lib/${nom}")
    math(EXPR propres "${propres} + 1")
  endif()
endforeach()

# A DT_RPATH, as on the interface: it serves the plugins loaded later too.
execute_process(COMMAND "${DALMOR_PATCHELF}" --force-rpath --set-rpath "$ORIGIN/../qt/lib:$ORIGIN/lib" "${outil}"
                RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "patchelf failed on ${outil}")
endif()
message(STATUS "Makers' tool on the private Qt, with ${propres} libraries of its own in ${atelier}/lib")
