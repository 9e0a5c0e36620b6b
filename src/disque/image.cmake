# Makes the ISO 9660 image of the disc from its installed tree:
#   cmake -DXORRISO=... -DARBRE=TREE -DIMAGE=FILE.iso [-DPOIDS=weights.txt] -P image.cmake
# Rock Ridge keeps the Unix names and modes (the executable bits), Joliet the
# long names for other systems. The volume label carries the issue number.
# POIDS, when the file exists, lays files out on the disc: one "WEIGHT
# /path/on/the/disc" a line ('#' starts a comment); a heavier file gets a lower
# block address, and a folder's weight goes to every file below it.

foreach(v XORRISO ARBRE IMAGE)
  if(NOT ${v})
    message(FATAL_ERROR "image.cmake: ${v} is not set")
  endif()
endforeach()

set(etiquette ZELVO)
if(EXISTS "${ARBRE}/zelvo/interface/interface.ini")
  file(STRINGS "${ARBRE}/zelvo/interface/interface.ini" numero REGEX "^numero=[0-9]+")
  if(numero MATCHES "^numero=([0-9]+)")
    set(etiquette "ZELVO_${CMAKE_MATCH_1}")
  endif()
endif()

set(poids)
if(POIDS AND EXISTS "${POIDS}")
  file(STRINGS "${POIDS}" lignes)
  foreach(l IN LISTS lignes)
    string(STRIP "${l}" l)
    if(l STREQUAL "" OR l MATCHES "^#")
      continue()
    endif()
    if(NOT l MATCHES "^(-?[0-9]+)[ \t]+(/.*)$")
      message(FATAL_ERROR "${POIDS}: not \"WEIGHT /path\": ${l}")
    endif()
    list(APPEND poids -find "${CMAKE_MATCH_2}" -exec sort_weight "${CMAKE_MATCH_1}" --)
  endforeach()
endif()

file(REMOVE "${IMAGE}")
execute_process(
  COMMAND "${XORRISO}" -no_rc -report_about WARNING
          -outdev "${IMAGE}"
          -volid "${etiquette}"
          -joliet on -rockridge on
          -map "${ARBRE}" /
          ${poids}
          -commit
  RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "xorriso failed (${r})")
endif()
file(SIZE "${IMAGE}" taille)
math(EXPR mo "${taille} / 1048576")
message(STATUS "Disc image ${IMAGE}: ${mo} MB, label ${etiquette}")
