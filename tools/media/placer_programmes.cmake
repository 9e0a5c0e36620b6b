# cmake -DSOURCE=media -DDEST=DIR [-DPROGRAMME=PROGRAMME.EXE] -P placer_programmes.cmake
# Copies the media tree SOURCE into DEST, then PROGRAMME beside each Linux
# demo program X.sh of DEST/zelvo, as X.exe (a document, mode 644: Linux runs
# X.sh). Modes are kept: the disc's programs stay executable.
file(COPY "${SOURCE}/" DESTINATION "${DEST}" USE_SOURCE_PERMISSIONS)
if(NOT PROGRAMME)
  return()
endif()
file(GLOB_RECURSE jumeaux LIST_DIRECTORIES false "${DEST}/zelvo/*.sh")
foreach(jumeau IN LISTS jumeaux)
  get_filename_component(dossier "${jumeau}" DIRECTORY)
  get_filename_component(nom "${jumeau}" NAME_WE)
  file(COPY_FILE "${PROGRAMME}" "${dossier}/${nom}.exe" ONLY_IF_DIFFERENT)
  file(CHMOD "${dossier}/${nom}.exe" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
