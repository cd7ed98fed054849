# qh_movie(NAME name SOURCE art.json OUTPUT path.qhm [CONTRACT contract.json]
#          [LEVEL n])
# Packs an art source (and the image and sound files it names) into a movie
# file with movie-pack, writes its SHA-256 next to it as <OUTPUT>.sha256, and
# registers a test that checks the movie with movie-check (against the
# contract when one is given; with LEVEL, as controller-driven level n's
# movie against that level's own tables). SOURCE and CONTRACT are relative
# to the calling folder, OUTPUT to the build tree's matching folder. The
# movie is built by target movie_<name>, part of the default build.
function(qh_movie)
  cmake_parse_arguments(M "" "NAME;SOURCE;OUTPUT;CONTRACT;LEVEL" "" ${ARGN})
  if(NOT M_NAME OR NOT M_SOURCE OR NOT M_OUTPUT)
    message(FATAL_ERROR "qh_movie needs NAME, SOURCE and OUTPUT")
  endif()
  get_filename_component(src ${M_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(out ${M_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(dep ${CMAKE_CURRENT_BINARY_DIR}/movie_${M_NAME}.d)
  add_custom_command(OUTPUT ${out} ${out}.sha256
    COMMAND movie-pack ${src} -o ${out} --sha256 ${out}.sha256 --depfile ${dep}
    DEPENDS movie-pack ${src}
    DEPFILE ${dep}
    COMMENT "Packing movie ${M_NAME}"
    VERBATIM)
  add_custom_target(movie_${M_NAME} ALL DEPENDS ${out} ${out}.sha256)
  set(args ${out})
  if(M_CONTRACT)
    get_filename_component(contract ${M_CONTRACT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND args --contract ${contract})
  endif()
  if(M_LEVEL)
    list(APPEND args --level ${M_LEVEL})
  endif()
  add_test(NAME movie_check_${M_NAME} COMMAND movie-check ${args})
  set_tests_properties(movie_check_${M_NAME} PROPERTIES LABELS unit)
endfunction()
