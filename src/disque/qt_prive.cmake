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

include("${CMAKE_CURRENT_LIST_DIR}/hors_du_disque.cmake")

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

# What the disc takes from the system: each library that a file of the disc
# asks for by name and that the disc does not carry, with what fails without
# it (the launcher checks them before the start and names the missing ones):
#   interface  the executable and the X11 platform, with the private
#              libraries they load: nothing starts without it;
#   son        the sound module and what only it loads: the sounds;
#   greffon    another plugin (Wayland, GIF reader, input methods).
# Also runs alone with DALMOR_PLATEFORME (plugins, relative to the plugin
# folder), DALMOR_SON (modules, relative to the tree) and DALMOR_PAQUETS (the
# table of packages: "SONAME DEBIAN FEDORA" a line).
if(DALMOR_PAQUETS)
  cmake_policy(PUSH)
  cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...), when run as a script
  # The names each file of the disc asks for.
  set(sur_le_disque)
  foreach(f IN LISTS bibliotheques modules)
    get_filename_component(nom "${f}" NAME)
    list(APPEND sur_le_disque "${nom}")
  endforeach()
  function(besoins_de fichier sortie)
    execute_process(COMMAND "${DALMOR_PATCHELF}" --print-needed "${fichier}" OUTPUT_VARIABLE b
                    RESULT_VARIABLE r OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "patchelf --print-needed failed on ${fichier}")
    endif()
    string(REPLACE "\n" ";" b "${b}")
    set(${sortie} "${b}" PARENT_SCOPE)
  endfunction()
  # The names of the disc's files that `depart` loads, itself included,
  # following the names the disc carries in qt/lib.
  function(fermeture depart sortie)
    set(noms)
    set(a_voir ${depart})
    while(a_voir)
      list(POP_FRONT a_voir f)
      get_filename_component(nom "${f}" NAME)
      if(nom IN_LIST noms)
        continue()
      endif()
      list(APPEND noms "${nom}")
      besoins_de("${f}" b)
      foreach(x IN LISTS b)
        if(x IN_LIST sur_le_disque AND NOT x IN_LIST noms)
          list(APPEND a_voir "${prive}/lib/${x}")
        endif()
      endforeach()
    endwhile()
    set(${sortie} "${noms}" PARENT_SCOPE)
  endfunction()
  set(coeur ${executables})
  foreach(g IN LISTS DALMOR_PLATEFORME)
    list(APPEND coeur "${prive}/plugins/${g}")
  endforeach()
  fermeture("${coeur}" noms_coeur)
  set(son)
  foreach(m IN LISTS DALMOR_SON)
    list(APPEND son "${DALMOR_RACINE}/${m}")
  endforeach()
  set(noms_son)
  if(son)
    fermeture("${son}" noms_son)
  endif()

  # Strongest class first: a library the interface needs is listed once, as its.
  set(classe_interface)
  set(classe_son)
  set(classe_greffon)
  foreach(f IN LISTS executables coeur bibliotheques greffons modules)
    get_filename_component(nom "${f}" NAME)
    if(nom IN_LIST noms_coeur)
      set(classe interface)
    elseif(nom IN_LIST noms_son)
      set(classe son)
    else()
      set(classe greffon)
    endif()
    besoins_de("${f}" besoins)
    foreach(b IN LISTS besoins)
      if(NOT b IN_LIST sur_le_disque)
        list(APPEND classe_${classe} "${b}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES classe_interface)
  foreach(b IN LISTS classe_interface)
    list(REMOVE_ITEM classe_son "${b}")
    list(REMOVE_ITEM classe_greffon "${b}")
  endforeach()
  list(REMOVE_DUPLICATES classe_son)
  foreach(b IN LISTS classe_son)
    list(REMOVE_ITEM classe_greffon "${b}")
  endforeach()
  list(REMOVE_DUPLICATES classe_greffon)

  file(STRINGS "${DALMOR_PAQUETS}" lignes REGEX "^[^#]")
  set(texte "# SONAME CLASS DEBIAN FEDORA: the libraries this disc takes from the system\n")
  set(sans_paquet)
  foreach(classe interface son greffon)
    list(SORT classe_${classe})
    foreach(b IN LISTS classe_${classe})
      set(trouve)
      foreach(l IN LISTS lignes)
        if(l MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([^ \t]+)")
          if(CMAKE_MATCH_1 STREQUAL b)
            set(trouve "${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
          endif()
        endif()
      endforeach()
      if(NOT trouve)
        list(APPEND sans_paquet "${b}")
      endif()
      string(APPEND texte "${b} ${classe} ${trouve}\n")
    endforeach()
  endforeach()
  if(sans_paquet)
    message(FATAL_ERROR "The disc needs system libraries that ${DALMOR_PAQUETS} does not name (add a line "
                        "\"SONAME DEBIAN_PACKAGE FEDORA_PACKAGE\" for each): ${sans_paquet}")
  endif()
  file(WRITE "${prive}/systeme.lst" "${texte}")
  list(LENGTH classe_interface ni)
  list(LENGTH classe_son ns)
  list(LENGTH classe_greffon ng)
  message(STATUS "System libraries the disc relies on: ${ni} for the interface, ${ns} for the sound, ${ng} for plugins")
  cmake_policy(POP)
endif()
