# Interface definitions turned into C++ declarations and a proxy/stub library at
# build time by vq_idlgen (platform/com/idlgen; format in platform/com/README.md).
#
# vq_interface(NAME IDL file.idl)
#   NAME     INTERFACE library carrying the generated header, included as
#            "<folder of the CMakeLists>/<file>.h" (records, interface and class ids,
#            the interfaces). Link it wherever the interfaces are used.
#   NAME_ps  the proxy/stub library, a loadable module lib<NAME>_ps.so written
#            beside the programs (bin/); the runtime loads it through the
#            registry's Interface keys, so no program links it.
function(vq_interface name)
  cmake_parse_arguments(ARG "" "IDL" "" ${ARGN})
  if(NOT ARG_IDL)
    message(FATAL_ERROR "vq_interface(${name}) needs IDL file.idl")
  endif()
  get_filename_component(idl ${ARG_IDL} ABSOLUTE)
  get_filename_component(base ${idl} NAME_WE)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(out_dir ${PROJECT_BINARY_DIR}/generated/${folder})
  set(header ${out_dir}/${base}.h)
  set(source ${out_dir}/${base}_ps.cpp)
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND vq_idlgen --header ${header} --source ${source} --include ${folder}/${base}.h
            --library-file lib${name}_ps.so ${idl}
    DEPENDS ${idl} vq_idlgen
    COMMENT "Generating declarations and proxy/stub of ${base}.idl"
    VERBATIM)
  add_custom_target(${name}_generate DEPENDS ${header} ${source})

  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  add_dependencies(${name} ${name}_generate)

  add_library(${name}_ps MODULE ${source})
  target_include_directories(${name}_ps PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  set_target_properties(${name}_ps PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(${name}_ps ${name}_generate)
endfunction()
