# Profiles the start of the interface from the disc's tree, before the image
# is made, on X11 and (with weston) on Wayland: writes the pre-read list into
# the tree (qt/prelecture.lst, read by the launcher `dalmor` in one forward
# sweep before the interface starts) and the sort weights that lay those
# files out on the disc in the order the start reads them. Needs FUSE, Xvfb,
# python3-fusepy and python3-xlib; without them the disc is made without list
# or weights, and works the same, only slower. Without weston the list covers
# X11 only.
#   cmake -DARBRE=TREE -DPOIDS=OUT -DOUTILS=tools/lecteur -P prelecture.cmake

file(REMOVE "${POIDS}")
find_program(XVFB_RUN xvfb-run)
find_program(FUSERMOUNT fusermount)
# Debian's python, which the python3-* packages serve.
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(manque)
if(NOT EXISTS /dev/fuse OR NOT FUSERMOUNT)
  list(APPEND manque FUSE)
endif()
if(NOT XVFB_RUN)
  list(APPEND manque xvfb-run)
endif()
if(NOT EXISTS "${ARBRE}/dalmor" OR NOT EXISTS "${OUTILS}/profiler.py")
  list(APPEND manque launcher)
endif()
if(PYTHON3 AND NOT manque)
  execute_process(COMMAND "${PYTHON3}" -c "import fusepy, Xlib" RESULT_VARIABLE r OUTPUT_QUIET ERROR_QUIET)
  if(NOT r EQUAL 0)
    list(APPEND manque "python3-fusepy or python3-xlib")
  endif()
endif()
if(manque OR NOT PYTHON3)
  message(STATUS "No pre-read list nor sort weights (missing: ${manque}): the disc starts slower from a drive")
  return()
endif()

# What the first presses read, read with the start: the seven catalogues, the
# tick sounds and the first banner (the banners show in sorted order).
file(GLOB bannieres RELATIVE "${ARBRE}" "${ARBRE}/zelvo/interface/pub/*")
list(SORT bannieres)
set(PREMIERE_BANNIERE "")
if(bannieres)
  list(GET bannieres 0 PREMIERE_BANNIERE)
endif()

execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x768x24"
          "${PYTHON3}" "${OUTILS}/profiler.py" "${ARBRE}"
          --liste qt/prelecture.lst --poids "${POIDS}" --wayland 3
          --en-tete dalmor qt/systeme.lst qt/prelecture.lst
          --pages-touchees --clics 593 341 550 118 645 138 643 362 0 0 668 407
          --avec "zelvo/interface/txt/*" "zelvo/interface/sons/tick*" "${PREMIERE_BANNIERE}"
          -- "{d}/dalmor"
  RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  file(REMOVE "${POIDS}" "${ARBRE}/qt/prelecture.lst")
  message(WARNING "Profiling the start failed (${r}): the disc is made without pre-read list nor sort weights")
endif()
