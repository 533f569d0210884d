# Constants, enumerations and colour palettes are shared with the TypeScript side: one source in
# gen/ produces the C++ here and the TypeScript/CSS through gen/index.mjs. The drawing context's
# command table (gen/context_commands.json) becomes its enums, encoder, decoder and JavaScript replayer.
find_program(VELMO_NODE node REQUIRED)
set(velmo_gen_dir ${CMAKE_CURRENT_SOURCE_DIR}/gen)
file(GLOB_RECURSE velmo_gen_inputs CONFIGURE_DEPENDS
  ${velmo_gen_dir}/*.mjs ${velmo_gen_dir}/*.json ${velmo_gen_dir}/*.svg)
set(velmo_shared_tables_outputs
  ${VELMO_ENGINE_GENERATED_DIR}/engine_constants.h
  ${VELMO_ENGINE_GENERATED_DIR}/palette_tables.cpp
  ${VELMO_ENGINE_GENERATED_DIR}/context_vocabulary.h
  ${VELMO_ENGINE_GENERATED_DIR}/context_commands.h
  ${VELMO_ENGINE_GENERATED_DIR}/context_replay_js.h)
add_custom_command(
  OUTPUT ${velmo_shared_tables_outputs}
  COMMAND ${VELMO_NODE} ${velmo_gen_dir}/cpp.mjs ${VELMO_ENGINE_GENERATED_DIR}
  # The generator keeps unchanged outputs untouched; touch them so this rule does not rerun each build.
  COMMAND ${CMAKE_COMMAND} -E touch ${velmo_shared_tables_outputs}
  DEPENDS ${velmo_gen_inputs}
  COMMENT "Generating shared engine tables"
  VERBATIM)
list(APPEND VELMO_ENGINE_GENERATED_SOURCES_model ${velmo_shared_tables_outputs})

# The TypeScript and CSS copies are checked by a Node test alongside the native tests.
if(NOT EMSCRIPTEN)
  add_test(NAME shared_tables_web_outputs COMMAND ${VELMO_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/gen/)
endif()
